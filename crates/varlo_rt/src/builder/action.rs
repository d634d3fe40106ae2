//! `ArgAction`: what happens when an argument is met on the command line.

/// What an argument does when it occurs.
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
#[non_exhaustive]
pub enum ArgAction {
    /// Store the value, replacing an earlier one.
    Set,
    /// Add the values to those of earlier occurrences.
    Append,
    /// A flag that stores `true` (and `false` when absent).
    SetTrue,
    /// A flag that stores `false` (and `true` when absent).
    SetFalse,
    /// A flag that counts its occurrences, stored as `u8`.
    Count,
    /// Show the help (short for `-h`, long for `--help`).
    Help,
    /// Show the short help.
    HelpShort,
    /// Show the long help.
    HelpLong,
    /// Show the version.
    Version,
}

impl ArgAction {
    /// Whether the action consumes values from the command line.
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
