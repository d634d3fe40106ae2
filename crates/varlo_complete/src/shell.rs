//! `Shell`: the shells completion scripts are written for.
use std::fmt;
use std::path::Path;
use std::str::FromStr;

use varlo::builder::PossibleValue;
use varlo::ValueEnum;

/// A shell that completion scripts are written for.
///
/// It is a [`ValueEnum`], so a program can take one on its command line:
///
/// ```
/// use varlo::{value_parser, Arg, Command};
/// use varlo_complete::Shell;
///
/// let cmd = Command::new("prog").arg(Arg::new("shell").value_parser(value_parser!(Shell)));
/// let m = cmd.try_get_matches_from(["prog", "fish"]).unwrap();
/// assert_eq!(m.get_one::<Shell>("shell"), Some(&Shell::Fish));
/// assert_eq!("powershell".parse::<Shell>(), Ok(Shell::PowerShell));
/// assert_eq!(Shell::Zsh.to_string(), "zsh");
/// ```
#[derive(Clone, Copy, Debug, PartialEq, Eq, PartialOrd, Ord, Hash)]
#[non_exhaustive]
pub enum Shell {
    /// GNU Bash.
    Bash,
    /// Elvish.
    Elvish,
    /// The friendly interactive shell.
    Fish,
    /// PowerShell (`pwsh` and Windows PowerShell).
    PowerShell,
    /// The Z shell.
    Zsh,
}

impl Shell {
    /// The name used on command lines and in file names: `bash`, `elvish`, `fish`,
    /// `powershell`, `zsh`.
    pub fn name(self) -> &'static str {
        match self {
            Shell::Bash => "bash",
            Shell::Elvish => "elvish",
            Shell::Fish => "fish",
            Shell::PowerShell => "powershell",
            Shell::Zsh => "zsh",
        }
    }

    /// The shell a path to its program names, by the file's stem: `/usr/bin/zsh`, `bash.exe`,
    /// `pwsh`. `None` for any other program.
    ///
    /// ```
    /// use varlo_complete::Shell;
    /// assert_eq!(Shell::from_shell_path("/usr/bin/zsh"), Some(Shell::Zsh));
    /// assert_eq!(Shell::from_shell_path(r"C:\Program Files\PowerShell\7\pwsh.exe"), Some(Shell::PowerShell));
    /// assert_eq!(Shell::from_shell_path("/bin/tcsh"), None);
    /// ```
    pub fn from_shell_path(path: impl AsRef<Path>) -> Option<Shell> {
        let path = path.as_ref().to_str()?;
        // A Windows path read on another system still names its program after the last `\`.
        let file = path.rsplit(['/', '\\']).next()?;
        let stem = file.strip_suffix(".exe").unwrap_or(file);
        match stem {
            "bash" => Some(Shell::Bash),
            "elvish" => Some(Shell::Elvish),
            "fish" => Some(Shell::Fish),
            "pwsh" | "powershell" => Some(Shell::PowerShell),
            "zsh" => Some(Shell::Zsh),
            _ => None,
        }
    }

    /// The user's shell, from the `SHELL` environment variable; `None` when it is unset or
    /// names another shell.
    pub fn from_env() -> Option<Shell> {
        Shell::from_shell_path(std::env::var_os("SHELL")?)
    }
}

impl fmt::Display for Shell {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.name())
    }
}

impl FromStr for Shell {
    type Err = String;

    fn from_str(s: &str) -> Result<Self, Self::Err> {
        <Shell as ValueEnum>::from_str(s, false)
    }
}

impl ValueEnum for Shell {
    fn value_variants<'a>() -> &'a [Self] {
        &[
            Shell::Bash,
            Shell::Elvish,
            Shell::Fish,
            Shell::PowerShell,
            Shell::Zsh,
        ]
    }

    fn to_possible_value(&self) -> Option<PossibleValue> {
        Some(PossibleValue::new(self.name()))
    }
}
