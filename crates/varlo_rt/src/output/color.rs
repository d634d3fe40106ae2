//! Whether text gets its colours: the program's `ColorChoice`, the environment and whether the
//! stream is a terminal, decided once per write.
use std::io::IsTerminal;

use crate::builder::PossibleValue;

/// When the parser's output is coloured.
///
/// `Auto` colours a stream only when it is a terminal, `NO_COLOR` is unset (or empty),
/// `CLICOLOR` is not `0`, `TERM` is not `dumb`, and `TERM` is set (or `CLICOLOR` is, or `CI`);
/// `CLICOLOR_FORCE` (not `0`) colours even a pipe, though `NO_COLOR` still wins.
///
/// ```
/// # use varlo_rt as varlo;
/// let cmd = varlo::Command::new("app").color(varlo::ColorChoice::Never);
/// # let _ = cmd;
/// ```
#[derive(Copy, Clone, Debug, Default, PartialEq, Eq, Hash)]
pub enum ColorChoice {
    /// Colour a terminal, unless the environment says otherwise.
    #[default]
    Auto,
    /// Always colour, even a pipe or a file.
    Always,
    /// Never colour.
    Never,
}

impl ColorChoice {
    /// The name used on the command line: `auto`, `always` or `never`.
    pub const fn as_str(self) -> &'static str {
        match self {
            ColorChoice::Auto => "auto",
            ColorChoice::Always => "always",
            ColorChoice::Never => "never",
        }
    }
}

impl std::fmt::Display for ColorChoice {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        f.write_str(self.as_str())
    }
}

impl std::str::FromStr for ColorChoice {
    type Err = String;

    fn from_str(s: &str) -> Result<Self, String> {
        <Self as crate::ValueEnum>::from_str(s, false)
    }
}

impl crate::ValueEnum for ColorChoice {
    fn value_variants<'a>() -> &'a [Self] {
        &[ColorChoice::Auto, ColorChoice::Always, ColorChoice::Never]
    }

    fn to_possible_value(&self) -> Option<PossibleValue> {
        Some(PossibleValue::new(self.as_str()))
    }
}

/// The stream text is written to.
#[derive(Copy, Clone, Debug, PartialEq, Eq)]
pub(crate) enum Stream {
    Stdout,
    Stderr,
}

impl Stream {
    fn is_terminal(self) -> bool {
        match self {
            Stream::Stdout => std::io::stdout().is_terminal(),
            Stream::Stderr => std::io::stderr().is_terminal(),
        }
    }
}

/// Whether text written to `stream` gets its escape codes.
pub(crate) fn use_color(choice: ColorChoice, stream: Stream) -> bool {
    decide(
        choice,
        |name| std::env::var_os(name),
        || stream.is_terminal(),
    )
}

/// The decision itself, apart from the process's environment and streams.
fn decide(
    choice: ColorChoice,
    env: impl Fn(&str) -> Option<std::ffi::OsString>,
    is_terminal: impl FnOnce() -> bool,
) -> bool {
    match choice {
        ColorChoice::Always => return true,
        ColorChoice::Never => return false,
        ColorChoice::Auto => {}
    }
    let var = |name: &str| Var::of(env(name));
    // Set means set to something: an empty variable counts as unset.
    let set = |v: Var| !matches!(v, Var::Unset | Var::Empty);
    if set(var("NO_COLOR")) {
        return false;
    }
    let force = var("CLICOLOR_FORCE");
    if set(force) && force != Var::Zero {
        return true;
    }
    let clicolor = var("CLICOLOR");
    let clicolor = set(clicolor).then_some(clicolor != Var::Zero);
    if clicolor == Some(false) {
        return false;
    }
    // A dumb terminal says it cannot show colours. Without TERM the other end is unlikely to
    // understand them, unless CLICOLOR says it does, or it is a CI service's log, which does.
    let term = var("TERM");
    if term == Var::Dumb {
        return false;
    }
    is_terminal() && (term != Var::Unset || clicolor == Some(true) || var("CI") != Var::Unset)
}

/// What the decision asks of a variable's value.
#[derive(Copy, Clone, PartialEq)]
enum Var {
    Unset,
    Empty,
    Zero,
    Dumb,
    Other,
}

impl Var {
    // Out of line: the values are dropped in one place.
    #[inline(never)]
    fn of(value: Option<std::ffi::OsString>) -> Var {
        match value.as_ref().map(|v| v.as_encoded_bytes()) {
            None => Var::Unset,
            Some(b"") => Var::Empty,
            Some(b"0") => Var::Zero,
            Some(b"dumb") => Var::Dumb,
            Some(_) => Var::Other,
        }
    }
}

/// Writes `text` to `stream`, with its escape codes when `choice` says so.
pub(crate) fn write_styled(
    text: &crate::builder::StyledStr,
    choice: ColorChoice,
    stream: Stream,
) -> std::io::Result<()> {
    let plain;
    let rendered = if use_color(choice, stream) {
        text.as_raw()
    } else {
        plain = text.plain();
        &plain
    };
    match stream {
        Stream::Stdout => write_all(&mut std::io::stdout().lock(), rendered),
        Stream::Stderr => write_all(&mut std::io::stderr().lock(), rendered),
    }
}

fn write_all(out: &mut impl std::io::Write, text: &str) -> std::io::Result<()> {
    out.write_all(text.as_bytes())?;
    out.flush()
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn auto_follows_the_environment_then_the_terminal() {
        // (variables, is a terminal, coloured)
        type Case = (&'static [(&'static str, &'static str)], bool, bool);
        let cases: &[Case] = &[
            (&[("TERM", "xterm")], true, true),
            (&[("TERM", "xterm")], false, false),
            (&[], true, false),
            (&[("NO_COLOR", "1"), ("TERM", "xterm")], true, false),
            (&[("NO_COLOR", ""), ("TERM", "xterm")], true, true),
            (&[("TERM", "dumb")], true, false),
            (&[("TERM", "xterm-256color")], true, true),
            (&[("CLICOLOR_FORCE", "1")], false, true),
            (&[("CLICOLOR_FORCE", "0")], false, false),
            (&[("CLICOLOR_FORCE", "1"), ("TERM", "dumb")], false, true),
            (&[("CLICOLOR_FORCE", "1"), ("NO_COLOR", "1")], true, false),
            (&[("CLICOLOR", "0"), ("TERM", "xterm")], true, false),
            (&[("CLICOLOR", "1")], true, true),
            (&[("CLICOLOR", "1")], false, false),
            (&[("CI", "true")], true, true),
            (&[("CI", "true"), ("TERM", "dumb")], false, false),
            (&[("CI", "true"), ("TERM", "dumb")], true, false),
            (&[("CLICOLOR", "1"), ("TERM", "dumb")], true, false),
        ];
        for (vars, tty, expected) in cases {
            let env = |name: &str| {
                vars.iter()
                    .find(|(n, _)| *n == name)
                    .map(|(_, v)| std::ffi::OsString::from(v))
            };
            assert_eq!(
                decide(ColorChoice::Auto, env, || *tty),
                *expected,
                "{:?} tty={}",
                vars,
                tty
            );
        }
        let forced = |_: &str| Some(std::ffi::OsString::from("1"));
        assert!(decide(ColorChoice::Always, forced, || false));
        assert!(!decide(ColorChoice::Never, forced, || true));
    }
}
