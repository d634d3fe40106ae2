//! `PossibleValue`: one accepted value of an argument, with its help and aliases.
use crate::builder::{DropOnce, IntoResettable, Str, StyledStr};
use crate::output::help::Help;

/// One value an argument accepts, with its help and other names.
///
/// Give an argument possible values through its value parser: an array of names, an array
/// of `PossibleValue`s, or a type deriving `ValueEnum`.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::PossibleValue;
/// use varlo::{Arg, Command};
/// let cmd = Command::new("prog").arg(Arg::new("fmt").long("format").value_parser([
///     PossibleValue::new("json").help("One JSON document"),
///     PossibleValue::new("lines").alias("jsonl"),
/// ]));
/// let m = cmd.try_get_matches_from(["prog", "--format", "jsonl"]).unwrap();
/// assert_eq!(m.get_one::<String>("fmt").unwrap(), "lines");
/// ```
#[derive(Clone, Default, PartialEq, Eq)]
pub struct PossibleValue {
    name: Str,
    help: Option<StyledStr>,
    // Behind `DropOnce`: a value's drop is copied into several units; the list's drop is
    // then one call in each.
    aliases: DropOnce<Vec<Str>>,
    hide: bool,
    list: ValueList,
}

/// The code that lists values with their help below an argument in the long help, attached
/// by [`PossibleValue::help`]: a program whose values have no help does not carry it.
#[derive(Clone, Copy, Default)]
pub(crate) struct ValueList(pub(crate) Option<ListValues>);

/// Writes the values, each with its help, at an indentation, after the help or not.
pub(crate) type ListValues = for<'a> fn(&Help<'a>, &mut StyledStr, &[PossibleValue], usize, bool);

// The same code for every value: it does not tell values apart.
impl PartialEq for ValueList {
    fn eq(&self, _: &ValueList) -> bool {
        true
    }
}

impl Eq for ValueList {}

impl std::fmt::Debug for PossibleValue {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        f.debug_struct("PossibleValue")
            .field("name", &self.name)
            .field("help", &self.help)
            .field("aliases", &self.aliases)
            .field("hide", &self.hide)
            .finish()
    }
}

impl PossibleValue {
    /// A possible value named `name`: the text that selects it on the command line.
    ///
    /// A value parser made of possible values (an array of them or of names, or a
    /// [`PossibleValuesParser`](crate::builder::PossibleValuesParser)) accepts only their names
    /// and aliases, stores the name, and lists the names in help and errors.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// use varlo::builder::PossibleValue;
    /// let cmd = Command::new("prog").arg(Arg::new("shell").long("shell")
    ///     .value_parser([PossibleValue::new("bash"), PossibleValue::new("zsh")]));
    /// let m = cmd.clone().try_get_matches_from(["prog", "--shell", "zsh"]).unwrap();
    /// assert_eq!(m.get_one::<String>("shell").unwrap(), "zsh");
    /// assert!(cmd.try_get_matches_from(["prog", "--shell", "fish"]).is_err());
    /// ```
    pub fn new(name: impl Into<Str>) -> Self {
        PossibleValue {
            name: name.into(),
            ..Default::default()
        }
    }

    /// The help shown beside the value; `None` removes it.
    ///
    /// When a value has help, `--help` lists the values one per line with their help, and `-h`
    /// keeps the short `[possible values: ...]` list.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// use varlo::builder::PossibleValue;
    /// let mut cmd = Command::new("prog").arg(Arg::new("level").long("level").value_parser([
    ///     PossibleValue::new("low").help("Fast, larger output"),
    ///     PossibleValue::new("high").help("Slow, smallest output"),
    /// ]));
    /// assert!(cmd.render_long_help().to_string().contains("- high: Slow, smallest output"));
    /// ```
    pub fn help(mut self, help: impl IntoResettable<StyledStr>) -> Self {
        self.help = help.into_resettable().into_option();
        self.list = ValueList(Some(|help, out, values, indent, after_help| {
            help.value_list(out, values, indent, after_help)
        }));
        self
    }

    /// Leaves the value out of help and of the values listed in errors; it is still accepted.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// use varlo::builder::PossibleValue;
    /// let mut cmd = Command::new("prog").arg(Arg::new("mode").long("mode")
    ///     .value_parser([PossibleValue::new("run"), PossibleValue::new("selftest").hide(true)]));
    /// assert!(!cmd.render_help().to_string().contains("selftest"));
    /// assert!(cmd.try_get_matches_from(["prog", "--mode", "selftest"]).is_ok());
    /// ```
    pub fn hide(mut self, yes: bool) -> Self {
        self.hide = yes;
        self
    }

    /// Another name that selects this value; `None` removes every alias.
    ///
    /// The matches hold the value's name, whichever name was typed. Help does not list aliases.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// use varlo::builder::PossibleValue;
    /// let always = PossibleValue::new("always").alias("yes");
    /// let cmd = Command::new("prog").arg(Arg::new("color").long("color")
    ///     .value_parser([always, PossibleValue::new("never")]));
    /// let m = cmd.try_get_matches_from(["prog", "--color", "yes"]).unwrap();
    /// assert_eq!(m.get_one::<String>("color").unwrap(), "always");
    /// ```
    pub fn alias(mut self, name: impl IntoResettable<Str>) -> Self {
        match name.into_resettable().into_option() {
            Some(n) => self.aliases.push(n),
            None => self.aliases.clear(),
        }
        self
    }

    /// Several other names that select this value; see [`PossibleValue::alias`].
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// use varlo::builder::PossibleValue;
    /// let value = PossibleValue::new("never").aliases(["no", "off"]);
    /// assert!(value.matches("off", false));
    /// assert_eq!(value.get_name_and_aliases().collect::<Vec<_>>(), ["never", "no", "off"]);
    /// ```
    pub fn aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases.extend(names.into_iter().map(Into::into));
        self
    }

    /// The name of the value, as given to [`PossibleValue::new`].
    pub fn get_name(&self) -> &str {
        &self.name
    }

    /// The help set with [`PossibleValue::help`].
    pub fn get_help(&self) -> Option<&StyledStr> {
        self.help.as_ref()
    }

    /// The code that lists values with their help, attached by a help.
    pub(crate) fn value_list(&self) -> ValueList {
        self.list
    }

    /// Whether the value is left out of help and error listings.
    pub fn is_hide_set(&self) -> bool {
        self.hide
    }

    /// The name followed by the aliases, in the order they were added.
    pub fn get_name_and_aliases(&self) -> impl Iterator<Item = &str> + '_ {
        std::iter::once(self.name.as_str()).chain(self.aliases.iter().map(Str::as_str))
    }

    /// Whether `value` is the name or one of the aliases, ignoring ASCII case when `ignore_case`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// use varlo::builder::PossibleValue;
    /// let value = PossibleValue::new("json").alias("js");
    /// assert!(value.matches("JS", true));
    /// assert!(!value.matches("JS", false));
    /// ```
    pub fn matches(&self, value: &str, ignore_case: bool) -> bool {
        self.get_name_and_aliases().any(|n| {
            if ignore_case {
                n.eq_ignore_ascii_case(value)
            } else {
                n == value
            }
        })
    }
}

impl<S: Into<Str>> From<S> for PossibleValue {
    fn from(s: S) -> Self {
        PossibleValue::new(s)
    }
}
