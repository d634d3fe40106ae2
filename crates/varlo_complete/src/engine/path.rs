//! `PathCompleter`: the paths an argument takes, as a completer of its own, for when the
//! program narrows them (files of one kind, or below a directory of its choosing).
use std::ffi::OsStr;
use std::fmt;
use std::path::{Path, PathBuf};
use std::sync::Arc;

use super::hints::{self, Paths};
use crate::candidate::{CompletionCandidate, ValueCompleter};

type Filter = Arc<dyn Fn(&Path) -> bool + Send + Sync>;

/// Completes paths: `#[arg(add = ArgValueCompleter::new(PathCompleter::file()))]`.
///
/// Directories are always offered (ending in `/`, so that the shell adds no space) to go on
/// into; [`PathCompleter::filter`] narrows the files.
///
/// ```
/// use std::ffi::OsStr;
/// use varlo_complete::{PathCompleter, ValueCompleter};
///
/// let dir = std::env::temp_dir().join(format!("varlo-path-doc-{}", std::process::id()));
/// std::fs::create_dir_all(dir.join("sub")).unwrap();
/// std::fs::write(dir.join("run.sh"), "").unwrap();
/// std::fs::write(dir.join("notes.txt"), "").unwrap();
///
/// let scripts = PathCompleter::file()
///     .filter(|p| p.extension().is_some_and(|e| e == "sh"))
///     .current_dir(&dir);
/// let found: Vec<_> = scripts.complete(OsStr::new("")).iter()
///     .map(|c| c.get_value().to_string_lossy().into_owned())
///     .collect();
/// assert_eq!(found, ["run.sh", "sub/"]);
/// # std::fs::remove_dir_all(&dir).unwrap();
/// ```
#[derive(Clone)]
pub struct PathCompleter {
    dirs_only: bool,
    filter: Option<Filter>,
    current_dir: Option<PathBuf>,
}

impl PathCompleter {
    /// Any path.
    pub fn any() -> Self {
        PathCompleter {
            dirs_only: false,
            filter: None,
            current_dir: None,
        }
    }

    /// Files, and the directories leading to them.
    pub fn file() -> Self {
        PathCompleter::any()
    }

    /// Directories only.
    pub fn dir() -> Self {
        PathCompleter {
            dirs_only: true,
            ..PathCompleter::any()
        }
    }

    /// Offers only the files (directories are still offered) for which `filter` is true.
    pub fn filter(mut self, filter: impl Fn(&Path) -> bool + Send + Sync + 'static) -> Self {
        self.filter = Some(Arc::new(filter));
        self
    }

    /// Reads relative paths from `path` rather than the working directory.
    pub fn current_dir(mut self, path: impl Into<PathBuf>) -> Self {
        self.current_dir = Some(path.into());
        self
    }
}

impl Default for PathCompleter {
    fn default() -> Self {
        PathCompleter::any()
    }
}

impl ValueCompleter for PathCompleter {
    fn complete(&self, current: &OsStr) -> Vec<CompletionCandidate> {
        let kind = if self.dirs_only {
            Paths::Dirs
        } else {
            Paths::Any
        };
        let mut found = hints::paths(current, self.current_dir.as_deref(), kind);
        if let Some(filter) = &self.filter {
            let base = self.current_dir.clone().unwrap_or_default();
            found.retain(|c| {
                let value = Path::new(c.get_value());
                c.get_value().as_encoded_bytes().ends_with(b"/") || filter(&base.join(value))
            });
        }
        found
    }
}

impl fmt::Debug for PathCompleter {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("PathCompleter")
            .field("dirs_only", &self.dirs_only)
            .field("filtered", &self.filter.is_some())
            .field("current_dir", &self.current_dir)
            .finish()
    }
}
