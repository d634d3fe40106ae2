//! Value parsers: turning one raw command-line value into a typed value, and the
//! compile-time choice of a parser for a type behind `value_parser!`.
use std::any::Any;
use std::ffi::{OsStr, OsString};
use std::marker::PhantomData;
use std::ops::{Bound, RangeBounds};
use std::path::PathBuf;
use std::sync::Arc;

use crate::builder::PossibleValue;
use crate::error::Error;
use crate::{Arg, Command, ValueEnum};

/// A parsed value as stored in the matches: shared so that cloning matches is cheap.
pub(crate) type AnyValue = Arc<dyn Any + Send + Sync>;

/// Turns the parsed values of one occurrence into the single value stored for it.
pub(crate) type Joiner = fn(Vec<Arc<dyn Any + Send + Sync>>) -> Arc<dyn Any + Send + Sync>;

/// Parses one raw value into a typed one.
pub trait TypedValueParser: Clone + Send + Sync + 'static {
    /// The type of the parsed value.
    type Value: Clone + Send + Sync + 'static;

    /// Parses `value`; `arg` names the argument in error messages.
    fn parse_ref(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        value: &OsStr,
    ) -> Result<Self::Value, Error>;

    /// The values this parser accepts, when it knows them (shown in help).
    fn possible_values(&self) -> Option<Vec<PossibleValue>> {
        None
    }

    /// Set by parsers of whole occurrences (`value_parser!(Vec<T>)`): how the values of
    /// one occurrence become one stored value.
    #[doc(hidden)]
    fn occurrence_joiner(&self) -> Option<Joiner> {
        None
    }

    /// A parser that converts each parsed value with `func`.
    fn map<T, F>(self, func: F) -> MapValueParser<Self, F>
    where
        F: Fn(Self::Value) -> T + Clone + Send + Sync + 'static,
        T: Clone + Send + Sync + 'static,
    {
        MapValueParser { parser: self, func }
    }

    /// A parser that converts each parsed value with a fallible `func`.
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
impl<F, T, E> TypedValueParser for F
where
    F: Fn(&str) -> Result<T, E> + Clone + Send + Sync + 'static,
    T: Clone + Send + Sync + 'static,
    E: Into<Box<dyn std::error::Error + Send + Sync + 'static>>,
{
    type Value = T;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<T, Error> {
        let text = utf8(cmd, value)?;
        (self)(text).map_err(|e| validation_error(cmd, arg, text, e.into()))
    }
}

/// The type-erased face of a parser, as an argument holds it.
trait AnyValueParser: Send + Sync {
    fn parse_any(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr)
        -> Result<AnyValue, Error>;
    fn possible_values_any(&self) -> Option<Vec<PossibleValue>>;
    fn joiner_any(&self) -> Option<Joiner>;
}

impl<P: TypedValueParser> AnyValueParser for P {
    fn parse_any(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        value: &OsStr,
    ) -> Result<AnyValue, Error> {
        Ok(Arc::new(self.parse_ref(cmd, arg, value)?))
    }
    fn possible_values_any(&self) -> Option<Vec<PossibleValue>> {
        self.possible_values()
    }
    fn joiner_any(&self) -> Option<Joiner> {
        self.occurrence_joiner()
    }
}

/// A parser of any value type, as stored on an [`Arg`].
#[derive(Clone)]
pub struct ValueParser(Arc<dyn AnyValueParser>);

impl ValueParser {
    /// Wraps a typed parser.
    pub fn new<P: TypedValueParser>(parser: P) -> Self {
        ValueParser(Arc::new(parser))
    }

    /// Parses into `String`; the default for arguments that take values.
    pub fn string() -> Self {
        ValueParser::new(StringValueParser)
    }

    /// Parses into `OsString`, accepting any bytes.
    pub fn os_string() -> Self {
        ValueParser::new(OsStringValueParser)
    }

    /// Parses into `PathBuf`.
    pub fn path_buf() -> Self {
        ValueParser::new(PathBufValueParser)
    }

    /// Parses `true` or `false` into `bool`.
    pub fn bool() -> Self {
        ValueParser::new(BoolValueParser)
    }

    pub(crate) fn parse(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        value: &OsStr,
    ) -> Result<AnyValue, Error> {
        self.0.parse_any(cmd, arg, value)
    }

    /// The values the parser accepts, when it knows them.
    pub fn possible_values(&self) -> Option<Vec<PossibleValue>> {
        self.0.possible_values_any()
    }

    pub(crate) fn joiner(&self) -> Option<Joiner> {
        self.0.joiner_any()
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

impl<const N: usize> From<[&'static str; N]> for ValueParser {
    fn from(values: [&'static str; N]) -> Self {
        ValueParser::new(PossibleValuesParser::new(values))
    }
}

impl<const N: usize> From<[PossibleValue; N]> for ValueParser {
    fn from(values: [PossibleValue; N]) -> Self {
        ValueParser::new(PossibleValuesParser::new(values))
    }
}

impl From<Vec<&'static str>> for ValueParser {
    fn from(values: Vec<&'static str>) -> Self {
        ValueParser::new(PossibleValuesParser::new(values))
    }
}

impl From<std::ops::Range<i64>> for ValueParser {
    fn from(r: std::ops::Range<i64>) -> Self {
        ValueParser::new(IntValueParser::<i64>::new().range(r))
    }
}

impl From<std::ops::RangeInclusive<i64>> for ValueParser {
    fn from(r: std::ops::RangeInclusive<i64>) -> Self {
        ValueParser::new(IntValueParser::<i64>::new().range(r))
    }
}

impl From<std::ops::RangeFrom<i64>> for ValueParser {
    fn from(r: std::ops::RangeFrom<i64>) -> Self {
        ValueParser::new(IntValueParser::<i64>::new().range(r))
    }
}

// ---- errors shared by the parsers ----

fn utf8<'v>(cmd: &Command, value: &'v OsStr) -> Result<&'v str, Error> {
    value.to_str().ok_or_else(|| Error::invalid_utf8(cmd))
}

/// How `arg` is named in a message; `...` when the parser runs outside an argument.
pub(crate) fn arg_name(arg: Option<&Arg>) -> String {
    match arg {
        Some(a) => crate::output::help::arg_display(a),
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

pub(crate) fn possible_values_error(
    cmd: &Command,
    arg: Option<&Arg>,
    value: &str,
    values: &[PossibleValue],
) -> Error {
    let shown: Vec<&str> = values
        .iter()
        .filter(|v| !v.is_hide_set())
        .map(|v| v.get_name())
        .collect();
    Error::invalid_value(cmd, value.to_owned(), &shown, arg_name(arg))
}

fn empty_error(cmd: &Command, arg: Option<&Arg>) -> Error {
    Error::empty_value(cmd, &[], arg_name(arg))
}

fn ignore_case(arg: Option<&Arg>) -> bool {
    arg.is_some_and(Arg::is_ignore_case_set)
}

// ---- built-in parsers ----

/// Parses into `String`.
#[derive(Clone, Copy, Debug, Default)]
pub struct StringValueParser;

impl TypedValueParser for StringValueParser {
    type Value = String;
    fn parse_ref(&self, cmd: &Command, _arg: Option<&Arg>, value: &OsStr) -> Result<String, Error> {
        utf8(cmd, value).map(str::to_owned)
    }
}

/// Parses into a `String` that must not be empty.
#[derive(Clone, Copy, Debug, Default)]
pub struct NonEmptyStringValueParser;

impl TypedValueParser for NonEmptyStringValueParser {
    type Value = String;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<String, Error> {
        if value.is_empty() {
            return Err(empty_error(cmd, arg));
        }
        utf8(cmd, value).map(str::to_owned)
    }
}

/// Parses into `OsString`.
#[derive(Clone, Copy, Debug, Default)]
pub struct OsStringValueParser;

impl TypedValueParser for OsStringValueParser {
    type Value = OsString;
    fn parse_ref(
        &self,
        _cmd: &Command,
        _arg: Option<&Arg>,
        value: &OsStr,
    ) -> Result<OsString, Error> {
        Ok(value.to_owned())
    }
}

/// Parses into `PathBuf`.
#[derive(Clone, Copy, Debug, Default)]
pub struct PathBufValueParser;

impl TypedValueParser for PathBufValueParser {
    type Value = PathBuf;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<PathBuf, Error> {
        if value.is_empty() {
            return Err(empty_error(cmd, arg));
        }
        Ok(PathBuf::from(value))
    }
}

/// Parses exactly `true` or `false`.
#[derive(Clone, Copy, Debug, Default)]
pub struct BoolValueParser;

impl TypedValueParser for BoolValueParser {
    type Value = bool;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<bool, Error> {
        match value.to_str() {
            Some("true") => Ok(true),
            Some("false") => Ok(false),
            _ => Err(possible_values_error(
                cmd,
                arg,
                &value.to_string_lossy(),
                &[PossibleValue::new("true"), PossibleValue::new("false")],
            )),
        }
    }
    fn possible_values(&self) -> Option<Vec<PossibleValue>> {
        Some(vec![
            PossibleValue::new("true"),
            PossibleValue::new("false"),
        ])
    }
}

const TRUE_WORDS: [&str; 6] = ["y", "yes", "t", "true", "on", "1"];
const FALSE_WORDS: [&str; 6] = ["n", "no", "f", "false", "off", "0"];

/// Parses yes/no words (`yes`, `on`, `1`, `no`, `off`, `0`, ...) into `bool`.
#[derive(Clone, Copy, Debug, Default)]
pub struct BoolishValueParser;

impl TypedValueParser for BoolishValueParser {
    type Value = bool;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<bool, Error> {
        let text = utf8(cmd, value)?;
        if TRUE_WORDS.iter().any(|w| w.eq_ignore_ascii_case(text)) {
            Ok(true)
        } else if FALSE_WORDS.iter().any(|w| w.eq_ignore_ascii_case(text)) {
            Ok(false)
        } else {
            Err(validation_error(
                cmd,
                arg,
                text,
                "value was not a boolean".into(),
            ))
        }
    }
}

/// Parses into `bool`: `false` for the false words and the empty text, `true` otherwise.
#[derive(Clone, Copy, Debug, Default)]
pub struct FalseyValueParser;

impl TypedValueParser for FalseyValueParser {
    type Value = bool;
    fn parse_ref(&self, _cmd: &Command, _arg: Option<&Arg>, value: &OsStr) -> Result<bool, Error> {
        Ok(is_truthy(value))
    }
}

pub(crate) fn is_truthy(value: &OsStr) -> bool {
    match value.to_str() {
        Some(t) => !(t.is_empty() || FALSE_WORDS.iter().any(|w| w.eq_ignore_ascii_case(t))),
        None => true,
    }
}

/// Parses an integer of type `T`, within an optional narrower range.
pub struct IntValueParser<T> {
    lo: i128,
    hi: i128,
    ty: PhantomData<fn() -> T>,
}

impl<T> Clone for IntValueParser<T> {
    fn clone(&self) -> Self {
        *self
    }
}
impl<T> Copy for IntValueParser<T> {}

/// Integer types an [`IntValueParser`] produces.
pub trait IntType: Copy + Send + Sync + 'static + TryFrom<i128> {
    /// The bounds of the type.
    const BOUNDS: (i128, i128);
}

macro_rules! int_types {
    ($($t:ty)*) => {$(
        impl IntType for $t {
            const BOUNDS: (i128, i128) = (<$t>::MIN as i128, <$t>::MAX as i128);
        }
        impl ValueParserFactory for $t {
            type Parser = IntValueParser<$t>;
            fn value_parser() -> Self::Parser {
                IntValueParser::new()
            }
        }
    )*};
}
int_types!(i8 i16 i32 i64 isize u8 u16 u32 u64 usize);

impl<T: IntType> IntValueParser<T> {
    /// Accepts every value of `T`.
    pub fn new() -> Self {
        IntValueParser {
            lo: T::BOUNDS.0,
            hi: T::BOUNDS.1,
            ty: PhantomData,
        }
    }

    /// Narrows the accepted values to `range`.
    pub fn range<R: RangeBounds<i64>>(mut self, range: R) -> Self {
        match range.start_bound() {
            Bound::Included(&n) => self.lo = self.lo.max(n as i128),
            Bound::Excluded(&n) => self.lo = self.lo.max(n as i128 + 1),
            Bound::Unbounded => {}
        }
        match range.end_bound() {
            Bound::Included(&n) => self.hi = self.hi.min(n as i128),
            Bound::Excluded(&n) => self.hi = self.hi.min(n as i128 - 1),
            Bound::Unbounded => {}
        }
        self
    }
}

impl<T: IntType> Default for IntValueParser<T> {
    fn default() -> Self {
        Self::new()
    }
}

impl<T: IntType> TypedValueParser for IntValueParser<T> {
    type Value = T;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<T, Error> {
        let text = utf8(cmd, value)?;
        let n: i128 = text
            .parse()
            .map_err(|e: std::num::ParseIntError| validation_error(cmd, arg, text, e.into()))?;
        if n < self.lo || n > self.hi {
            // An open upper end reads better than the type's maximum.
            let range = if self.hi == T::BOUNDS.1 && self.lo != T::BOUNDS.0 {
                format!("{}..", self.lo)
            } else {
                format!("{}..={}", self.lo, self.hi)
            };
            return Err(validation_error(
                cmd,
                arg,
                text,
                format!("{} is not in {}", n, range).into(),
            ));
        }
        // In range, so the conversion cannot fail; report rather than panic all the same.
        T::try_from(n).map_err(|_| validation_error(cmd, arg, text, "number out of range".into()))
    }
}

/// Parses with `FromStr`.
pub struct FromStrValueParser<T>(PhantomData<fn() -> T>);

impl<T> Clone for FromStrValueParser<T> {
    fn clone(&self) -> Self {
        FromStrValueParser(PhantomData)
    }
}

impl<T> FromStrValueParser<T> {
    /// A parser for `T`.
    pub fn new() -> Self {
        FromStrValueParser(PhantomData)
    }
}

impl<T> Default for FromStrValueParser<T> {
    fn default() -> Self {
        Self::new()
    }
}

impl<T> TypedValueParser for FromStrValueParser<T>
where
    T: std::str::FromStr + Clone + Send + Sync + 'static,
    T::Err: Into<Box<dyn std::error::Error + Send + Sync + 'static>>,
{
    type Value = T;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<T, Error> {
        let text = utf8(cmd, value)?;
        text.parse::<T>()
            .map_err(|e| validation_error(cmd, arg, text, e.into()))
    }
}

/// Parses the possible values of a value enum, honouring the argument's `ignore_case`.
pub struct EnumValueParser<E>(PhantomData<fn() -> E>);

impl<E> Clone for EnumValueParser<E> {
    fn clone(&self) -> Self {
        EnumValueParser(PhantomData)
    }
}

impl<E: ValueEnum + Clone + Send + Sync + 'static> EnumValueParser<E> {
    /// A parser for `E`.
    pub fn new() -> Self {
        EnumValueParser(PhantomData)
    }
}

impl<E: ValueEnum + Clone + Send + Sync + 'static> Default for EnumValueParser<E> {
    fn default() -> Self {
        Self::new()
    }
}

impl<E: ValueEnum + Clone + Send + Sync + 'static> TypedValueParser for EnumValueParser<E> {
    type Value = E;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<E, Error> {
        let fail = || {
            let values: Vec<PossibleValue> = E::value_variants()
                .iter()
                .filter_map(ValueEnum::to_possible_value)
                .collect();
            possible_values_error(cmd, arg, &value.to_string_lossy(), &values)
        };
        let text = value.to_str().ok_or_else(fail)?;
        let ignore = ignore_case(arg);
        E::value_variants()
            .iter()
            .find(|v| {
                v.to_possible_value()
                    .is_some_and(|p| p.matches(text, ignore))
            })
            .cloned()
            .ok_or_else(fail)
    }
    fn possible_values(&self) -> Option<Vec<PossibleValue>> {
        Some(
            E::value_variants()
                .iter()
                .filter_map(ValueEnum::to_possible_value)
                .collect(),
        )
    }
}

/// Accepts a fixed list of texts, producing `String`.
#[derive(Clone, Debug)]
pub struct PossibleValuesParser(Vec<PossibleValue>);

impl PossibleValuesParser {
    /// A parser accepting `values`.
    pub fn new(values: impl IntoIterator<Item = impl Into<PossibleValue>>) -> Self {
        PossibleValuesParser(values.into_iter().map(Into::into).collect())
    }
}

impl TypedValueParser for PossibleValuesParser {
    type Value = String;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<String, Error> {
        let ignore = ignore_case(arg);
        match value.to_str() {
            Some(text) => match self.0.iter().find(|p| p.matches(text, ignore)) {
                Some(p) => Ok(p.get_name().to_owned()),
                None => Err(possible_values_error(cmd, arg, text, &self.0)),
            },
            None => Err(possible_values_error(
                cmd,
                arg,
                &value.to_string_lossy(),
                &self.0,
            )),
        }
    }
    fn possible_values(&self) -> Option<Vec<PossibleValue>> {
        Some(self.0.clone())
    }
}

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
    fn possible_values(&self) -> Option<Vec<PossibleValue>> {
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
        (self.func)(parsed)
            .map_err(|e| validation_error(cmd, arg, &value.to_string_lossy(), e.into()))
    }
}

/// A parser made of a plain function pointer; what the compile-time choice builds for
/// types converted with `From`.
pub struct FnValueParser<T> {
    func: fn(&Command, &OsStr) -> Result<T, Error>,
}

impl<T> Clone for FnValueParser<T> {
    fn clone(&self) -> Self {
        FnValueParser { func: self.func }
    }
}

impl<T: Clone + Send + Sync + 'static> TypedValueParser for FnValueParser<T> {
    type Value = T;
    fn parse_ref(&self, cmd: &Command, _arg: Option<&Arg>, value: &OsStr) -> Result<T, Error> {
        (self.func)(cmd, value)
    }
}

/// Parses each value with `P` and stores each occurrence as one `Vec` of them: the
/// parser of `Vec<T>`, for arguments read as `Vec<Vec<T>>`.
#[derive(Clone)]
pub struct OccurrenceValueParser<P>(P);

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
    fn possible_values(&self) -> Option<Vec<PossibleValue>> {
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

impl<T> ValueParserFactory for Vec<T>
where
    T: ValueParserFactory,
    T::Parser: TypedValueParser,
{
    type Parser = OccurrenceValueParser<T::Parser>;
    fn value_parser() -> Self::Parser {
        OccurrenceValueParser(T::value_parser())
    }
}

/// Types with a parser of their own, chosen first by `value_parser!`.
pub trait ValueParserFactory {
    /// The parser's type.
    type Parser;
    /// The parser.
    fn value_parser() -> Self::Parser;
}

impl ValueParserFactory for String {
    type Parser = StringValueParser;
    fn value_parser() -> Self::Parser {
        StringValueParser
    }
}

impl ValueParserFactory for OsString {
    type Parser = OsStringValueParser;
    fn value_parser() -> Self::Parser {
        OsStringValueParser
    }
}

impl ValueParserFactory for PathBuf {
    type Parser = PathBufValueParser;
    fn value_parser() -> Self::Parser {
        PathBufValueParser
    }
}

impl ValueParserFactory for bool {
    type Parser = BoolValueParser;
    fn value_parser() -> Self::Parser {
        BoolValueParser
    }
}

macro_rules! from_str_types {
    ($($t:ty)*) => {$(
        impl ValueParserFactory for $t {
            type Parser = FromStrValueParser<$t>;
            fn value_parser() -> Self::Parser {
                FromStrValueParser::new()
            }
        }
    )*};
}
from_str_types!(i128 u128 f32 f64 char);

/// The compile-time choice behind `value_parser!`.
///
/// Each rule is a trait implemented for `Auto<T>` behind a different number of
/// references; method lookup on `&&&&&&Auto<T>` strips one reference at a time, so
/// the rule with the most references whose bounds `T` meets wins.
pub mod auto {
    use super::*;

    /// Carries the type whose parser is being chosen.
    pub struct Auto<T>(PhantomData<fn() -> T>);

    // Copy lets the last rule take the chooser by value through all the references.
    impl<T> Clone for Auto<T> {
        fn clone(&self) -> Self {
            *self
        }
    }
    impl<T> Copy for Auto<T> {}

    impl<T> Auto<T> {
        /// The chooser for `T`.
        #[allow(clippy::new_without_default)]
        pub fn new() -> Self {
            Auto(PhantomData)
        }
    }

    /// The traits the macro brings into scope.
    pub mod prelude {
        pub use super::{
            ViaFactory, ViaFromOsStr, ViaFromOsString, ViaFromStr, ViaFromString, ViaParse,
            ViaParseEach, ViaValueEnum,
        };
    }

    /// Rule 1: the type has a parser of its own.
    pub trait ViaFactory {
        type Parser;
        fn value_parser(self) -> Self::Parser;
    }
    impl<T: ValueParserFactory> ViaFactory for &&&&&&Auto<T> {
        type Parser = T::Parser;
        fn value_parser(self) -> T::Parser {
            T::value_parser()
        }
    }

    /// Rule 2: a value enum.
    pub trait ViaValueEnum {
        type Parser;
        fn value_parser(self) -> Self::Parser;
    }
    impl<T: ValueEnum + Clone + Send + Sync + 'static> ViaValueEnum for &&&&&Auto<T> {
        type Parser = EnumValueParser<T>;
        fn value_parser(self) -> Self::Parser {
            EnumValueParser::new()
        }
    }
    // The elements of a `Vec<Vec<E>>` field, one `Vec` per occurrence.
    impl<T: ValueEnum + Clone + Send + Sync + 'static> ViaValueEnum for &&&&&Auto<Vec<T>> {
        type Parser = OccurrenceValueParser<EnumValueParser<T>>;
        fn value_parser(self) -> Self::Parser {
            OccurrenceValueParser(EnumValueParser::new())
        }
    }

    /// Rule 3: built from an `OsString`.
    pub trait ViaFromOsString {
        type Parser;
        fn value_parser(self) -> Self::Parser;
    }
    impl<T: From<OsString> + Clone + Send + Sync + 'static> ViaFromOsString for &&&&Auto<T> {
        type Parser = FnValueParser<T>;
        fn value_parser(self) -> Self::Parser {
            FnValueParser {
                func: |_, v| Ok(T::from(v.to_owned())),
            }
        }
    }

    /// Rule 4: built from an `&OsStr`.
    pub trait ViaFromOsStr {
        type Parser;
        fn value_parser(self) -> Self::Parser;
    }
    impl<T> ViaFromOsStr for &&&Auto<T>
    where
        T: for<'s> From<&'s OsStr> + Clone + Send + Sync + 'static,
    {
        type Parser = FnValueParser<T>;
        fn value_parser(self) -> Self::Parser {
            FnValueParser {
                func: |_, v| Ok(T::from(v)),
            }
        }
    }

    /// Rule 5: built from a `String`.
    pub trait ViaFromString {
        type Parser;
        fn value_parser(self) -> Self::Parser;
    }
    impl<T: From<String> + Clone + Send + Sync + 'static> ViaFromString for &&Auto<T> {
        type Parser = FnValueParser<T>;
        fn value_parser(self) -> Self::Parser {
            FnValueParser {
                func: |cmd, v| Ok(T::from(utf8(cmd, v)?.to_owned())),
            }
        }
    }

    /// Rule 6: built from a `&str`.
    pub trait ViaFromStr {
        type Parser;
        fn value_parser(self) -> Self::Parser;
    }
    impl<T> ViaFromStr for &Auto<T>
    where
        T: for<'s> From<&'s str> + Clone + Send + Sync + 'static,
    {
        type Parser = FnValueParser<T>;
        fn value_parser(self) -> Self::Parser {
            FnValueParser {
                func: |cmd, v| Ok(T::from(utf8(cmd, v)?)),
            }
        }
    }

    /// Rule 7: parsed with `FromStr`.
    pub trait ViaParse {
        type Parser;
        fn value_parser(self) -> Self::Parser;
    }
    impl<T> ViaParse for Auto<T>
    where
        T: std::str::FromStr + Clone + Send + Sync + 'static,
        T::Err: Into<Box<dyn std::error::Error + Send + Sync + 'static>>,
    {
        type Parser = FromStrValueParser<T>;
        fn value_parser(self) -> Self::Parser {
            FromStrValueParser::new()
        }
    }

    /// Rule 7 for the elements of a `Vec<Vec<T>>` field: each value parsed with
    /// `FromStr`, one `Vec` per occurrence. A trait of its own, as `Vec` might one day
    /// implement `FromStr`.
    pub trait ViaParseEach {
        type Parser;
        fn value_parser(self) -> Self::Parser;
    }
    impl<T> ViaParseEach for Auto<Vec<T>>
    where
        T: std::str::FromStr + Clone + Send + Sync + 'static,
        T::Err: Into<Box<dyn std::error::Error + Send + Sync + 'static>>,
    {
        type Parser = OccurrenceValueParser<FromStrValueParser<T>>;
        fn value_parser(self) -> Self::Parser {
            OccurrenceValueParser(FromStrValueParser::new())
        }
    }
}
