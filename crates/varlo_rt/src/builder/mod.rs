//! Everything that builds a command: commands, arguments, groups, possible values, value
//! parsers, the text types their settings take, and the styles of what is printed.

mod action;
mod arg;
mod arg_predicate;
#[doc(hidden)]
pub mod auto;
mod command;
mod debug_asserts;
mod drop_once;
mod ext;
mod group;
mod os_str;
mod parsers;
mod possible_value;
mod range;
mod ranged;
mod rare_code;
mod resettable;
pub(crate) mod styled_str;
mod styles;
pub mod styling;
mod subcommand_code;
mod text;
pub(crate) mod value_parser;

pub use action::ArgAction;
pub use arg::{Arg, ValueHint};
pub use arg_predicate::ArgPredicate;
pub use auto::ValueParserFactory;
pub use command::Command;
pub(crate) use drop_once::DropOnce;
pub use ext::{ArgExt, CommandExt};
pub use group::ArgGroup;
pub use os_str::OsStr;
pub use parsers::{
    BoolValueParser, BoolishValueParser, EnumValueParser, FalseyValueParser, FromStrValueParser,
    NonEmptyStringValueParser, OsStringValueParser, PathBufValueParser, PossibleValuesParser,
    StringValueParser, UnknownArgumentValueParser,
};
pub use possible_value::PossibleValue;
pub use range::ValueRange;
pub use ranged::{RangedI64ValueParser, RangedU64ValueParser};
pub use resettable::{IntoResettable, Resettable};
pub use styled_str::StyledStr;
pub use styles::Styles;
pub use text::Str;
pub use value_parser::{
    MapValueParser, OccurrenceValueParser, TryMapValueParser, TypedValueParser, ValueParser,
};
