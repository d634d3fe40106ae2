//! The facts an error carries (the argument, the bad value, what would have been valid,
//! suggestions), from which its message is composed when it is shown.
use std::fmt;

use crate::builder::StyledStr;

/// What a piece of an error's context describes.
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
#[non_exhaustive]
pub enum ContextKind {
    /// The subcommand that was not recognised, or that lacks a required subcommand.
    InvalidSubcommand,
    /// The argument at fault, as shown in usage (`--port <PORT>`); the list of missing
    /// arguments for [`ErrorKind::MissingRequiredArgument`](super::ErrorKind).
    InvalidArg,
    /// The argument(s) given earlier that the invalid one conflicts with.
    PriorArg,
    /// The subcommands that would have been accepted.
    ValidSubcommand,
    /// The values that would have been accepted.
    ValidValue,
    /// The value that was refused.
    InvalidValue,
    /// The environment variable the refused value came from.
    EnvVariable,
    /// How many values were given.
    ActualNumValues,
    /// How many values were expected.
    ExpectedNumValues,
    /// The least number of values accepted.
    MinValues,
    /// A command that resembles what was typed.
    SuggestedCommand,
    /// A subcommand that resembles what was typed.
    SuggestedSubcommand,
    /// An argument that resembles what was typed.
    SuggestedArg,
    /// A value that resembles what was typed.
    SuggestedValue,
    /// Whether the argument could have been passed as a value after `--`.
    TrailingArg,
    /// Tips, each shown on its own line.
    Suggested,
    /// The usage line of the command.
    Usage,
    /// A message of the program's own, shown in place of the kind's.
    Custom,
}

impl ContextKind {
    /// A short name for the kind of context, as shown when listing it.
    pub fn as_str(self) -> Option<&'static str> {
        Some(match self {
            ContextKind::InvalidSubcommand => "Invalid Subcommand",
            ContextKind::InvalidArg => "Invalid Argument",
            ContextKind::PriorArg => "Prior Argument",
            ContextKind::ValidSubcommand => "Valid Subcommand",
            ContextKind::ValidValue => "Valid Value",
            ContextKind::InvalidValue => "Invalid Value",
            ContextKind::EnvVariable => "Environment Variable",
            ContextKind::ActualNumValues => "Actual Number of Values",
            ContextKind::ExpectedNumValues => "Expected Number of Values",
            ContextKind::MinValues => "Minimum Number of Values",
            ContextKind::SuggestedCommand => "Suggested Command",
            ContextKind::SuggestedSubcommand => "Suggested Subcommand",
            ContextKind::SuggestedArg => "Suggested Argument",
            ContextKind::SuggestedValue => "Suggested Value",
            ContextKind::TrailingArg => "Trailing Argument",
            ContextKind::Suggested => "Suggested",
            ContextKind::Usage => "Usage",
            ContextKind::Custom => return None,
        })
    }
}

impl fmt::Display for ContextKind {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.as_str().unwrap_or_default())
    }
}

/// One piece of an error's context.
#[derive(Debug, Clone, PartialEq, Eq)]
#[non_exhaustive]
pub enum ContextValue {
    /// Nothing: the fact is known to be absent.
    None,
    /// A yes or no.
    Bool(bool),
    /// One text: an argument, a value, a name.
    String(String),
    /// Several texts, shown separated by commas.
    Strings(Vec<String>),
    /// A text with its own styles, such as a usage line.
    StyledStr(StyledStr),
    /// Several styled texts, such as tips.
    StyledStrs(Vec<StyledStr>),
    /// A count.
    Number(isize),
}

impl fmt::Display for ContextValue {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            ContextValue::None => Ok(()),
            ContextValue::Bool(b) => b.fmt(f),
            ContextValue::String(s) => f.write_str(s),
            ContextValue::Strings(v) => {
                for (i, s) in v.iter().enumerate() {
                    if i > 0 {
                        f.write_str(", ")?;
                    }
                    f.write_str(s)?;
                }
                Ok(())
            }
            ContextValue::StyledStr(s) => s.fmt(f),
            ContextValue::StyledStrs(v) => {
                for (i, s) in v.iter().enumerate() {
                    if i > 0 {
                        f.write_str(", ")?;
                    }
                    s.fmt(f)?;
                }
                Ok(())
            }
            ContextValue::Number(n) => n.fmt(f),
        }
    }
}
