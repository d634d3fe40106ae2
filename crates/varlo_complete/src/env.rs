//! `CompleteEnv`: the one call at the top of `main` that turns the program into its own
//! completer when the shell asks, and does nothing otherwise.
use std::borrow::Cow;
use std::ffi::{OsStr, OsString};
use std::io::{self, Write};
use std::path::Path;

use varlo::Command;

use crate::dynamic::{self, Registration, INDEX_VAR};
use crate::Shell;

/// Completion at run time, driven by an environment variable (`COMPLETE` unless changed).
///
/// Call it first thing in `main`, before parsing:
///
/// ```no_run
/// use varlo::{CommandFactory, Parser};
/// use varlo_complete::CompleteEnv;
///
/// #[derive(Parser)]
/// struct Cli {
///     #[arg(long)]
///     name: Option<String>,
/// }
///
/// fn main() {
///     CompleteEnv::with_factory(Cli::command).complete();
///     let cli = Cli::parse();
///     # let _ = cli;
/// }
/// ```
///
/// - With the variable unset (a normal run) it returns at once, without allocating and
///   without building the command.
/// - With `COMPLETE=bash` (or `zsh`, `fish`, `elvish`, `powershell`) and no arguments, it
///   prints the script that registers the program's completion in that shell, and exits.
///   Users add one line to their shell's start-up file:
///
///   | shell | line |
///   |---|---|
///   | bash | `source <(COMPLETE=bash prog)` |
///   | zsh | `source <(COMPLETE=zsh prog)`, after `compinit` |
///   | fish | `COMPLETE=fish prog \| source` |
///   | elvish | `eval (env COMPLETE=elvish prog \| slurp)` |
///   | PowerShell | `$env:COMPLETE = "powershell"; prog \| Out-String \| Invoke-Expression; Remove-Item Env:\COMPLETE` |
///
/// - When the shell calls back (the variable set, `--` and the words of the command line,
///   the cursor's word index in `_VARLO_COMPLETE_INDEX`), it prints the candidates in that
///   shell's form and exits.
///
/// Candidates are what the command tree allows at the cursor, as the static scripts offer
/// them, except that an argument with an
/// [`ArgValueCompleter`](crate::ArgValueCompleter) offers what its function returns, and
/// paths, commands, users and hosts are listed by the program.
pub struct CompleteEnv<'a, F> {
    factory: F,
    var: &'static str,
    // Borrowed when given as `&str` (a literal, or a name the program holds): building the
    // settings costs nothing on a normal run.
    bin: Option<Cow<'a, str>>,
    completer: Option<Cow<'a, str>>,
    shells: Option<&'static [Shell]>,
}

impl<'a, F: FnOnce() -> Command> CompleteEnv<'a, F> {
    /// Completion for the command `factory` builds; it is called only when completing.
    pub fn with_factory(factory: F) -> Self {
        CompleteEnv {
            factory,
            var: "COMPLETE",
            bin: None,
            completer: None,
            shells: None,
        }
    }

    /// The variable that selects the shell, `COMPLETE` by default.
    ///
    /// # Panics
    ///
    /// When `name` is not a variable name the shells accept: ASCII letters, digits and `_`,
    /// not starting with a digit.
    pub fn var(mut self, name: &'static str) -> Self {
        let valid = !name.is_empty()
            && !name.starts_with(|c: char| c.is_ascii_digit())
            && name.chars().all(|c| c.is_ascii_alphanumeric() || c == '_');
        assert!(valid, "{name:?} is not a variable name");
        self.var = name;
        self
    }

    /// The command name users type, which the shell completes: the file name the program
    /// was started by unless set.
    ///
    /// Any `&str` is borrowed, a `String` taken:
    ///
    /// ```no_run
    /// # use varlo::Command;
    /// use varlo_complete::CompleteEnv;
    /// let name = String::from("prog");
    /// let exe = std::path::PathBuf::from("/usr/local/bin/prog");
    /// CompleteEnv::with_factory(|| Command::new("prog"))
    ///     .bin(&name)
    ///     .completer(exe.to_str().unwrap())
    ///     .complete();
    /// ```
    pub fn bin(mut self, name: impl Into<Cow<'a, str>>) -> Self {
        self.bin = Some(name.into());
        self
    }

    /// The program the registration script runs to ask for candidates: the program itself
    /// unless set (its absolute path when started by a path, else its name, found on the
    /// search path).
    pub fn completer(mut self, path: impl Into<Cow<'a, str>>) -> Self {
        self.completer = Some(path.into());
        self
    }

    /// The shells the program completes in, all five unless set; a variable naming another
    /// is reported as an unknown shell.
    ///
    /// ```no_run
    /// # use varlo::Command;
    /// use varlo_complete::{CompleteEnv, Shell};
    /// CompleteEnv::with_factory(|| Command::new("prog"))
    ///     .shells(&[Shell::Bash, Shell::Zsh])
    ///     .complete();
    /// ```
    pub fn shells(mut self, shells: &'static [Shell]) -> Self {
        self.shells = Some(shells);
        self
    }

    /// Prints the registration script or the candidates and exits when the variable is set;
    /// returns at once when it is not.
    ///
    /// A variable set to an unknown shell name is reported on stderr, exiting with status 2.
    pub fn complete(self) {
        if std::env::var_os(self.var).is_none() {
            return;
        }
        let mut out = io::stdout().lock();
        match self.try_complete(std::env::args_os(), &mut out) {
            Ok(false) => {}
            Ok(true) => {
                let _ = out.flush();
                std::process::exit(0)
            }
            Err(e) => {
                drop(out);
                eprintln!("error: {e}");
                std::process::exit(2)
            }
        }
    }

    /// What [`CompleteEnv::complete`] does, with the program's arguments given (its name
    /// first) and the output written to `out`: `Ok(true)` when something was written for
    /// the shell, `Ok(false)` when the variable is unset or empty, or when the program was
    /// given arguments but no `--` (a normal run with the variable left in the environment).
    ///
    /// Answering a call back, it removes the variable from the process's environment first,
    /// so that programs an [`ArgValueCompleter`](crate::ArgValueCompleter) starts run
    /// normally.
    ///
    /// ```
    /// use varlo::{Arg, Command};
    /// use varlo_complete::CompleteEnv;
    ///
    /// let cmd = || Command::new("prog").arg(Arg::new("level").long("level"));
    /// let mut out = Vec::new();
    /// std::env::set_var("COMPLETE", "fish");
    /// std::env::set_var("_VARLO_COMPLETE_INDEX", "1");
    /// let wrote = CompleteEnv::with_factory(cmd)
    ///     .try_complete(["prog", "--", "prog", "--le"], &mut out)
    ///     .unwrap();
    /// assert!(wrote);
    /// assert_eq!(String::from_utf8(out).unwrap(), "--level\n");
    /// ```
    pub fn try_complete(
        self,
        args: impl IntoIterator<Item = impl Into<OsString>>,
        out: &mut dyn Write,
    ) -> io::Result<bool> {
        let Some(name) = std::env::var_os(self.var).filter(|v| !v.is_empty()) else {
            return Ok(false);
        };
        let name = name.to_string_lossy();
        let allowed = |shell: &str| {
            self.shells
                .is_none_or(|s| s.iter().any(|s| s.name() == shell))
        };
        let Some(shell) = dynamic::shell_named(&name).filter(|s| allowed(s.name())) else {
            let known: Vec<&str> = dynamic::SHELLS
                .iter()
                .map(|s| s.name())
                .filter(|s| allowed(s))
                .collect();
            return Err(io::Error::other(format!(
                "{}={name:?} is not a shell the program completes in; use one of {}",
                self.var,
                known.join(", ")
            )));
        };
        let mut args = args.into_iter().map(Into::into);
        let argv0 = args.next().unwrap_or_default();
        let rest: Vec<OsString> = args.collect();
        let Some(first) = rest.first() else {
            let bin = self.bin.unwrap_or_else(|| file_name(&argv0).into());
            let completer = self.completer.unwrap_or_else(|| own_path(&argv0).into());
            let reg = Registration {
                var: self.var,
                bin: &bin,
                completer: &completer,
            };
            shell.write_registration(&reg, out)?;
            return Ok(true);
        };
        if first != "--" {
            return Ok(false);
        }
        // The completers may start programs of their own, which must not take the variable
        // for a call back of theirs (another program built on this crate would answer it).
        std::env::remove_var(self.var);
        let words = rest[1..].to_vec();
        let index = std::env::var(INDEX_VAR)
            .ok()
            .and_then(|i| i.trim().parse::<usize>().ok())
            .unwrap_or(words.len().saturating_sub(1));
        let mut cmd = (self.factory)();
        shell.write_complete(&mut cmd, words, index, out)?;
        Ok(true)
    }
}

/// The name users typed to start the program.
fn file_name(argv0: &OsStr) -> String {
    Path::new(argv0)
        .file_name()
        .unwrap_or(argv0)
        .to_string_lossy()
        .into_owned()
}

/// How the script reaches the program again: by name through the search path when it was
/// started that way, else by its absolute path, so that the script works from any directory.
fn own_path(argv0: &OsStr) -> String {
    let path = Path::new(argv0);
    if path.components().count() <= 1 {
        return argv0.to_string_lossy().into_owned();
    }
    let absolute = std::env::current_exe()
        .ok()
        .or_else(|| std::env::current_dir().ok().map(|d| d.join(path)));
    absolute
        .unwrap_or_else(|| path.to_path_buf())
        .to_string_lossy()
        .into_owned()
}
