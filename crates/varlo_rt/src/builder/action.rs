//! `ArgAction`: what happens when an argument is met on the command line.

/// What an argument does when it occurs.
///
/// Set it with [`Arg::action`](crate::Arg::action). Without one, an argument stores its value
/// ([`ArgAction::Set`]), or collects them ([`ArgAction::Append`]) when it takes several per
/// occurrence; an argument that takes no values is a [`ArgAction::SetTrue`] flag. The automatic
/// `-h/--help` and `-V/--version` have the [`ArgAction::Help`] and [`ArgAction::Version`]
/// actions.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::{Arg, ArgAction, Command};
///
/// let m = Command::new("prog")
///     .arg(Arg::new("verbose").short('v').action(ArgAction::Count))
///     .arg(Arg::new("include").short('I').action(ArgAction::Append))
///     .arg(Arg::new("color").long("no-color").action(ArgAction::SetFalse))
///     .try_get_matches_from(["prog", "-vv", "-I", "a", "-I", "b", "--no-color"])
///     .unwrap();
/// assert_eq!(m.get_count("verbose"), 2);
/// assert_eq!(m.get_many::<String>("include").unwrap().len(), 2);
/// assert!(!m.get_flag("color"));
/// ```
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
#[non_exhaustive]
pub enum ArgAction {
    /// Store the value.
    ///
    /// Giving the argument a second time is an error, unless
    /// [`Command::args_override_self`](crate::Command::args_override_self) lets the last one win.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("mode").long("mode").action(ArgAction::Set));
    /// let m = cmd.clone().try_get_matches_from(["prog", "--mode", "a"]).unwrap();
    /// assert_eq!(m.get_one::<String>("mode").unwrap(), "a");
    /// let twice = ["prog", "--mode", "a", "--mode", "b"];
    /// assert!(cmd.clone().try_get_matches_from(twice).is_err());
    ///
    /// let m = cmd
    ///     .args_override_self(true)
    ///     .try_get_matches_from(["prog", "--mode", "a", "--mode", "b"])
    ///     .unwrap();
    /// assert_eq!(m.get_one::<String>("mode").unwrap(), "b");
    /// ```
    Set,
    /// Add the values to those of earlier occurrences.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, ArgAction, Command};
    /// let m = Command::new("prog")
    ///     .arg(Arg::new("tag").long("tag").action(ArgAction::Append))
    ///     .try_get_matches_from(["prog", "--tag", "a", "--tag", "b"])
    ///     .unwrap();
    /// let tags: Vec<&String> = m.get_many("tag").unwrap().collect();
    /// assert_eq!(tags, ["a", "b"]);
    /// ```
    Append,
    /// A flag that stores `true` (and `false` when absent).
    ///
    /// Read it with [`ArgMatches::get_flag`](crate::ArgMatches::get_flag).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("force").long("force").action(ArgAction::SetTrue));
    /// let m = cmd.clone().try_get_matches_from(["prog", "--force"]).unwrap();
    /// assert!(m.get_flag("force"));
    /// assert!(!cmd.try_get_matches_from(["prog"]).unwrap().get_flag("force"));
    /// ```
    SetTrue,
    /// A flag that stores `false` (and `true` when absent).
    SetFalse,
    /// A flag that counts its occurrences, stored as `u8`.
    ///
    /// Read it with [`ArgMatches::get_count`](crate::ArgMatches::get_count).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, ArgAction, Command};
    /// let m = Command::new("prog")
    ///     .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::Count))
    ///     .try_get_matches_from(["prog", "-vv", "--verbose"])
    ///     .unwrap();
    /// assert_eq!(m.get_count("verbose"), 3);
    /// ```
    Count,
    /// Show the help (short for `-h`, long for `--help`).
    ///
    /// Parsing stops with an error of kind
    /// [`ErrorKind::DisplayHelp`](crate::error::ErrorKind::DisplayHelp) that holds the help;
    /// printing it and exiting is up to the caller, or done by `get_matches` and `parse`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{error::ErrorKind, Arg, ArgAction, Command};
    /// let err = Command::new("prog")
    ///     .disable_help_flag(true)
    ///     .arg(Arg::new("assist").long("assist").action(ArgAction::Help))
    ///     .try_get_matches_from(["prog", "--assist"])
    ///     .unwrap_err();
    /// assert_eq!(err.kind(), ErrorKind::DisplayHelp);
    /// ```
    Help,
    /// Show the short help.
    HelpShort,
    /// Show the long help.
    HelpLong,
    /// Show the version.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{error::ErrorKind, Arg, ArgAction, Command};
    /// let err = Command::new("prog")
    ///     .version("1.0")
    ///     .arg(Arg::new("ver").long("ver").action(ArgAction::Version))
    ///     .try_get_matches_from(["prog", "--ver"])
    ///     .unwrap_err();
    /// assert_eq!(err.kind(), ErrorKind::DisplayVersion);
    /// ```
    Version,
}

impl ArgAction {
    /// Whether the action consumes values from the command line.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::ArgAction;
    /// assert!(ArgAction::Append.takes_values());
    /// assert!(!ArgAction::Count.takes_values());
    /// ```
    pub fn takes_values(&self) -> bool {
        matches!(self, ArgAction::Set | ArgAction::Append)
    }

    /// The value stored when the argument is absent, if the action implies one.
    pub(crate) fn implied_default(&self) -> Option<&'static str> {
        match self {
            ArgAction::SetTrue => Some("false"),
            ArgAction::SetFalse => Some("true"),
            ArgAction::Count => Some("0"),
            _ => None,
        }
    }
}
