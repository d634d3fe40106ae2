//! `Arg`: the definition of one argument (option, flag or positional) and its builder methods.
use crate::builder::command::push_alias;
use crate::builder::{
    ArgAction, ArgPredicate, IntoResettable, OsStr as VarloOsStr, Str, StyledStr, ValueParser,
    ValueRange,
};
use crate::Id;

/// What kind of value an argument expects; a hint for shells and help, not checked.
///
/// Set it with [`Arg::value_hint`]; completion scripts use it to offer files, hosts and so on.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::{Arg, ValueHint};
/// let arg = Arg::new("config").long("config").value_hint(ValueHint::FilePath);
/// # let _ = arg;
/// ```
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash, Default)]
#[non_exhaustive]
pub enum ValueHint {
    /// Nothing is known about the value (the default).
    #[default]
    Unknown,
    /// A value of some other kind, with nothing to offer: no completion at all.
    Other,
    /// A path to anything: a file, a directory or something else.
    AnyPath,
    /// A path to a file.
    FilePath,
    /// A path to a directory.
    DirPath,
    /// A path to a program.
    ExecutablePath,
    /// The name of a program found on the search path.
    CommandName,
    /// A whole command line in one value, as a shell reads it.
    CommandString,
    /// A program and its arguments, as the remaining values; use it with
    /// [`Arg::trailing_var_arg`] or [`Arg::last`].
    CommandWithArguments,
    /// The name of a user of the system.
    Username,
    /// The name of a host.
    Hostname,
    /// A URL.
    Url,
    /// An email address.
    EmailAddress,
}

/// One argument of a command.
///
/// An argument with neither [`Arg::short`] nor [`Arg::long`] is positional.
#[derive(Clone, Debug, Default)]
pub struct Arg {
    pub(crate) id: Id,
    pub(crate) short: Option<char>,
    pub(crate) long: Option<Str>,
    /// Other long names; `true` when shown in help.
    pub(crate) aliases: Vec<(Str, bool)>,
    pub(crate) short_aliases: Vec<(char, bool)>,
    pub(crate) help: Option<StyledStr>,
    pub(crate) long_help: Option<StyledStr>,
    pub(crate) value_names: Vec<Str>,
    pub(crate) num_args: Option<ValueRange>,
    pub(crate) action: Option<ArgAction>,
    pub(crate) value_parser: Option<ValueParser>,
    pub(crate) default_vals: Vec<VarloOsStr>,
    pub(crate) default_missing_vals: Vec<VarloOsStr>,
    pub(crate) env: Option<VarloOsStr>,
    pub(crate) required: bool,
    pub(crate) global: bool,
    pub(crate) hide: bool,
    pub(crate) hide_default_value: bool,
    pub(crate) hide_possible_values: bool,
    pub(crate) hide_env: bool,
    pub(crate) hide_env_values: bool,
    pub(crate) hide_short_help: bool,
    pub(crate) hide_long_help: bool,
    pub(crate) conflicts_with: Vec<Id>,
    pub(crate) requires: Vec<Id>,
    /// Required unless one of these is given.
    pub(crate) required_unless_any: Vec<Id>,
    /// Required unless all of these are given.
    pub(crate) required_unless_all: Vec<Id>,
    pub(crate) overrides_with: Vec<Id>,
    pub(crate) groups: Vec<Id>,
    pub(crate) display_order: Option<usize>,
    /// `Some(None)` when a heading was explicitly cleared.
    pub(crate) help_heading: Option<Option<Str>>,
    pub(crate) index: Option<usize>,
    pub(crate) ignore_case: bool,
    pub(crate) value_delimiter: Option<char>,
    pub(crate) allow_hyphen_values: bool,
    pub(crate) allow_negative_numbers: bool,
    pub(crate) require_equals: bool,
    pub(crate) exclusive: bool,
    pub(crate) last: bool,
    pub(crate) trailing_var_arg: bool,
    /// Another argument required when this one holds: `(condition on this one, other id)`.
    pub(crate) requires_if: Vec<(ArgPredicate, Id)>,
    /// Required when any of these arguments has the paired value.
    pub(crate) required_if_any: Vec<(Id, VarloOsStr)>,
    /// Required when all of these arguments have the paired values.
    pub(crate) required_if_all: Vec<(Id, VarloOsStr)>,
    /// Defaults tried in order before `default_vals`; `None` means no default at all.
    pub(crate) default_vals_ifs: Vec<(Id, ArgPredicate, Option<VarloOsStr>)>,
    /// The word that ends this argument's values.
    pub(crate) value_terminator: Option<Str>,
    pub(crate) next_line_help: bool,
    pub(crate) value_hint: ValueHint,
}

impl Arg {
    /// An argument with the id `id`.
    pub fn new(id: impl Into<Id>) -> Self {
        Arg {
            id: id.into(),
            ..Default::default()
        }
    }

    /// Replaces the id.
    pub fn id(mut self, id: impl Into<Id>) -> Self {
        self.id = id.into();
        self
    }

    /// The short name, as in `-v`.
    pub fn short(mut self, c: impl IntoResettable<char>) -> Self {
        self.short = c.into_resettable().into_option();
        self
    }

    /// The long name, as in `--verbose`.
    pub fn long(mut self, name: impl IntoResettable<Str>) -> Self {
        self.long = name.into_resettable().into_option();
        self
    }

    /// A hidden other long name.
    pub fn alias(mut self, name: impl IntoResettable<Str>) -> Self {
        push_alias(
            &mut self.aliases,
            name.into_resettable().into_option(),
            false,
        );
        self
    }

    /// Hidden other long names.
    pub fn aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases
            .extend(names.into_iter().map(|n| (n.into(), false)));
        self
    }

    /// Another long name, shown in help.
    pub fn visible_alias(mut self, name: impl IntoResettable<Str>) -> Self {
        push_alias(
            &mut self.aliases,
            name.into_resettable().into_option(),
            true,
        );
        self
    }

    /// Other long names, shown in help.
    pub fn visible_aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases
            .extend(names.into_iter().map(|n| (n.into(), true)));
        self
    }

    /// A hidden other short name.
    pub fn short_alias(mut self, c: impl IntoResettable<char>) -> Self {
        push_alias(
            &mut self.short_aliases,
            c.into_resettable().into_option(),
            false,
        );
        self
    }

    /// Hidden other short names.
    pub fn short_aliases(mut self, cs: impl IntoIterator<Item = char>) -> Self {
        self.short_aliases
            .extend(cs.into_iter().map(|c| (c, false)));
        self
    }

    /// Another short name, shown in help.
    pub fn visible_short_alias(mut self, c: impl IntoResettable<char>) -> Self {
        push_alias(
            &mut self.short_aliases,
            c.into_resettable().into_option(),
            true,
        );
        self
    }

    /// Other short names, shown in help.
    pub fn visible_short_aliases(mut self, cs: impl IntoIterator<Item = char>) -> Self {
        self.short_aliases.extend(cs.into_iter().map(|c| (c, true)));
        self
    }

    /// The help shown with `-h` (and with `--help` when there is no long help).
    pub fn help(mut self, text: impl IntoResettable<StyledStr>) -> Self {
        self.help = text.into_resettable().into_option();
        self
    }

    /// The help shown with `--help`.
    pub fn long_help(mut self, text: impl IntoResettable<StyledStr>) -> Self {
        self.long_help = text.into_resettable().into_option();
        self
    }

    /// The placeholder of the value in help and errors, as in `<FILE>`.
    pub fn value_name(mut self, name: impl IntoResettable<Str>) -> Self {
        self.value_names = name.into_resettable().into_option().into_iter().collect();
        self
    }

    /// One placeholder per value.
    pub fn value_names(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.value_names = names.into_iter().map(Into::into).collect();
        self
    }

    /// How many values one occurrence takes: `2`, `0..=1`, `1..`.
    pub fn num_args(mut self, range: impl IntoResettable<ValueRange>) -> Self {
        self.num_args = range.into_resettable().into_option();
        self
    }

    /// What the argument does when met.
    pub fn action(mut self, action: impl IntoResettable<ArgAction>) -> Self {
        self.action = action.into_resettable().into_option();
        self
    }

    /// How the values are parsed and what type they are stored as.
    pub fn value_parser(mut self, parser: impl IntoResettable<ValueParser>) -> Self {
        self.value_parser = parser.into_resettable().into_option();
        self
    }

    /// The value used when the argument is absent (text or an operating-system string).
    pub fn default_value(mut self, value: impl IntoResettable<VarloOsStr>) -> Self {
        self.default_vals = value.into_resettable().into_option().into_iter().collect();
        self
    }

    /// The values used when the argument is absent.
    pub fn default_values(
        mut self,
        values: impl IntoIterator<Item = impl Into<VarloOsStr>>,
    ) -> Self {
        self.default_vals = values.into_iter().map(Into::into).collect();
        self
    }

    /// The value used when the argument is absent, as an operating-system string.
    pub fn default_value_os(mut self, value: impl Into<VarloOsStr>) -> Self {
        self.default_vals = vec![value.into()];
        self
    }

    /// The values used when the argument is absent, as operating-system strings.
    pub fn default_values_os(
        mut self,
        values: impl IntoIterator<Item = impl Into<VarloOsStr>>,
    ) -> Self {
        self.default_vals = values.into_iter().map(Into::into).collect();
        self
    }

    /// The value used when the argument occurs without one (with `num_args(0..=1)`).
    pub fn default_missing_value(mut self, value: impl IntoResettable<VarloOsStr>) -> Self {
        self.default_missing_vals = value.into_resettable().into_option().into_iter().collect();
        self
    }

    /// The values used when the argument occurs without any.
    pub fn default_missing_values(
        mut self,
        values: impl IntoIterator<Item = impl Into<VarloOsStr>>,
    ) -> Self {
        self.default_missing_vals = values.into_iter().map(Into::into).collect();
        self
    }

    /// [`Arg::default_missing_value`] as an operating-system string.
    pub fn default_missing_value_os(mut self, value: impl Into<VarloOsStr>) -> Self {
        self.default_missing_vals = vec![value.into()];
        self
    }

    /// The environment variable read when the argument is absent.
    pub fn env(mut self, name: impl IntoResettable<VarloOsStr>) -> Self {
        self.env = name.into_resettable().into_option();
        self
    }

    /// Leaves the argument out of help.
    pub fn hide(mut self, yes: bool) -> Self {
        self.hide = yes;
        self
    }

    /// Leaves the default out of help.
    pub fn hide_default_value(mut self, yes: bool) -> Self {
        self.hide_default_value = yes;
        self
    }

    /// Leaves the possible values out of help.
    pub fn hide_possible_values(mut self, yes: bool) -> Self {
        self.hide_possible_values = yes;
        self
    }

    /// Leaves the environment variable out of help.
    pub fn hide_env(mut self, yes: bool) -> Self {
        self.hide_env = yes;
        self
    }

    /// Leaves the environment variable's current value out of help.
    pub fn hide_env_values(mut self, yes: bool) -> Self {
        self.hide_env_values = yes;
        self
    }

    /// Leaves the argument out of the short help only.
    pub fn hide_short_help(mut self, yes: bool) -> Self {
        self.hide_short_help = yes;
        self
    }

    /// Leaves the argument out of the long help only.
    pub fn hide_long_help(mut self, yes: bool) -> Self {
        self.hide_long_help = yes;
        self
    }

    /// Makes the argument available to every subcommand, with its value shared.
    pub fn global(mut self, yes: bool) -> Self {
        self.global = yes;
        self
    }

    /// Makes the argument mandatory.
    pub fn required(mut self, yes: bool) -> Self {
        self.required = yes;
        self
    }

    /// The argument cannot be given together with `id`.
    pub fn conflicts_with(mut self, id: impl IntoResettable<Id>) -> Self {
        push_id(&mut self.conflicts_with, id);
        self
    }

    /// The argument cannot be given together with any of `ids`.
    pub fn conflicts_with_all(mut self, ids: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.conflicts_with.extend(ids.into_iter().map(Into::into));
        self
    }

    /// Makes the argument mandatory unless `id` is given.
    pub fn required_unless_present(mut self, id: impl IntoResettable<Id>) -> Self {
        push_id(&mut self.required_unless_any, id);
        self
    }

    /// Makes the argument mandatory unless one of `ids` is given.
    pub fn required_unless_present_any(
        mut self,
        ids: impl IntoIterator<Item = impl Into<Id>>,
    ) -> Self {
        self.required_unless_any
            .extend(ids.into_iter().map(Into::into));
        self
    }

    /// Makes the argument mandatory unless all of `ids` are given.
    pub fn required_unless_present_all(
        mut self,
        ids: impl IntoIterator<Item = impl Into<Id>>,
    ) -> Self {
        self.required_unless_all
            .extend(ids.into_iter().map(Into::into));
        self
    }

    /// When given, `id` must be given too.
    pub fn requires(mut self, id: impl IntoResettable<Id>) -> Self {
        push_id(&mut self.requires, id);
        self
    }

    /// A later occurrence of `id` removes this argument's values, and the other way round.
    pub fn overrides_with(mut self, id: impl IntoResettable<Id>) -> Self {
        push_id(&mut self.overrides_with, id);
        self
    }

    /// [`Arg::overrides_with`] for each of `ids`.
    pub fn overrides_with_all(mut self, ids: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.overrides_with.extend(ids.into_iter().map(Into::into));
        self
    }

    /// Makes the argument a member of the group `id`.
    pub fn group(mut self, id: impl IntoResettable<Id>) -> Self {
        push_id(&mut self.groups, id);
        self
    }

    /// Makes the argument a member of the groups `ids`.
    pub fn groups(mut self, ids: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.groups.extend(ids.into_iter().map(Into::into));
        self
    }

    /// The position in help; lower comes first.
    pub fn display_order(mut self, order: impl IntoResettable<usize>) -> Self {
        self.display_order = order.into_resettable().into_option();
        self
    }

    /// The help section the argument is listed under.
    pub fn help_heading(mut self, heading: impl IntoResettable<Str>) -> Self {
        self.help_heading = Some(heading.into_resettable().into_option());
        self
    }

    /// The position of a positional argument, counted from 1.
    pub fn index(mut self, index: impl IntoResettable<usize>) -> Self {
        self.index = index.into_resettable().into_option();
        self
    }

    /// Possible values match regardless of ASCII case.
    pub fn ignore_case(mut self, yes: bool) -> Self {
        self.ignore_case = yes;
        self
    }

    /// Splits each value at `c` into several values.
    pub fn value_delimiter(mut self, c: impl IntoResettable<char>) -> Self {
        self.value_delimiter = c.into_resettable().into_option();
        self
    }

    /// Values may begin with `-`.
    pub fn allow_hyphen_values(mut self, yes: bool) -> Self {
        self.allow_hyphen_values = yes;
        self
    }

    /// Values may be negative numbers.
    pub fn allow_negative_numbers(mut self, yes: bool) -> Self {
        self.allow_negative_numbers = yes;
        self
    }

    /// The value must be attached with `=`.
    pub fn require_equals(mut self, yes: bool) -> Self {
        self.require_equals = yes;
        self
    }

    /// The argument must be the only one given.
    pub fn exclusive(mut self, yes: bool) -> Self {
        self.exclusive = yes;
        self
    }

    /// The positional argument takes only values after `--`.
    pub fn last(mut self, yes: bool) -> Self {
        self.last = yes;
        self
    }

    /// The positional argument takes everything after its first value.
    pub fn trailing_var_arg(mut self, yes: bool) -> Self {
        self.trailing_var_arg = yes;
        self
    }

    /// When given, every one of `ids` (arguments or groups) must be given too.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("user").long("user").requires_all(["host", "port"]))
    ///     .arg(Arg::new("host").long("host"))
    ///     .arg(Arg::new("port").long("port"));
    /// assert!(cmd.try_get_matches_from(["prog", "--user", "me", "--host", "h"]).is_err());
    /// ```
    pub fn requires_all(mut self, ids: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.requires.extend(ids.into_iter().map(Into::into));
        self
    }

    /// When this argument satisfies `predicate` (usually: has the value given), the argument
    /// or group `id` must be given too.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("format").long("format").requires_if("csv", "sep"))
    ///     .arg(Arg::new("sep").long("sep"));
    /// assert!(cmd.clone().try_get_matches_from(["prog", "--format", "json"]).is_ok());
    /// assert!(cmd.try_get_matches_from(["prog", "--format", "csv"]).is_err());
    /// ```
    pub fn requires_if(mut self, predicate: impl Into<ArgPredicate>, id: impl Into<Id>) -> Self {
        self.requires_if.push((predicate.into(), id.into()));
        self
    }

    /// [`Arg::requires_if`] for each `(predicate, id)` pair.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("mode").long("mode").requires_ifs([("tls", "cert"), ("auth", "user")]))
    ///     .arg(Arg::new("cert").long("cert"))
    ///     .arg(Arg::new("user").long("user"));
    /// assert!(cmd.try_get_matches_from(["prog", "--mode", "auth"]).is_err());
    /// ```
    pub fn requires_ifs(
        mut self,
        pairs: impl IntoIterator<Item = (impl Into<ArgPredicate>, impl Into<Id>)>,
    ) -> Self {
        self.requires_if
            .extend(pairs.into_iter().map(|(p, id)| (p.into(), id.into())));
        self
    }

    /// Makes this argument required when the argument `id` was given the value `value`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("kind").long("kind"))
    ///     .arg(Arg::new("path").long("path").required_if_eq("kind", "file"));
    /// assert!(cmd.clone().try_get_matches_from(["prog", "--kind", "pipe"]).is_ok());
    /// assert!(cmd.try_get_matches_from(["prog", "--kind", "file"]).is_err());
    /// ```
    pub fn required_if_eq(mut self, id: impl Into<Id>, value: impl Into<VarloOsStr>) -> Self {
        self.required_if_any.push((id.into(), value.into()));
        self
    }

    /// Makes this argument required when any of the `(id, value)` pairs holds.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("kind").long("kind"))
    ///     .arg(Arg::new("path").long("path").required_if_eq_any([("kind", "file"), ("kind", "dir")]));
    /// assert!(cmd.try_get_matches_from(["prog", "--kind", "dir"]).is_err());
    /// ```
    pub fn required_if_eq_any(
        mut self,
        pairs: impl IntoIterator<Item = (impl Into<Id>, impl Into<VarloOsStr>)>,
    ) -> Self {
        self.required_if_any
            .extend(pairs.into_iter().map(|(id, v)| (id.into(), v.into())));
        self
    }

    /// Makes this argument required when all of the `(id, value)` pairs hold.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("kind").long("kind"))
    ///     .arg(Arg::new("mode").long("mode"))
    ///     .arg(Arg::new("path").long("path").required_if_eq_all([("kind", "file"), ("mode", "write")]));
    /// assert!(cmd.clone().try_get_matches_from(["prog", "--kind", "file"]).is_ok());
    /// assert!(cmd.try_get_matches_from(["prog", "--kind", "file", "--mode", "write"]).is_err());
    /// ```
    pub fn required_if_eq_all(
        mut self,
        pairs: impl IntoIterator<Item = (impl Into<Id>, impl Into<VarloOsStr>)>,
    ) -> Self {
        self.required_if_all
            .extend(pairs.into_iter().map(|(id, v)| (id.into(), v.into())));
        self
    }

    /// The default used when the argument is absent and `id` satisfies `predicate`;
    /// `None` as `default` means no default at all in that case. Conditions are tried in
    /// the order given, before [`Arg::default_value`].
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// use varlo::builder::ArgPredicate;
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("fast").long("fast").action(ArgAction::SetTrue))
    ///     .arg(Arg::new("level").long("level").default_value("1")
    ///         .default_value_if("fast", ArgPredicate::IsPresent, Some("3")));
    /// let m = cmd.try_get_matches_from(["prog", "--fast"]).unwrap();
    /// assert_eq!(m.get_one::<String>("level").unwrap(), "3");
    /// ```
    pub fn default_value_if(
        mut self,
        id: impl Into<Id>,
        predicate: impl Into<ArgPredicate>,
        default: impl IntoResettable<VarloOsStr>,
    ) -> Self {
        self.default_vals_ifs.push((
            id.into(),
            predicate.into(),
            default.into_resettable().into_option(),
        ));
        self
    }

    /// [`Arg::default_value_if`] for each `(id, predicate, default)`, tried in order.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("mode").long("mode"))
    ///     .arg(Arg::new("port").long("port")
    ///         .default_value_ifs([("mode", "http", Some("80")), ("mode", "https", Some("443"))]));
    /// let m = cmd.try_get_matches_from(["prog", "--mode", "https"]).unwrap();
    /// assert_eq!(m.get_one::<String>("port").unwrap(), "443");
    /// ```
    pub fn default_value_ifs(
        mut self,
        conditions: impl IntoIterator<
            Item = (
                impl Into<Id>,
                impl Into<ArgPredicate>,
                impl IntoResettable<VarloOsStr>,
            ),
        >,
    ) -> Self {
        for (id, p, d) in conditions {
            self.default_vals_ifs
                .push((id.into(), p.into(), d.into_resettable().into_option()));
        }
        self
    }

    /// Exactly `n` values per occurrence: the older spelling of [`Arg::num_args`] with one count.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog").arg(Arg::new("point").long("point").number_of_values(2));
    /// let m = cmd.try_get_matches_from(["prog", "--point", "1", "2"]).unwrap();
    /// assert_eq!(m.get_many::<String>("point").unwrap().count(), 2);
    /// ```
    pub fn number_of_values(self, n: usize) -> Self {
        self.num_args(n)
    }

    /// A word that ends this argument's values; it is consumed and not stored.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("exec").long("exec").num_args(1..).value_terminator(";"))
    ///     .arg(Arg::new("path"));
    /// let m = cmd.try_get_matches_from(["prog", "--exec", "ls", "src", ";", "out"]).unwrap();
    /// assert_eq!(m.get_many::<String>("exec").unwrap().count(), 2);
    /// assert_eq!(m.get_one::<String>("path").unwrap(), "out");
    /// ```
    pub fn value_terminator(mut self, term: impl IntoResettable<Str>) -> Self {
        self.value_terminator = term.into_resettable().into_option();
        self
    }

    /// Takes every word after `--` unparsed: one or more values (unless a count was set),
    /// values may begin with `-`, and the argument is [`Arg::last`].
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog").arg(Arg::new("input")).arg(Arg::new("rest").raw(true));
    /// let m = cmd.try_get_matches_from(["prog", "a", "--", "-x", "--y"]).unwrap();
    /// assert_eq!(m.get_many::<String>("rest").unwrap().count(), 2);
    /// ```
    pub fn raw(mut self, yes: bool) -> Self {
        if yes && self.num_args.is_none() {
            self.num_args = Some(ValueRange::from(1..));
        }
        self.allow_hyphen_values(yes).last(yes)
    }

    /// Puts the help text on the line below the argument.
    pub fn next_line_help(mut self, yes: bool) -> Self {
        self.next_line_help = yes;
        self
    }

    /// What kind of value the argument expects.
    pub fn value_hint(mut self, hint: impl IntoResettable<ValueHint>) -> Self {
        self.value_hint = hint.into_resettable().into_option().unwrap_or_default();
        self
    }

    // ---- getters ----

    /// The id.
    pub fn get_id(&self) -> &Id {
        &self.id
    }

    /// The short name.
    pub fn get_short(&self) -> Option<char> {
        self.short
    }

    /// The long name.
    pub fn get_long(&self) -> Option<&str> {
        self.long.as_deref()
    }

    /// The short help.
    pub fn get_help(&self) -> Option<&StyledStr> {
        self.help.as_ref()
    }

    /// The long help.
    pub fn get_long_help(&self) -> Option<&StyledStr> {
        self.long_help.as_ref()
    }

    /// The placeholders, if any were set (or the command is built and the argument takes values).
    pub fn get_value_names(&self) -> Option<&[Str]> {
        if self.value_names.is_empty() {
            None
        } else {
            Some(&self.value_names)
        }
    }

    /// The number of values per occurrence, once the command is built.
    pub fn get_num_args(&self) -> Option<ValueRange> {
        self.num_args
    }

    /// The action (`Set` until the command is built, when none was given).
    pub fn get_action(&self) -> &ArgAction {
        self.action.as_ref().unwrap_or(&ArgAction::Set)
    }

    /// The defaults.
    pub fn get_default_values(&self) -> &[VarloOsStr] {
        &self.default_vals
    }

    /// The environment variable.
    pub fn get_env(&self) -> Option<&std::ffi::OsStr> {
        self.env.as_deref()
    }

    /// The help heading.
    pub fn get_help_heading(&self) -> Option<&str> {
        self.help_heading.as_ref().and_then(|h| h.as_deref())
    }

    /// The value parser: the one set, else the one the action implies (final once the
    /// command is built).
    pub fn get_value_parser(&self) -> &ValueParser {
        static STRING: ValueParser = ValueParser::string();
        static BOOL: ValueParser = ValueParser::bool();
        match (&self.value_parser, self.get_action()) {
            (Some(p), _) => p,
            (None, ArgAction::SetTrue | ArgAction::SetFalse) => &BOOL,
            (None, _) => &STRING,
        }
    }

    /// The values the value parser accepts, when it knows them (empty otherwise).
    pub fn get_possible_values(&self) -> Vec<crate::builder::PossibleValue> {
        self.get_value_parser()
            .possible_values()
            .map(Iterator::collect)
            .unwrap_or_default()
    }

    /// Every other long name, hidden or not; `None` when there is none.
    pub fn get_all_aliases(&self) -> Option<Vec<&str>> {
        non_empty(self.aliases.iter().map(|(n, _)| n.as_str()).collect())
    }

    /// The other long names shown in help; `None` when there is none.
    pub fn get_visible_aliases(&self) -> Option<Vec<&str>> {
        non_empty(visible(&self.aliases).map(Str::as_str).collect())
    }

    /// Every other short name, hidden or not; `None` when there is none.
    pub fn get_all_short_aliases(&self) -> Option<Vec<char>> {
        non_empty(self.short_aliases.iter().map(|(c, _)| *c).collect())
    }

    /// The other short names shown in help; `None` when there is none.
    pub fn get_visible_short_aliases(&self) -> Option<Vec<char>> {
        non_empty(visible(&self.short_aliases).copied().collect())
    }

    /// The short name followed by the visible short aliases; `None` without a short name.
    pub fn get_short_and_visible_aliases(&self) -> Option<Vec<char>> {
        let short = self.short?;
        Some(
            std::iter::once(short)
                .chain(visible(&self.short_aliases).copied())
                .collect(),
        )
    }

    /// The long name followed by the visible aliases; `None` without a long name.
    pub fn get_long_and_visible_aliases(&self) -> Option<Vec<&str>> {
        let long = self.long.as_deref()?;
        Some(
            std::iter::once(long)
                .chain(visible(&self.aliases).map(Str::as_str))
                .collect(),
        )
    }

    /// The character that splits values, if any.
    pub fn get_value_delimiter(&self) -> Option<char> {
        self.value_delimiter
    }

    /// The explicit position of a positional argument, if one was given.
    pub fn get_index(&self) -> Option<usize> {
        self.index
    }

    /// The position in help (arguments without one sort last, in the order added).
    pub fn get_display_order(&self) -> usize {
        self.display_order.unwrap_or(usize::MAX)
    }

    /// What kind of value the argument expects.
    pub fn get_value_hint(&self) -> ValueHint {
        self.value_hint
    }

    /// The values used when the argument occurs without one.
    pub fn get_default_missing_values(&self) -> &[VarloOsStr] {
        &self.default_missing_vals
    }

    /// Whether the argument has neither a short nor a long name.
    pub fn is_positional(&self) -> bool {
        self.short.is_none() && self.long.is_none()
    }

    /// Whether the argument is required.
    pub fn is_required_set(&self) -> bool {
        self.required
    }

    /// Whether the argument is global.
    pub fn is_global_set(&self) -> bool {
        self.global
    }

    /// Whether the argument is hidden.
    pub fn is_hide_set(&self) -> bool {
        self.hide
    }

    /// Whether possible values ignore case.
    pub fn is_ignore_case_set(&self) -> bool {
        self.ignore_case
    }

    /// The word that ends this argument's values.
    pub fn get_value_terminator(&self) -> Option<&str> {
        self.value_terminator.as_deref()
    }

    /// Whether the default is left out of help.
    pub fn is_hide_default_value_set(&self) -> bool {
        self.hide_default_value
    }

    /// Whether the possible values are left out of help.
    pub fn is_hide_possible_values_set(&self) -> bool {
        self.hide_possible_values
    }

    /// Whether the environment variable is left out of help.
    pub fn is_hide_env_set(&self) -> bool {
        self.hide_env
    }

    /// Whether the environment variable's value is left out of help.
    pub fn is_hide_env_values_set(&self) -> bool {
        self.hide_env_values
    }

    /// Whether the argument is left out of the short help.
    pub fn is_hide_short_help_set(&self) -> bool {
        self.hide_short_help
    }

    /// Whether the argument is left out of the long help.
    pub fn is_hide_long_help_set(&self) -> bool {
        self.hide_long_help
    }

    /// Whether values may begin with `-`.
    pub fn is_allow_hyphen_values_set(&self) -> bool {
        self.allow_hyphen_values
    }

    /// Whether values may be negative numbers.
    pub fn is_allow_negative_numbers_set(&self) -> bool {
        self.allow_negative_numbers
    }

    /// Whether the value must be attached with `=`.
    pub fn is_require_equals_set(&self) -> bool {
        self.require_equals
    }

    /// Whether the argument must be the only one given.
    pub fn is_exclusive_set(&self) -> bool {
        self.exclusive
    }

    /// Whether the positional argument takes only values after `--`.
    pub fn is_last_set(&self) -> bool {
        self.last
    }

    /// Whether the positional argument takes everything after its first value.
    pub fn is_trailing_var_arg_set(&self) -> bool {
        self.trailing_var_arg
    }

    /// Whether the help text goes on the line below the argument.
    pub fn is_next_line_help_set(&self) -> bool {
        self.next_line_help
    }

    // ---- derived facts, valid once the command is built ----

    pub(crate) fn range(&self) -> ValueRange {
        self.num_args.unwrap_or(ValueRange::SINGLE)
    }

    pub(crate) fn takes_values(&self) -> bool {
        self.get_action().takes_values() && self.range().takes_values()
    }

    /// Whether later positional values keep going to this argument.
    pub(crate) fn is_multiple_positional(&self) -> bool {
        self.range().is_multiple() || *self.get_action() == ArgAction::Append
    }

    /// Fills in what the user left open: action, number of values, parser.
    pub(crate) fn finish(&mut self) {
        if self.action.is_none() {
            let flag = self.num_args.is_some_and(|r| !r.takes_values()) && !self.is_positional();
            self.action = Some(if flag {
                ArgAction::SetTrue
            } else if self.num_args.is_some_and(|r| r.is_multiple()) && self.is_positional() {
                ArgAction::Append
            } else {
                ArgAction::Set
            });
        }
        let action = *self.get_action();
        if self.num_args.is_none() {
            self.num_args = Some(if !action.takes_values() {
                ValueRange::EMPTY
            } else if self.value_names.len() > 1 {
                // One value per placeholder.
                ValueRange::from(self.value_names.len())
            } else {
                ValueRange::SINGLE
            });
        }
        if self.value_parser.is_none() {
            self.value_parser = Some(match action {
                ArgAction::SetTrue | ArgAction::SetFalse => ValueParser::bool(),
                ArgAction::Count => ValueParser::new(crate::value_parser!(u8)),
                _ => ValueParser::string(),
            });
        }
        if self.default_vals.is_empty() {
            if let Some(d) = action.implied_default() {
                self.default_vals.push(d.into());
            }
        }
        if self.value_names.is_empty() && action.takes_values() {
            // The id as it is, as users of such parsers know it; the derives name their
            // values in capitals themselves.
            self.value_names
                .push(Str::from(self.id.as_str().to_owned()));
        }
    }
}

impl From<&Arg> for Arg {
    fn from(a: &Arg) -> Self {
        a.clone()
    }
}

/// Adds `id` to a list of ids, or with `None` empties it.
fn push_id(ids: &mut Vec<Id>, id: impl IntoResettable<Id>) {
    match id.into_resettable().into_option() {
        Some(id) => ids.push(id),
        None => ids.clear(),
    }
}

fn non_empty<T>(v: Vec<T>) -> Option<Vec<T>> {
    (!v.is_empty()).then_some(v)
}

fn visible<T>(aliases: &[(T, bool)]) -> impl Iterator<Item = &T> + '_ {
    aliases.iter().filter(|(_, v)| *v).map(|(n, _)| n)
}

/// The argument as usage lines and errors name it: `--name <VALUE>`, `-n`, `<FILE>...`.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::{Arg, ArgAction};
/// assert_eq!(Arg::new("name").long("name").value_name("VALUE").to_string(), "--name <VALUE>");
/// assert_eq!(Arg::new("n").short('n').action(ArgAction::SetTrue).to_string(), "-n");
/// assert_eq!(Arg::new("file").num_args(1..).value_name("FILE").to_string(), "<FILE>...");
/// ```
impl std::fmt::Display for Arg {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        f.write_str(&crate::output::usage::arg_display(self))
    }
}

/// Arguments are equal when their ids are: an id names one argument of a command.
impl PartialEq for Arg {
    fn eq(&self, other: &Arg) -> bool {
        self.id == other.id
    }
}

impl Eq for Arg {}

/// Arguments order by id.
impl PartialOrd for Arg {
    fn partial_cmp(&self, other: &Arg) -> Option<std::cmp::Ordering> {
        Some(self.cmp(other))
    }
}

impl Ord for Arg {
    fn cmp(&self, other: &Arg) -> std::cmp::Ordering {
        self.id.cmp(&other.id)
    }
}
