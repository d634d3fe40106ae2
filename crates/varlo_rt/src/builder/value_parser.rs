//! Value parsers: the trait that turns one raw command-line value into a typed value, the
//! type-erased parser an argument holds, the conversions that make a parser of plain
//! functions, closures, lists of names and integer ranges, and the adapters `map` and
//! `try_map`. The built-in parsers live in `parsers.rs` and `ranged.rs`, the choice of a
//! parser for a type (`value_parser!`) in `auto.rs`.
use std::any::{Any, TypeId};
use std::ffi::{OsStr, OsString};
use std::sync::Arc;

use crate::builder::{
    BoolValueParser, OsStringValueParser, PathBufValueParser, PossibleValue, PossibleValuesParser,
    RangedI64ValueParser, StringValueParser,
};
use crate::error::Error;
use crate::parse::matches::TextOf;
use crate::{Arg, Command};

pub(crate) use crate::builder::parsers::is_truthy;

/// A parsed value as stored in the matches: shared so that cloning matches is cheap.
pub(crate) type AnyValue = Arc<dyn Any + Send + Sync>;

/// Turns the parsed values of one occurrence into the single value stored for it.
pub(crate) type Joiner = fn(Vec<Arc<dyn Any + Send + Sync>>) -> Arc<dyn Any + Send + Sync>;

/// Parses one raw value into a typed one.
///
/// Implement it for a parser of your own; errors built with [`Error::new`] and context
/// (or with the helpers the built-in parsers use) read like the built-in ones.
///
/// ```
/// # use varlo_rt as varlo;
/// use std::ffi::OsStr;
/// use varlo::builder::TypedValueParser;
/// use varlo::error::{ContextKind, ContextValue, ErrorKind};
///
/// /// Accepts `low`, `high`, or a number.
/// #[derive(Clone)]
/// struct Level;
///
/// impl TypedValueParser for Level {
///     type Value = u8;
///     fn parse_ref(
///         &self,
///         cmd: &varlo::Command,
///         arg: Option<&varlo::Arg>,
///         value: &OsStr,
///     ) -> Result<u8, varlo::Error> {
///         match value.to_str() {
///             Some("low") => Ok(1),
///             Some("high") => Ok(9),
///             Some(n) if n.parse::<u8>().is_ok() => Ok(n.parse().unwrap()),
///             _ => {
///                 let mut err = varlo::Error::new(ErrorKind::InvalidValue).with_cmd(cmd);
///                 if let Some(long) = arg.and_then(|a| a.get_long()) {
///                     let name = ContextValue::String(format!("--{long}"));
///                     err.insert(ContextKind::InvalidArg, name);
///                 }
///                 let shown = value.to_string_lossy().into_owned();
///                 err.insert(ContextKind::InvalidValue, ContextValue::String(shown));
///                 Err(err)
///             }
///         }
///     }
/// }
///
/// let cmd = varlo::Command::new("prog")
///     .arg(varlo::Arg::new("level").long("level").value_parser(Level));
/// let m = cmd.clone().try_get_matches_from(["prog", "--level", "high"]).unwrap();
/// assert_eq!(m.get_one::<u8>("level"), Some(&9));
/// let err = cmd.try_get_matches_from(["prog", "--level", "max"]).unwrap_err();
/// assert!(err.to_string().starts_with("error: invalid value 'max' for '--level'"));
/// ```
pub trait TypedValueParser: Clone + Send + Sync + 'static {
    /// The type of the parsed value.
    type Value: Clone + Send + Sync + 'static;

    /// Parses `value`; `arg` (when the value belongs to one) names the argument in errors.
    fn parse_ref(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        value: &OsStr,
    ) -> Result<Self::Value, Error>;

    /// Parses an owned `value`; by default through [`TypedValueParser::parse_ref`]. This is
    /// what parsing calls, so a parser that can reuse the value's memory overrides it.
    fn parse(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        value: OsString,
    ) -> Result<Self::Value, Error> {
        self.parse_ref(cmd, arg, &value)
    }

    /// The values this parser accepts, when it knows them: shown in help and in errors.
    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        None
    }

    /// Set by parsers of whole occurrences (`value_parser!(Vec<T>)`): how the values of
    /// one occurrence become one stored value.
    #[doc(hidden)]
    fn occurrence_joiner(&self) -> Option<Joiner> {
        None
    }

    /// A parser that converts each parsed value with `func`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::TypedValueParser;
    /// let parser = varlo::value_parser!(u8).map(|n| u32::from(n) * 1000);
    /// let arg = varlo::Arg::new("ms").long("ms").value_parser(parser);
    /// # let _ = arg;
    /// ```
    fn map<T, F>(self, func: F) -> MapValueParser<Self, F>
    where
        F: Fn(Self::Value) -> T + Clone + Send + Sync + 'static,
        T: Clone + Send + Sync + 'static,
    {
        MapValueParser { parser: self, func }
    }

    /// A parser that converts each parsed value with a fallible `func`; its error's
    /// message is shown to the user.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::{NonEmptyStringValueParser, TypedValueParser};
    /// let parser = NonEmptyStringValueParser::new().try_map(|s| {
    ///     s.strip_prefix('@').map(str::to_owned).ok_or("expected @name")
    /// });
    /// let arg = varlo::Arg::new("user").long("user").value_parser(parser);
    /// # let _ = arg;
    /// ```
    fn try_map<T, E, F>(self, func: F) -> TryMapValueParser<Self, F>
    where
        F: Fn(Self::Value) -> Result<T, E> + Clone + Send + Sync + 'static,
        T: Clone + Send + Sync + 'static,
        E: Into<Box<dyn std::error::Error + Send + Sync + 'static>>,
    {
        TryMapValueParser { parser: self, func }
    }
}

/// Plain functions and closures from `&str` are parsers: `value_parser = parse_duration`.
/// The error's message is shown after the value and the argument.
impl<F, T, E> TypedValueParser for F
where
    F: Fn(&str) -> Result<T, E> + Clone + Send + Sync + 'static,
    T: Clone + Send + Sync + 'static,
    E: Into<Box<dyn std::error::Error + Send + Sync + 'static>>,
{
    type Value = T;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<T, Error> {
        let text = utf8(cmd, value)?;
        match (self)(text) {
            Ok(v) => Ok(v),
            Err(e) => Err(validation_error(cmd, arg, text, e.into())),
        }
    }
}

/// The type-erased face of a parser, as an argument holds it.
trait AnyValueParser: Send + Sync {
    fn parse_any(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr)
        -> Result<AnyValue, Error>;
    fn possible_values_any(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>>;
    fn joiner_any(&self) -> Option<Joiner>;
    fn value_type_any(&self) -> TypeId;
    fn value_type_name_any(&self) -> &'static str;
}

impl<P: TypedValueParser> AnyValueParser for P {
    fn parse_any(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        value: &OsStr,
    ) -> Result<AnyValue, Error> {
        Ok(Arc::new(self.parse(cmd, arg, value.to_owned())?))
    }
    fn possible_values_any(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        self.possible_values()
    }
    fn joiner_any(&self) -> Option<Joiner> {
        self.occurrence_joiner()
    }
    fn value_type_any(&self) -> TypeId {
        TypeId::of::<P::Value>()
    }
    fn value_type_name_any(&self) -> &'static str {
        std::any::type_name::<P::Value>()
    }
}

/// A parser of any value type, as stored on an [`Arg`].
///
/// Made from any [`TypedValueParser`], a function or closure from `&str`, a list of names
/// (`["auto", "never"]`) or an integer range (`1..=100`, read as `i64`).
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::{PossibleValuesParser, ValueParser};
/// let parsers = [
///     ValueParser::new(PossibleValuesParser::new(["fast", "slow"])),
///     ValueParser::from(["auto", "never"]),
///     ValueParser::from(1..=100),
///     ValueParser::path_buf(),
/// ];
/// # let _ = parsers;
/// ```
#[derive(Clone)]
pub struct ValueParser(Inner);

/// The common parsers need no allocation, so that they can be constants.
#[derive(Clone)]
enum Inner {
    Bool,
    String,
    OsString,
    PathBuf,
    Other(Arc<dyn AnyValueParser>),
}

impl ValueParser {
    /// Wraps a typed parser.
    pub fn new<P: TypedValueParser>(parser: P) -> Self {
        ValueParser(Inner::Other(Arc::new(parser)))
    }

    /// Parses into `String`; the default for arguments that take values.
    pub const fn string() -> Self {
        ValueParser(Inner::String)
    }

    /// Parses into `OsString`, accepting any bytes.
    pub const fn os_string() -> Self {
        ValueParser(Inner::OsString)
    }

    /// Parses into `PathBuf`.
    pub const fn path_buf() -> Self {
        ValueParser(Inner::PathBuf)
    }

    /// Parses `true` or `false` into `bool`.
    pub const fn bool() -> Self {
        ValueParser(Inner::Bool)
    }

    fn any(&self) -> &dyn AnyValueParser {
        match &self.0 {
            Inner::Bool => &BoolValueParser {},
            Inner::String => &StringValueParser {},
            Inner::OsString => &OsStringValueParser {},
            Inner::PathBuf => &PathBufValueParser {},
            Inner::Other(p) => &**p,
        }
    }

    /// The type of the values parsed, which tells what a value probably is (a path).
    pub(crate) fn value_type(&self) -> TypeId {
        self.any().value_type_any()
    }

    /// The name of the type of the values parsed, for the message of a reader asking for
    /// another.
    pub(crate) fn value_type_name(&self) -> &'static str {
        self.any().value_type_name_any()
    }

    pub(crate) fn parse(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        value: &OsStr,
    ) -> Result<AnyValue, Error> {
        self.any().parse_any(cmd, arg, value)
    }

    /// The values the parser accepts, when it knows them.
    pub fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        self.any().possible_values_any()
    }

    /// The values the parser accepts, collected, when it knows them.
    pub(crate) fn possible_values_vec(&self) -> Option<Vec<PossibleValue>> {
        self.possible_values().map(Iterator::collect)
    }

    pub(crate) fn joiner(&self) -> Option<Joiner> {
        self.any().joiner_any()
    }

    /// For the parsers whose value is the word itself (`String`, `OsString`, `PathBuf`): how
    /// to read the word back from the value, so that the matches need not keep a copy.
    pub(crate) fn text_of(&self) -> Option<TextOf> {
        fn text<T: AsRef<OsStr> + 'static>(v: &AnyValue) -> &OsStr {
            v.downcast_ref::<T>().map_or(OsStr::new(""), AsRef::as_ref)
        }
        match self.0 {
            Inner::String => Some(text::<String>),
            Inner::OsString => Some(text::<OsString>),
            Inner::PathBuf => Some(text::<std::path::PathBuf>),
            _ => None,
        }
    }

    /// Parses an owned word, which the parsers of [`ValueParser::text_of`] keep without
    /// a copy.
    pub(crate) fn parse_owned(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        value: OsString,
    ) -> Result<AnyValue, Error> {
        match self.0 {
            Inner::String => Ok(Arc::new(StringValueParser {}.parse(cmd, arg, value)?)),
            Inner::OsString => Ok(Arc::new(value)),
            Inner::PathBuf => Ok(Arc::new(PathBufValueParser {}.parse(cmd, arg, value)?)),
            _ => self.parse(cmd, arg, &value),
        }
    }
}

impl std::fmt::Debug for ValueParser {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        f.write_str("ValueParser")
    }
}

impl<P: TypedValueParser> From<P> for ValueParser {
    fn from(p: P) -> Self {
        ValueParser::new(p)
    }
}

impl<P: Into<PossibleValue>, const N: usize> From<[P; N]> for ValueParser {
    fn from(values: [P; N]) -> Self {
        ValueParser::new(PossibleValuesParser::new(values))
    }
}

impl<P: Into<PossibleValue>> From<Vec<P>> for ValueParser {
    fn from(values: Vec<P>) -> Self {
        ValueParser::new(PossibleValuesParser::new(values))
    }
}

macro_rules! range_parsers {
    ($($range:ty),*) => {$(
        impl From<$range> for ValueParser {
            fn from(range: $range) -> Self {
                ValueParser::new(RangedI64ValueParser::<i64>::new().range(range))
            }
        }
    )*};
}
range_parsers!(
    std::ops::Range<i64>,
    std::ops::RangeInclusive<i64>,
    std::ops::RangeFrom<i64>,
    std::ops::RangeTo<i64>,
    std::ops::RangeToInclusive<i64>,
    std::ops::RangeFull
);

// ---- errors shared by the parsers ----

pub(crate) fn utf8<'v>(cmd: &Command, value: &'v OsStr) -> Result<&'v str, Error> {
    match value.to_str() {
        Some(s) => Ok(s),
        None => Err(Error::invalid_utf8(cmd)),
    }
}

/// How `arg` is named in a message; `...` when the parser runs outside an argument.
pub(crate) fn arg_name(arg: Option<&Arg>) -> String {
    match arg {
        Some(a) => crate::output::usage::arg_display(a),
        None => "...".to_owned(),
    }
}

pub(crate) fn validation_error(
    cmd: &Command,
    arg: Option<&Arg>,
    value: &str,
    source: Box<dyn std::error::Error + Send + Sync>,
) -> Error {
    Error::value_validation(cmd, arg_name(arg), value.to_owned(), source)
}

/// `value` is none of `values`; the error lists those not hidden.
pub(crate) fn possible_values_error(
    cmd: &Command,
    arg: Option<&Arg>,
    value: &str,
    values: &[PossibleValue],
) -> Error {
    let mut shown: Vec<&str> = Vec::with_capacity(values.len());
    for v in values {
        if !v.is_hide_set() {
            shown.push(v.get_name());
        }
    }
    Error::invalid_value(cmd, value.to_owned(), &shown, arg_name(arg))
}

pub(crate) fn empty_error(cmd: &Command, arg: Option<&Arg>) -> Error {
    Error::empty_value(cmd, &[], arg_name(arg))
}

// ---- adapters ----

/// A parser followed by a conversion; see [`TypedValueParser::map`].
#[derive(Clone)]
pub struct MapValueParser<P, F> {
    parser: P,
    func: F,
}

impl<P, F, T> TypedValueParser for MapValueParser<P, F>
where
    P: TypedValueParser,
    F: Fn(P::Value) -> T + Clone + Send + Sync + 'static,
    T: Clone + Send + Sync + 'static,
{
    type Value = T;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<T, Error> {
        self.parser.parse_ref(cmd, arg, value).map(&self.func)
    }
    fn parse(&self, cmd: &Command, arg: Option<&Arg>, value: OsString) -> Result<T, Error> {
        self.parser.parse(cmd, arg, value).map(&self.func)
    }
    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        self.parser.possible_values()
    }
}

/// A parser followed by a fallible conversion; see [`TypedValueParser::try_map`].
#[derive(Clone)]
pub struct TryMapValueParser<P, F> {
    parser: P,
    func: F,
}

impl<P, F, T, E> TypedValueParser for TryMapValueParser<P, F>
where
    P: TypedValueParser,
    F: Fn(P::Value) -> Result<T, E> + Clone + Send + Sync + 'static,
    T: Clone + Send + Sync + 'static,
    E: Into<Box<dyn std::error::Error + Send + Sync + 'static>>,
{
    type Value = T;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<T, Error> {
        let parsed = self.parser.parse_ref(cmd, arg, value)?;
        match (self.func)(parsed) {
            Ok(v) => Ok(v),
            Err(e) => Err(validation_error(
                cmd,
                arg,
                &value.to_string_lossy(),
                e.into(),
            )),
        }
    }
    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        self.parser.possible_values()
    }
}

/// Parses each value with `P` and stores each occurrence as one `Vec` of them: the
/// parser of `Vec<T>`, for arguments read as `Vec<Vec<T>>`.
#[derive(Clone)]
pub struct OccurrenceValueParser<P>(pub(crate) P);

impl<P: TypedValueParser> TypedValueParser for OccurrenceValueParser<P> {
    type Value = P::Value;
    fn parse_ref(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        value: &OsStr,
    ) -> Result<P::Value, Error> {
        self.0.parse_ref(cmd, arg, value)
    }
    fn parse(&self, cmd: &Command, arg: Option<&Arg>, value: OsString) -> Result<P::Value, Error> {
        self.0.parse(cmd, arg, value)
    }
    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        self.0.possible_values()
    }
    fn occurrence_joiner(&self) -> Option<Joiner> {
        Some(join_occurrence::<P::Value>)
    }
}

fn join_occurrence<T: Clone + Send + Sync + 'static>(values: Vec<AnyValue>) -> AnyValue {
    let items: Vec<T> = values
        .into_iter()
        .filter_map(|v| v.downcast::<T>().ok())
        .map(|v| Arc::try_unwrap(v).unwrap_or_else(|shared| (*shared).clone()))
        .collect();
    Arc::new(items)
}
