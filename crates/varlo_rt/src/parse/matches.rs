//! `ArgMatches`: the typed values of one parse, by argument id, and the chosen subcommand.
use std::any::Any;
use std::ffi::OsString;
use std::sync::Arc;

use crate::builder::value_parser::AnyValue;
use crate::Id;

/// Where the values of an argument came from; later sources outrank earlier ones.
#[derive(Debug, Clone, Copy, PartialEq, Eq, PartialOrd, Ord, Hash)]
#[non_exhaustive]
pub enum ValueSource {
    /// The argument's default.
    DefaultValue,
    /// The argument's environment variable.
    EnvVariable,
    /// The command line.
    CommandLine,
}

#[derive(Clone)]
pub(crate) struct Matched {
    pub(crate) id: Id,
    pub(crate) source: ValueSource,
    pub(crate) values: Vec<AnyValue>,
    pub(crate) raw: Vec<OsString>,
    /// How many times the argument occurred on the command line.
    pub(crate) occurrences: usize,
}

/// The result of a parse: values by argument id, and the subcommand with its own matches.
///
/// Values are read by argument id, as the type their value parser produced: [`ArgMatches::get_one`]
/// and [`ArgMatches::get_many`] borrow them, `remove_one` and `remove_many` take them out. Asking
/// for a type other than the parser's panics, since the program is wrong, not its input.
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
}

impl std::fmt::Debug for ArgMatches {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        let ids: Vec<&str> = self.args.iter().map(|m| m.id.as_str()).collect();
        f.debug_struct("ArgMatches")
            .field("ids", &ids)
            .field("subcommand", &self.subcommand_name())
            .finish()
    }
}

fn downcast_ref<'a, T: Any>(id: &str, v: &'a AnyValue) -> &'a T {
    match v.downcast_ref::<T>() {
        Some(t) => t,
        None => mismatch::<T>(id),
    }
}

fn downcast<T: Any + Clone + Send + Sync>(id: &str, v: AnyValue) -> T {
    match v.downcast::<T>() {
        Ok(arc) => Arc::try_unwrap(arc).unwrap_or_else(|shared| (*shared).clone()),
        Err(_) => mismatch::<T>(id),
    }
}

#[cold]
fn mismatch<T>(id: &str) -> ! {
    // The definition and the reading of an argument disagree: a bug in the program, not bad input.
    panic!(
        "mismatch between definition and access of `{}`: its values are not of type `{}`",
        id,
        std::any::type_name::<T>()
    )
}

impl ArgMatches {
    pub(crate) fn find(&self, id: &str) -> Option<&Matched> {
        self.args.iter().find(|m| m.id == id)
    }

    pub(crate) fn find_mut(&mut self, id: &str) -> Option<&mut Matched> {
        self.args.iter_mut().find(|m| m.id == id)
    }

    fn take(&mut self, id: &str) -> Option<Matched> {
        let pos = self.args.iter().position(|m| m.id == id)?;
        Some(self.args.remove(pos))
    }

    /// The first value of `id`.
    ///
    /// # Panics
    /// When the values of `id` are not of type `T`.
    ///
    /// `T` is the type the argument's value parser produces (`String` by default).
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
    pub fn get_one<T: Any + Clone + Send + Sync + 'static>(&self, id: &str) -> Option<&T> {
        let m = self.find(id)?;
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
    pub fn get_many<T: Any + Clone + Send + Sync + 'static>(
        &self,
        id: &str,
    ) -> Option<ValuesRef<'_, T>> {
        let m = self.find(id)?;
        Some(ValuesRef {
            id: m.id.as_str(),
            iter: m.values.iter(),
            ty: std::marker::PhantomData,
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
    pub fn get_raw(&self, id: &str) -> Option<impl Iterator<Item = &std::ffi::OsStr> + '_> {
        let m = self.find(id)?;
        Some(m.raw.iter().map(OsString::as_os_str))
    }

    /// The value of a `SetTrue` or `SetFalse` flag; `false` when it is not defined.
    pub fn get_flag(&self, id: &str) -> bool {
        self.get_one::<bool>(id).copied().unwrap_or(false)
    }

    /// The value of a `Count` argument; 0 when it is not defined.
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
    pub fn remove_one<T: Any + Clone + Send + Sync + 'static>(&mut self, id: &str) -> Option<T> {
        let m = self.take(id)?;
        m.values.into_iter().next().map(|v| downcast::<T>(id, v))
    }

    /// Takes out all values of `id`.
    pub fn remove_many<T: Any + Clone + Send + Sync + 'static>(
        &mut self,
        id: &str,
    ) -> Option<Values<T>> {
        let m = self.take(id)?;
        Some(Values {
            id: m.id,
            iter: m.values.into_iter(),
            ty: std::marker::PhantomData,
        })
    }

    /// Whether `id` (an argument or a group) has values, from any source.
    pub fn contains_id(&self, id: &str) -> bool {
        self.find(id).is_some()
    }

    /// Where the values of `id` came from.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command, ValueSource};
    /// let m = Command::new("app")
    ///     .arg(Arg::new("mode").long("mode").default_value("fast"))
    ///     .try_get_matches_from(["app"])
    ///     .unwrap();
    /// assert_eq!(m.value_source("mode"), Some(ValueSource::DefaultValue));
    /// ```
    pub fn value_source(&self, id: &str) -> Option<ValueSource> {
        self.find(id).map(|m| m.source)
    }

    /// The ids that have values, in the order they were recorded.
    pub fn ids(&self) -> impl Iterator<Item = &Id> + '_ {
        self.args.iter().map(|m| &m.id)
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

    /// The name of the chosen subcommand.
    pub fn subcommand_name(&self) -> Option<&str> {
        self.subcommand.as_deref().map(|(n, _)| n.as_str())
    }

    /// The matches of the subcommand `name`, if it was chosen.
    pub fn subcommand_matches(&self, name: &str) -> Option<&ArgMatches> {
        self.subcommand()
            .filter(|(n, _)| *n == name)
            .map(|(_, m)| m)
    }

    /// Takes out the chosen subcommand and its matches.
    pub fn remove_subcommand(&mut self) -> Option<(String, ArgMatches)> {
        self.subcommand.take().map(|b| *b)
    }
}

/// The values of an argument taken out of the matches.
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

impl<T: Any + Clone + Send + Sync + 'static> ExactSizeIterator for Values<T> {}

/// The values of an argument, borrowed from the matches.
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

impl<'a, T: Any + Clone + Send + Sync + 'static> ExactSizeIterator for ValuesRef<'a, T> {}
