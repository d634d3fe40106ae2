//! Completion at run time, shell by shell: the script each shell sources to call the program
//! back, and the form in which the program answers.
//!
//! The protocol is the same for all: the script runs the program with the variable set to the
//! shell's name, the cursor's word index in `_VARLO_COMPLETE_INDEX`, then `--` and the words
//! of the command line (the program's name first, as typed). An index past the last word
//! completes a new, empty word. The program answers one candidate a line on stdout and exits 0.
use std::ffi::OsString;
use std::io::{self, Write};

use varlo::Command;

use crate::candidate::CompletionCandidate;
pub(crate) use crate::quote::posix as posix_quote;

mod bash;
mod elvish;
mod fish;
mod powershell;
mod zsh;

/// The variable holding the cursor's word index when the shell calls back.
pub(crate) const INDEX_VAR: &str = "_VARLO_COMPLETE_INDEX";

/// What a registration script needs to know.
pub(crate) struct Registration<'a> {
    /// The variable that selects the shell, `COMPLETE` unless changed.
    pub(crate) var: &'a str,
    /// The command name completion is registered for, as users type it.
    pub(crate) bin: &'a str,
    /// The program the script runs to ask for candidates.
    pub(crate) completer: &'a str,
}

/// One shell's side of the protocol.
pub(crate) trait EnvShell: Sync {
    /// The name `COMPLETE` takes for this shell.
    fn name(&self) -> &'static str;

    /// The script that registers the program's completion in this shell.
    fn write_registration(&self, reg: &Registration<'_>, out: &mut dyn Write) -> io::Result<()>;

    /// Answers a call back: the candidates for word `index` of `words`, in the shell's form.
    fn write_complete(
        &self,
        cmd: &mut Command,
        words: Vec<OsString>,
        index: usize,
        out: &mut dyn Write,
    ) -> io::Result<()>;
}

/// Every shell, by the name `COMPLETE` takes.
pub(crate) static SHELLS: [&dyn EnvShell; 5] = [
    &bash::Bash,
    &elvish::Elvish,
    &fish::Fish,
    &powershell::PowerShell,
    &zsh::Zsh,
];

pub(crate) fn shell_named(name: &str) -> Option<&'static dyn EnvShell> {
    SHELLS.iter().copied().find(|s| s.name() == name)
}

/// The candidates as the engine finds them, for the shells that take the words as given.
pub(crate) fn candidates(
    cmd: &mut Command,
    words: &[OsString],
    index: usize,
) -> Vec<CompletionCandidate> {
    crate::engine::complete(cmd, words, index, None)
}

/// A name usable in a shell function's name: letters, digits and `_`, others as `_`.
pub(crate) fn identifier(bin: &str) -> String {
    bin.chars()
        .map(|c| if c.is_ascii_alphanumeric() { c } else { '_' })
        .collect()
}

/// The help text on one line, as every shell's listing wants it.
pub(crate) fn one_line(help: Option<&varlo::builder::StyledStr>) -> String {
    let Some(help) = help else {
        return String::new();
    };
    let text = help.to_string();
    let first = text.lines().map(str::trim).find(|l| !l.is_empty());
    first.unwrap_or_default().replace('\t', " ")
}

/// Whether the shell should put no space after the candidate, as after a directory or a
/// `--name=` still waiting for its value.
pub(crate) fn continues(value: &str) -> bool {
    value.ends_with('/') || value.ends_with('=')
}

/// Values that cannot be written one per line are left out rather than broken in two.
pub(crate) fn printable(c: &CompletionCandidate) -> Option<String> {
    let value = c.get_value().to_str()?;
    (!value.contains(['\n', '\r', '\t'])).then(|| value.to_owned())
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn names_and_quotes() {
        assert_eq!(identifier("my-prog.v2"), "my_prog_v2");
        assert_eq!(
            posix_quote("/opt/it's here/prog"),
            r"'/opt/it'\''s here/prog'"
        );
        let help: varlo::builder::StyledStr = "\n  First line\tof it\nsecond".into();
        assert_eq!(one_line(Some(&help)), "First line of it");
        let names: Vec<_> = SHELLS.iter().map(|s| s.name()).collect();
        assert_eq!(names, ["bash", "elvish", "fish", "powershell", "zsh"]);
    }
}
