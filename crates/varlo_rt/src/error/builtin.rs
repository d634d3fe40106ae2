//! The runtime's own errors, each built from the context its message is composed of.
use super::{ContextKind as K, ContextValue as V, Error, ErrorKind};
use crate::Command;

fn count(n: usize) -> V {
    V::Number(isize::try_from(n).unwrap_or(isize::MAX))
}

impl Error {
    /// `arg` (as the user typed it) is not an argument of `cmd`.
    pub(crate) fn unknown_argument(cmd: &Command, arg: impl Into<String>) -> Self {
        Error::new(ErrorKind::UnknownArgument)
            .with(K::InvalidArg, V::String(arg.into()))
            .with_cmd(cmd)
            .with_usage()
    }

    /// The subcommand `name` came after `--`, which made it a value nothing takes.
    pub(crate) fn unnecessary_double_dash(cmd: &Command, name: String) -> Self {
        let styles = cmd.get_styles();
        let mut tip = crate::builder::StyledStr::new();
        tip.push_str("subcommand '");
        tip.push_styled(styles.get_valid(), &name);
        tip.push_str("' exists; to use it, remove the '");
        tip.push_styled(styles.get_invalid(), "--");
        tip.push_str("' before it");
        Error::new(ErrorKind::UnknownArgument)
            .with(K::InvalidArg, V::String("--".to_owned()))
            .with(K::Suggested, V::StyledStrs(vec![tip]))
            .with_cmd(cmd)
            .with_usage()
    }

    /// `name` is not a subcommand of `cmd`.
    pub(crate) fn invalid_subcommand(cmd: &Command, name: impl Into<String>) -> Self {
        Error::new(ErrorKind::InvalidSubcommand)
            .with(K::InvalidSubcommand, V::String(name.into()))
            .with_cmd(cmd)
            .with_usage()
    }

    /// `arg` cannot be used with the arguments `prior` (empty: with any other).
    pub(crate) fn argument_conflict(cmd: &Command, arg: String, prior: Vec<String>) -> Self {
        let mut e = Error::new(ErrorKind::ArgumentConflict).with(K::InvalidArg, V::String(arg));
        match prior.len() {
            0 => {}
            1 => {
                let one = prior.into_iter().next().unwrap_or_default();
                e.insert(K::PriorArg, V::String(one));
            }
            _ => {
                e.insert(K::PriorArg, V::Strings(prior));
            }
        }
        e.with_cmd(cmd).with_usage()
    }

    /// The subcommand `name` cannot be used with the arguments `prior` given before it; no
    /// usage line, since no form of it would be right.
    pub(crate) fn subcommand_conflict(cmd: &Command, name: String, prior: Vec<String>) -> Self {
        let mut e =
            Error::new(ErrorKind::ArgumentConflict).with(K::InvalidSubcommand, V::String(name));
        match prior.len() {
            0 => {}
            1 => {
                let one = prior.into_iter().next().unwrap_or_default();
                e.insert(K::PriorArg, V::String(one));
            }
            _ => {
                e.insert(K::PriorArg, V::Strings(prior));
            }
        }
        e.with_cmd(cmd)
    }

    /// `arg` needs its value attached with `=`.
    pub(crate) fn no_equals(cmd: &Command, arg: String) -> Self {
        Error::new(ErrorKind::NoEquals)
            .with(K::InvalidArg, V::String(arg))
            .with_cmd(cmd)
            .with_usage()
    }

    /// `value` is not one of `valid` (the shown possible values) for `arg`; the one it is
    /// probably a typo of is suggested.
    pub(crate) fn invalid_value(cmd: &Command, value: String, valid: &[&str], arg: String) -> Self {
        // A value shown lossily was not text: no spelling of it is near another.
        let near = if value.is_empty() || value.contains(char::REPLACEMENT_CHARACTER) {
            None
        } else {
            crate::parse::similar::closest(valid.to_vec(), &value).map(str::to_owned)
        };
        let mut e = Error::new(ErrorKind::InvalidValue)
            .with(K::InvalidArg, V::String(arg))
            .with(K::InvalidValue, V::String(value));
        if let Some(near) = near {
            e.insert(K::SuggestedValue, V::String(near));
        }
        if !valid.is_empty() {
            let valid = valid.iter().map(|s| (*s).to_owned()).collect();
            e.insert(K::ValidValue, V::Strings(valid));
        }
        e.with_cmd(cmd)
    }

    /// `arg` was given without the value it needs.
    pub(crate) fn empty_value(cmd: &Command, valid: &[&str], arg: String) -> Self {
        Error::invalid_value(cmd, String::new(), valid, arg)
    }

    /// `value` failed the check of `arg`'s parser; `source` says why.
    pub(crate) fn value_validation(
        cmd: &Command,
        arg: String,
        value: String,
        source: Box<dyn std::error::Error + Send + Sync>,
    ) -> Self {
        Error::new(ErrorKind::ValueValidation)
            .with(K::InvalidArg, V::String(arg))
            .with(K::InvalidValue, V::String(value))
            .with_source(source)
            .with_cmd(cmd)
    }

    /// `value` was given to `arg`, which takes no more.
    pub(crate) fn too_many_values(cmd: &Command, value: String, arg: String) -> Self {
        Error::new(ErrorKind::TooManyValues)
            .with(K::InvalidArg, V::String(arg))
            .with(K::InvalidValue, V::String(value))
            .with_cmd(cmd)
            .with_usage()
    }

    /// `arg` got `actual` values and needs at least `min`.
    pub(crate) fn too_few_values(cmd: &Command, arg: String, min: usize, actual: usize) -> Self {
        Error::new(ErrorKind::TooFewValues)
            .with(K::InvalidArg, V::String(arg))
            .with(K::MinValues, count(min))
            .with(K::ActualNumValues, count(actual))
            .with_cmd(cmd)
            .with_usage()
    }

    /// `arg` got `actual` values and needs exactly `expected`.
    pub(crate) fn wrong_number_of_values(
        cmd: &Command,
        arg: String,
        expected: usize,
        actual: usize,
    ) -> Self {
        Error::new(ErrorKind::WrongNumberOfValues)
            .with(K::InvalidArg, V::String(arg))
            .with(K::ExpectedNumValues, count(expected))
            .with(K::ActualNumValues, count(actual))
            .with_cmd(cmd)
            .with_usage()
    }

    /// `arg` got `actual` values, fewer than the `min..=max` it takes: a wrong number where
    /// the count is exact, too few where it is a range.
    pub(crate) fn not_enough_values(
        cmd: &Command,
        arg: String,
        (min, max): (usize, usize),
        actual: usize,
    ) -> Self {
        if min == max {
            Error::wrong_number_of_values(cmd, arg, min, actual)
        } else {
            Error::too_few_values(cmd, arg, min, actual)
        }
    }

    /// The arguments `missing` (as shown in usage) are required and were not given.
    pub(crate) fn missing_required_argument(cmd: &Command, missing: Vec<String>) -> Self {
        Error::new(ErrorKind::MissingRequiredArgument)
            .with(K::InvalidArg, V::Strings(missing))
            .with_cmd(cmd)
            .with_usage()
    }

    /// `cmd` (shown as `name`) needs one of the subcommands `valid`.
    pub(crate) fn missing_subcommand(cmd: &Command, name: String, valid: Vec<String>) -> Self {
        let mut e =
            Error::new(ErrorKind::MissingSubcommand).with(K::InvalidSubcommand, V::String(name));
        if !valid.is_empty() {
            e.insert(K::ValidSubcommand, V::Strings(valid));
        }
        e.with_cmd(cmd).with_usage()
    }

    /// A value that must be text is not UTF-8.
    pub(crate) fn invalid_utf8(cmd: &Command) -> Self {
        Error::new(ErrorKind::InvalidUtf8)
            .with_cmd(cmd)
            .with_usage()
    }
}
