//! The completion engine run inside the program: the walk says where the words before the
//! cursor lead and what fits there; the engine adds what only the running program can find,
//! the candidates of an argument's own completer and the paths, programs, users and hosts a
//! value hint names.
//!
//! The types a program writes its own candidates with are here as well as at the crate's
//! root, for programs that import them from `varlo_complete::engine`.
pub use crate::candidate::{
    ArgValueCandidates, ArgValueCompleter, CandidateText, CompletionCandidate,
    SubcommandCandidates, ValueCandidates, ValueCompleter,
};

use std::ffi::{OsStr, OsString};
use std::path::Path;

use varlo::{Command, ValueHint};

use crate::walk::{At, Cursor, ItemKind};

mod hints;
mod path;

pub use path::PathCompleter;

/// The candidates for word `index` of `words` (the program's name first, as typed), each the
/// whole word that would replace it.
///
/// An index past the last word completes an empty word after them. Paths are read relative
/// to `cwd`, the working directory when `None`.
pub(crate) fn complete(
    cmd: &mut Command,
    words: &[OsString],
    index: usize,
    cwd: Option<&Path>,
) -> Vec<CompletionCandidate> {
    cmd.build();
    let text: Vec<String> = words
        .iter()
        .map(|w| w.to_string_lossy().into_owned())
        .collect();
    let before = text.get(1..index.min(text.len())).unwrap_or(&[]);
    let current = text.get(index).map(String::as_str).unwrap_or_default();
    let cursor = Cursor::new(cmd, before, current);

    let completer = cursor.value_arg().and_then(|a| {
        a.get::<ArgValueCompleter>()
            .cloned()
            .or_else(|| a.get::<ArgValueCandidates>().cloned().map(Into::into))
    });
    let mut found: Vec<CompletionCandidate> = cursor
        .items()
        .into_iter()
        // An argument's own completer replaces what its definition lists.
        .filter(|item| completer.is_none() || item.kind != ItemKind::Value)
        .map(|item| {
            let tag = match item.kind {
                ItemKind::Subcommand => "commands",
                ItemKind::Option => "options",
                ItemKind::Value => "values",
            };
            CompletionCandidate::new(item.value)
                .with_help(item.help.map(Into::into))
                .tag(tag)
        })
        .collect();

    // An argument's own completer is given the whole list typed so far (`a,b,c`), so that it
    // can leave out the items already there; it puts those before its candidates itself
    // ([`CompletionCandidate::add_prefix`]). Listed values and hints complete the last item.
    let prefix = if completer.is_some() {
        cursor.option_prefix()
    } else {
        cursor.value_prefix()
    };
    // The value typed so far: the word after its `--name=` or `-n`, exactly as given.
    let typed = match words.get(index) {
        Some(word) if current.starts_with(prefix) => {
            split_after(word, prefix.len()).unwrap_or_else(|| OsStr::new(&current[prefix.len()..]))
        }
        _ => OsStr::new(""),
    };
    let extra = match (completer, cursor.hint()) {
        (Some(completer), _) => completer.complete(typed),
        (None, Some(hint)) => by_hint(hint, typed, cwd),
        (None, None) => Vec::new(),
    };
    found.extend(
        filter(extra, typed)
            .into_iter()
            .map(|c| with_prefix(c, prefix)),
    );
    // Subcommands only the program knows (plugins), where its own subcommands fit.
    if let At::Word {
        subcommands: true, ..
    } = cursor.at()
    {
        if let Some(more) = cursor.node().command().get::<SubcommandCandidates>() {
            let more = filter(more.candidates(), OsStr::new(current));
            found.extend(more.into_iter().map(|c| match c.get_tag() {
                Some(_) => c,
                None => c.tag("commands"),
            }));
        }
    }
    found
}

/// What a value hint names, as listed by the program.
fn by_hint(hint: ValueHint, typed: &OsStr, cwd: Option<&Path>) -> Vec<CompletionCandidate> {
    use hints::Paths;
    match hint {
        // Nothing known: any file, as shells do.
        ValueHint::Unknown | ValueHint::AnyPath | ValueHint::FilePath => {
            hints::paths(typed, cwd, Paths::Any)
        }
        ValueHint::DirPath => hints::paths(typed, cwd, Paths::Dirs),
        ValueHint::ExecutablePath => hints::paths(typed, cwd, Paths::Executables),
        ValueHint::CommandName | ValueHint::CommandWithArguments => hints::commands(typed),
        ValueHint::Username => hints::users(),
        ValueHint::Hostname => hints::hosts(),
        _ => Vec::new(),
    }
}

/// The part of `word` after its first `at` bytes, when those are ASCII-clean text.
fn split_after(word: &OsStr, at: usize) -> Option<&OsStr> {
    // The prefix is `--name=` or `-n`: when the word is UTF-8 the cut is a char boundary.
    let text = word.to_str()?;
    text.get(at..).map(OsStr::new)
}

fn with_prefix(c: CompletionCandidate, prefix: &str) -> CompletionCandidate {
    if prefix.is_empty() {
        return c;
    }
    let mut value = OsString::from(prefix);
    value.push(c.get_value());
    c.with_value(value)
}

/// The candidates starting with what was typed, in their display order; hidden ones only
/// when no visible one does.
fn filter(found: Vec<CompletionCandidate>, typed: &OsStr) -> Vec<CompletionCandidate> {
    let typed = typed.as_encoded_bytes();
    let mut found: Vec<_> = found
        .into_iter()
        .filter(|c| c.get_value().as_encoded_bytes().starts_with(typed))
        .collect();
    if found.iter().any(|c| !c.is_hide_set()) {
        found.retain(|c| !c.is_hide_set());
    }
    // Stable: candidates without an order keep the completer's.
    found.sort_by_key(|c| c.get_display_order().unwrap_or(usize::MAX));
    found
}
