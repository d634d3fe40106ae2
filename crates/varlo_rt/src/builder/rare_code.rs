//! The code of rarely used settings, reached through one table that those settings attach
//! (`Command::infer_long_args`, `Arg::overrides_with`, `Arg::env`, conflicts, value
//! delimiters, values for an option given without one, the conditions on values,
//! requirements of arguments and groups, `Arg::group`, `Arg::index`, help headings and
//! visible aliases of arguments, the texts before and after the help, subcommands' flags): a
//! program using none of them never refers to the table, so none of this code is linked into
//! it.
use std::ffi::{OsStr, OsString};

use crate::builder::{Arg, Command, StyledStr};
use crate::error::Error;
use crate::output::help::{Entry, Help};
use crate::output::usage::Form;
use crate::parse::parser::{Level, Long};
use crate::parse::validate::Missing;
use crate::Id;

pub(crate) struct RareCode {
    /// The argument a prefix of a long name stands for.
    pub(crate) long_prefix: for<'c> fn(&Level<'c>, &str) -> Long<'c>,
    /// Removes what an argument given overrides, and what overrides it.
    pub(crate) apply_overrides: for<'c> fn(&mut Level<'c>, &Arg),
    /// Records the values of the environment variables set.
    pub(crate) env: for<'c> fn(&mut Level<'c>, bool) -> Result<(), Error>,
    /// Whether an argument was given a value, for the conditions on values.
    pub(crate) has_value: for<'c> fn(&Level<'c>, &str, &OsStr) -> bool,
    /// Splits values at a value delimiter.
    pub(crate) split_values: fn(char, Vec<OsString>) -> Vec<OsString>,
    /// Stores an option's `default_missing_value`, given without a value.
    pub(crate) missing_values: for<'c> fn(&mut Level<'c>, usize, usize) -> Result<(), Error>,
    /// The conditional default of an argument that applies: its value, or none.
    pub(crate) conditional_default: for<'c> fn(&Level<'c>, &Arg) -> Option<Option<OsString>>,
    /// A refused value's error naming the environment variable it came from.
    pub(crate) env_blame: fn(Error, &Arg) -> Error,
    /// Passes over an optional positional before the last, where allowed.
    pub(crate) skip_missing_positional: for<'c> fn(&mut Level<'c>, &[OsString]),
    /// Whether an argument cannot be used with another, by the conflicts named.
    pub(crate) excludes: for<'c> fn(&Level<'c>, &Arg, &Id) -> bool,
    /// What the arguments and groups given require and is missing.
    pub(crate) required_by_given: for<'c> fn(&Level<'c>, &mut Missing),
    /// Whether an argument not given is required, its conditions on others counted.
    pub(crate) required_now: for<'c> fn(&Level<'c>, &Arg) -> bool,
    /// The required groups missing.
    pub(crate) required_groups: for<'c> fn(&Level<'c>, &mut Missing),
    /// Adds each argument to the groups it names itself (`Arg::group`).
    pub(crate) implied_groups: fn(&mut Command),
    /// The positionals' order, explicit indices (`Arg::index`) counted.
    pub(crate) positional_order: fn(&Command) -> Vec<usize>,
    /// Whether an argument is shown in the usage item of a required group.
    pub(crate) in_required_group: fn(&Command, &Arg) -> bool,
    /// Places the usage items of the groups required or in the list.
    pub(crate) usage_groups: fn(&Command, &[Id], &mut Form),
    /// How usage names a subcommand that flags also select.
    pub(crate) flagged_name: fn(&mut StyledStr, &Command),
    /// The text before the help (false) or after it.
    pub(crate) help_texts: for<'a> fn(&Help<'a>, &mut StyledStr, bool),
    /// Help's note of an argument's environment variable.
    pub(crate) env_note: for<'a> fn(&Help<'a>, &Arg, &mut Entry),
    /// Help's notes of an argument's visible aliases.
    pub(crate) alias_notes: for<'a> fn(&Help<'a>, &Arg, &mut Entry),
    /// Help's sections of the arguments with headings of their own, after the given length.
    #[allow(clippy::type_complexity)]
    pub(crate) help_headings: for<'a> fn(&Help<'a>, &mut StyledStr, usize, &[&'a Arg], &[&'a Arg]),
}

// One table: any two are the same.
impl PartialEq for RareCode {
    fn eq(&self, _: &RareCode) -> bool {
        true
    }
}

impl Eq for RareCode {}

impl std::fmt::Debug for RareCode {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        f.write_str("RareCode")
    }
}

pub(crate) static CODE: RareCode = RareCode {
    in_required_group: crate::output::usage::required_group_has,
    usage_groups: crate::output::usage::group_items,
    flagged_name: crate::output::usage::push_flagged_name,
    help_texts: crate::output::template::help_text,
    env_note: |help, arg, e| help.env_note(arg, e),
    alias_notes: |help, arg, e| help.alias_notes(arg, e),
    help_headings: |help, out, start, positionals, options| {
        help.heading_sections(out, start, positionals, options)
    },
    long_prefix: |lv, name| lv.long_by_prefix(name),
    apply_overrides: |lv, arg| lv.remove_overridden(arg),
    env: |lv, ignore| lv.env_values(ignore),
    has_value: |lv, id, want| lv.value_given(id, want),
    split_values: crate::parse::parser::split_at_delimiter,
    missing_values: |lv, idx, at| lv.missing_values(idx, at),
    conditional_default: |lv, arg| lv.conditional_default(arg),
    env_blame: crate::parse::parser::env_blame,
    skip_missing_positional: |lv, rest| lv.skip_missing_positional(rest),
    excludes: |lv, a, id| lv.excludes(a, id),
    required_by_given: |lv, missing| lv.required_by_given(missing),
    required_now: |lv, arg| lv.required_now(arg),
    required_groups: |lv, missing| lv.required_groups(missing),
    implied_groups: Command::add_implied_groups,
    positional_order: Command::positional_order,
};
