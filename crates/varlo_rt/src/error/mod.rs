//! The error of a parse: its kind, its message and how it is shown and ends the process.
use std::fmt;

use crate::Command;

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
    /// A short description of the kind.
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
            ErrorKind::Io | ErrorKind::Format => "error writing output",
            ErrorKind::DisplayHelp
            | ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand
            | ErrorKind::DisplayVersion => return None,
        })
    }
}

impl fmt::Display for ErrorKind {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.as_str().unwrap_or("display"))
    }
}

/// A failed parse, or a help or version display that ends it.
///
/// Boxed so that `Result<T, Error>` stays one pointer wide on the happy path.
pub struct Error {
    inner: Box<Inner>,
}

struct Inner {
    kind: ErrorKind,
    message: String,
    /// The usage line of the command the error happened in, once known.
    usage: Option<String>,
    /// Whether to close with the pointer to `--help`.
    help_hint: bool,
    /// An extra line such as the possible values.
    detail: Option<String>,
    source: Option<Box<dyn std::error::Error + Send + Sync>>,
}

pub type Result<T, E = Error> = std::result::Result<T, E>;

impl Error {
    /// An error of `kind` with a message that no command has formatted yet.
    pub fn raw(kind: ErrorKind, message: impl fmt::Display) -> Self {
        let mut message = message.to_string();
        while message.ends_with('\n') {
            message.pop();
        }
        Error {
            inner: Box::new(Inner {
                kind,
                message,
                usage: None,
                help_hint: false,
                detail: None,
                source: None,
            }),
        }
    }

    /// An error of `kind` with the kind's own description as message.
    pub fn new(kind: ErrorKind) -> Self {
        Error::raw(kind, kind.as_str().unwrap_or(""))
    }

    pub(crate) fn with_detail(mut self, detail: impl Into<String>) -> Self {
        self.inner.detail = Some(detail.into());
        self
    }

    pub(crate) fn with_source(mut self, source: Box<dyn std::error::Error + Send + Sync>) -> Self {
        self.inner.source = Some(source);
        self
    }

    /// Fills in the usage line and the help pointer of `cmd`, unless already there.
    pub fn format(mut self, cmd: &mut Command) -> Self {
        cmd.build();
        if self.inner.usage.is_none() && !self.is_display() {
            self.inner.usage = Some(crate::output::help::usage(cmd));
            self.inner.help_hint = cmd.has_help_flag();
        }
        self
    }

    pub(crate) fn for_command(mut self, cmd: &Command) -> Self {
        if self.inner.usage.is_none() && !self.is_display() {
            self.inner.usage = Some(crate::output::help::usage(cmd));
            self.inner.help_hint = cmd.has_help_flag();
        }
        self
    }

    /// The kind of error.
    pub fn kind(&self) -> ErrorKind {
        self.inner.kind
    }

    fn is_display(&self) -> bool {
        matches!(
            self.inner.kind,
            ErrorKind::DisplayHelp | ErrorKind::DisplayVersion
        )
    }

    /// Whether the text belongs on standard error rather than standard output.
    pub fn use_stderr(&self) -> bool {
        !self.is_display()
    }

    /// 0 for help and version displays, 2 for everything else.
    pub fn exit_code(&self) -> i32 {
        if self.is_display() {
            0
        } else {
            2
        }
    }

    /// The full text as shown to the user, ending in a line feed.
    pub fn render(&self) -> String {
        let mut out = String::new();
        if self.is_display()
            || self.inner.kind == ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand
        {
            out.push_str(&self.inner.message);
        } else {
            out.push_str("error: ");
            out.push_str(&self.inner.message);
            if let Some(detail) = &self.inner.detail {
                out.push('\n');
                out.push_str(detail);
            }
            if let Some(usage) = &self.inner.usage {
                out.push_str("\n\n");
                out.push_str(usage);
            }
            if self.inner.help_hint {
                out.push_str("\n\nFor more information, try '--help'.");
            }
        }
        if !out.ends_with('\n') {
            out.push('\n');
        }
        out
    }

    /// Writes the text to standard output or standard error.
    pub fn print(&self) -> std::io::Result<()> {
        use crate::output::color::{write_styled, Stream};
        let text = crate::builder::StyledStr::from(self.render());
        let stream = if self.use_stderr() {
            Stream::Stderr
        } else {
            Stream::Stdout
        };
        write_styled(&text, crate::ColorChoice::Auto, stream)
    }

    /// Prints the text and ends the process with [`Error::exit_code`].
    pub fn exit(&self) -> ! {
        // Nothing useful can be done if the terminal is gone.
        let _ = self.print();
        std::process::exit(self.exit_code())
    }
}

impl fmt::Debug for Error {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("Error")
            .field("kind", &self.inner.kind)
            .field("message", &self.inner.message)
            .finish()
    }
}

impl fmt::Display for Error {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.render().trim_end_matches('\n'))
    }
}

impl std::error::Error for Error {
    fn source(&self) -> Option<&(dyn std::error::Error + 'static)> {
        match &self.inner.source {
            Some(s) => Some(&**s),
            None => None,
        }
    }
}

impl From<std::io::Error> for Error {
    fn from(e: std::io::Error) -> Self {
        Error::raw(ErrorKind::Io, &e).with_source(Box::new(e))
    }
}

impl From<fmt::Error> for Error {
    fn from(e: fmt::Error) -> Self {
        Error::raw(ErrorKind::Format, e)
    }
}
