//! The runtime of the varlo command-line parser: commands, arguments, parsing, help and the
//! traits the derives implement. Programs use it through the `varlo` crate, which re-exports
//! everything here together with the derives.
#![forbid(unsafe_code)]

mod action;
mod arg;
mod command;
mod group;
mod help;
mod id;
mod matches;
mod parser;
mod possible_value;
mod range;
mod text;
mod traits;
mod value_parser;

pub mod error;

/// Everything that builds a command: commands, arguments, groups and value parsers.
pub mod builder {
    pub use crate::action::ArgAction;
    pub use crate::arg::{Arg, ValueHint};
    pub use crate::command::Command;
    pub use crate::group::ArgGroup;
    pub use crate::possible_value::PossibleValue;
    pub use crate::range::ValueRange;
    pub use crate::text::{OsText, Text};
    pub use crate::value_parser::{
        BoolValueParser, BoolishValueParser, EnumValueParser, FalseyValueParser,
        FromStrValueParser, IntValueParser, MapValueParser, NonEmptyStringValueParser,
        OccurrenceValueParser, OsStringValueParser, PathBufValueParser, PossibleValuesParser,
        StringValueParser, TryMapValueParser, TypedValueParser, ValueParser, ValueParserFactory,
    };

    #[doc(hidden)]
    pub use crate::value_parser::auto;
}

pub use action::ArgAction;
pub use arg::{Arg, ValueHint};
pub use command::Command;
pub use error::Error;
pub use group::ArgGroup;
pub use id::Id;
pub use matches::{ArgMatches, ValueSource, Values, ValuesRef};
pub use traits::{Args, CommandFactory, FromArgMatches, Parser, Subcommand, ValueEnum};

/// The value parser for a type, chosen when the program is compiled.
///
/// Built-in types (`String`, `OsString`, `PathBuf`, `bool`, the integers with
/// range checks, floats, `char`) get their own parsers; then value enums; then
/// any type constructible from `OsString`, `&OsStr`, `String` or `&str`; then any
/// `FromStr` type.
///
/// ```
/// # use varlo_rt as varlo;
/// let parser = varlo::value_parser!(u16).range(1..);
/// let arg = varlo::Arg::new("port").long("port").value_parser(parser);
/// # let _ = arg;
/// ```
#[macro_export]
macro_rules! value_parser {
    ($ty:ty) => {{
        #[allow(unused_imports)]
        use $crate::builder::auto::prelude::*;
        let auto = $crate::builder::auto::Auto::<$ty>::new();
        (&&&&&&auto).value_parser()
    }};
}
