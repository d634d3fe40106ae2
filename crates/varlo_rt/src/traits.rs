//! The traits the derives implement, with the provided methods that parse a command line.
use std::ffi::OsString;

use crate::builder::PossibleValue;
use crate::{ArgMatches, Command, Error, Id};

/// Builds the top-level [`Command`] of a type.
pub trait CommandFactory: Sized {
    /// The command for parsing a new value.
    fn command() -> Command;
    /// The command for updating an existing value: nothing is required.
    fn command_for_update() -> Command;
}

/// Builds a value from parsed matches, or updates one.
pub trait FromArgMatches: Sized {
    /// A new value from `matches`.
    fn from_arg_matches(matches: &ArgMatches) -> Result<Self, Error>;

    /// A new value, taking what it needs out of `matches`.
    fn from_arg_matches_mut(matches: &mut ArgMatches) -> Result<Self, Error> {
        Self::from_arg_matches(matches)
    }

    /// Overwrites the fields whose arguments `matches` holds.
    fn update_from_arg_matches(&mut self, matches: &ArgMatches) -> Result<(), Error>;

    /// Overwrites the fields, taking what it needs out of `matches`.
    fn update_from_arg_matches_mut(&mut self, matches: &mut ArgMatches) -> Result<(), Error> {
        self.update_from_arg_matches(matches)
    }
}

/// A type whose fields are arguments of a command.
pub trait Args: FromArgMatches + Sized {
    /// The id of the group holding the type's arguments, if it registers one.
    fn group_id() -> Option<Id> {
        None
    }
    /// Registers the arguments on `cmd`.
    fn augment_args(cmd: Command) -> Command;
    /// Registers the arguments on `cmd`, none of them required.
    fn augment_args_for_update(cmd: Command) -> Command;
}

/// A type whose variants are subcommands.
pub trait Subcommand: FromArgMatches + Sized {
    /// Registers the subcommands on `cmd`.
    fn augment_subcommands(cmd: Command) -> Command;
    /// Registers the subcommands on `cmd`, nothing in them required.
    fn augment_subcommands_for_update(cmd: Command) -> Command;
    /// Whether `name` is one of the type's subcommands.
    fn has_subcommand(name: &str) -> bool;
}

/// An enum of unit variants used as the value of an argument.
pub trait ValueEnum: Sized + Clone {
    /// Every variant that is a possible value.
    fn value_variants<'a>() -> &'a [Self];

    /// The variant whose name or alias is `input`.
    fn from_str(input: &str, ignore_case: bool) -> Result<Self, String> {
        Self::value_variants()
            .iter()
            .find(|v| {
                v.to_possible_value()
                    .is_some_and(|p| p.matches(input, ignore_case))
            })
            .cloned()
            .ok_or_else(|| format!("invalid variant: {}", input))
    }

    /// The possible value of this variant; `None` for a skipped one.
    fn to_possible_value(&self) -> Option<PossibleValue>;
}

fn collect_args<I, T>(args: I) -> Vec<OsString>
where
    I: IntoIterator<Item = T>,
    T: Into<OsString> + Clone,
{
    args.into_iter().map(Into::into).collect()
}

/// The top-level type of a command-line interface.
pub trait Parser: FromArgMatches + CommandFactory + Sized {
    /// Parses the process's arguments; on failure prints the error and exits.
    fn parse() -> Self {
        Self::try_parse().unwrap_or_else(|e| e.exit())
    }

    /// Parses the process's arguments.
    fn try_parse() -> Result<Self, Error> {
        parse_vec(std::env::args_os().collect())
    }

    /// Parses `args` (program name first); on failure prints the error and exits.
    fn parse_from<I, T>(args: I) -> Self
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        parse_vec(collect_args(args)).unwrap_or_else(|e| e.exit())
    }

    /// Parses `args` (program name first).
    fn try_parse_from<I, T>(args: I) -> Result<Self, Error>
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        parse_vec(collect_args(args))
    }

    /// Updates `self` from `args`; on failure prints the error and exits.
    fn update_from<I, T>(&mut self, args: I)
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        update_vec(self, collect_args(args)).unwrap_or_else(|e| e.exit())
    }

    /// Updates `self` from `args`: only the arguments given change.
    fn try_update_from<I, T>(&mut self, args: I) -> Result<(), Error>
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        update_vec(self, collect_args(args))
    }
}

fn parse_vec<P: Parser>(args: Vec<OsString>) -> Result<P, Error> {
    let mut cmd = P::command();
    let mut m = cmd.try_matches(args)?;
    P::from_arg_matches_mut(&mut m).map_err(|e| e.format(&mut cmd))
}

fn update_vec<P: Parser>(target: &mut P, args: Vec<OsString>) -> Result<(), Error> {
    let mut cmd = P::command_for_update();
    let mut m = cmd.try_matches_with(args, false)?;
    target
        .update_from_arg_matches_mut(&mut m)
        .map_err(|e| e.format(&mut cmd))
}

impl<T: Parser> Parser for Box<T> {
    fn parse() -> Self {
        Box::new(T::parse())
    }
    fn try_parse() -> Result<Self, Error> {
        T::try_parse().map(Box::new)
    }
    fn parse_from<I, S>(args: I) -> Self
    where
        I: IntoIterator<Item = S>,
        S: Into<OsString> + Clone,
    {
        Box::new(T::parse_from(args))
    }
    fn try_parse_from<I, S>(args: I) -> Result<Self, Error>
    where
        I: IntoIterator<Item = S>,
        S: Into<OsString> + Clone,
    {
        T::try_parse_from(args).map(Box::new)
    }
}

impl<T: CommandFactory> CommandFactory for Box<T> {
    fn command() -> Command {
        T::command()
    }
    fn command_for_update() -> Command {
        T::command_for_update()
    }
}

impl<T: FromArgMatches> FromArgMatches for Box<T> {
    fn from_arg_matches(matches: &ArgMatches) -> Result<Self, Error> {
        T::from_arg_matches(matches).map(Box::new)
    }
    fn from_arg_matches_mut(matches: &mut ArgMatches) -> Result<Self, Error> {
        T::from_arg_matches_mut(matches).map(Box::new)
    }
    fn update_from_arg_matches(&mut self, matches: &ArgMatches) -> Result<(), Error> {
        (**self).update_from_arg_matches(matches)
    }
    fn update_from_arg_matches_mut(&mut self, matches: &mut ArgMatches) -> Result<(), Error> {
        (**self).update_from_arg_matches_mut(matches)
    }
}

impl<T: Args> Args for Box<T> {
    fn group_id() -> Option<Id> {
        T::group_id()
    }
    fn augment_args(cmd: Command) -> Command {
        T::augment_args(cmd)
    }
    fn augment_args_for_update(cmd: Command) -> Command {
        T::augment_args_for_update(cmd)
    }
}

impl<T: Subcommand> Subcommand for Box<T> {
    fn augment_subcommands(cmd: Command) -> Command {
        T::augment_subcommands(cmd)
    }
    fn augment_subcommands_for_update(cmd: Command) -> Command {
        T::augment_subcommands_for_update(cmd)
    }
    fn has_subcommand(name: &str) -> bool {
        T::has_subcommand(name)
    }
}
