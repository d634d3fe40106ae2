//! `ErrorKind`: what went wrong in a parse, or which display ended it.
use std::fmt;

/// What went wrong, or which informational display stopped the parse.
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
#[non_exhaustive]
pub enum ErrorKind {
    /// A value is not among the possible values, or is missing.
    InvalidValue,
    /// An argument that the command does not define.
    UnknownArgument,
    /// A subcommand name that the command does not define.
    InvalidSubcommand,
    /// A value was attached without `=` where one is required.
    NoEquals,
    /// A value failed its parser's check.
    ValueValidation,
    /// More values than the argument accepts.
    TooManyValues,
    /// Fewer values than the argument needs.
    TooFewValues,
    /// A number of values outside the argument's range.
    WrongNumberOfValues,
    /// Two arguments that exclude each other.
    ArgumentConflict,
    /// A required argument is absent.
    MissingRequiredArgument,
    /// A subcommand is required but none was given.
    MissingSubcommand,
    /// A value is not valid UTF-8.
    InvalidUtf8,
    /// A default value of the program's own is refused by its argument's value parser: a
    /// mistake in the program, not in the command line. Builds with debug assertions
    /// report it as a panic when the command is first built (see `Command::debug_assert`);
    /// other builds, when the default is needed.
    InvalidDefaultValue,
    /// The help was asked for; the message is the help text.
    DisplayHelp,
    /// Help shown because nothing was given where something is required.
    DisplayHelpOnMissingArgumentOrSubcommand,
    /// The version was asked for; the message is the version text.
    DisplayVersion,
    /// Writing output failed.
    Io,
    /// Formatting output failed.
    Format,
}

impl ErrorKind {
    /// A short description of the kind; `None` for the displays (help, version), which
    /// are not failures.
    pub fn as_str(self) -> Option<&'static str> {
        Some(match self {
            ErrorKind::InvalidValue => "one of the values isn't valid for an argument",
            ErrorKind::UnknownArgument => "unexpected argument found",
            ErrorKind::InvalidSubcommand => "unrecognized subcommand",
            ErrorKind::NoEquals => "equal is needed when assigning values to one of the arguments",
            ErrorKind::ValueValidation => "invalid value for one of the arguments",
            ErrorKind::TooManyValues => "unexpected value for an argument found",
            ErrorKind::TooFewValues => "more values required for an argument",
            ErrorKind::WrongNumberOfValues => "too many or too few values for an argument",
            ErrorKind::ArgumentConflict => {
                "an argument cannot be used with one or more of the other specified arguments"
            }
            ErrorKind::MissingRequiredArgument => {
                "one or more required arguments were not provided"
            }
            ErrorKind::MissingSubcommand => "a subcommand is required but one was not provided",
            ErrorKind::InvalidUtf8 => "invalid UTF-8 was detected in one or more arguments",
            ErrorKind::InvalidDefaultValue => "a default value of the program is invalid",
            ErrorKind::Io | ErrorKind::Format => "error writing output",
            ErrorKind::DisplayHelp
            | ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand
            | ErrorKind::DisplayVersion => return None,
        })
    }
}

impl fmt::Display for ErrorKind {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.as_str().unwrap_or_default())
    }
}
