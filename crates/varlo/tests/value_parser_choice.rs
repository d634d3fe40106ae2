// The order in which `value_parser!` chooses a parser for a type that several rules fit: its
// own parser, a value enum, `From<OsString>`, `From<&OsStr>`, `From<String>`, `From<&str>`,
// then `FromStr`. Each type below fits two rules and records which one built it.
use std::ffi::{OsStr, OsString};

use varlo::builder::{TypedValueParser, ValueParserFactory};
use varlo::{value_parser, Arg, Command, ValueEnum};

macro_rules! tagged {
    ($($name:ident),*) => {$(
        #[derive(Clone, Debug, PartialEq)]
        struct $name(&'static str);
    )*};
}
tagged!(
    Own,
    OsOverParse,
    OsStrOverString,
    StringOverStr,
    StrOverParse,
    ParseOnly
);

impl std::str::FromStr for Own {
    type Err = String;
    fn from_str(_: &str) -> Result<Self, String> {
        Ok(Own("FromStr"))
    }
}
impl ValueParserFactory for Own {
    type Parser =
        varlo::builder::MapValueParser<varlo::builder::StringValueParser, fn(String) -> Own>;
    fn value_parser() -> Self::Parser {
        varlo::builder::StringValueParser::new().map(|_| Own("factory"))
    }
}

impl From<OsString> for OsOverParse {
    fn from(_: OsString) -> Self {
        OsOverParse("From<OsString>")
    }
}
impl std::str::FromStr for OsOverParse {
    type Err = String;
    fn from_str(_: &str) -> Result<Self, String> {
        Ok(OsOverParse("FromStr"))
    }
}

impl From<&OsStr> for OsStrOverString {
    fn from(_: &OsStr) -> Self {
        OsStrOverString("From<&OsStr>")
    }
}
impl From<String> for OsStrOverString {
    fn from(_: String) -> Self {
        OsStrOverString("From<String>")
    }
}

impl From<String> for StringOverStr {
    fn from(_: String) -> Self {
        StringOverStr("From<String>")
    }
}
impl From<&str> for StringOverStr {
    fn from(_: &str) -> Self {
        StringOverStr("From<&str>")
    }
}

impl From<&str> for StrOverParse {
    fn from(_: &str) -> Self {
        StrOverParse("From<&str>")
    }
}
impl std::str::FromStr for StrOverParse {
    type Err = String;
    fn from_str(_: &str) -> Result<Self, String> {
        Ok(StrOverParse("FromStr"))
    }
}

impl std::str::FromStr for ParseOnly {
    type Err = String;
    fn from_str(_: &str) -> Result<Self, String> {
        Ok(ParseOnly("FromStr"))
    }
}

#[derive(ValueEnum, Clone, Debug, PartialEq)]
enum Level {
    Low,
    FromStr,
}
impl std::str::FromStr for Level {
    type Err = String;
    fn from_str(_: &str) -> Result<Self, String> {
        Ok(Level::FromStr)
    }
}

/// The value stored for `--x low` by `parser`.
fn parsed<T: Clone + Send + Sync + 'static>(parser: impl TypedValueParser) -> T {
    let cmd = Command::new("t").arg(Arg::new("x").long("x").value_parser(parser));
    let mut m = cmd.try_get_matches_from(["t", "--x", "low"]).unwrap();
    m.remove_one::<T>("x").unwrap()
}

#[test]
fn the_earlier_rule_wins() {
    assert_eq!(parsed::<Own>(value_parser!(Own)).0, "factory");
    assert_eq!(parsed::<Level>(value_parser!(Level)), Level::Low);
    assert_eq!(
        parsed::<OsOverParse>(value_parser!(OsOverParse)).0,
        "From<OsString>"
    );
    assert_eq!(
        parsed::<OsStrOverString>(value_parser!(OsStrOverString)).0,
        "From<&OsStr>"
    );
    assert_eq!(
        parsed::<StringOverStr>(value_parser!(StringOverStr)).0,
        "From<String>"
    );
    assert_eq!(
        parsed::<StrOverParse>(value_parser!(StrOverParse)).0,
        "From<&str>"
    );
    assert_eq!(parsed::<ParseOnly>(value_parser!(ParseOnly)).0, "FromStr");
}

#[test]
fn lists_of_elements_keep_the_element_rule() {
    let cmd = Command::new("t").arg(
        Arg::new("x")
            .long("x")
            .num_args(2)
            .value_parser(value_parser!(Vec<ParseOnly>)),
    );
    let mut m = cmd.try_get_matches_from(["t", "--x", "a", "b"]).unwrap();
    let occurrences: Vec<Vec<ParseOnly>> = m.remove_many("x").unwrap().collect();
    assert_eq!(
        occurrences,
        [vec![ParseOnly("FromStr"), ParseOnly("FromStr")]]
    );
}
