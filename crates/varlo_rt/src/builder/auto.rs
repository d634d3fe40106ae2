//! The compile-time choice of a parser for a type, behind `value_parser!`: the types with
//! a parser of their own, then value enums, conversions and `FromStr`.
//!
//! Each rule is a trait implemented for one of the choosers `Auto<T>`, `Auto1<T>`,
//! `Auto2<T>`, `Auto3<T>`, by value or by reference. Method lookup on `Auto<T>` tries each
//! chooser by value, then by reference, and then dereferences to the next one, so the first
//! rule in that order whose bounds `T` meets wins.
//!
//! The choosers are values, not a tower of references: in a program with a parser per
//! argument, every reference of the choice at every call was region work for the borrow
//! checker, and a pass of method lookup per level; the common types are now chosen at the
//! first step, by value.
use std::ffi::{OsStr, OsString};
use std::marker::PhantomData;
use std::path::PathBuf;

use crate::builder::value_parser::{utf8, MapValueParser, OccurrenceValueParser, TypedValueParser};
use crate::builder::{
    BoolValueParser, EnumValueParser, FromStrValueParser, OsStringValueParser, PathBufValueParser,
    RangedI64ValueParser, RangedU64ValueParser, StringValueParser, ValueParser,
};
use crate::error::Error;
use crate::{Arg, Command, ValueEnum};

/// Types with a parser of their own, chosen first by `value_parser!`; implement it for a
/// type of your own to give it one.
///
/// `value_parser!` asks for it last, when no other way to parse the type applies, so its
/// message is the one users see for a type that cannot be parsed.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::{TypedValueParser, ValueParserFactory};
/// #[derive(Clone)]
/// struct Percent(u8);
/// impl ValueParserFactory for Percent {
///     type Parser = varlo::builder::MapValueParser<
///         varlo::builder::RangedI64ValueParser<u8>,
///         fn(u8) -> Percent,
///     >;
///     fn value_parser() -> Self::Parser {
///         varlo::value_parser!(u8).range(0..=100).map(Percent)
///     }
/// }
/// let arg = varlo::Arg::new("p").value_parser(varlo::value_parser!(Percent));
/// # let _ = arg;
/// ```
#[diagnostic::on_unimplemented(
    message = "`{Self}` is not a `ValueEnum` and cannot be parsed from a command-line value",
    label = "no way to parse `{Self}` from a command-line value",
    note = "implement `FromStr` for `{Self}`, derive `ValueEnum` for it (as an `#[arg(value_enum)]` field's type must), or give the argument `value_parser = ...`",
    note = "if `{Self}` is a subcommand enum or a group of arguments, mark the field `#[command(subcommand)]` or `#[command(flatten)]`"
)]
pub trait ValueParserFactory {
    /// The parser's type.
    type Parser;
    /// The parser.
    fn value_parser() -> Self::Parser;
}

macro_rules! own_parsers {
    ($($t:ty => $p:ty = $e:expr;)*) => {$(
        impl ValueParserFactory for $t {
            type Parser = $p;
            fn value_parser() -> Self::Parser {
                $e
            }
        }
    )*};
}

// The four most common parsers are plain `ValueParser` constants: no allocation, and one
// type for all of them, as programs storing or choosing between them expect.
own_parsers! {
    String => ValueParser = ValueParser::string();
    OsString => ValueParser = ValueParser::os_string();
    PathBuf => ValueParser = ValueParser::path_buf();
    bool => ValueParser = ValueParser::bool();
    i8 => RangedI64ValueParser<i8> = RangedI64ValueParser::within(i64::from(i8::MIN)..=i64::from(i8::MAX));
    i16 => RangedI64ValueParser<i16> = RangedI64ValueParser::within(i64::from(i16::MIN)..=i64::from(i16::MAX));
    i32 => RangedI64ValueParser<i32> = RangedI64ValueParser::within(i64::from(i32::MIN)..=i64::from(i32::MAX));
    i64 => RangedI64ValueParser<i64> = RangedI64ValueParser::new();
    isize => RangedI64ValueParser<isize> = RangedI64ValueParser::within(isize::MIN as i64..=isize::MAX as i64);
    u8 => RangedI64ValueParser<u8> = RangedI64ValueParser::within(0..=i64::from(u8::MAX));
    u16 => RangedI64ValueParser<u16> = RangedI64ValueParser::within(0..=i64::from(u16::MAX));
    u32 => RangedI64ValueParser<u32> = RangedI64ValueParser::within(0..=i64::from(u32::MAX));
    u64 => RangedU64ValueParser<u64> = RangedU64ValueParser::new();
    usize => RangedU64ValueParser<usize> = RangedU64ValueParser::within(0..=usize::MAX as u64);
    i128 => FromStrValueParser<i128> = FromStrValueParser::new();
    u128 => FromStrValueParser<u128> = FromStrValueParser::new();
    f32 => FromStrValueParser<f32> = FromStrValueParser::new();
    f64 => FromStrValueParser<f64> = FromStrValueParser::new();
    char => FromStrValueParser<char> = FromStrValueParser::new();
    Box<std::path::Path> => MapValueParser<PathBufValueParser, fn(PathBuf) -> Box<std::path::Path>> =
        PathBufValueParser::new().map(PathBuf::into_boxed_path as fn(PathBuf) -> _);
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

/// Carries the type whose parser is being chosen: the first step of the choice.
pub struct Auto<T>(PhantomData<fn() -> T>);

impl<T> Auto<T> {
    /// The chooser for `T`.
    pub const NEW: Self = Auto(PhantomData);

    /// The chooser for `T`.
    #[allow(clippy::new_without_default)]
    pub fn new() -> Self {
        Auto(PhantomData)
    }
}

/// The second step of the choice, reached from [`Auto`] by dereferencing.
pub struct Auto1<T>(PhantomData<fn() -> T>);
/// The third step of the choice.
pub struct Auto2<T>(PhantomData<fn() -> T>);
/// The last step of the choice of a parser.
pub struct Auto3<T>(PhantomData<fn() -> T>);
/// Past every parser: the step that names the mistake.
pub struct Auto4<T>(PhantomData<fn() -> T>);

// Copy lets the rules of the later steps take their chooser by value behind the
// dereferences.
macro_rules! choosers {
    ($($chooser:ident => $next:ident),* ; $last:ident) => {
        $(
            impl<T> std::ops::Deref for $chooser<T> {
                type Target = $next<T>;
                fn deref(&self) -> &$next<T> {
                    &$next(PhantomData)
                }
            }
        )*
        $(
            impl<T> Clone for $chooser<T> {
                fn clone(&self) -> Self {
                    *self
                }
            }
            impl<T> Copy for $chooser<T> {}
        )*
        impl<T> Clone for $last<T> {
            fn clone(&self) -> Self {
                *self
            }
        }
        impl<T> Copy for $last<T> {}
    };
}

choosers!(Auto => Auto1, Auto1 => Auto2, Auto2 => Auto3, Auto3 => Auto4; Auto4);

/// The traits the macro brings into scope.
pub mod prelude {
    pub use super::{
        ViaArgs, ViaFactory, ViaFromOsStr, ViaFromOsString, ViaFromStr, ViaFromString, ViaNothing,
        ViaOwnElement, ViaParse, ViaParseEach, ViaSubcommand, ViaValueEnum,
    };
}

/// Rule 1: the type has a parser of its own.
pub trait ViaFactory {
    type Parser;
    fn value_parser(self) -> Self::Parser;
}
impl<T: ValueParserFactory> ViaFactory for Auto<T> {
    type Parser = T::Parser;
    fn value_parser(self) -> T::Parser {
        T::value_parser()
    }
}

/// Rule 1 for the elements of a `Vec<Vec<T>>` field whose own parser is a plain
/// [`ValueParser`]: the typed parser behind it, one `Vec` per occurrence.
pub trait ViaOwnElement {
    type Parser;
    fn value_parser(self) -> Self::Parser;
}

macro_rules! own_elements {
    ($($t:ty => $p:ty;)*) => {$(
        impl ViaOwnElement for Auto<Vec<$t>> {
            type Parser = OccurrenceValueParser<$p>;
            fn value_parser(self) -> Self::Parser {
                OccurrenceValueParser(<$p>::new())
            }
        }
    )*};
}

own_elements! {
    String => StringValueParser;
    OsString => OsStringValueParser;
    PathBuf => PathBufValueParser;
    bool => BoolValueParser;
}

/// Rule 2: a value enum.
pub trait ViaValueEnum {
    type Parser;
    fn value_parser(self) -> Self::Parser;
}
impl<T: ValueEnum + Clone + Send + Sync + 'static> ViaValueEnum for &Auto<T> {
    type Parser = EnumValueParser<T>;
    fn value_parser(self) -> Self::Parser {
        EnumValueParser::new()
    }
}
// The elements of a `Vec<Vec<E>>` field, one `Vec` per occurrence.
impl<T: ValueEnum + Clone + Send + Sync + 'static> ViaValueEnum for &Auto<Vec<T>> {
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
impl<T: From<OsString> + Clone + Send + Sync + 'static> ViaFromOsString for Auto1<T> {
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
impl<T> ViaFromOsStr for &Auto1<T>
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
impl<T: From<String> + Clone + Send + Sync + 'static> ViaFromString for Auto2<T> {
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
impl<T> ViaFromStr for &Auto2<T>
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
impl<T> ViaParse for Auto3<T>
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
impl<T> ViaParseEach for Auto3<Vec<T>>
where
    T: std::str::FromStr + Clone + Send + Sync + 'static,
    T::Err: Into<Box<dyn std::error::Error + Send + Sync + 'static>>,
{
    type Parser = OccurrenceValueParser<FromStrValueParser<T>>;
    fn value_parser(self) -> Self::Parser {
        OccurrenceValueParser(FromStrValueParser::new())
    }
}

// A type none of the rules parses would leave `value_parser!` without a method, and rustc would
// list every rule's unmet bound on the hidden choosers. The last rules take every type and ask
// for one bound it cannot meet, so the one error is that bound's message: the field's type is a
// subcommand enum or a group of arguments written without its setting, or it has no parser.

/// The subcommand enum of a field without `#[command(subcommand)]`; never implemented.
#[diagnostic::on_unimplemented(
    message = "`{Self}` is a subcommand enum, not the value of an argument",
    label = "mark the field `#[command(subcommand)]`",
    note = "a field whose type derives `Subcommand` holds the subcommand: `#[command(subcommand)]`"
)]
pub trait SubcommandField {}

/// The group of arguments of a field without `#[command(flatten)]`; never implemented.
#[diagnostic::on_unimplemented(
    message = "`{Self}` is a group of arguments, not the value of an argument",
    label = "mark the field `#[command(flatten)]`",
    note = "a field whose type derives `Args` adds its arguments to the command: `#[command(flatten)]`"
)]
pub trait FlattenField {}

/// Past every parser, rule 8: a subcommand enum.
pub trait ViaSubcommand {
    /// The type being chosen for.
    type Value;
    /// Never called: its bound is never met.
    fn value_parser(self) -> ValueParser
    where
        Self::Value: SubcommandField;
}
impl<T: crate::Subcommand> ViaSubcommand for &Auto3<T> {
    type Value = T;
    fn value_parser(self) -> ValueParser
    where
        T: SubcommandField,
    {
        unreachable!("no type is a subcommand field")
    }
}

/// Past every parser, rule 9: a group of arguments.
pub trait ViaArgs {
    /// The type being chosen for.
    type Value;
    /// Never called: its bound is never met.
    fn value_parser(self) -> ValueParser
    where
        Self::Value: FlattenField;
}
impl<T: crate::Args> ViaArgs for Auto4<T> {
    type Value = T;
    fn value_parser(self) -> ValueParser
    where
        T: FlattenField,
    {
        unreachable!("no type is a flattened field")
    }
}

/// Past every parser, the last rule: any other type, which has no parser.
pub trait ViaNothing {
    /// The type being chosen for.
    type Value;
    /// Never called: no type reaches it with the bound met.
    fn value_parser(self) -> ValueParser
    where
        Self::Value: ValueParserFactory;
}
impl<T> ViaNothing for &Auto4<T> {
    type Value = T;
    fn value_parser(self) -> ValueParser
    where
        T: ValueParserFactory,
    {
        unreachable!("a type with a parser of its own takes the first rule")
    }
}
