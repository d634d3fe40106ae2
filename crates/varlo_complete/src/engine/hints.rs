//! Candidates for a value hint, found by the program itself as the shell would: paths under
//! the typed directory, programs on the search path, users and hosts the system lists.
//!
//! Doing this in the program rather than handing back to the shell keeps one protocol for
//! every shell; a directory ends in `/`, which the shell scripts take as "no space after".
use std::ffi::{OsStr, OsString};
use std::path::{Path, PathBuf};

use crate::candidate::CompletionCandidate;

#[derive(Clone, Copy, PartialEq)]
pub(crate) enum Paths {
    Any,
    Dirs,
    Executables,
}

/// The entries of the directory named by `typed` up to its last `/` whose names continue
/// it; dot files only when a dot was typed.
pub(crate) fn paths(typed: &OsStr, cwd: Option<&Path>, kind: Paths) -> Vec<CompletionCandidate> {
    // A path typed in some other encoding is left to itself: candidates are text.
    let Some(text) = typed.to_str() else {
        return Vec::new();
    };
    let cut = text.rfind('/').map_or(0, |at| at + 1);
    let (dir, name) = text.split_at(cut);
    let base = cwd.map(Path::to_path_buf).unwrap_or_default();
    let read_from: PathBuf = if dir.is_empty() {
        base.join(".")
    } else {
        base.join(dir)
    };
    let Ok(entries) = std::fs::read_dir(&read_from) else {
        return Vec::new();
    };
    let mut found: Vec<(String, bool)> = entries
        .filter_map(Result::ok)
        .filter_map(|e| {
            let file_name = e.file_name().into_string().ok()?;
            if !file_name.starts_with(name)
                || (file_name.starts_with('.') && !name.starts_with('.'))
            {
                return None;
            }
            // Follows symbolic links: a link to a directory is entered like one.
            let meta = std::fs::metadata(e.path()).ok()?;
            let is_dir = meta.is_dir();
            let keep = match kind {
                Paths::Any => true,
                Paths::Dirs => is_dir,
                Paths::Executables => is_dir || is_executable(&meta),
            };
            keep.then_some((file_name, is_dir))
        })
        .collect();
    found.sort();
    found
        .into_iter()
        .map(|(file_name, is_dir)| {
            let slash = if is_dir { "/" } else { "" };
            CompletionCandidate::new(format!("{dir}{file_name}{slash}"))
        })
        .collect()
}

#[cfg(unix)]
fn is_executable(meta: &std::fs::Metadata) -> bool {
    use std::os::unix::fs::PermissionsExt;
    meta.is_file() && meta.permissions().mode() & 0o111 != 0
}

#[cfg(not(unix))]
fn is_executable(meta: &std::fs::Metadata) -> bool {
    meta.is_file()
}

/// Programs on the search path whose names start with `typed`, or paths when a `/` was typed.
pub(crate) fn commands(typed: &OsStr) -> Vec<CompletionCandidate> {
    if typed.as_encoded_bytes().contains(&b'/') {
        return paths(typed, None, Paths::Executables);
    }
    let typed = typed.to_string_lossy();
    let search: OsString = std::env::var_os("PATH").unwrap_or_default();
    let mut names: Vec<String> = std::env::split_paths(&search)
        .filter_map(|dir| std::fs::read_dir(dir).ok())
        .flatten()
        .filter_map(Result::ok)
        .filter_map(|e| {
            let name = e.file_name().into_string().ok()?;
            let meta = std::fs::metadata(e.path()).ok()?;
            (name.starts_with(&*typed) && is_executable(&meta) && !meta.is_dir()).then_some(name)
        })
        .collect();
    names.sort();
    names.dedup();
    names.into_iter().map(CompletionCandidate::new).collect()
}

/// The users of `/etc/passwd`.
pub(crate) fn users() -> Vec<CompletionCandidate> {
    let text = std::fs::read_to_string("/etc/passwd").unwrap_or_default();
    text.lines()
        .filter(|l| !l.starts_with('#'))
        .filter_map(|l| l.split(':').next())
        .filter(|name| !name.is_empty())
        .map(CompletionCandidate::new)
        .collect()
}

/// The host names of `/etc/hosts`.
pub(crate) fn hosts() -> Vec<CompletionCandidate> {
    let text = std::fs::read_to_string("/etc/hosts").unwrap_or_default();
    let mut names: Vec<&str> = text
        .lines()
        .map(|l| l.split('#').next().unwrap_or_default())
        .flat_map(|l| l.split_whitespace().skip(1))
        .collect();
    names.sort();
    names.dedup();
    names.into_iter().map(CompletionCandidate::new).collect()
}
