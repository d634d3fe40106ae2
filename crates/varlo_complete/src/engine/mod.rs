//! The completion engine run inside the program: reads the words before the cursor as the
//! parser would (which subcommand, which option is waiting for a value, which positional comes
//! next) and asks the walk what may come at the cursor.
//!
//! It reads the words leniently: a word the command does not know is passed over, so a typo
//! earlier on the line does not leave the user without candidates.
use std::ffi::{OsStr, OsString};
use std::path::Path;

use varlo::{Arg, ArgAction, Command};

use crate::candidate::{ArgValueCompleter, CompletionCandidate};

mod hints;
mod queries;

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
    let before = words.get(1..index.min(words.len())).unwrap_or(&[]);
    let current = words.get(index).map(OsString::as_os_str).unwrap_or_default();
    let state = State::read(cmd, before);
    let found = state.candidates(current, cwd);
    filter(found, current)
}

/// Where the words before the cursor left the parse.
struct State<'c> {
    cmd: &'c Command,
    /// Inside `help`: the command whose subcommands are named next.
    help_of: Option<&'c Command>,
    /// After `--`: every word is a positional value.
    escaped: bool,
    /// An option still taking values, and how many it has.
    open: Option<(&'c Arg, usize)>,
    /// The positional filled next, and how many values it has.
    positional: usize,
    positional_values: usize,
    /// An external subcommand was named: the program knows nothing of what follows.
    external: bool,
}

impl<'c> State<'c> {
    fn read(cmd: &'c Command, words: &[OsString]) -> State<'c> {
        let mut state = State {
            cmd,
            help_of: None,
            escaped: false,
            open: None,
            positional: 0,
            positional_values: 0,
            external: false,
        };
        for word in words {
            state.step(word);
            if state.external {
                break;
            }
        }
        state
    }

    fn step(&mut self, word: &OsStr) {
        let text = word.to_string_lossy();
        if let Some((arg, given)) = self.open {
            let range = arg.get_num_args().unwrap_or_default();
            let wants = given < range.min_values();
            let may = given < range.max_values() && !text.starts_with('-');
            if wants || may {
                self.open = Some((arg, given + 1));
                return;
            }
            self.open = None;
        }
        if let Some(of) = self.help_of {
            if let Some(sub) = queries::find_subcommand(of, &text) {
                self.help_of = Some(sub);
            }
            return;
        }
        if self.escaped {
            self.push_positional();
            return;
        }
        if text == "--" {
            self.escaped = true;
            return;
        }
        if let Some(long) = text.strip_prefix("--") {
            let (name, value) = match long.split_once('=') {
                Some((name, _)) => (name, true),
                None => (long, false),
            };
            if let Some(arg) = queries::find_long(self.cmd, name) {
                if takes_values(arg) && !value {
                    self.open = Some((arg, 0));
                }
            }
            return;
        }
        if text.len() > 1 && text.starts_with('-') && !looks_negative(self.cmd, &text) {
            // A cluster of short flags; the first that takes a value takes the rest of the word,
            // or the next word when nothing is left.
            let mut chars = text[1..].char_indices();
            while let Some((at, c)) = chars.next() {
                let Some(arg) = queries::find_short(self.cmd, c) else {
                    return;
                };
                if takes_values(arg) {
                    if at + c.len_utf8() + 1 == text.len() {
                        self.open = Some((arg, 0));
                    }
                    return;
                }
            }
            return;
        }
        if self.positional == 0 && self.positional_values == 0 {
            if let Some(sub) = queries::find_subcommand(self.cmd, &text) {
                self.enter(sub);
                return;
            }
            if self.cmd.is_allow_external_subcommands_set()
                && self.cmd.has_subcommands()
                && queries::positionals(self.cmd).next().is_none()
            {
                self.external = true;
                return;
            }
        }
        self.push_positional();
    }

    fn enter(&mut self, sub: &'c Command) {
        if queries::is_help_subcommand(sub) {
            self.help_of = Some(self.cmd);
        }
        self.cmd = sub;
        self.positional = 0;
        self.positional_values = 0;
    }

    fn push_positional(&mut self) {
        let Some(arg) = self.next_positional() else {
            return;
        };
        self.positional_values += 1;
        if self.positional_values >= positional_capacity(arg) {
            self.positional += 1;
            self.positional_values = 0;
        }
    }

    /// The positional the next plain word fills, skipping those only `--` reaches.
    fn next_positional(&self) -> Option<&'c Arg> {
        let arg = queries::positionals(self.cmd).nth(self.positional)?;
        (self.escaped || !arg.is_last_set()).then_some(arg)
    }

    fn candidates(self, current: &OsStr, cwd: Option<&Path>) -> Vec<CompletionCandidate> {
        if self.external {
            return Vec::new();
        }
        let text = current.to_string_lossy();
        if let Some((arg, given)) = self.open {
            let range = arg.get_num_args().unwrap_or_default();
            if given < range.min_values() || !text.starts_with('-') {
                return values(arg, "", current, cwd);
            }
        }
        if let Some(of) = self.help_of {
            return queries::subcommands(of)
                .filter(|c| !queries::is_help_subcommand(c.0))
                .flat_map(|(_, names)| names)
                .collect();
        }
        if !self.escaped && text.starts_with('-') {
            if let Some(found) = self.attached_value(&text, cwd) {
                return found;
            }
            return queries::flags(self.cmd, text.len() == 1 || text.starts_with("--"));
        }
        let mut found = Vec::new();
        if !self.escaped && self.positional == 0 && self.positional_values == 0 {
            found.extend(queries::subcommands(self.cmd).flat_map(|(_, names)| names));
        }
        if let Some(arg) = self.next_positional() {
            found.extend(values(arg, "", current, cwd));
        }
        found
    }

    /// The values of an option given in the word itself: `--name=va`, `-nva`, `-n=va`.
    fn attached_value(&self, text: &str, cwd: Option<&Path>) -> Option<Vec<CompletionCandidate>> {
        if let Some(long) = text.strip_prefix("--") {
            let (name, _) = long.split_once('=')?;
            let arg = queries::find_long(self.cmd, name).filter(|a| takes_values(a))?;
            let (head, tail) = text.split_at(2 + name.len() + 1);
            return Some(values(arg, head, OsStr::new(tail), cwd));
        }
        for (at, c) in text[1..].char_indices() {
            let arg = queries::find_short(self.cmd, c)?;
            if takes_values(arg) {
                let mut split = 1 + at + c.len_utf8();
                if split == text.len() {
                    // `-o` alone is a whole word: offer it, its value comes as the next word.
                    return None;
                }
                if text[split..].starts_with('=') {
                    split += 1;
                }
                let (head, tail) = text.split_at(split);
                return Some(values(arg, head, OsStr::new(tail), cwd));
            }
        }
        None
    }
}

fn takes_values(arg: &Arg) -> bool {
    arg.get_action().takes_values() && arg.get_num_args().is_none_or(|r| r.takes_values())
}

/// `-1` is a value, not a flag, unless the command has a short flag `-1`.
fn looks_negative(cmd: &Command, text: &str) -> bool {
    let first = text[1..].chars().next();
    first.is_some_and(|c| c.is_ascii_digit()) && first.and_then(|c| queries::find_short(cmd, c)).is_none()
}

/// How many words a positional takes before the next one begins.
fn positional_capacity(arg: &Arg) -> usize {
    if matches!(arg.get_action(), ArgAction::Append) {
        return usize::MAX;
    }
    arg.get_num_args().map_or(1, |r| r.max_values().max(1))
}

/// The values `arg` may take where `typed` was typed, each prefixed with `head` (the part of
/// the word before the value, as in `--name=`).
fn values(arg: &Arg, head: &str, typed: &OsStr, cwd: Option<&Path>) -> Vec<CompletionCandidate> {
    // With a delimiter, only the last of the values in the word is being typed.
    if let (Some(d), Some(text)) = (arg.get_value_delimiter(), typed.to_str()) {
        if let Some(at) = text.rfind(d) {
            let (before, after) = text.split_at(at + d.len_utf8());
            let head = format!("{head}{before}");
            return prefixed(values_of(arg, OsStr::new(after), cwd), &head);
        }
    }
    prefixed(values_of(arg, typed, cwd), head)
}

fn values_of(arg: &Arg, typed: &OsStr, cwd: Option<&Path>) -> Vec<CompletionCandidate> {
    let found = match arg.get::<ArgValueCompleter>() {
        Some(completer) => completer.complete(typed),
        None => queries::values(arg, typed, cwd),
    };
    filter(found, typed)
}

fn prefixed(found: Vec<CompletionCandidate>, head: &str) -> Vec<CompletionCandidate> {
    if head.is_empty() {
        return found;
    }
    found
        .into_iter()
        .map(|c| {
            let mut value = OsString::from(head);
            value.push(c.get_value());
            c.with_value(value)
        })
        .collect()
}

/// The candidates starting with what was typed; hidden ones only when no visible one does.
fn filter(found: Vec<CompletionCandidate>, typed: &OsStr) -> Vec<CompletionCandidate> {
    let typed = typed.as_encoded_bytes();
    let mut found: Vec<_> = found
        .into_iter()
        .filter(|c| c.get_value().as_encoded_bytes().starts_with(typed))
        .collect();
    if found.iter().any(|c| !c.is_hide_set()) {
        found.retain(|c| !c.is_hide_set());
    }
    found
}
