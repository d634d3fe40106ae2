//! The runtime's own errors, each built from the context its message is composed of.
use super::{ContextKind as K, ContextValue as V, Error, ErrorKind};
use crate::Command;

fn count(n: usize) -> V {
    V::Number(isize::try_from(n).unwrap_or(isize::MAX))
}

/// The arguments given before, as the context of a conflict: none, one, or several.
fn prior_args(mut prior: Vec<String>) -> Option<V> {
    match prior.len() {
        0 => None,
        1 => prior.pop().map(V::String),
        _ => Some(V::Strings(prior)),
    }
}

impl Error {
    /// An error of `kind` with `context`, attached to `cmd`; `usage` shows its usage line.
    ///
    /// One function for them all: each error's own code is then only its context.
    #[inline(never)]
    fn of(cmd: &Command, kind: ErrorKind, context: Vec<(K, V)>, usage: bool) -> Self {
        let mut e = Error::new(kind);
        e.inner.context = context;
        let e = e.with_cmd(cmd);
        if usage {
            e.with_usage()
        } else {
            e
        }
    }

    /// `arg` (as the user typed it) is not an argument of `cmd`.
    pub(crate) fn unknown_argument(cmd: &Command, arg: impl Into<String>) -> Self {
        Error::unknown(cmd, arg.into())
    }

    #[inline(never)]
    fn unknown(cmd: &Command, arg: String) -> Self {
        let context = vec![(K::InvalidArg, V::String(arg))];
        Error::of(cmd, ErrorKind::UnknownArgument, context, true)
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
        let context = vec![
            (K::InvalidArg, V::String("--".to_owned())),
            (K::Suggested, V::StyledStrs(vec![tip])),
        ];
        Error::of(cmd, ErrorKind::UnknownArgument, context, true)
    }

    /// `name` is not a subcommand of `cmd`.
    pub(crate) fn invalid_subcommand(cmd: &Command, name: impl Into<String>) -> Self {
        Error::no_subcommand(cmd, name.into())
    }

    #[inline(never)]
    fn no_subcommand(cmd: &Command, name: String) -> Self {
        let context = vec![(K::InvalidSubcommand, V::String(name))];
        Error::of(cmd, ErrorKind::InvalidSubcommand, context, true)
    }

    /// `arg` cannot be used with the arguments `prior` (empty: with any other).
    pub(crate) fn argument_conflict(cmd: &Command, arg: String, prior: Vec<String>) -> Self {
        Error::conflict(cmd, (K::InvalidArg, V::String(arg)), prior, true)
    }

    /// The subcommand `name` cannot be used with the arguments `prior` given before it; no
    /// usage line, since no form of it would be right.
    pub(crate) fn subcommand_conflict(cmd: &Command, name: String, prior: Vec<String>) -> Self {
        Error::conflict(cmd, (K::InvalidSubcommand, V::String(name)), prior, false)
    }

    fn conflict(cmd: &Command, subject: (K, V), prior: Vec<String>, usage: bool) -> Self {
        let mut context = vec![subject];
        if let Some(prior) = prior_args(prior) {
            context.push((K::PriorArg, prior));
        }
        Error::of(cmd, ErrorKind::ArgumentConflict, context, usage)
    }

    /// `arg` needs its value attached with `=`.
    pub(crate) fn no_equals(cmd: &Command, arg: String) -> Self {
        let context = vec![(K::InvalidArg, V::String(arg))];
        Error::of(cmd, ErrorKind::NoEquals, context, true)
    }

    /// `value` is not one of `valid` (the shown possible values) for `arg`; the one it is
    /// probably a typo of is suggested.
    pub(crate) fn invalid_value(cmd: &Command, value: String, valid: &[&str], arg: String) -> Self {
        // A value shown lossily was not text: no spelling of it is near another.
        let near = if value.is_empty() || value.chars().any(|c| c == char::REPLACEMENT_CHARACTER) {
            None
        } else {
            crate::parse::similar::closest(valid.to_vec(), &value)
        };
        let mut context = Vec::with_capacity(4);
        context.push((K::InvalidArg, V::String(arg)));
        context.push((K::InvalidValue, V::String(value)));
        if let Some(near) = near {
            context.push((K::SuggestedValue, V::String(near.to_owned())));
        }
        if !valid.is_empty() {
            let mut shown = Vec::with_capacity(valid.len());
            for v in valid {
                shown.push((*v).to_owned());
            }
            context.push((K::ValidValue, V::Strings(shown)));
        }
        Error::of(cmd, ErrorKind::InvalidValue, context, false)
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
        let context = vec![
            (K::InvalidArg, V::String(arg)),
            (K::InvalidValue, V::String(value)),
        ];
        Error::of(cmd, ErrorKind::ValueValidation, context, false).with_source(source)
    }

    /// `value` was given to `arg`, which takes no more.
    pub(crate) fn too_many_values(cmd: &Command, value: String, arg: String) -> Self {
        let context = vec![
            (K::InvalidArg, V::String(arg)),
            (K::InvalidValue, V::String(value)),
        ];
        Error::of(cmd, ErrorKind::TooManyValues, context, true)
    }

    /// `arg` got `actual` values, fewer than the `min..=max` it takes: a wrong number where
    /// the count is exact, too few where it is a range.
    pub(crate) fn not_enough_values(
        cmd: &Command,
        arg: String,
        (min, max): (usize, usize),
        actual: usize,
    ) -> Self {
        let (kind, bound) = if min == max {
            (ErrorKind::WrongNumberOfValues, K::ExpectedNumValues)
        } else {
            (ErrorKind::TooFewValues, K::MinValues)
        };
        let context = vec![
            (K::InvalidArg, V::String(arg)),
            (bound, count(min)),
            (K::ActualNumValues, count(actual)),
        ];
        Error::of(cmd, kind, context, true)
    }

    /// The arguments `missing` (as shown in usage) are required and were not given.
    pub(crate) fn missing_required_argument(cmd: &Command, missing: Vec<String>) -> Self {
        let context = vec![(K::InvalidArg, V::Strings(missing))];
        Error::of(cmd, ErrorKind::MissingRequiredArgument, context, true)
    }

    /// `cmd` (shown as `name`) needs one of the subcommands `valid`.
    pub(crate) fn missing_subcommand(cmd: &Command, name: String, valid: Vec<String>) -> Self {
        let mut context = vec![(K::InvalidSubcommand, V::String(name))];
        if !valid.is_empty() {
            context.push((K::ValidSubcommand, V::Strings(valid)));
        }
        Error::of(cmd, ErrorKind::MissingSubcommand, context, true)
    }

    /// A value that must be text is not UTF-8.
    pub(crate) fn invalid_utf8(cmd: &Command) -> Self {
        Error::of(cmd, ErrorKind::InvalidUtf8, Vec::new(), true)
    }
}
