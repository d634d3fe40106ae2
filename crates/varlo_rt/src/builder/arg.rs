//! `Arg`: the definition of one argument (option, flag or positional) and its builder methods.
use crate::builder::command::push_alias;
use crate::builder::drop_once::DropOnce;
use crate::builder::ext::{ArgExt, Extensions};
use crate::builder::resettable::{store_name, store_text};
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
    /// A program and its arguments, as the remaining values.
    ///
    /// Use it with [`Arg::trailing_var_arg`] or [`Arg::last`].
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

/// One argument of a command: an option, a flag or a positional argument.
///
/// An argument with neither [`Arg::short`] nor [`Arg::long`] is positional. Build it with
/// [`Arg::new`] and the settings below, add it with [`Command::arg`](crate::Command::arg),
/// and read its values from the matches by its id.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::{Arg, ArgAction, Command};
/// let cmd = Command::new("prog")
///     .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::SetTrue))
///     .arg(Arg::new("out").short('o').long("out").value_name("FILE").default_value("-"))
///     .arg(Arg::new("input").required(true));
/// let m = cmd.try_get_matches_from(["prog", "-v", "data.csv"]).unwrap();
/// assert!(m.get_flag("verbose"));
/// assert_eq!(m.get_one::<String>("out").unwrap(), "-");
/// assert_eq!(m.get_one::<String>("input").unwrap(), "data.csv");
/// ```
pub struct Arg(DropOnce<Box<ArgFields>>);

// Through the one constructor that fills in the defaults.
impl Default for Arg {
    fn default() -> Self {
        Arg::with_id(Id::default())
    }
}

// Out of line, like the drop: a copy of each field is several KiB of code.
impl Clone for Arg {
    #[inline(never)]
    fn clone(&self) -> Self {
        Arg(self.0.clone())
    }
}

crate::builder::drop_once::fields_behind_drop_once!(Arg, ArgFields);

/// The fields of an [`Arg`]. The lists sit behind `DropOnce` too: each list's drop is then
/// one call in the fields' drop, not a copy of its loop.
#[doc(hidden)]
#[derive(Clone, Debug, Default)]
pub struct ArgFields {
    pub(crate) id: Id,
    pub(crate) short: Option<char>,
    pub(crate) long: Option<Str>,
    /// Other long names; `true` when shown in help.
    pub(crate) aliases: DropOnce<Vec<(Str, bool)>>,
    pub(crate) short_aliases: Vec<(char, bool)>,
    pub(crate) help: Option<StyledStr>,
    pub(crate) long_help: Option<StyledStr>,
    pub(crate) value_names: DropOnce<Vec<Str>>,
    pub(crate) num_args: Option<ValueRange>,
    pub(crate) action: Option<ArgAction>,
    pub(crate) value_parser: Option<ValueParser>,
    pub(crate) default_vals: DropOnce<Vec<VarloOsStr>>,
    pub(crate) default_missing_vals: DropOnce<Vec<VarloOsStr>>,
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
    pub(crate) conflicts_with: DropOnce<Vec<Id>>,
    pub(crate) requires: DropOnce<Vec<Id>>,
    /// Required unless one of these is given.
    pub(crate) required_unless_any: DropOnce<Vec<Id>>,
    /// Required unless all of these are given.
    pub(crate) required_unless_all: DropOnce<Vec<Id>>,
    pub(crate) overrides_with: DropOnce<Vec<Id>>,
    pub(crate) groups: DropOnce<Vec<Id>>,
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
    pub(crate) requires_if: DropOnce<Vec<(ArgPredicate, Id)>>,
    /// Required when any of these arguments has the paired value.
    pub(crate) required_if_any: DropOnce<Vec<(Id, VarloOsStr)>>,
    /// Required when all of these arguments have the paired values.
    pub(crate) required_if_all: DropOnce<Vec<(Id, VarloOsStr)>>,
    /// Defaults tried in order before `default_vals`; `None` means no default at all.
    pub(crate) default_vals_ifs: DropOnce<Vec<(Id, ArgPredicate, Option<VarloOsStr>)>>,
    /// The word that ends this argument's values.
    pub(crate) value_terminator: Option<Str>,
    pub(crate) next_line_help: bool,
    pub(crate) value_hint: ValueHint,
    /// The code of rarely used settings, attached by the settings that need it.
    pub(crate) rare_code: Option<&'static super::rare_code::RareCode>,
    pub(crate) ext: Extensions,
}

impl Arg {
    /// An argument with the id `id`.
    ///
    /// The id names the argument in the matches, in relations such as [`Arg::requires`] and in
    /// groups. An argument without [`Arg::short`] and [`Arg::long`] is positional. What is left
    /// open (action, number of values, value parser, placeholder) is filled in when the command
    /// is built.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let m = Command::new("prog")
    ///     .arg(Arg::new("input"))
    ///     .try_get_matches_from(["prog", "notes.txt"])
    ///     .unwrap();
    /// assert_eq!(m.get_one::<String>("input").unwrap(), "notes.txt");
    /// ```
    pub fn new(id: impl Into<Id>) -> Self {
        Self::with_id(id.into())
    }

    // Out of line: the defaults of every field are code in each program that calls `new`.
    #[inline(never)]
    fn with_id(id: Id) -> Self {
        // Allocated first and filled in place: a value moved into `Box::new` must be
        // dropped if the allocation fails, which is another copy of the fields' drop.
        let mut fields = Box::<ArgFields>::default();
        fields.id = id;
        Arg(DropOnce::new(fields))
    }

    /// Replaces the id given to [`Arg::new`].
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let arg = Arg::new("tmp").id("output");
    /// assert_eq!(arg.get_id(), "output");
    /// ```
    pub fn id(mut self, id: impl Into<Id>) -> Self {
        self.id = id.into();
        self
    }

    /// The short name, as in `-v`; `None` removes it.
    ///
    /// Short flags stack (`-vq`), and a value may follow attached (`-ofile`), after `=`
    /// (`-o=file`) or as the next word (`-o file`).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("verbose").short('v').action(ArgAction::SetTrue))
    ///     .arg(Arg::new("out").short('o'));
    /// let m = cmd.try_get_matches_from(["prog", "-vofile"]).unwrap();
    /// assert!(m.get_flag("verbose"));
    /// assert_eq!(m.get_one::<String>("out").unwrap(), "file");
    /// ```
    pub fn short(mut self, c: impl IntoResettable<char>) -> Self {
        self.short = c.into_resettable().into_option();
        self
    }

    /// The long name, as in `--verbose`, written without the dashes; `None` removes it.
    ///
    /// A value follows after `=` (`--out=file`) or as the next word (`--out file`).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog").arg(Arg::new("out").long("out"));
    /// let m = cmd.try_get_matches_from(["prog", "--out=report.txt"]).unwrap();
    /// assert_eq!(m.get_one::<String>("out").unwrap(), "report.txt");
    /// ```
    pub fn long(mut self, name: impl IntoResettable<Str>) -> Self {
        store_name(&mut self.long, name.into_resettable().into_option());
        self
    }

    /// A hidden other long name: it works as the long name does, but help does not list it.
    ///
    /// `None` removes every long alias, the visible ones too.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog").arg(Arg::new("color").long("color").alias("colour"));
    /// let m = cmd.try_get_matches_from(["prog", "--colour", "red"]).unwrap();
    /// assert_eq!(m.get_one::<String>("color").unwrap(), "red");
    /// ```
    pub fn alias(mut self, name: impl IntoResettable<Str>) -> Self {
        push_alias(
            &mut self.aliases,
            name.into_resettable().into_option(),
            false,
        );
        self
    }

    /// Several hidden other long names; see [`Arg::alias`].
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("dry").long("dry-run").aliases(["dry", "noop"])
    ///     .action(ArgAction::SetTrue));
    /// let m = cmd.try_get_matches_from(["prog", "--noop"]).unwrap();
    /// assert!(m.get_flag("dry"));
    /// ```
    pub fn aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases
            .extend(names.into_iter().map(|n| (n.into(), false)));
        self
    }

    /// Another long name, listed in help as `[aliases: --name]`.
    ///
    /// `None` removes every long alias, the hidden ones too.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog")
    ///     .arg(Arg::new("color").long("color").visible_alias("colour"));
    /// assert!(cmd.render_help().to_string().contains("[aliases: --colour]"));
    /// let m = cmd.try_get_matches_from(["prog", "--colour", "red"]).unwrap();
    /// assert_eq!(m.get_one::<String>("color").unwrap(), "red");
    /// ```
    pub fn visible_alias(mut self, name: impl IntoResettable<Str>) -> Self {
        self.rare_code = Some(&super::rare_code::CODE);
        push_alias(
            &mut self.aliases,
            name.into_resettable().into_option(),
            true,
        );
        self
    }

    /// Several other long names, listed in help; see [`Arg::visible_alias`].
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog")
    ///     .arg(Arg::new("rm").long("remove").visible_aliases(["rm", "delete"])
    ///     .action(ArgAction::SetTrue));
    /// assert!(cmd.render_help().to_string().contains("[aliases: --rm, --delete]"));
    /// assert!(cmd.try_get_matches_from(["prog", "--delete"]).unwrap().get_flag("rm"));
    /// ```
    pub fn visible_aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.rare_code = Some(&super::rare_code::CODE);
        self.aliases
            .extend(names.into_iter().map(|n| (n.into(), true)));
        self
    }

    /// A hidden other short name: it works as the short name does, but help does not list it.
    ///
    /// `None` removes every short alias, the visible ones too.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("force").short('f').short_alias('F').action(ArgAction::SetTrue));
    /// let m = cmd.try_get_matches_from(["prog", "-F"]).unwrap();
    /// assert!(m.get_flag("force"));
    /// ```
    pub fn short_alias(mut self, c: impl IntoResettable<char>) -> Self {
        push_alias(
            &mut self.short_aliases,
            c.into_resettable().into_option(),
            false,
        );
        self
    }

    /// Several hidden other short names; see [`Arg::short_alias`].
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("quiet").short('q').short_aliases(['s', 'Q']).action(ArgAction::Count));
    /// let m = cmd.try_get_matches_from(["prog", "-qsQ"]).unwrap();
    /// assert_eq!(m.get_count("quiet"), 3);
    /// ```
    pub fn short_aliases(mut self, cs: impl IntoIterator<Item = char>) -> Self {
        self.short_aliases
            .extend(cs.into_iter().map(|c| (c, false)));
        self
    }

    /// Another short name, listed in help as `[short aliases: -c]`.
    ///
    /// `None` removes every short alias, the hidden ones too.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog")
    ///     .arg(Arg::new("config").short('c').visible_short_alias('C'));
    /// assert!(cmd.render_help().to_string().contains("[short aliases: -C]"));
    /// let m = cmd.try_get_matches_from(["prog", "-C", "app.toml"]).unwrap();
    /// assert_eq!(m.get_one::<String>("config").unwrap(), "app.toml");
    /// ```
    pub fn visible_short_alias(mut self, c: impl IntoResettable<char>) -> Self {
        self.rare_code = Some(&super::rare_code::CODE);
        push_alias(
            &mut self.short_aliases,
            c.into_resettable().into_option(),
            true,
        );
        self
    }

    /// Several other short names, listed in help; see [`Arg::visible_short_alias`].
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog")
    ///     .arg(Arg::new("all").short('a').visible_short_aliases(['A', 'e'])
    ///     .action(ArgAction::SetTrue));
    /// assert!(cmd.render_help().to_string().contains("[short aliases: -A, -e]"));
    /// assert!(cmd.try_get_matches_from(["prog", "-e"]).unwrap().get_flag("all"));
    /// ```
    pub fn visible_short_aliases(mut self, cs: impl IntoIterator<Item = char>) -> Self {
        self.rare_code = Some(&super::rare_code::CODE);
        self.short_aliases.extend(cs.into_iter().map(|c| (c, true)));
        self
    }

    /// The help text shown beside the argument; `None` removes it.
    ///
    /// `-h` shows it, and so does `--help` when there is no [`Arg::long_help`]. Help also shows
    /// the default, the possible values and the environment variable after the text, unless
    /// hidden.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog")
    ///     .arg(Arg::new("out").long("out").help("Where to write the report"));
    /// let help = cmd.render_help().to_string();
    /// let line = help.lines().find(|l| l.contains("--out <out>")).unwrap();
    /// assert!(line.ends_with("Where to write the report"));
    /// ```
    pub fn help(mut self, text: impl IntoResettable<StyledStr>) -> Self {
        store_text(&mut self.help, text.into_resettable().into_option());
        self
    }

    /// The help text shown with `--help`; `-h` keeps showing [`Arg::help`].
    ///
    /// An argument with only a long help shows it with `-h` too. Any argument with a long help
    /// makes `-h` point to `--help` for more.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog").arg(Arg::new("level").long("level")
    ///     .help("Compression level")
    ///     .long_help("Compression level, from 1 (fast) to 9 (small)"));
    /// assert!(!cmd.render_help().to_string().contains("from 1"));
    /// assert!(cmd.render_long_help().to_string().contains("from 1 (fast) to 9 (small)"));
    /// ```
    pub fn long_help(mut self, text: impl IntoResettable<StyledStr>) -> Self {
        store_text(&mut self.long_help, text.into_resettable().into_option());
        self
    }

    /// The placeholder of the value in help, usage lines and errors, as in `--out <FILE>`.
    ///
    /// By default the placeholder is the id. `None` brings the default back.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog").arg(Arg::new("out").long("out").value_name("FILE"));
    /// assert!(cmd.render_help().to_string().contains("--out <FILE>"));
    /// ```
    pub fn value_name(mut self, name: impl IntoResettable<Str>) -> Self {
        self.value_names = name.into_resettable().into_option().into_iter().collect();
        self
    }

    /// One placeholder per value, as in `--point <X> <Y>`.
    ///
    /// With more than one name and no [`Arg::num_args`], the argument takes exactly that many
    /// values per occurrence.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog").arg(Arg::new("point").long("point").value_names(["X", "Y"]));
    /// let m = cmd.clone().try_get_matches_from(["prog", "--point", "3", "4"]).unwrap();
    /// assert_eq!(m.get_many::<String>("point").unwrap().len(), 2);
    /// assert!(cmd.try_get_matches_from(["prog", "--point", "3"]).is_err());
    /// ```
    pub fn value_names(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.value_names = names.into_iter().map(Into::into).collect();
        self
    }

    /// How many values one occurrence takes: a count (`2`) or a range (`1..=3`, `0..=1`, `1..`).
    ///
    /// By default an argument that takes values takes one, and a flag none. Values are taken from
    /// the following words until the maximum is reached, a word that is an argument, or `--`;
    /// fewer than the minimum is an error. With a minimum of 0 the argument may stand alone,
    /// and then holds [`Arg::default_missing_value`] if set. A positional argument with a maximum
    /// above one collects the values of several words.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog").arg(Arg::new("nums").long("nums").num_args(1..=3));
    /// let m = cmd.clone().try_get_matches_from(["prog", "--nums", "1", "2"]).unwrap();
    /// assert_eq!(m.get_many::<String>("nums").unwrap().len(), 2);
    /// assert!(cmd.try_get_matches_from(["prog", "--nums"]).is_err());
    /// ```
    pub fn num_args(mut self, range: impl IntoResettable<ValueRange>) -> Self {
        self.num_args = range.into_resettable().into_option();
        self
    }

    /// What the argument does each time it occurs; see [`ArgAction`](crate::ArgAction).
    ///
    /// By default an argument that takes values stores one (`Set`: given twice is an error), a
    /// positional taking several values collects them (`Append`), and an option with `num_args(0)`
    /// is a flag (`SetTrue`). Flags read with [`get_flag`](crate::ArgMatches::get_flag), counters
    /// with [`get_count`](crate::ArgMatches::get_count).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("verbose").short('v').action(ArgAction::Count))
    ///     .arg(Arg::new("tag").long("tag").action(ArgAction::Append));
    /// let args = ["prog", "-vv", "--tag", "a", "-v", "--tag", "b"];
    /// let m = cmd.try_get_matches_from(args).unwrap();
    /// assert_eq!(m.get_count("verbose"), 3);
    /// assert_eq!(m.get_many::<String>("tag").unwrap().len(), 2);
    /// ```
    pub fn action(mut self, action: impl IntoResettable<ArgAction>) -> Self {
        self.action = action.into_resettable().into_option();
        self
    }

    /// How each value is checked and converted, and so the type the matches hold it as.
    ///
    /// By default values are kept as `String` (`bool` for `SetTrue` and `SetFalse`, `u8` for
    /// `Count`); read them back with the type the parser produces. A value the parser refuses
    /// fails the parse (`ValueValidation`, or `InvalidValue` for a value not among the possible
    /// values). An array of names accepts only those values and lists
    /// them in help.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// # use varlo::value_parser;
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("port").long("port").value_parser(value_parser!(u16)))
    ///     .arg(Arg::new("mode").long("mode").value_parser(["fast", "safe"]));
    /// let args = ["prog", "--port", "8080", "--mode", "safe"];
    /// let m = cmd.clone().try_get_matches_from(args).unwrap();
    /// assert_eq!(m.get_one::<u16>("port"), Some(&8080));
    /// assert!(cmd.try_get_matches_from(["prog", "--mode", "slow"]).is_err());
    /// ```
    pub fn value_parser(mut self, parser: impl IntoResettable<ValueParser>) -> Self {
        self.set_value_parser(parser.into_resettable().into_option());
        self
    }

    // Out of line: the drop of the parser replaced would be code at each call, in every
    // program.
    #[inline(never)]
    fn set_value_parser(&mut self, parser: Option<ValueParser>) {
        self.value_parser = parser;
    }

    /// The value the argument holds when it is not given; `None` removes it.
    ///
    /// It applies when the argument is neither on the command line nor set through its
    /// environment variable. The default goes through the value parser like any value, and
    /// [`value_source`](crate::ArgMatches::value_source) reports it as `DefaultValue`. It
    /// satisfies [`Arg::required`], but does not count as given for relations such as
    /// [`Arg::requires`] or [`Arg::conflicts_with`]. Help shows it as `[default: ...]`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// # use varlo::ValueSource;
    /// let cmd = Command::new("prog").arg(Arg::new("jobs").long("jobs").default_value("4"));
    /// let m = cmd.try_get_matches_from(["prog"]).unwrap();
    /// assert_eq!(m.get_one::<String>("jobs").unwrap(), "4");
    /// assert_eq!(m.value_source("jobs"), Some(ValueSource::DefaultValue));
    /// ```
    pub fn default_value(mut self, value: impl IntoResettable<VarloOsStr>) -> Self {
        self.default_vals = value.into_resettable().into_option().into_iter().collect();
        self
    }

    /// Several default values; see [`Arg::default_value`].
    ///
    /// Values given on the command line replace all of them.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("lang").long("lang").action(ArgAction::Append)
    ///     .default_values(["en", "fr"]));
    /// let m = cmd.clone().try_get_matches_from(["prog"]).unwrap();
    /// assert_eq!(m.get_many::<String>("lang").unwrap().len(), 2);
    /// let m = cmd.try_get_matches_from(["prog", "--lang", "de"]).unwrap();
    /// assert_eq!(m.get_many::<String>("lang").unwrap().collect::<Vec<_>>(), ["de"]);
    /// ```
    pub fn default_values(
        mut self,
        values: impl IntoIterator<Item = impl Into<VarloOsStr>>,
    ) -> Self {
        self.default_vals = values.into_iter().map(Into::into).collect();
        self
    }

    /// [`Arg::default_value`] given as an operating-system string, which need not be UTF-8.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// use std::ffi::OsStr;
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("dir").long("dir").default_value_os(OsStr::new("/tmp")));
    /// let m = cmd.try_get_matches_from(["prog"]).unwrap();
    /// assert_eq!(m.get_one::<String>("dir").unwrap(), "/tmp");
    /// ```
    pub fn default_value_os(mut self, value: impl Into<VarloOsStr>) -> Self {
        *self.default_vals = vec![value.into()];
        self
    }

    /// [`Arg::default_values`] given as operating-system strings, which need not be UTF-8.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// use std::ffi::OsStr;
    /// let cmd = Command::new("prog").arg(Arg::new("path").num_args(1..)
    ///     .default_values_os([OsStr::new("a"), OsStr::new("b")]));
    /// let m = cmd.try_get_matches_from(["prog"]).unwrap();
    /// assert_eq!(m.get_many::<String>("path").unwrap().len(), 2);
    /// ```
    pub fn default_values_os(
        mut self,
        values: impl IntoIterator<Item = impl Into<VarloOsStr>>,
    ) -> Self {
        self.default_vals = values.into_iter().map(Into::into).collect();
        self
    }

    /// The value the argument holds when it occurs without one; `None` removes it.
    ///
    /// It needs a number of values that allows none, as `num_args(0..=1)`. With
    /// [`Arg::default_value`] as well, the argument has three states: absent, given alone, and
    /// given a value.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog").arg(Arg::new("color").long("color")
    ///     .num_args(0..=1).default_value("auto").default_missing_value("always"));
    /// let get = |args: &[&str]| cmd.clone().try_get_matches_from(args).unwrap()
    ///     .get_one::<String>("color").unwrap().clone();
    /// assert_eq!(get(&["prog"]), "auto");
    /// assert_eq!(get(&["prog", "--color"]), "always");
    /// assert_eq!(get(&["prog", "--color", "never"]), "never");
    /// ```
    pub fn default_missing_value(mut self, value: impl IntoResettable<VarloOsStr>) -> Self {
        self.default_missing_vals = value.into_resettable().into_option().into_iter().collect();
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// Several values held when the argument occurs without any.
    ///
    /// See [`Arg::default_missing_value`].
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog").arg(Arg::new("feat").long("features")
    ///     .num_args(0..).default_missing_values(["std", "alloc"]));
    /// let m = cmd.try_get_matches_from(["prog", "--features"]).unwrap();
    /// assert_eq!(m.get_many::<String>("feat").unwrap().collect::<Vec<_>>(), ["std", "alloc"]);
    /// ```
    pub fn default_missing_values(
        mut self,
        values: impl IntoIterator<Item = impl Into<VarloOsStr>>,
    ) -> Self {
        self.default_missing_vals = values.into_iter().map(Into::into).collect();
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// [`Arg::default_missing_value`] given as an operating-system string, which need not be UTF-8.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// use std::ffi::OsStr;
    /// let cmd = Command::new("prog").arg(Arg::new("log").long("log")
    ///     .num_args(0..=1).default_missing_value_os(OsStr::new("app.log")));
    /// let m = cmd.try_get_matches_from(["prog", "--log"]).unwrap();
    /// assert_eq!(m.get_one::<String>("log").unwrap(), "app.log");
    /// ```
    pub fn default_missing_value_os(mut self, value: impl Into<VarloOsStr>) -> Self {
        *self.default_missing_vals = vec![value.into()];
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// The environment variable read when the argument is not on the command line.
    ///
    /// `None` removes it. The command line wins over the variable, and the variable over
    /// [`Arg::default_value`]; [`value_source`](crate::ArgMatches::value_source) reports
    /// `EnvVariable`. An empty variable counts as unset. For a flag, `false`, `0`, `no` and `off`
    /// turn it off and any other text on. Help shows `[env: NAME=value]`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// std::env::set_var("VARLO_DOC_ENV_LEVEL", "debug");
    /// let cmd = Command::new("prog").arg(Arg::new("level").long("level")
    ///     .env("VARLO_DOC_ENV_LEVEL").default_value("info"));
    /// let m = cmd.clone().try_get_matches_from(["prog"]).unwrap();
    /// assert_eq!(m.get_one::<String>("level").unwrap(), "debug");
    /// let m = cmd.try_get_matches_from(["prog", "--level", "warn"]).unwrap();
    /// assert_eq!(m.get_one::<String>("level").unwrap(), "warn");
    /// ```
    pub fn env(mut self, name: impl IntoResettable<VarloOsStr>) -> Self {
        self.env = name.into_resettable().into_option();
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// Leaves the argument out of help and usage lines; it is still parsed as usual.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog")
    ///     .arg(Arg::new("trace").long("trace-internals").hide(true).action(ArgAction::SetTrue));
    /// assert!(!cmd.render_help().to_string().contains("--trace-internals"));
    /// assert!(cmd.try_get_matches_from(["prog", "--trace-internals"]).unwrap().get_flag("trace"));
    /// ```
    pub fn hide(mut self, yes: bool) -> Self {
        self.hide = yes;
        self
    }

    /// Leaves `[default: ...]` out of the argument's help; the default still applies.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog").arg(Arg::new("seed").long("seed")
    ///     .help("Random seed").default_value("42").hide_default_value(true));
    /// assert!(!cmd.render_help().to_string().contains("[default: 42]"));
    /// let m = cmd.try_get_matches_from(["prog"]).unwrap();
    /// assert_eq!(m.get_one::<String>("seed").unwrap(), "42");
    /// ```
    pub fn hide_default_value(mut self, yes: bool) -> Self {
        self.hide_default_value = yes;
        self
    }

    /// Leaves `[possible values: ...]` out of the argument's help.
    ///
    /// Only those values are still accepted.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog").arg(Arg::new("fmt").long("format")
    ///     .value_parser(["json", "yaml"]).hide_possible_values(true));
    /// assert!(!cmd.render_help().to_string().contains("possible values"));
    /// assert!(cmd.try_get_matches_from(["prog", "--format", "toml"]).is_err());
    /// ```
    pub fn hide_possible_values(mut self, yes: bool) -> Self {
        self.hide_possible_values = yes;
        self
    }

    /// Leaves `[env: NAME=value]` out of the argument's help; the variable is still read.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog").arg(Arg::new("home").long("home")
    ///     .env("VARLO_DOC_HIDDEN_HOME").hide_env(true));
    /// assert!(!cmd.render_help().to_string().contains("VARLO_DOC_HIDDEN_HOME"));
    /// ```
    pub fn hide_env(mut self, yes: bool) -> Self {
        self.hide_env = yes;
        self
    }

    /// Shows the environment variable in help without its current value, as `[env: NAME]`.
    ///
    /// This is for variables that hold secrets, such as tokens.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// std::env::set_var("VARLO_DOC_TOKEN", "s3cret");
    /// let mut cmd = Command::new("prog").arg(Arg::new("token").long("token")
    ///     .env("VARLO_DOC_TOKEN").hide_env_values(true));
    /// let help = cmd.render_help().to_string();
    /// assert!(help.contains("[env: VARLO_DOC_TOKEN]") && !help.contains("s3cret"));
    /// ```
    pub fn hide_env_values(mut self, yes: bool) -> Self {
        self.hide_env_values = yes;
        self
    }

    /// Leaves the argument out of `-h`; `--help` still lists it.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog").arg(Arg::new("raw").long("raw").hide_short_help(true));
    /// assert!(!cmd.render_help().to_string().contains("--raw"));
    /// assert!(cmd.render_long_help().to_string().contains("--raw"));
    /// ```
    pub fn hide_short_help(mut self, yes: bool) -> Self {
        self.hide_short_help = yes;
        self
    }

    /// Leaves the argument out of `--help`; `-h` still lists it.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog").arg(Arg::new("q").long("quick").hide_long_help(true));
    /// assert!(cmd.render_help().to_string().contains("--quick"));
    /// assert!(!cmd.render_long_help().to_string().contains("--quick"));
    /// ```
    pub fn hide_long_help(mut self, yes: bool) -> Self {
        self.hide_long_help = yes;
        self
    }

    /// Makes the argument available to every subcommand, at any depth, with one shared value.
    ///
    /// It may be given before or after the subcommand's name, and the command and its
    /// subcommands all see its value in their matches.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("config").long("config").global(true))
    ///     .subcommand(Command::new("run"));
    /// let m = cmd.try_get_matches_from(["prog", "run", "--config", "ci.toml"]).unwrap();
    /// assert_eq!(m.get_one::<String>("config").unwrap(), "ci.toml");
    /// let run = m.subcommand_matches("run").unwrap();
    /// assert_eq!(run.get_one::<String>("config").unwrap(), "ci.toml");
    /// ```
    pub fn global(mut self, yes: bool) -> Self {
        self.global = yes;
        self
    }

    /// Makes the argument mandatory: without it the parse fails with `MissingRequiredArgument`.
    ///
    /// A value from the environment variable or a default satisfies it. Usage lines show a
    /// required argument without brackets.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// # use varlo::error::ErrorKind;
    /// let cmd = Command::new("prog").arg(Arg::new("input").required(true));
    /// let err = cmd.try_get_matches_from(["prog"]).unwrap_err();
    /// assert_eq!(err.kind(), ErrorKind::MissingRequiredArgument);
    /// ```
    pub fn required(mut self, yes: bool) -> Self {
        self.required = yes;
        self
    }

    /// The argument cannot be given together with `id` (an argument or a group).
    ///
    /// `None` removes every conflict. Giving both fails the parse with `ArgumentConflict`,
    /// whichever of the two declares the conflict; a default value does not count as given.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// # use varlo::error::ErrorKind;
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("quiet").short('q').action(ArgAction::SetTrue).conflicts_with("verbose"))
    ///     .arg(Arg::new("verbose").short('v').action(ArgAction::SetTrue));
    /// let err = cmd.try_get_matches_from(["prog", "-v", "-q"]).unwrap_err();
    /// assert_eq!(err.kind(), ErrorKind::ArgumentConflict);
    /// ```
    pub fn conflicts_with(mut self, id: impl IntoResettable<Id>) -> Self {
        push_id(&mut self.conflicts_with, id);
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// The argument cannot be given together with any of `ids`; see [`Arg::conflicts_with`].
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("stdin").long("stdin").action(ArgAction::SetTrue)
    ///     .conflicts_with_all(["file", "url"]))
    ///     .arg(Arg::new("file").long("file"))
    ///     .arg(Arg::new("url").long("url"));
    /// assert!(cmd.clone().try_get_matches_from(["prog", "--stdin"]).is_ok());
    /// assert!(cmd.try_get_matches_from(["prog", "--stdin", "--url", "x"]).is_err());
    /// ```
    pub fn conflicts_with_all(mut self, ids: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.conflicts_with.extend(ids.into_iter().map(Into::into));
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// Makes the argument mandatory unless `id` (an argument or a group) is given.
    ///
    /// `None` removes the condition. A default value of `id` does not excuse it.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("file").long("file").required_unless_present("stdin"))
    ///     .arg(Arg::new("stdin").long("stdin").action(ArgAction::SetTrue));
    /// assert!(cmd.clone().try_get_matches_from(["prog", "--stdin"]).is_ok());
    /// assert!(cmd.try_get_matches_from(["prog"]).is_err());
    /// ```
    pub fn required_unless_present(mut self, id: impl IntoResettable<Id>) -> Self {
        push_id(&mut self.required_unless_any, id);
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// Makes the argument mandatory unless at least one of `ids` is given.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("name").long("name").required_unless_present_any(["id", "all"]))
    ///     .arg(Arg::new("id").long("id"))
    ///     .arg(Arg::new("all").long("all").action(ArgAction::SetTrue));
    /// assert!(cmd.clone().try_get_matches_from(["prog", "--id", "7"]).is_ok());
    /// assert!(cmd.try_get_matches_from(["prog"]).is_err());
    /// ```
    pub fn required_unless_present_any(
        mut self,
        ids: impl IntoIterator<Item = impl Into<Id>>,
    ) -> Self {
        self.required_unless_any
            .extend(ids.into_iter().map(Into::into));
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// Makes the argument mandatory unless every one of `ids` is given.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("url").long("url").required_unless_present_all(["host", "port"]))
    ///     .arg(Arg::new("host").long("host"))
    ///     .arg(Arg::new("port").long("port"));
    /// assert!(cmd.clone().try_get_matches_from(["prog", "--host", "h"]).is_err());
    /// assert!(cmd.try_get_matches_from(["prog", "--host", "h", "--port", "80"]).is_ok());
    /// ```
    pub fn required_unless_present_all(
        mut self,
        ids: impl IntoIterator<Item = impl Into<Id>>,
    ) -> Self {
        self.required_unless_all
            .extend(ids.into_iter().map(Into::into));
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// When the argument is given, `id` (an argument or a group) must be given too.
    ///
    /// `None` removes every such requirement. Otherwise the parse fails with
    /// `MissingRequiredArgument`. A default value of `id` does not satisfy it, and a default of
    /// this argument does not trigger it.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("key").long("key").requires("cert"))
    ///     .arg(Arg::new("cert").long("cert"));
    /// assert!(cmd.clone().try_get_matches_from(["prog"]).is_ok());
    /// assert!(cmd.try_get_matches_from(["prog", "--key", "k.pem"]).is_err());
    /// ```
    pub fn requires(mut self, id: impl IntoResettable<Id>) -> Self {
        push_id(&mut self.requires, id);
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// A later occurrence of `id` removes this argument's values, and the other way round.
    ///
    /// The last one given wins instead of a conflict. `None` removes every override.
    ///
    /// With the argument's own id, giving it twice keeps the last value instead of failing.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("color").long("color").action(ArgAction::SetTrue)
    ///     .overrides_with("no-color"))
    ///     .arg(Arg::new("no-color").long("no-color").action(ArgAction::SetTrue));
    /// let m = cmd.try_get_matches_from(["prog", "--color", "--no-color"]).unwrap();
    /// assert!(!m.get_flag("color"));
    /// assert!(m.get_flag("no-color"));
    /// ```
    pub fn overrides_with(mut self, id: impl IntoResettable<Id>) -> Self {
        push_id(&mut self.overrides_with, id);
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// [`Arg::overrides_with`] for each of `ids`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("fmt").long("format").overrides_with_all(["fmt", "json"]))
    ///     .arg(Arg::new("json").long("json").action(ArgAction::SetTrue));
    /// let args = ["prog", "--json", "--format", "csv", "--format", "tsv"];
    /// let m = cmd.try_get_matches_from(args).unwrap();
    /// assert_eq!(m.get_one::<String>("fmt").unwrap(), "tsv");
    /// assert!(!m.get_flag("json"));
    /// ```
    pub fn overrides_with_all(mut self, ids: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.overrides_with.extend(ids.into_iter().map(Into::into));
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// Makes the argument a member of the group `id`; `None` removes it from every group.
    ///
    /// The group need not be declared with [`Command::group`](crate::Command::group). When a
    /// member is given, the matches contain the group's id, with the ids of the members given
    /// as its values.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// # use varlo::Id;
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("tcp").long("tcp").action(ArgAction::SetTrue).group("transport"))
    ///     .arg(Arg::new("udp").long("udp").action(ArgAction::SetTrue).group("transport"));
    /// let m = cmd.try_get_matches_from(["prog", "--udp"]).unwrap();
    /// assert_eq!(m.get_one::<Id>("transport").unwrap(), "udp");
    /// ```
    pub fn group(mut self, id: impl IntoResettable<Id>) -> Self {
        push_id(&mut self.groups, id);
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// Makes the argument a member of each of the groups `ids`; see [`Arg::group`].
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("json").long("json").action(ArgAction::SetTrue)
    ///     .groups(["format", "machine"]));
    /// let m = cmd.try_get_matches_from(["prog", "--json"]).unwrap();
    /// assert!(m.contains_id("format") && m.contains_id("machine"));
    /// ```
    pub fn groups(mut self, ids: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.groups.extend(ids.into_iter().map(Into::into));
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// The argument's place in its help section: lower numbers come first; `None` removes it.
    ///
    /// Arguments without one follow, in the order they were added.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog")
    ///     .arg(Arg::new("b").long("bbb"))
    ///     .arg(Arg::new("a").long("aaa").display_order(0));
    /// let help = cmd.render_help().to_string();
    /// assert!(help.find("--aaa").unwrap() < help.find("--bbb").unwrap());
    /// ```
    pub fn display_order(mut self, order: impl IntoResettable<usize>) -> Self {
        self.display_order = order.into_resettable().into_option();
        self
    }

    /// The help section the argument is listed under, instead of `Options` or `Arguments`.
    ///
    /// `None` puts it back in the default section. It overrides the heading set by
    /// [`Command::next_help_heading`](crate::Command::next_help_heading).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog")
    ///     .arg(Arg::new("proxy").long("proxy").help_heading("Network"));
    /// let help = cmd.render_help().to_string();
    /// assert!(help.find("Options:").unwrap() < help.find("Network:").unwrap());
    /// assert!(help.find("Network:").unwrap() < help.find("--proxy").unwrap());
    /// ```
    pub fn help_heading(mut self, heading: impl IntoResettable<Str>) -> Self {
        self.rare_code = Some(&super::rare_code::CODE);
        self.help_heading = Some(heading.into_resettable().into_option());
        self
    }

    /// The position of a positional argument among the positionals, counted from 1.
    ///
    /// `None` removes it. By default positional arguments take the words in the order they were
    /// added.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("dest").index(2))
    ///     .arg(Arg::new("src").index(1));
    /// let m = cmd.try_get_matches_from(["prog", "a.txt", "b.txt"]).unwrap();
    /// assert_eq!(m.get_one::<String>("src").unwrap(), "a.txt");
    /// assert_eq!(m.get_one::<String>("dest").unwrap(), "b.txt");
    /// ```
    pub fn index(mut self, index: impl IntoResettable<usize>) -> Self {
        self.index = index.into_resettable().into_option();
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// Possible values match regardless of ASCII case.
    ///
    /// The matches hold the value as the parser names it, not as typed. It changes nothing for an
    /// argument without possible values.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("level").long("level").value_parser(["low", "high"]).ignore_case(true));
    /// let m = cmd.try_get_matches_from(["prog", "--level", "HIGH"]).unwrap();
    /// assert_eq!(m.get_one::<String>("level").unwrap(), "high");
    /// ```
    pub fn ignore_case(mut self, yes: bool) -> Self {
        self.ignore_case = yes;
        self
    }

    /// Splits each value at `c` into several values; `None` stops splitting (the default).
    ///
    /// Each part is parsed as its own value; splitting `--cols a,b` gives two values even to an
    /// argument that takes one value per occurrence.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog").arg(Arg::new("cols").long("cols").value_delimiter(','));
    /// let m = cmd.try_get_matches_from(["prog", "--cols", "id,name,size"]).unwrap();
    /// let cols: Vec<&String> = m.get_many("cols").unwrap().collect();
    /// assert_eq!(cols, ["id", "name", "size"]);
    /// ```
    pub fn value_delimiter(mut self, c: impl IntoResettable<char>) -> Self {
        self.value_delimiter = c.into_resettable().into_option();
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// Values may begin with `-`.
    ///
    /// A word such as `-x` after the argument is taken as its value, not as a flag.
    ///
    /// On a positional argument, a word beginning with `-` that is no known flag goes to it, and
    /// once it holds a value every later word does, known flags included.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("pattern").long("pattern").allow_hyphen_values(true));
    /// let m = cmd.try_get_matches_from(["prog", "--pattern", "-foo"]).unwrap();
    /// assert_eq!(m.get_one::<String>("pattern").unwrap(), "-foo");
    /// ```
    pub fn allow_hyphen_values(mut self, yes: bool) -> Self {
        self.allow_hyphen_values = yes;
        self
    }

    /// Words that look like negative numbers, such as `-1` or `-2.5`, are taken as values.
    ///
    /// Without it (or [`Arg::allow_hyphen_values`]) such a word after the option, or where
    /// the positional is expected, is an unexpected argument, as any word beginning with `-`
    /// is; a value attached as `--delta=-1` or `-d-1` is taken either way. With it the number
    /// is a value even where a short flag is named by its first digit.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("one").short('1').action(ArgAction::SetTrue))
    ///     .arg(Arg::new("delta").long("delta").allow_negative_numbers(true));
    /// let m = cmd.try_get_matches_from(["prog", "--delta", "-1"]).unwrap();
    /// assert_eq!(m.get_one::<String>("delta").unwrap(), "-1");
    /// assert!(!m.get_flag("one"));
    /// ```
    pub fn allow_negative_numbers(mut self, yes: bool) -> Self {
        self.allow_negative_numbers = yes;
        self
    }

    /// The value must be attached with `=`, as in `--out=file`.
    ///
    /// `--out file` fails with `NoEquals`.
    ///
    /// With a number of values that allows none (`num_args(0..=1)`), the argument given alone
    /// holds [`Arg::default_missing_value`], and the next word is never its value.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// # use varlo::error::ErrorKind;
    /// let cmd = Command::new("prog").arg(Arg::new("out").long("out").require_equals(true));
    /// assert!(cmd.clone().try_get_matches_from(["prog", "--out=x"]).is_ok());
    /// let err = cmd.try_get_matches_from(["prog", "--out", "x"]).unwrap_err();
    /// assert_eq!(err.kind(), ErrorKind::NoEquals);
    /// ```
    pub fn require_equals(mut self, yes: bool) -> Self {
        self.require_equals = yes;
        self
    }

    /// The argument must be the only one given.
    ///
    /// With any other argument on the command line the parse fails with `ArgumentConflict`.
    /// Defaults of other arguments do not count; values from their environment variables do.
    /// When it is given, no other argument or group is required, whatever `required`,
    /// `required_unless_present*` or `required_if_eq*` say.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("list").long("list-targets").action(ArgAction::SetTrue).exclusive(true))
    ///     .arg(Arg::new("target").long("target").default_value("host"));
    /// assert!(cmd.clone().try_get_matches_from(["prog", "--list-targets"]).is_ok());
    /// assert!(cmd.try_get_matches_from(["prog", "--list-targets", "--target", "x"]).is_err());
    /// ```
    pub fn exclusive(mut self, yes: bool) -> Self {
        self.exclusive = yes;
        self
    }

    /// The positional argument takes only words after `--`.
    ///
    /// Before `--` its words are unexpected arguments.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("file"))
    ///     .arg(Arg::new("args").num_args(1..).last(true));
    /// let m = cmd.clone().try_get_matches_from(["prog", "a.rs", "--", "-v", "x"]).unwrap();
    /// assert_eq!(m.get_many::<String>("args").unwrap().collect::<Vec<_>>(), ["-v", "x"]);
    /// assert!(cmd.try_get_matches_from(["prog", "a.rs", "x"]).is_err());
    /// ```
    pub fn last(mut self, yes: bool) -> Self {
        self.last = yes;
        self
    }

    /// The final positional argument takes every word after its first value, flags included.
    ///
    /// This is for a program to run with its arguments. The argument needs a number of values
    /// without upper bound, as `num_args(1..)`. Flags of the command still work before its first
    /// value.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("verbose").short('v').action(ArgAction::SetTrue))
    ///     .arg(Arg::new("cmd").num_args(1..).trailing_var_arg(true));
    /// let m = cmd.try_get_matches_from(["prog", "-v", "ls", "-l", "-v"]).unwrap();
    /// assert!(m.get_flag("verbose"));
    /// assert_eq!(m.get_many::<String>("cmd").unwrap().collect::<Vec<_>>(), ["ls", "-l", "-v"]);
    /// ```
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
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// When this argument satisfies `predicate`, the argument or group `id` must be given too.
    ///
    /// The predicate is usually a value: the requirement holds when the argument was given
    /// that value. A default value of this argument does not trigger it.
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
        self.rare_code = Some(&super::rare_code::CODE);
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
        self.rare_code = Some(&super::rare_code::CODE);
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
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// Makes this argument required when any of the `(id, value)` pairs holds.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("kind").long("kind"))
    ///     .arg(Arg::new("path").long("path")
    ///         .required_if_eq_any([("kind", "file"), ("kind", "dir")]));
    /// assert!(cmd.try_get_matches_from(["prog", "--kind", "dir"]).is_err());
    /// ```
    pub fn required_if_eq_any(
        mut self,
        pairs: impl IntoIterator<Item = (impl Into<Id>, impl Into<VarloOsStr>)>,
    ) -> Self {
        self.required_if_any
            .extend(pairs.into_iter().map(|(id, v)| (id.into(), v.into())));
        self.rare_code = Some(&super::rare_code::CODE);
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
    ///     .arg(Arg::new("path").long("path")
    ///         .required_if_eq_all([("kind", "file"), ("mode", "write")]));
    /// assert!(cmd.clone().try_get_matches_from(["prog", "--kind", "file"]).is_ok());
    /// assert!(cmd.try_get_matches_from(["prog", "--kind", "file", "--mode", "write"]).is_err());
    /// ```
    pub fn required_if_eq_all(
        mut self,
        pairs: impl IntoIterator<Item = (impl Into<Id>, impl Into<VarloOsStr>)>,
    ) -> Self {
        self.required_if_all
            .extend(pairs.into_iter().map(|(id, v)| (id.into(), v.into())));
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// The default used when the argument is absent and `id` satisfies `predicate`.
    ///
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
        self.rare_code = Some(&super::rare_code::CODE);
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
        self.rare_code = Some(&super::rare_code::CODE);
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

    /// Takes every word after `--` unparsed.
    ///
    /// The argument takes one or more values (unless a count was set), values may begin
    /// with `-`, and the argument is [`Arg::last`].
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

    /// Puts the argument's help text on the line below its name, indented, instead of beside it.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog")
    ///     .arg(Arg::new("out").long("out").help("Where to write").next_line_help(true));
    /// assert!(cmd.render_help().to_string().contains("--out <out>\n          Where to write"));
    /// ```
    pub fn next_line_help(mut self, yes: bool) -> Self {
        self.next_line_help = yes;
        self
    }

    /// What kind of value the argument expects: a path, a host, a command...
    ///
    /// `None` brings back [`ValueHint::Unknown`]. It is a hint for shell completion; parsing and
    /// help ignore it.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// # use varlo::ValueHint;
    /// let arg = Arg::new("dir").long("dir").value_hint(ValueHint::DirPath);
    /// assert_eq!(arg.get_value_hint(), ValueHint::DirPath);
    /// ```
    pub fn value_hint(mut self, hint: impl IntoResettable<ValueHint>) -> Self {
        self.value_hint = hint.into_resettable().into_option().unwrap_or_default();
        self
    }

    /// Attaches a value another crate reads, such as a completer for the argument's values.
    ///
    /// An argument holds one value of each type: adding a second replaces the first. The
    /// runtime itself never reads them; [`Arg::get`] finds one again. In a derive, write
    /// `#[arg(add = value)]`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::ArgExt;
    /// use varlo::{Arg, Command};
    ///
    /// struct Suggest(&'static [&'static str]);
    /// impl ArgExt for Suggest {}
    ///
    /// let cmd = Command::new("prog").arg(Arg::new("host").long("host").add(Suggest(&["alpha"])));
    /// let host = cmd.get_arguments().next().unwrap();
    /// assert_eq!(host.get::<Suggest>().unwrap().0, ["alpha"]);
    /// ```
    // Named for `add = value` in the derives: a builder setting, not arithmetic.
    #[allow(clippy::should_implement_trait)]
    pub fn add<T: ArgExt>(mut self, ext: T) -> Self {
        self.ext.set(ext);
        self
    }

    // ---- getters ----

    /// The id, as given to [`Arg::new`].
    pub fn get_id(&self) -> &Id {
        &self.id
    }

    /// The short name, without the dash.
    pub fn get_short(&self) -> Option<char> {
        self.short
    }

    /// The long name, without the dashes.
    pub fn get_long(&self) -> Option<&str> {
        self.long.as_deref()
    }

    /// The help text set with [`Arg::help`].
    pub fn get_help(&self) -> Option<&StyledStr> {
        self.help.as_ref()
    }

    /// The help text set with [`Arg::long_help`].
    pub fn get_long_help(&self) -> Option<&StyledStr> {
        self.long_help.as_ref()
    }

    /// The placeholders of the values; `None` when none were set.
    ///
    /// Once the command is built, an argument that takes values always has one (its id by
    /// default).
    pub fn get_value_names(&self) -> Option<&[Str]> {
        if self.value_names.is_empty() {
            None
        } else {
            Some(&self.value_names)
        }
    }

    /// The number of values per occurrence; `None` until the command is built when none was set.
    ///
    /// These getters report what the command fills in when it is built: before, they show only
    /// what was set.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut cmd = Command::new("prog").arg(Arg::new("name").long("name"));
    /// assert_eq!(cmd.get_arguments().next().unwrap().get_num_args(), None);
    /// cmd.build();
    /// let arg = cmd.get_arguments().next().unwrap();
    /// assert_eq!(arg.get_num_args().unwrap().max_values(), 1);
    /// assert_eq!(arg.get_value_names().unwrap()[0], "name");
    /// assert_eq!(*arg.get_action(), ArgAction::Set);
    /// ```
    pub fn get_num_args(&self) -> Option<ValueRange> {
        self.num_args
    }

    /// The action; `Set` until the command is built when none was given.
    pub fn get_action(&self) -> &ArgAction {
        self.action.as_ref().unwrap_or(&ArgAction::Set)
    }

    /// The default values set with [`Arg::default_value`] and its kin.
    ///
    /// Once the command is built, a flag has the default its action implies.
    pub fn get_default_values(&self) -> &[VarloOsStr] {
        &self.default_vals
    }

    /// The name of the environment variable set with [`Arg::env`].
    pub fn get_env(&self) -> Option<&std::ffi::OsStr> {
        self.env.as_deref()
    }

    /// The help section set with [`Arg::help_heading`].
    ///
    /// An argument without one gets the heading of
    /// [`Command::next_help_heading`](crate::Command::next_help_heading) in force when it was
    /// added.
    pub fn get_help_heading(&self) -> Option<&str> {
        self.help_heading.as_ref().and_then(|h| h.as_deref())
    }

    /// The value parser: the one set, else the one the action implies.
    ///
    /// It is final once the command is built.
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
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let arg = Arg::new("color").long("color").short('c')
    ///     .alias("colr").visible_alias("colour").visible_short_alias('C');
    /// assert_eq!(arg.get_all_aliases(), Some(vec!["colr", "colour"]));
    /// assert_eq!(arg.get_visible_aliases(), Some(vec!["colour"]));
    /// assert_eq!(arg.get_long_and_visible_aliases(), Some(vec!["color", "colour"]));
    /// assert_eq!(arg.get_short_and_visible_aliases(), Some(vec!['c', 'C']));
    /// assert_eq!(arg.get_all_short_aliases(), Some(vec!['C']));
    /// ```
    pub fn get_all_aliases(&self) -> Option<Vec<&str>> {
        non_empty(long_names(None, &self.aliases, true))
    }

    /// The other long names listed in help; `None` when there is none.
    pub fn get_visible_aliases(&self) -> Option<Vec<&str>> {
        non_empty(long_names(None, &self.aliases, false))
    }

    /// Every other short name, hidden or not; `None` when there is none.
    pub fn get_all_short_aliases(&self) -> Option<Vec<char>> {
        non_empty(short_names(None, &self.short_aliases, true))
    }

    /// The other short names listed in help; `None` when there is none.
    pub fn get_visible_short_aliases(&self) -> Option<Vec<char>> {
        non_empty(short_names(None, &self.short_aliases, false))
    }

    /// The short name followed by the visible short aliases; `None` without a short name.
    pub fn get_short_and_visible_aliases(&self) -> Option<Vec<char>> {
        let short = self.short?;
        Some(short_names(Some(short), &self.short_aliases, false))
    }

    /// The long name followed by the visible aliases; `None` without a long name.
    pub fn get_long_and_visible_aliases(&self) -> Option<Vec<&str>> {
        let long = self.long.as_deref()?;
        Some(long_names(Some(long), &self.aliases, false))
    }

    /// The character that splits values, set with [`Arg::value_delimiter`].
    pub fn get_value_delimiter(&self) -> Option<char> {
        self.value_delimiter
    }

    /// The position set with [`Arg::index`]; `None` for a positional argument placed by order.
    pub fn get_index(&self) -> Option<usize> {
        self.index
    }

    /// The position in help (arguments without one sort last, in the order added).
    pub fn get_display_order(&self) -> usize {
        self.display_order.unwrap_or(usize::MAX)
    }

    /// The value of type `T` attached with [`Arg::add`], if there is one.
    pub fn get<T: ArgExt>(&self) -> Option<&T> {
        self.ext.get::<T>()
    }

    /// What kind of value the argument expects: as set with [`Arg::value_hint`], else a path
    /// when its values are parsed as paths, as completion scripts want to know.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use std::path::PathBuf;
    /// use varlo::{value_parser, Arg, ValueHint};
    /// let out = Arg::new("out").long("out").value_parser(value_parser!(PathBuf));
    /// assert_eq!(out.get_value_hint(), ValueHint::AnyPath);
    /// let dir = out.value_hint(ValueHint::DirPath);
    /// assert_eq!(dir.get_value_hint(), ValueHint::DirPath);
    /// assert_eq!(Arg::new("name").get_value_hint(), ValueHint::Unknown);
    /// ```
    pub fn get_value_hint(&self) -> ValueHint {
        let parsed_as_path =
            || self.get_value_parser().value_type() == std::any::TypeId::of::<std::path::PathBuf>();
        if self.value_hint == ValueHint::Unknown
            && self.get_action().takes_values()
            && parsed_as_path()
        {
            ValueHint::AnyPath
        } else {
            self.value_hint
        }
    }

    /// The values held when the argument occurs without one.
    ///
    /// They are set with [`Arg::default_missing_value`] and its kin.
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

    /// The word that ends the argument's values, set with [`Arg::value_terminator`].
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
            let name = Str::from(self.id.as_str().to_owned());
            self.value_names.push(name);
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

// Plain loops: a chain of adapters per getter was most of these getters' code.

/// `first` if given, then the aliases (the visible ones unless `all`).
fn long_names<'a>(first: Option<&'a str>, aliases: &'a [(Str, bool)], all: bool) -> Vec<&'a str> {
    let mut names: Vec<&str> = Vec::new();
    if let Some(f) = first {
        names.push(f);
    }
    for (n, shown) in aliases {
        if all || *shown {
            names.push(n.as_str());
        }
    }
    names
}

/// `first` if given, then the short aliases (the visible ones unless `all`).
fn short_names(first: Option<char>, aliases: &[(char, bool)], all: bool) -> Vec<char> {
    let mut names: Vec<char> = Vec::new();
    if let Some(c) = first {
        names.push(c);
    }
    for &(c, shown) in aliases {
        if all || shown {
            names.push(c);
        }
    }
    names
}

/// The argument as usage lines and errors name it: `--name <VALUE>`, `-n`, `<FILE>...`, and
/// `[FILE]...` for a positional that may be left out.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::{Arg, ArgAction};
/// assert_eq!(Arg::new("name").long("name").value_name("VALUE").to_string(), "--name <VALUE>");
/// assert_eq!(Arg::new("n").short('n').action(ArgAction::SetTrue).to_string(), "-n");
/// let file = Arg::new("file").num_args(1..).value_name("FILE");
/// assert_eq!(file.clone().required(true).to_string(), "<FILE>...");
/// assert_eq!(file.to_string(), "[FILE]...");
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
