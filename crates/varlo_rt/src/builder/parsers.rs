//! The built-in value parsers of text, paths, booleans, fixed lists of names, value enums,
//! `FromStr` types, and the one that tells users an argument has gone.
use std::ffi::{OsStr, OsString};
use std::marker::PhantomData;
use std::path::PathBuf;

use crate::builder::value_parser::{
    arg_name, empty_error, possible_values_error, utf8, validation_error, TypedValueParser,
};
use crate::builder::{PossibleValue, StyledStr};
use crate::error::{ContextKind, ContextValue, Error};
use crate::{Arg, Command, ValueEnum};

/// Parses into `String`, refusing values that are not UTF-8.
///
/// ```
/// # use varlo_rt as varlo;
/// let arg = varlo::Arg::new("name").value_parser(varlo::builder::StringValueParser::new());
/// # let _ = arg;
/// ```
#[derive(Clone, Copy, Debug, Default)]
pub struct StringValueParser {}

impl StringValueParser {
    /// The parser.
    pub fn new() -> Self {
        StringValueParser {}
    }
}

impl TypedValueParser for StringValueParser {
    type Value = String;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<String, Error> {
        self.parse(cmd, arg, value.to_owned())
    }
    fn parse(&self, cmd: &Command, _arg: Option<&Arg>, value: OsString) -> Result<String, Error> {
        match value.into_string() {
            Ok(s) => Ok(s),
            Err(_) => Err(Error::invalid_utf8(cmd)),
        }
    }
}

/// Parses into a `String` that must not be empty.
///
/// ```
/// # use varlo_rt as varlo;
/// let parser = varlo::builder::NonEmptyStringValueParser::new();
/// let arg = varlo::Arg::new("name").long("name").value_parser(parser);
/// # let _ = arg;
/// ```
#[derive(Clone, Copy, Debug, Default)]
pub struct NonEmptyStringValueParser {}

impl NonEmptyStringValueParser {
    /// The parser.
    pub fn new() -> Self {
        NonEmptyStringValueParser {}
    }
}

impl TypedValueParser for NonEmptyStringValueParser {
    type Value = String;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<String, Error> {
        if value.is_empty() {
            return Err(empty_error(cmd, arg));
        }
        Ok(utf8(cmd, value)?.to_owned())
    }
}

/// Parses into `OsString`: any value, UTF-8 or not.
///
/// ```
/// # use varlo_rt as varlo;
/// let arg = varlo::Arg::new("raw").value_parser(varlo::builder::OsStringValueParser::new());
/// # let _ = arg;
/// ```
#[derive(Clone, Copy, Debug, Default)]
pub struct OsStringValueParser {}

impl OsStringValueParser {
    /// The parser.
    pub fn new() -> Self {
        OsStringValueParser {}
    }
}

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
    fn parse(
        &self,
        _cmd: &Command,
        _arg: Option<&Arg>,
        value: OsString,
    ) -> Result<OsString, Error> {
        Ok(value)
    }
}

/// Parses into `PathBuf`; the empty value is refused, as it names no file.
///
/// ```
/// # use varlo_rt as varlo;
/// let arg = varlo::Arg::new("file").value_parser(varlo::builder::PathBufValueParser::new());
/// # let _ = arg;
/// ```
#[derive(Clone, Copy, Debug, Default)]
pub struct PathBufValueParser {}

impl PathBufValueParser {
    /// The parser.
    pub fn new() -> Self {
        PathBufValueParser {}
    }
}

impl TypedValueParser for PathBufValueParser {
    type Value = PathBuf;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<PathBuf, Error> {
        self.parse(cmd, arg, value.to_owned())
    }
    fn parse(&self, cmd: &Command, arg: Option<&Arg>, value: OsString) -> Result<PathBuf, Error> {
        if value.is_empty() {
            return Err(empty_error(cmd, arg));
        }
        Ok(PathBuf::from(value))
    }
}

fn bool_values() -> Box<dyn Iterator<Item = PossibleValue>> {
    Box::new(["true", "false"].into_iter().map(PossibleValue::new))
}

/// Parses exactly `true` or `false` into `bool`.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::BoolValueParser;
/// let arg = varlo::Arg::new("on").long("on").value_parser(BoolValueParser::new());
/// # let _ = arg;
/// ```
#[derive(Clone, Copy, Debug, Default)]
pub struct BoolValueParser {}

impl BoolValueParser {
    /// The parser.
    pub fn new() -> Self {
        BoolValueParser {}
    }
}

impl TypedValueParser for BoolValueParser {
    type Value = bool;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<bool, Error> {
        match value.to_str() {
            Some("true") => Ok(true),
            Some("false") => Ok(false),
            _ => Err(Error::invalid_value(
                cmd,
                value.to_string_lossy().into_owned(),
                &["true", "false"],
                arg_name(arg),
            )),
        }
    }
    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        Some(bool_values())
    }
}

const TRUE_WORDS: [&str; 6] = ["y", "yes", "t", "true", "on", "1"];
const FALSE_WORDS: [&str; 6] = ["n", "no", "f", "false", "off", "0"];

/// Whether `text` is one of `words`, ignoring ASCII case.
fn is_one_of(words: &[&str], text: &str) -> bool {
    for w in words {
        if w.eq_ignore_ascii_case(text) {
            return true;
        }
    }
    false
}

/// Parses yes/no words into `bool`, in any case: `y`, `yes`, `t`, `true`, `on`, `1` and
/// `n`, `no`, `f`, `false`, `off`, `0`; anything else is refused.
///
/// ```
/// # use varlo_rt as varlo;
/// let parser = varlo::builder::BoolishValueParser::new();
/// let arg = varlo::Arg::new("color").long("color").value_parser(parser);
/// # let _ = arg;
/// ```
#[derive(Clone, Copy, Debug, Default)]
pub struct BoolishValueParser {}

impl BoolishValueParser {
    /// The parser.
    pub fn new() -> Self {
        BoolishValueParser {}
    }
}

impl TypedValueParser for BoolishValueParser {
    type Value = bool;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<bool, Error> {
        let text = utf8(cmd, value)?;
        if is_one_of(&TRUE_WORDS, text) {
            Ok(true)
        } else if is_one_of(&FALSE_WORDS, text) {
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
    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        Some(bool_values())
    }
}

/// Parses into `bool`: `false` for the false words of [`BoolishValueParser`] and the empty
/// value, `true` for anything else.
///
/// ```
/// # use varlo_rt as varlo;
/// let parser = varlo::builder::FalseyValueParser::new();
/// let arg = varlo::Arg::new("debug").long("debug").env("DEBUG").value_parser(parser);
/// # let _ = arg;
/// ```
#[derive(Clone, Copy, Debug, Default)]
pub struct FalseyValueParser {}

impl FalseyValueParser {
    /// The parser.
    pub fn new() -> Self {
        FalseyValueParser {}
    }
}

impl TypedValueParser for FalseyValueParser {
    type Value = bool;
    fn parse_ref(&self, cmd: &Command, _arg: Option<&Arg>, value: &OsStr) -> Result<bool, Error> {
        utf8(cmd, value)?;
        Ok(is_truthy(value))
    }
    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        Some(bool_values())
    }
}

/// Whether a value reads as true to [`FalseyValueParser`]; a value that is not UTF-8
/// is not a false word, so true.
pub(crate) fn is_truthy(value: &OsStr) -> bool {
    match value.to_str() {
        Some(t) => !(t.is_empty() || is_one_of(&FALSE_WORDS, t)),
        None => true,
    }
}

/// Parses with `FromStr`; the error's message is shown to the user.
///
/// ```
/// # use varlo_rt as varlo;
/// let parser = varlo::builder::FromStrValueParser::<std::net::IpAddr>::new();
/// let arg = varlo::Arg::new("addr").value_parser(parser);
/// # let _ = arg;
/// ```
pub struct FromStrValueParser<T>(PhantomData<fn() -> T>);

impl<T> Clone for FromStrValueParser<T> {
    fn clone(&self) -> Self {
        FromStrValueParser(PhantomData)
    }
}

impl<T> std::fmt::Debug for FromStrValueParser<T> {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        f.write_str("FromStrValueParser")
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
        match text.parse::<T>() {
            Ok(v) => Ok(v),
            Err(e) => Err(validation_error(cmd, arg, text, e.into())),
        }
    }
}

/// Parses the possible values of a value enum, honouring the argument's `ignore_case`.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::{EnumValueParser, PossibleValue};
/// #[derive(Clone, Copy)]
/// enum Mode { Fast, Slow }
/// impl varlo::ValueEnum for Mode {
///     fn value_variants<'a>() -> &'a [Self] { &[Mode::Fast, Mode::Slow] }
///     fn to_possible_value(&self) -> Option<PossibleValue> {
///         Some(PossibleValue::new(match self { Mode::Fast => "fast", Mode::Slow => "slow" }))
///     }
/// }
/// let arg = varlo::Arg::new("mode").value_parser(EnumValueParser::<Mode>::new());
/// # let _ = arg;
/// ```
pub struct EnumValueParser<E>(PhantomData<fn() -> E>);

impl<E> Clone for EnumValueParser<E> {
    fn clone(&self) -> Self {
        EnumValueParser(PhantomData)
    }
}

impl<E> std::fmt::Debug for EnumValueParser<E> {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        f.write_str("EnumValueParser")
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
        let variants = E::value_variants();
        let i = find_variant(cmd, arg, value, variants.len(), &|i| {
            variants[i].to_possible_value()
        })?;
        Ok(variants[i].clone())
    }
    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        Some(Box::new(
            E::value_variants()
                .iter()
                .filter_map(ValueEnum::to_possible_value),
        ))
    }
}

/// The index of the variant (of `count`, each described by `variant`) that `value` names:
/// the search and its error without the enum's type, compiled once for every enum.
fn find_variant(
    cmd: &Command,
    arg: Option<&Arg>,
    value: &OsStr,
    count: usize,
    variant: &dyn Fn(usize) -> Option<PossibleValue>,
) -> Result<usize, Error> {
    if let Some(text) = value.to_str() {
        let ignore = ignore_case(arg);
        for i in 0..count {
            if variant(i).is_some_and(|p| p.matches(text, ignore)) {
                return Ok(i);
            }
        }
    }
    let mut values = Vec::new();
    for i in 0..count {
        if let Some(v) = variant(i) {
            values.push(v);
        }
    }
    Err(possible_values_error(
        cmd,
        arg,
        &value.to_string_lossy(),
        &values,
    ))
}

fn ignore_case(arg: Option<&Arg>) -> bool {
    arg.is_some_and(Arg::is_ignore_case_set)
}

/// Accepts a fixed list of names (or their aliases), producing the name as a `String`;
/// follows the argument's `ignore_case`.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::{PossibleValuesParser, TypedValueParser};
/// let parser = PossibleValuesParser::new(["always", "auto", "never"]);
/// let arg = varlo::Arg::new("color").long("color").value_parser(parser);
/// // Mapped to a type of the program's own.
/// let level = PossibleValuesParser::new(["low", "high"]).map(|s| s == "high");
/// # let _ = (arg, level);
/// ```
#[derive(Clone, Debug)]
pub struct PossibleValuesParser(Vec<PossibleValue>);

impl PossibleValuesParser {
    /// A parser accepting `values`: names or [`PossibleValue`]s.
    pub fn new(values: impl Into<PossibleValuesParser>) -> Self {
        values.into()
    }
}

impl<I, T> From<I> for PossibleValuesParser
where
    I: IntoIterator<Item = T>,
    T: Into<PossibleValue>,
{
    fn from(values: I) -> Self {
        PossibleValuesParser(values.into_iter().map(Into::into).collect())
    }
}

impl TypedValueParser for PossibleValuesParser {
    type Value = String;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<String, Error> {
        let ignore = ignore_case(arg);
        match value.to_str() {
            Some(text) => {
                for p in &self.0 {
                    if p.matches(text, ignore) {
                        return Ok(p.get_name().to_owned());
                    }
                }
                Err(possible_values_error(cmd, arg, text, &self.0))
            }
            None => Err(possible_values_error(
                cmd,
                arg,
                &value.to_string_lossy(),
                &self.0,
            )),
        }
    }
    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        Some(Box::new(self.0.iter().cloned()))
    }
}

/// Refuses every value, telling the user what to use instead: for an argument kept (hidden)
/// after it was renamed or removed.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::UnknownArgumentValueParser;
/// let cmd = varlo::Command::new("prog")
///     .arg(varlo::Arg::new("all").long("all").action(varlo::ArgAction::SetTrue))
///     .arg(
///         varlo::Arg::new("everything")
///             .long("everything")
///             .hide(true)
///             .action(varlo::ArgAction::SetTrue)
///             .value_parser(UnknownArgumentValueParser::suggest_arg("--all")),
///     );
/// let err = cmd.try_get_matches_from(["prog", "--everything"]).unwrap_err();
/// assert!(err.to_string().contains("tip: a similar argument exists: '--all'"));
/// ```
#[derive(Clone, Debug)]
pub struct UnknownArgumentValueParser {
    arg: Option<String>,
    suggestions: Vec<StyledStr>,
}

impl UnknownArgumentValueParser {
    /// Suggests the argument `arg` (as typed, `--all`) in place of this one.
    pub fn suggest_arg(arg: impl Into<String>) -> Self {
        UnknownArgumentValueParser {
            arg: Some(arg.into()),
            suggestions: Vec::new(),
        }
    }

    /// Shows `text` as a tip.
    pub fn suggest(text: impl Into<StyledStr>) -> Self {
        UnknownArgumentValueParser {
            arg: None,
            suggestions: vec![text.into()],
        }
    }

    /// Shows `text` as a further tip.
    pub fn and_suggest(mut self, text: impl Into<StyledStr>) -> Self {
        self.suggestions.push(text.into());
        self
    }
}

impl TypedValueParser for UnknownArgumentValueParser {
    type Value = String;
    fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, _value: &OsStr) -> Result<String, Error> {
        let mut err = Error::unknown_argument(cmd, arg_name(arg));
        if let Some(suggested) = &self.arg {
            err.insert(
                ContextKind::SuggestedArg,
                ContextValue::String(suggested.clone()),
            );
        }
        if !self.suggestions.is_empty() {
            err.insert(
                ContextKind::Suggested,
                ContextValue::StyledStrs(self.suggestions.clone()),
            );
        }
        Err(err)
    }
}
