//! The code only a command with subcommands runs, reached through one table that
//! [`Command::subcommand`] (or allowing external subcommands) attaches to the command. A
//! program without subcommands never refers to the table, so none of this code is linked
//! into it.
use std::ffi::OsString;

use crate::builder::Arg;
use crate::builder::StyledStr;
use crate::error::Error;
use crate::output::help::Help;
use crate::output::usage::Form;
use crate::parse::matches::Matched;
use crate::parse::parser::{self, Level};
use crate::{ArgMatches, Command};

pub(crate) struct SubcommandCode {
    /// The generated help subcommand, and each subcommand's build with what it inherits.
    pub(crate) build: fn(&mut Command, &[Arg], Option<&str>),
    /// The parse of a multicall program (`Command::multicall` attaches the table).
    pub(crate) multicall: fn(&mut Command, Vec<OsString>, bool) -> Result<ArgMatches, Error>,
    /// Parses the rest of the words as the subcommand found.
    #[allow(clippy::type_complexity)]
    pub(crate) enter: for<'c> fn(
        &mut Level<'c>,
        &'c Command,
        Option<OsString>,
        &mut [OsString],
        bool,
    ) -> Result<(), Error>,
    /// The subcommand a long flag names.
    pub(crate) long_flag: for<'c> fn(&'c Command, &str) -> Option<&'c Command>,
    /// The subcommand a short flag names.
    pub(crate) short_flag: fn(&Command, char) -> Option<&Command>,
    /// The error for a subcommand required and not given.
    pub(crate) missing: fn(&Command) -> Result<(), Error>,
    /// Takes an unknown word and the rest as an external subcommand.
    pub(crate) external: for<'c> fn(&mut Level<'c>, &OsString, &[OsString]) -> Result<(), Error>,
    /// Gives the subcommands' matches the global arguments given around them.
    pub(crate) share_globals: fn(&Command, &mut ArgMatches, &[Matched]),
    /// The subcommand a word names.
    pub(crate) named: for<'c> fn(&'c Command, &str) -> Option<&'c Command>,
    /// The error for a subcommand's name after `--`, which made it a value.
    pub(crate) double_dash: fn(&Command, String) -> Error,
    /// The error for a word nothing takes: an unknown subcommand.
    pub(crate) unexpected: fn(&Command, String) -> Error,
    /// The error for a subcommand given after arguments that exclude it.
    pub(crate) after_arguments: for<'c> fn(&Level<'c>, &str) -> Error,
    /// The tip for an unknown long option that a subcommand named later has.
    pub(crate) in_later: fn(&Command, &str, &[OsString]) -> Option<StyledStr>,
    /// The usage forms of a command with subcommands.
    pub(crate) usage_forms: fn(&Command, Form),
    /// Ends an error's usage form with the subcommand where one is required.
    pub(crate) required_subcommand: fn(&Command, &mut Form),
    /// Help's entries of the subcommands.
    pub(crate) help_entries: for<'a> fn(&Help<'a>, &mut StyledStr),
    /// Help's sections of the subcommands' arguments, for a command that flattens them;
    /// the sections began at the given length.
    pub(crate) flat_help: for<'a> fn(&Help<'a>, &Command, &mut StyledStr, usize),
}

impl std::fmt::Debug for SubcommandCode {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        f.write_str("SubcommandCode")
    }
}

pub(crate) static CODE: SubcommandCode = SubcommandCode {
    build: Command::build_subcommands,
    multicall: Command::multicall_matches,
    enter: parser::enter_subcommand,
    long_flag: Command::find_long_flag_subcommand,
    short_flag: Command::find_short_flag_subcommand,
    missing: parser::missing_subcommand,
    external: |lv, name, rest| lv.external(name, rest),
    share_globals: parser::share_globals,
    named: parser::named_subcommand,
    double_dash: Error::unnecessary_double_dash,
    unexpected: parser::unexpected_subcommand,
    in_later: parser::later_subcommand_tip,
    after_arguments: |lv, name| lv.subcommand_after_arguments(name),
    usage_forms: crate::output::usage::subcommand_forms,
    required_subcommand: crate::output::usage::required_subcommand,
    help_entries: |help, out| help.subcommand_entries(out),
    flat_help: |help, cmd, out, start| help.flat_subcommands(cmd, out, start),
};
