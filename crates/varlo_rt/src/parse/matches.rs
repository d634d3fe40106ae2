//! `ArgMatches`: the typed values of one parse, by argument id, and the chosen subcommand.
use std::any::{Any, TypeId};
use std::ffi::{OsStr, OsString};
use std::fmt;
use std::sync::Arc;

use crate::builder::value_parser::AnyValue;
use crate::builder::DropOnce;
use crate::Id;

/// Where the values of an argument came from, as [`ArgMatches::value_source`] reports it.
///
/// Later sources outrank earlier ones: the command line wins over the environment variable,
/// which wins over the default. The order of the variants is that rank.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::{Arg, Command, ValueSource};
/// assert!(ValueSource::CommandLine > ValueSource::EnvVariable);
/// let m = Command::new("app")
///     .arg(Arg::new("out").long("out").default_value("-"))
///     .try_get_matches_from(["app", "--out", "log.txt"])
///     .unwrap();
/// assert_eq!(m.value_source("out"), Some(ValueSource::CommandLine));
/// ```
#[derive(Debug, Clone, Copy, PartialEq, Eq, PartialOrd, Ord, Hash)]
#[non_exhaustive]
pub enum ValueSource {
    /// The argument's default, or a conditional default.
    DefaultValue,
    /// The argument's environment variable.
    EnvVariable,
    /// The command line, including a value held when the argument was given without one.
    CommandLine,
}

/// Reads the word back from a value whose parser keeps the word itself (`String`,
/// `OsString`, `PathBuf`).
pub(crate) type TextOf = for<'a> fn(&'a AnyValue) -> &'a OsStr;

/// The values recorded for one argument or group. Dropped by one out-of-line function (see
/// `DropOnce`): matches are dropped in the runtime and in every program.
pub(crate) struct Matched(DropOnce<MatchedFields>);

pub(crate) struct MatchedFields {
    pub(crate) id: Id,
    pub(crate) source: ValueSource,
    pub(crate) values: Vec<AnyValue>,
    /// The words the values were parsed from; empty when `text_of` reads them back from
    /// the values, which saves a copy of each word.
    pub(crate) raw: Vec<OsString>,
    pub(crate) text_of: Option<TextOf>,
    /// Per occurrence, how many of `values` and of `raw` it gave, in order.
    pub(crate) groups: Vec<(usize, usize)>,
    /// Where on the command line each value was given (empty for defaults and the
    /// environment), as `ArgMatches::index_of` reports it.
    pub(crate) indices: Vec<usize>,
    /// The type of `values`, when known: named when a reader asks for another.
    pub(crate) type_name: Option<&'static str>,
    /// A default recorded by the parse of an update: the value readers see it, so that a
    /// part built anew (another subcommand than the one updated) gets what a full parse
    /// gives it; `contains_id` does not, so that an update leaves alone what was not given.
    pub(crate) pending: bool,
}

impl std::ops::Deref for Matched {
    type Target = MatchedFields;
    fn deref(&self) -> &MatchedFields {
        &self.0
    }
}

impl std::ops::DerefMut for Matched {
    fn deref_mut(&mut self) -> &mut MatchedFields {
        &mut self.0
    }
}

// Out of line: inlined, the copy of each list was repeated in every loop that clones one.
impl Clone for Matched {
    #[inline(never)]
    fn clone(&self) -> Self {
        Matched(DropOnce::new(MatchedFields {
            id: self.id.clone(),
            source: self.source,
            values: self.values.clone(),
            raw: self.raw.clone(),
            text_of: self.text_of,
            groups: self.groups.clone(),
            indices: self.indices.clone(),
            type_name: self.type_name,
            pending: self.pending,
        }))
    }
}

impl Matched {
    /// The values of one source, given as a single occurrence.
    pub(crate) fn new(
        id: Id,
        source: ValueSource,
        values: Vec<AnyValue>,
        raw: Vec<OsString>,
    ) -> Self {
        Matched::with_text(id, source, values, raw, None)
    }

    /// [`Matched::new`], the words read back from the values with `text_of` when given.
    pub(crate) fn with_text(
        id: Id,
        source: ValueSource,
        values: Vec<AnyValue>,
        raw: Vec<OsString>,
        text_of: Option<TextOf>,
    ) -> Self {
        let words = if text_of.is_some() {
            values.len()
        } else {
            raw.len()
        };
        let groups = vec![(values.len(), words)];
        Matched(DropOnce::new(MatchedFields {
            id,
            source,
            values,
            raw,
            text_of,
            groups,
            indices: Vec::new(),
            type_name: None,
            pending: false,
        }))
    }

    /// The words the values were parsed from.
    pub(crate) fn raw_values(&self) -> RawValues<'_> {
        RawValues {
            iter: match self.text_of {
                Some(text_of) => RawIter::Values(self.values.iter(), text_of),
                None => RawIter::Words(self.raw.iter()),
            },
        }
    }
}

/// The result of a parse: values by argument id, and the subcommand with its own matches.
///
/// Values are read by argument id, as the type their value parser produced: [`ArgMatches::get_one`]
/// and [`ArgMatches::get_many`] borrow them, `remove_one` and `remove_many` take them out. Asking
/// for a type other than the parser's panics, since the program is wrong, not its input; so
/// does, in debug builds, reading an id that is no argument or group of the command (the
/// `try_` readers return [`MatchesError::UnknownArgument`] instead).
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::{value_parser, Arg, ArgAction, Command};
///
/// let m = Command::new("app")
///     .arg(Arg::new("debug").long("debug").action(ArgAction::SetTrue))
///     .arg(Arg::new("level").long("level").value_parser(value_parser!(u8)))
///     .arg(Arg::new("files").num_args(1..))
///     .try_get_matches_from(["app", "--level", "3", "a", "b"])
///     .unwrap();
/// assert!(!m.get_flag("debug"));
/// assert_eq!(m.get_one::<u8>("level"), Some(&3));
/// assert_eq!(m.get_many::<String>("files").unwrap().len(), 2);
/// assert!(m.contains_id("files"));
/// ```
#[derive(Clone, Default)]
pub struct ArgMatches {
    pub(crate) args: Vec<Matched>,
    pub(crate) subcommand: Option<Box<(String, ArgMatches)>>,
    /// The ids of the command's arguments and groups, when the matches come from parsing:
    /// reading any other id is a mistake in the program.
    pub(crate) known: Option<Arc<[Id]>>,
}

impl std::fmt::Debug for ArgMatches {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        let mut ids: Vec<&str> = Vec::with_capacity(self.args.len());
        for m in &self.args {
            if !m.pending {
                ids.push(m.id.as_str());
            }
        }
        f.debug_struct("ArgMatches")
            .field("ids", &ids)
            .field("subcommand", &self.subcommand_name())
            .finish()
    }
}

/// What the value of an argument can be: a type that is `Any + Clone + Send + Sync +
/// 'static`, as every parser's value is. Implemented for every such type.
///
/// [`ArgMatches::remove_one`] and [`ArgMatches::remove_many`], which the derives read fields
/// with, take their values through it, so that a field whose type is not a value at all (most
/// often a subcommand enum or a struct of arguments missing its `#[command(...)]` setting) is
/// reported as such.
#[diagnostic::on_unimplemented(
    message = "`{Self}` cannot be the value of an argument: if it is a subcommand enum or a group of arguments, mark the field `#[command(subcommand)]` or `#[command(flatten)]`",
    label = "not `Clone + Send + Sync + 'static`",
    note = "the value of an argument is `Clone + Send + Sync + 'static`; derive `Clone` for `{Self}` if it is one"
)]
pub trait ArgValue: Any + Clone + Send + Sync + 'static {}

#[diagnostic::do_not_recommend]
impl<T: Any + Clone + Send + Sync + 'static> ArgValue for T {}

#[track_caller]
fn downcast_ref<'a, T: Any>(id: &str, v: &'a AnyValue) -> &'a T {
    match v.downcast_ref::<T>() {
        Some(t) => t,
        None => mismatch::<T>(id, None),
    }
}

#[track_caller]
fn downcast<T: Any + Clone + Send + Sync>(id: &str, v: AnyValue) -> T {
    match v.downcast::<T>() {
        Ok(arc) => Arc::try_unwrap(arc).unwrap_or_else(|shared| (*shared).clone()),
        Err(_) => mismatch::<T>(id, None),
    }
}

/// Panics, at the reader's caller, unless every value of `m` is a `T`: checked when the
/// values are asked for, not later while iterating over them.
#[track_caller]
fn expect_type<T: Any>(m: &Matched) {
    expect_values(m, TypeId::of::<T>(), std::any::type_name::<T>());
}

/// [`expect_type`] without the type parameter: the generic readers made in every program
/// only name their type.
#[track_caller]
fn expect_values(m: &Matched, ty: TypeId, name: &'static str) {
    for v in &m.values {
        if (**v).type_id() != ty {
            mismatch_named(m.id.as_str(), name, m.type_name);
        }
    }
}

#[cold]
#[track_caller]
fn mismatch<T>(id: &str, stored: Option<&str>) -> ! {
    mismatch_named(id, std::any::type_name::<T>(), stored)
}

#[cold]
#[track_caller]
fn mismatch_named(id: &str, wanted: &str, stored: Option<&str>) -> ! {
    // The definition and the reading of an argument disagree: a bug in the program, not bad input.
    match stored {
        Some(stored) => panic!(
            "mismatch between definition and access of `{}`: read as `{}`, but its values are of type `{}`",
            id, wanted, stored
        ),
        None => panic!(
            "mismatch between definition and access of `{}`: its values are not of type `{}`",
            id, wanted
        ),
    }
}

#[cold]
#[track_caller]
fn unknown_id(id: &str) -> ! {
    panic!(
        "`{}` is not the id of an argument or group of this command; \
         an argument is read by its id, not by its long or short flag",
        id
    )
}

impl ArgMatches {
    /// Where the entry of `id` is. A loop: the adapters' searches were each their own code.
    #[inline(never)]
    pub(crate) fn position(&self, id: &str) -> Option<usize> {
        for (k, m) in self.args.iter().enumerate() {
            if m.id == id {
                return Some(k);
            }
        }
        None
    }

    pub(crate) fn find(&self, id: &str) -> Option<&Matched> {
        self.position(id).map(|k| &self.args[k])
    }

    pub(crate) fn find_mut(&mut self, id: &str) -> Option<&mut Matched> {
        self.position(id).map(|k| &mut self.args[k])
    }

    /// Whether `id` names an argument or group of the command; matches not made by a parse
    /// know of none and accept every id, as does the id external subcommands' values have.
    fn verify(&self, id: &str) -> Result<(), MatchesError> {
        match &self.known {
            Some(ids) if !id.is_empty() && !ids.iter().any(|k| k == id) => {
                Err(MatchesError::UnknownArgument {})
            }
            _ => Ok(()),
        }
    }

    /// [`ArgMatches::find`] for the public readers: an unknown id panics in debug builds,
    /// since it can only be a typo in the program.
    #[track_caller]
    fn lookup(&self, id: &str) -> Option<&Matched> {
        if cfg!(debug_assertions) && self.verify(id).is_err() {
            unknown_id(id);
        }
        self.find(id)
    }

    #[track_caller]
    fn take(&mut self, id: &str) -> Option<Matched> {
        if cfg!(debug_assertions) && self.verify(id).is_err() {
            unknown_id(id);
        }
        let pos = self.position(id)?;
        Some(self.args.remove(pos))
    }

    /// The first value of `id`.
    ///
    /// `T` is the type the argument's value parser produces (`String` by default).
    ///
    /// # Panics
    /// When the values of `id` are not of type `T`, or (in debug builds) when `id` is no
    /// argument or group of the command.
    ///
    /// # Examples
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{value_parser, Arg, Command};
    /// let m = Command::new("app")
    ///     .arg(Arg::new("port").long("port").value_parser(value_parser!(u16)))
    ///     .arg(Arg::new("host").long("host"))
    ///     .try_get_matches_from(["app", "--port", "80", "--host", "example.com"])
    ///     .unwrap();
    /// assert_eq!(m.get_one::<u16>("port"), Some(&80));
    /// assert_eq!(m.get_one::<String>("host").map(String::as_str), Some("example.com"));
    /// ```
    #[track_caller]
    pub fn get_one<T: Any + Clone + Send + Sync + 'static>(&self, id: &str) -> Option<&T> {
        let m = self.lookup(id)?;
        expect_type::<T>(m);
        m.values.first().map(|v| downcast_ref::<T>(id, v))
    }

    /// All values of `id`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, ArgAction, Command};
    /// let m = Command::new("app")
    ///     .arg(Arg::new("tag").long("tag").action(ArgAction::Append))
    ///     .try_get_matches_from(["app", "--tag", "a", "--tag", "b"])
    ///     .unwrap();
    /// let tags: Vec<&String> = m.get_many::<String>("tag").unwrap().collect();
    /// assert_eq!(tags, ["a", "b"]);
    /// ```
    #[track_caller]
    pub fn get_many<T: Any + Clone + Send + Sync + 'static>(
        &self,
        id: &str,
    ) -> Option<ValuesRef<'_, T>> {
        let m = self.lookup(id)?;
        expect_type::<T>(m);
        Some(ValuesRef {
            id: m.id.as_str(),
            iter: m.values.iter(),
            ty: std::marker::PhantomData,
        })
    }

    /// The first value of `id`, or why it cannot be read as `T`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{value_parser, Arg, Command};
    /// let m = Command::new("app")
    ///     .arg(Arg::new("port").long("port").value_parser(value_parser!(u16)))
    ///     .try_get_matches_from(["app", "--port", "80"])
    ///     .unwrap();
    /// assert_eq!(m.try_get_one::<u16>("port"), Ok(Some(&80)));
    /// assert!(m.try_get_one::<String>("port").is_err());
    /// ```
    pub fn try_get_one<T: Any + Clone + Send + Sync + 'static>(
        &self,
        id: &str,
    ) -> Result<Option<&T>, MatchesError> {
        self.verify(id)?;
        let Some(m) = self.find(id) else {
            return Ok(None);
        };
        match m.values.first() {
            None => Ok(None),
            Some(v) => v
                .downcast_ref::<T>()
                .map(Some)
                .ok_or_else(|| MatchesError::downcast::<T>(v, m.type_name)),
        }
    }

    /// All values of `id`, or why they cannot be read as `T`.
    ///
    /// `Ok(None)` when the argument has no values.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// # use varlo::value_parser;
    /// let m = Command::new("app")
    ///     .arg(Arg::new("id").long("id").value_parser(value_parser!(u32))
    ///         .action(ArgAction::Append))
    ///     .try_get_matches_from(["app", "--id", "4", "--id", "9"])
    ///     .unwrap();
    /// let ids: Vec<&u32> = m.try_get_many::<u32>("id").unwrap().unwrap().collect();
    /// assert_eq!(ids, [&4, &9]);
    /// assert!(m.try_get_many::<String>("id").is_err());
    /// ```
    pub fn try_get_many<T: Any + Clone + Send + Sync + 'static>(
        &self,
        id: &str,
    ) -> Result<Option<ValuesRef<'_, T>>, MatchesError> {
        self.verify(id)?;
        let Some(m) = self.find(id) else {
            return Ok(None);
        };
        check_type::<T>(m)?;
        Ok(self.get_many(id))
    }

    /// [`ArgMatches::get_raw`], failing only for an id the command does not have.
    pub fn try_get_raw(&self, id: &str) -> Result<Option<RawValues<'_>>, MatchesError> {
        self.verify(id)?;
        Ok(self.get_raw(id))
    }

    /// Takes out the first value of `id`, or says why it cannot be read as `T`.
    ///
    /// When the type is wrong the matches are left as they were.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut m = Command::new("app")
    ///     .arg(Arg::new("name").long("name"))
    ///     .try_get_matches_from(["app", "--name", "Ada"])
    ///     .unwrap();
    /// assert!(m.try_remove_one::<u32>("name").is_err());
    /// assert_eq!(m.try_remove_one::<String>("name").unwrap().as_deref(), Some("Ada"));
    /// assert!(!m.contains_id("name"));
    /// ```
    pub fn try_remove_one<T: Any + Clone + Send + Sync + 'static>(
        &mut self,
        id: &str,
    ) -> Result<Option<T>, MatchesError> {
        self.verify(id)?;
        match self.find(id) {
            None => return Ok(None),
            Some(m) => check_type::<T>(m)?,
        }
        Ok(self.remove_one(id))
    }

    /// Takes out all values of `id`, or says why they cannot be read as `T`.
    ///
    /// When the type is wrong the matches are left as they were.
    pub fn try_remove_many<T: Any + Clone + Send + Sync + 'static>(
        &mut self,
        id: &str,
    ) -> Result<Option<Values<T>>, MatchesError> {
        self.verify(id)?;
        match self.find(id) {
            None => return Ok(None),
            Some(m) => check_type::<T>(m)?,
        }
        Ok(self.remove_many(id))
    }

    /// [`ArgMatches::contains_id`], failing only for an id the command does not have.
    pub fn try_contains_id(&self, id: &str) -> Result<bool, MatchesError> {
        self.verify(id)?;
        Ok(self.contains_id(id))
    }

    /// Whether any argument was given, on the command line or through the environment.
    ///
    /// Defaults do not count.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let cmd = Command::new("app").arg(Arg::new("mode").long("mode").default_value("fast"));
    /// assert!(!cmd.clone().try_get_matches_from(["app"]).unwrap().args_present());
    /// assert!(cmd.try_get_matches_from(["app", "--mode", "slow"]).unwrap().args_present());
    /// ```
    pub fn args_present(&self) -> bool {
        self.args
            .iter()
            .any(|m| m.source != ValueSource::DefaultValue)
    }

    /// The values of `id` grouped by occurrence: `--x a b --x c` gives `[a, b]` then `[c]`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, ArgAction, Command};
    /// let m = Command::new("app")
    ///     .arg(Arg::new("x").long("x").num_args(1..).action(ArgAction::Append))
    ///     .try_get_matches_from(["app", "--x", "a", "b", "--x", "c"])
    ///     .unwrap();
    /// let groups: Vec<Vec<&String>> =
    ///     m.get_occurrences("x").unwrap().map(Iterator::collect).collect();
    /// assert_eq!(groups, [vec!["a", "b"], vec!["c"]]);
    /// ```
    #[track_caller]
    pub fn get_occurrences<T: Any + Clone + Send + Sync + 'static>(
        &self,
        id: &str,
    ) -> Option<OccurrencesRef<'_, T>> {
        let m = self.lookup(id)?;
        expect_type::<T>(m);
        Some(OccurrencesRef {
            id: m.id.as_str(),
            values: &m.values,
            groups: m.groups.iter(),
            ty: std::marker::PhantomData,
        })
    }

    /// [`ArgMatches::get_occurrences`], or why the values cannot be read as `T`.
    pub fn try_get_occurrences<T: Any + Clone + Send + Sync + 'static>(
        &self,
        id: &str,
    ) -> Result<Option<OccurrencesRef<'_, T>>, MatchesError> {
        self.verify(id)?;
        if let Some(m) = self.find(id) {
            check_type::<T>(m)?;
        }
        Ok(self.get_occurrences(id))
    }

    /// The raw command-line texts of `id` grouped by occurrence, before parsing.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let m = Command::new("app")
    ///     .arg(Arg::new("pair").long("pair").num_args(2).action(ArgAction::Append))
    ///     .try_get_matches_from(["app", "--pair", "a", "1", "--pair", "b", "2"])
    ///     .unwrap();
    /// let pairs: Vec<Vec<&std::ffi::OsStr>> =
    ///     m.get_raw_occurrences("pair").unwrap().map(Iterator::collect).collect();
    /// assert_eq!(pairs[1], ["b", "2"]);
    /// ```
    #[track_caller]
    pub fn get_raw_occurrences(&self, id: &str) -> Option<RawOccurrences<'_>> {
        let m = self.lookup(id)?;
        Some(RawOccurrences {
            raw: m.raw_values(),
            groups: m.groups.iter(),
        })
    }

    /// [`ArgMatches::get_raw_occurrences`], failing only for an id the command does not have.
    pub fn try_get_raw_occurrences(
        &self,
        id: &str,
    ) -> Result<Option<RawOccurrences<'_>>, MatchesError> {
        self.verify(id)?;
        Ok(self.get_raw_occurrences(id))
    }

    /// Takes out the values of `id` grouped by occurrence.
    ///
    /// # Panics
    /// When the values of `id` are not of type `T`.
    ///
    /// # Examples
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// # use varlo::value_parser;
    /// let mut m = Command::new("app")
    ///     .arg(Arg::new("span").long("span").num_args(2).value_parser(value_parser!(u8))
    ///         .action(ArgAction::Append))
    ///     .try_get_matches_from(["app", "--span", "1", "3", "--span", "7", "9"])
    ///     .unwrap();
    /// let spans: Vec<Vec<u8>> =
    ///     m.remove_occurrences("span").unwrap().map(Iterator::collect).collect();
    /// assert_eq!(spans, [vec![1, 3], vec![7, 9]]);
    /// ```
    #[track_caller]
    pub fn remove_occurrences<T: Any + Clone + Send + Sync + 'static>(
        &mut self,
        id: &str,
    ) -> Option<Occurrences<T>> {
        let mut m = self.take(id)?;
        expect_type::<T>(&m);
        let mut values = std::mem::take(&mut m.values).into_iter();
        let groups: Vec<Values<T>> = m
            .groups
            .iter()
            .map(|&(n, _)| Values {
                id: m.id.clone(),
                iter: values.by_ref().take(n).collect::<Vec<_>>().into_iter(),
                ty: std::marker::PhantomData,
            })
            .collect();
        Some(Occurrences {
            iter: groups.into_iter(),
        })
    }

    /// [`ArgMatches::remove_occurrences`], or why the values cannot be read as `T`.
    ///
    /// When the type is wrong the matches are left as they were.
    pub fn try_remove_occurrences<T: Any + Clone + Send + Sync + 'static>(
        &mut self,
        id: &str,
    ) -> Result<Option<Occurrences<T>>, MatchesError> {
        self.verify(id)?;
        match self.find(id) {
            None => return Ok(None),
            Some(m) => check_type::<T>(m)?,
        }
        Ok(self.remove_occurrences(id))
    }

    /// Where on the command line the first value of `id` was given.
    ///
    /// Positions count the program name as 0, then each word, and each flag or attached value
    /// within a word: in `app -fo val`, `-f` is at 1, `-o` at 2 and `val` at 3. A flag's position
    /// is its own; values from defaults or the environment have none.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, ArgAction, Command};
    /// let m = Command::new("app")
    ///     .arg(Arg::new("flag").short('f').action(ArgAction::SetTrue))
    ///     .arg(Arg::new("opt").short('o'))
    ///     .try_get_matches_from(["app", "-f", "-o", "val"])
    ///     .unwrap();
    /// assert_eq!(m.index_of("flag"), Some(1));
    /// assert_eq!(m.index_of("opt"), Some(3));
    /// ```
    #[track_caller]
    pub fn index_of(&self, id: &str) -> Option<usize> {
        self.lookup(id)?.indices.first().copied()
    }

    /// Where on the command line each value of `id` was given; see [`ArgMatches::index_of`].
    ///
    /// A value attached with `=` has its own position, after the option's.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let m = Command::new("app")
    ///     .arg(Arg::new("x").long("x").action(ArgAction::Append))
    ///     .try_get_matches_from(["app", "--x", "a", "--x=b"])
    ///     .unwrap();
    /// assert_eq!(m.indices_of("x").unwrap().collect::<Vec<_>>(), [2, 4]);
    /// ```
    #[track_caller]
    pub fn indices_of(&self, id: &str) -> Option<Indices<'_>> {
        let m = self.lookup(id)?;
        Some(Indices {
            iter: m.indices.iter(),
        })
    }

    /// The raw command-line texts of `id`, before parsing.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{value_parser, Arg, Command};
    /// let m = Command::new("app")
    ///     .arg(Arg::new("n").long("n").value_parser(value_parser!(u8)))
    ///     .try_get_matches_from(["app", "--n", "007"])
    ///     .unwrap();
    /// assert_eq!(m.get_one::<u8>("n"), Some(&7));
    /// assert_eq!(m.get_raw("n").unwrap().next(), Some(std::ffi::OsStr::new("007")));
    /// ```
    #[track_caller]
    pub fn get_raw(&self, id: &str) -> Option<RawValues<'_>> {
        Some(self.lookup(id)?.raw_values())
    }

    /// The value of a `SetTrue` or `SetFalse` flag; `false` when the id has no value.
    ///
    /// # Panics
    /// When the values of `id` are not `bool`s: the argument is no flag.
    ///
    /// # Examples
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let m = Command::new("app")
    ///     .arg(Arg::new("force").short('f').action(ArgAction::SetTrue))
    ///     .arg(Arg::new("color").long("no-color").action(ArgAction::SetFalse))
    ///     .try_get_matches_from(["app", "-f"])
    ///     .unwrap();
    /// assert!(m.get_flag("force"));
    /// assert!(m.get_flag("color"));
    /// ```
    #[track_caller]
    pub fn get_flag(&self, id: &str) -> bool {
        self.get_one::<bool>(id).copied().unwrap_or(false)
    }

    /// The value of a `Count` argument: how many times it was given; 0 when the id has no value.
    ///
    /// # Panics
    /// When the values of `id` are not `u8`s: the argument does not count.
    ///
    /// # Examples
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let m = Command::new("app")
    ///     .arg(Arg::new("verbose").short('v').action(ArgAction::Count))
    ///     .try_get_matches_from(["app", "-vv", "-v"])
    ///     .unwrap();
    /// assert_eq!(m.get_count("verbose"), 3);
    /// ```
    #[track_caller]
    pub fn get_count(&self, id: &str) -> u8 {
        self.get_one::<u8>(id).copied().unwrap_or(0)
    }

    /// Takes out the first value of `id`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let mut m = Command::new("app")
    ///     .arg(Arg::new("name").long("name"))
    ///     .try_get_matches_from(["app", "--name", "Ada"])
    ///     .unwrap();
    /// let name: String = m.remove_one("name").unwrap();
    /// assert_eq!(name, "Ada");
    /// assert!(!m.contains_id("name"));
    /// ```
    #[track_caller]
    pub fn remove_one<T: ArgValue>(&mut self, id: &str) -> Option<T> {
        let first = self.take_first(id, TypeId::of::<T>(), std::any::type_name::<T>())?;
        Some(downcast::<T>(id, first))
    }

    /// Takes out the first value of `id`, all of whose values must be of the type `ty`
    /// (named `name`).
    #[track_caller]
    fn take_first(&mut self, id: &str, ty: TypeId, name: &'static str) -> Option<AnyValue> {
        let mut m = self.take(id)?;
        expect_values(&m, ty, name);
        // The order of the others does not matter: they are dropped.
        (!m.values.is_empty()).then(|| m.values.swap_remove(0))
    }

    /// Takes out all values of `id`.
    ///
    /// # Panics
    /// When the values of `id` are not of type `T`.
    ///
    /// # Examples
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let mut m = Command::new("app")
    ///     .arg(Arg::new("files").num_args(1..))
    ///     .try_get_matches_from(["app", "a.txt", "b.txt"])
    ///     .unwrap();
    /// let files: Vec<String> = m.remove_many("files").unwrap().collect();
    /// assert_eq!(files, ["a.txt", "b.txt"]);
    /// assert!(m.remove_many::<String>("files").is_none());
    /// ```
    #[track_caller]
    pub fn remove_many<T: ArgValue>(&mut self, id: &str) -> Option<Values<T>> {
        let (id, iter) = self.take_values(id, TypeId::of::<T>(), std::any::type_name::<T>())?;
        Some(Values {
            id,
            iter,
            ty: std::marker::PhantomData,
        })
    }

    /// Takes out the values of `id`, with their id, all of which must be of the type `ty`
    /// (named `name`): the rest of the record is dropped here rather than in every program's
    /// `remove_many::<T>`.
    #[track_caller]
    fn take_values(
        &mut self,
        id: &str,
        ty: TypeId,
        name: &'static str,
    ) -> Option<(Id, std::vec::IntoIter<AnyValue>)> {
        let mut m = self.take(id)?;
        expect_values(&m, ty, name);
        let values = std::mem::take(&mut m.values);
        Some((std::mem::take(&mut m.id), values.into_iter()))
    }

    /// Whether `id` (an argument or a group) has values, from any source, defaults included.
    ///
    /// To know whether the user gave it, ask [`ArgMatches::value_source`].
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let m = Command::new("app")
    ///     .arg(Arg::new("out").long("out"))
    ///     .arg(Arg::new("jobs").long("jobs").default_value("1"))
    ///     .try_get_matches_from(["app"])
    ///     .unwrap();
    /// assert!(!m.contains_id("out"));
    /// assert!(m.contains_id("jobs"));
    /// ```
    #[track_caller]
    pub fn contains_id(&self, id: &str) -> bool {
        self.lookup(id).is_some_and(|m| !m.pending)
    }

    /// Where the values of `id` came from; `None` when it has none.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// # use varlo::ValueSource;
    /// let m = Command::new("app")
    ///     .arg(Arg::new("mode").long("mode").default_value("fast"))
    ///     .arg(Arg::new("level").long("level"))
    ///     .arg(Arg::new("other").long("other"))
    ///     .try_get_matches_from(["app", "--level", "2"])
    ///     .unwrap();
    /// assert_eq!(m.value_source("mode"), Some(ValueSource::DefaultValue));
    /// assert_eq!(m.value_source("level"), Some(ValueSource::CommandLine));
    /// assert_eq!(m.value_source("other"), None);
    /// ```
    #[track_caller]
    pub fn value_source(&self, id: &str) -> Option<ValueSource> {
        self.lookup(id).filter(|m| !m.pending).map(|m| m.source)
    }

    /// The ids that have values (defaults included), in the order they were recorded.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let m = Command::new("app")
    ///     .arg(Arg::new("a").long("a"))
    ///     .arg(Arg::new("b").long("b"))
    ///     .try_get_matches_from(["app", "--b", "1"])
    ///     .unwrap();
    /// assert_eq!(m.ids().map(|id| id.as_str()).collect::<Vec<_>>(), ["b"]);
    /// ```
    pub fn ids(&self) -> impl Iterator<Item = &Id> + '_ {
        self.args.iter().filter(|m| !m.pending).map(|m| &m.id)
    }

    /// The chosen subcommand and its matches.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let m = Command::new("git")
    ///     .subcommand(Command::new("add").arg(Arg::new("path")))
    ///     .try_get_matches_from(["git", "add", "src"])
    ///     .unwrap();
    /// match m.subcommand() {
    ///     Some(("add", sub)) => assert_eq!(sub.get_one::<String>("path").unwrap(), "src"),
    ///     _ => unreachable!(),
    /// }
    /// ```
    pub fn subcommand(&self) -> Option<(&str, &ArgMatches)> {
        self.subcommand.as_deref().map(|(n, m)| (n.as_str(), m))
    }

    /// The name of the chosen subcommand; `None` when none was given.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("git").subcommand(Command::new("status"));
    /// let m = cmd.try_get_matches_from(["git", "status"]).unwrap();
    /// assert_eq!(m.subcommand_name(), Some("status"));
    /// ```
    pub fn subcommand_name(&self) -> Option<&str> {
        self.subcommand.as_deref().map(|(n, _)| n.as_str())
    }

    /// The matches of the subcommand `name`, if it is the one chosen.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("cargo")
    ///     .subcommand(Command::new("build")
    ///         .arg(Arg::new("release").long("release").action(ArgAction::SetTrue)));
    /// let m = cmd.try_get_matches_from(["cargo", "build", "--release"]).unwrap();
    /// assert!(m.subcommand_matches("build").unwrap().get_flag("release"));
    /// assert!(m.subcommand_matches("test").is_none());
    /// ```
    pub fn subcommand_matches(&self, name: &str) -> Option<&ArgMatches> {
        self.subcommand()
            .filter(|(n, _)| *n == name)
            .map(|(_, m)| m)
    }

    /// Takes out the chosen subcommand's name and matches; the matches then have no subcommand.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("app").subcommand(Command::new("init"));
    /// let mut m = cmd.try_get_matches_from(["app", "init"]).unwrap();
    /// let (name, _sub) = m.remove_subcommand().unwrap();
    /// assert_eq!(name, "init");
    /// assert!(m.subcommand().is_none());
    /// ```
    pub fn remove_subcommand(&mut self) -> Option<(String, ArgMatches)> {
        self.subcommand.take().map(|b| *b)
    }

    /// The chosen subcommand's name and matches, to take values out of them.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("app").subcommand(Command::new("add").arg(Arg::new("path")));
    /// let mut m = cmd.try_get_matches_from(["app", "add", "src"]).unwrap();
    /// let (_, sub) = m.subcommand_mut().unwrap();
    /// assert_eq!(sub.remove_one::<String>("path").as_deref(), Some("src"));
    /// ```
    pub fn subcommand_mut(&mut self) -> Option<(&str, &mut ArgMatches)> {
        self.subcommand.as_deref_mut().map(|(n, m)| (n.as_str(), m))
    }
}

/// Whether every value in `values` is a `T`.
fn check_type<T: Any>(m: &Matched) -> Result<(), MatchesError> {
    match m.values.iter().find(|v| !v.is::<T>()) {
        Some(v) => Err(MatchesError::downcast::<T>(v, m.type_name)),
        None => Ok(()),
    }
}

/// The type of a value in the matches, as far as it is known: in a [`MatchesError`].
///
/// Its `Debug` form names the type when the name is known.
#[derive(Clone, Copy, PartialEq, Eq)]
pub struct AnyValueId {
    type_id: TypeId,
    name: Option<&'static str>,
}

impl fmt::Debug for AnyValueId {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self.name {
            Some(name) => f.write_str(name),
            None => write!(f, "{:?}", self.type_id),
        }
    }
}

/// Why a value could not be read from the matches, as the `try_` readers report it.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::parser::MatchesError;
/// use varlo::{value_parser, Arg, Command};
/// let m = Command::new("app")
///     .arg(Arg::new("n").long("n").value_parser(value_parser!(i64)))
///     .try_get_matches_from(["app", "--n", "5"])
///     .unwrap();
/// assert!(matches!(m.try_get_one::<u8>("n"), Err(MatchesError::Downcast { .. })));
/// ```
#[derive(Clone, Debug, PartialEq, Eq)]
#[non_exhaustive]
pub enum MatchesError {
    /// The values are of another type than the one asked for.
    ///
    /// The argument's value parser and the reading disagree: a bug in the program.
    #[non_exhaustive]
    Downcast {
        /// The type of the stored values.
        actual: AnyValueId,
        /// The type asked for.
        expected: AnyValueId,
    },
    /// No argument or group of this id is defined in the command that was parsed.
    ///
    /// Matches not made by a parse (`ArgMatches::default()`) know no definitions and
    /// answer `Ok(None)` instead.
    #[non_exhaustive]
    UnknownArgument {},
}

impl MatchesError {
    fn downcast<T: Any>(found: &AnyValue, name: Option<&'static str>) -> Self {
        let found: &(dyn Any + Send + Sync) = &**found;
        MatchesError::Downcast {
            actual: AnyValueId {
                type_id: found.type_id(),
                name,
            },
            expected: AnyValueId {
                type_id: TypeId::of::<T>(),
                name: Some(std::any::type_name::<T>()),
            },
        }
    }
}

impl fmt::Display for MatchesError {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        match self {
            MatchesError::Downcast { actual, expected } => write!(
                f,
                "could not read the values as {:?}: they are of another type ({:?})",
                expected, actual
            ),
            MatchesError::UnknownArgument {} => f.write_str("no argument or group of this id"),
        }
    }
}

impl std::error::Error for MatchesError {}

/// The values of an argument taken out of the matches, from [`ArgMatches::remove_many`].
pub struct Values<T> {
    id: Id,
    iter: std::vec::IntoIter<AnyValue>,
    ty: std::marker::PhantomData<fn() -> T>,
}

impl<T: Any + Clone + Send + Sync + 'static> Iterator for Values<T> {
    type Item = T;
    fn next(&mut self) -> Option<T> {
        let v = self.iter.next()?;
        Some(downcast::<T>(self.id.as_str(), v))
    }
    fn size_hint(&self) -> (usize, Option<usize>) {
        self.iter.size_hint()
    }
}

impl<T: Any + Clone + Send + Sync + 'static> DoubleEndedIterator for Values<T> {
    fn next_back(&mut self) -> Option<T> {
        let v = self.iter.next_back()?;
        Some(downcast::<T>(self.id.as_str(), v))
    }
}

impl<T: Any + Clone + Send + Sync + 'static> ExactSizeIterator for Values<T> {}

impl<T> Default for Values<T> {
    fn default() -> Self {
        Values {
            id: Id::default(),
            iter: Vec::new().into_iter(),
            ty: std::marker::PhantomData,
        }
    }
}

impl<T> Clone for Values<T> {
    fn clone(&self) -> Self {
        Values {
            id: self.id.clone(),
            iter: self.iter.clone(),
            ty: std::marker::PhantomData,
        }
    }
}

impl<T> fmt::Debug for Values<T> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("Values")
            .field("id", &self.id)
            .field("len", &self.iter.len())
            .finish()
    }
}

/// The values of an argument, borrowed from the matches, from [`ArgMatches::get_many`].
pub struct ValuesRef<'a, T> {
    id: &'a str,
    iter: std::slice::Iter<'a, AnyValue>,
    ty: std::marker::PhantomData<fn() -> T>,
}

impl<'a, T: Any + Clone + Send + Sync + 'static> Iterator for ValuesRef<'a, T> {
    type Item = &'a T;
    fn next(&mut self) -> Option<&'a T> {
        let v = self.iter.next()?;
        Some(downcast_ref::<T>(self.id, v))
    }
    fn size_hint(&self) -> (usize, Option<usize>) {
        self.iter.size_hint()
    }
}

impl<'a, T: Any + Clone + Send + Sync + 'static> DoubleEndedIterator for ValuesRef<'a, T> {
    fn next_back(&mut self) -> Option<&'a T> {
        let v = self.iter.next_back()?;
        Some(downcast_ref::<T>(self.id, v))
    }
}

impl<'a, T: Any + Clone + Send + Sync + 'static> ExactSizeIterator for ValuesRef<'a, T> {}

/// No values: what `get_many(..).unwrap_or_default()` gives for an absent argument.
impl<T> Default for ValuesRef<'_, T> {
    fn default() -> Self {
        ValuesRef {
            id: "",
            iter: [].iter(),
            ty: std::marker::PhantomData,
        }
    }
}

impl<T> Clone for ValuesRef<'_, T> {
    fn clone(&self) -> Self {
        ValuesRef {
            id: self.id,
            iter: self.iter.clone(),
            ty: std::marker::PhantomData,
        }
    }
}

impl<T> fmt::Debug for ValuesRef<'_, T> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("ValuesRef")
            .field("id", &self.id)
            .field("len", &self.iter.len())
            .finish()
    }
}

/// Where on the command line the values of an argument were given.
///
/// [`ArgMatches::indices_of`] gives it.
#[derive(Clone, Debug, Default)]
pub struct Indices<'a> {
    iter: std::slice::Iter<'a, usize>,
}

impl Iterator for Indices<'_> {
    type Item = usize;
    fn next(&mut self) -> Option<usize> {
        self.iter.next().copied()
    }
    fn size_hint(&self) -> (usize, Option<usize>) {
        self.iter.size_hint()
    }
}

impl DoubleEndedIterator for Indices<'_> {
    fn next_back(&mut self) -> Option<usize> {
        self.iter.next_back().copied()
    }
}

impl ExactSizeIterator for Indices<'_> {}

/// The raw command-line texts of an argument, before parsing, from [`ArgMatches::get_raw`].
#[derive(Clone, Default)]
pub struct RawValues<'a> {
    iter: RawIter<'a>,
}

/// The words kept beside the values, or the values that keep them.
#[derive(Clone)]
enum RawIter<'a> {
    Words(std::slice::Iter<'a, OsString>),
    Values(std::slice::Iter<'a, AnyValue>, TextOf),
}

impl Default for RawIter<'_> {
    fn default() -> Self {
        RawIter::Words([].iter())
    }
}

impl<'a> RawValues<'a> {
    /// The first `n` words, and the rest.
    fn split_at(self, n: usize) -> (RawValues<'a>, RawValues<'a>) {
        let (now, rest) = match self.iter {
            RawIter::Words(w) => {
                let (a, b) = w.as_slice().split_at(n.min(w.len()));
                (RawIter::Words(a.iter()), RawIter::Words(b.iter()))
            }
            RawIter::Values(v, text_of) => {
                let (a, b) = v.as_slice().split_at(n.min(v.len()));
                (
                    RawIter::Values(a.iter(), text_of),
                    RawIter::Values(b.iter(), text_of),
                )
            }
        };
        (RawValues { iter: now }, RawValues { iter: rest })
    }
}

/// The words, shown as a slice of them.
struct Words<'a>(RawValues<'a>);

impl fmt::Debug for Words<'_> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_list().entries(self.0.clone()).finish()
    }
}

// As the slice iterator over the words would show.
impl fmt::Debug for RawValues<'_> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        struct Iter<'a>(RawValues<'a>);
        impl fmt::Debug for Iter<'_> {
            fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
                f.debug_tuple("Iter").field(&Words(self.0.clone())).finish()
            }
        }
        f.debug_struct("RawValues")
            .field("iter", &Iter(self.clone()))
            .finish()
    }
}

impl<'a> Iterator for RawValues<'a> {
    type Item = &'a OsStr;
    fn next(&mut self) -> Option<&'a OsStr> {
        match &mut self.iter {
            RawIter::Words(w) => w.next().map(OsString::as_os_str),
            RawIter::Values(v, text_of) => v.next().map(*text_of),
        }
    }
    fn size_hint(&self) -> (usize, Option<usize>) {
        let n = match &self.iter {
            RawIter::Words(w) => w.len(),
            RawIter::Values(v, _) => v.len(),
        };
        (n, Some(n))
    }
}

impl<'a> DoubleEndedIterator for RawValues<'a> {
    fn next_back(&mut self) -> Option<&'a OsStr> {
        match &mut self.iter {
            RawIter::Words(w) => w.next_back().map(OsString::as_os_str),
            RawIter::Values(v, text_of) => v.next_back().map(*text_of),
        }
    }
}

impl ExactSizeIterator for RawValues<'_> {}

/// The values of an argument grouped by occurrence, borrowed from the matches.
///
/// [`ArgMatches::get_occurrences`] gives it; each item iterates over one occurrence's values.
pub struct OccurrencesRef<'a, T> {
    id: &'a str,
    values: &'a [AnyValue],
    groups: std::slice::Iter<'a, (usize, usize)>,
    ty: std::marker::PhantomData<fn() -> T>,
}

impl<'a, T: Any + Clone + Send + Sync + 'static> Iterator for OccurrencesRef<'a, T> {
    type Item = ValuesRef<'a, T>;
    fn next(&mut self) -> Option<ValuesRef<'a, T>> {
        let &(n, _) = self.groups.next()?;
        let n = n.min(self.values.len());
        let (now, rest) = self.values.split_at(n);
        self.values = rest;
        Some(ValuesRef {
            id: self.id,
            iter: now.iter(),
            ty: std::marker::PhantomData,
        })
    }
    fn size_hint(&self) -> (usize, Option<usize>) {
        self.groups.size_hint()
    }
}

impl<'a, T: Any + Clone + Send + Sync + 'static> ExactSizeIterator for OccurrencesRef<'a, T> {}

impl<T> fmt::Debug for OccurrencesRef<'_, T> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("OccurrencesRef")
            .field("id", &self.id)
            .field("occurrences", &self.groups.len())
            .finish()
    }
}

/// The raw command-line texts of an argument grouped by occurrence.
///
/// [`ArgMatches::get_raw_occurrences`] gives it; each item iterates over one occurrence's
/// texts.
#[derive(Clone)]
pub struct RawOccurrences<'a> {
    raw: RawValues<'a>,
    groups: std::slice::Iter<'a, (usize, usize)>,
}

impl fmt::Debug for RawOccurrences<'_> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("RawOccurrences")
            .field("raw", &Words(self.raw.clone()))
            .field("groups", &self.groups)
            .finish()
    }
}

impl<'a> Iterator for RawOccurrences<'a> {
    type Item = RawValues<'a>;
    fn next(&mut self) -> Option<RawValues<'a>> {
        let &(_, n) = self.groups.next()?;
        let (now, rest) = std::mem::take(&mut self.raw).split_at(n);
        self.raw = rest;
        Some(now)
    }
    fn size_hint(&self) -> (usize, Option<usize>) {
        self.groups.size_hint()
    }
}

impl ExactSizeIterator for RawOccurrences<'_> {}

/// The values of an argument grouped by occurrence, taken out of the matches.
///
/// [`ArgMatches::remove_occurrences`] gives it; each item iterates over one occurrence's
/// values.
pub struct Occurrences<T> {
    iter: std::vec::IntoIter<Values<T>>,
}

impl<T: Any + Clone + Send + Sync + 'static> Iterator for Occurrences<T> {
    type Item = Values<T>;
    fn next(&mut self) -> Option<Values<T>> {
        self.iter.next()
    }
    fn size_hint(&self) -> (usize, Option<usize>) {
        self.iter.size_hint()
    }
}

impl<T: Any + Clone + Send + Sync + 'static> ExactSizeIterator for Occurrences<T> {}

impl<T> fmt::Debug for Occurrences<T> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.debug_struct("Occurrences")
            .field("occurrences", &self.iter.len())
            .finish()
    }
}
