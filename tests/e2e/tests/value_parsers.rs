//! Value parsers written in `#[arg(value_parser = ..)]` as programs write them: ranged
//! integers, name lists, functions (generic ones too), closures, built-in parsers with
//! adapters, a parser of the program's own and a type with a parser factory; what they
//! parse and how their refusals read.

use std::error::Error;
use std::ffi::OsStr;
use std::str::FromStr;

use varlo::builder::{
    BoolishValueParser, NonEmptyStringValueParser, PossibleValue, PossibleValuesParser,
    TypedValueParser, ValueParserFactory,
};
use varlo::error::{ContextKind, ContextValue, ErrorKind};
use varlo::Parser;

/// `KEY=VALUE`, each side parsed with `FromStr`.
fn parse_key_val<T, U>(s: &str) -> Result<(T, U), Box<dyn Error + Send + Sync + 'static>>
where
    T: FromStr,
    T::Err: Error + Send + Sync + 'static,
    U: FromStr,
    U::Err: Error + Send + Sync + 'static,
{
    let pos = s
        .find('=')
        .ok_or_else(|| format!("no `=` found in `{s}`"))?;
    Ok((s[..pos].parse()?, s[pos + 1..].parse()?))
}

#[derive(Clone, Copy, Debug, PartialEq)]
enum Level {
    Low,
    High,
}

/// An even number, with a parser of its own that `value_parser!` finds.
#[derive(Clone, Copy, Debug, PartialEq)]
struct Even(u32);

#[derive(Clone)]
struct EvenParser;

impl TypedValueParser for EvenParser {
    type Value = Even;
    fn parse_ref(
        &self,
        cmd: &varlo::Command,
        arg: Option<&varlo::Arg>,
        value: &OsStr,
    ) -> Result<Even, varlo::Error> {
        let n = varlo::value_parser!(u32).parse_ref(cmd, arg, value)?;
        if n % 2 == 1 {
            let mut e = varlo::Error::new(ErrorKind::ValueValidation).with_cmd(cmd);
            e.insert(
                ContextKind::Custom,
                ContextValue::String(format!("{n} is odd; try {}", n + 1)),
            );
            return Err(e);
        }
        Ok(Even(n))
    }
    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        None
    }
}

impl ValueParserFactory for Even {
    type Parser = EvenParser;
    fn value_parser() -> EvenParser {
        EvenParser
    }
}

#[derive(Parser, Debug)]
#[command(name = "tool")]
struct Cli {
    #[arg(long, value_parser = varlo::value_parser!(u16).range(1..), default_value_t = 8080)]
    port: u16,
    #[arg(long, value_parser = ["auto", "always", "never"], default_value = "auto")]
    color: String,
    #[arg(short = 'D', value_parser = parse_key_val::<String, i32>)]
    define: Vec<(String, i32)>,
    #[arg(long, value_parser = PossibleValuesParser::new(["low", "high"])
        .map(|s| if s == "high" { Level::High } else { Level::Low }))]
    level: Option<Level>,
    #[arg(long, value_parser = BoolishValueParser::new())]
    fancy: Option<bool>,
    #[arg(long, value_parser = NonEmptyStringValueParser::new())]
    name: Option<String>,
    #[arg(long, value_parser = |s: &str| s.parse::<u8>().map(|n| n * 2))]
    double: Option<u8>,
    #[arg(long, value_parser = 1..=100)]
    percent: Option<i64>,
    #[arg(long)]
    even: Option<Even>,
}

fn parse(args: &[&str]) -> Result<Cli, varlo::Error> {
    let mut argv = vec!["tool"];
    argv.extend_from_slice(args);
    Cli::try_parse_from(argv)
}

#[test]
fn values_reach_the_fields_typed() {
    let cli = parse(&[
        "--port=443",
        "--color",
        "never",
        "-D",
        "a=1",
        "-Db=-2",
        "--level",
        "high",
        "--fancy",
        "on",
        "--name",
        "n",
        "--double",
        "21",
        "--percent",
        "100",
        "--even",
        "4",
    ])
    .unwrap();
    assert_eq!(cli.port, 443);
    assert_eq!(cli.color, "never");
    assert_eq!(cli.define, [("a".to_owned(), 1), ("b".to_owned(), -2)]);
    assert_eq!(cli.level, Some(Level::High));
    assert_eq!(cli.fancy, Some(true));
    assert_eq!(cli.name.as_deref(), Some("n"));
    assert_eq!(cli.double, Some(42));
    assert_eq!(cli.percent, Some(100));
    assert_eq!(cli.even, Some(Even(4)));

    let cli = parse(&[]).unwrap();
    assert_eq!((cli.port, cli.color.as_str()), (8080, "auto"));
}

#[test]
fn refusals_name_the_argument_and_the_reason() {
    let cases: &[(&[&str], ErrorKind, &str)] = &[
        (
            &["--port", "0"],
            ErrorKind::ValueValidation,
            "error: invalid value '0' for '--port <PORT>': 0 is not in 1..=65535",
        ),
        (
            &["--color", "blue"],
            ErrorKind::InvalidValue,
            "error: invalid value 'blue' for '--color <COLOR>'\n  [possible values: auto, always, never]",
        ),
        (
            &["-D", "x"],
            ErrorKind::ValueValidation,
            "error: invalid value 'x' for '-D <DEFINE>': no `=` found in `x`",
        ),
        (
            &["-D", "x=y"],
            ErrorKind::ValueValidation,
            "error: invalid value 'x=y' for '-D <DEFINE>': invalid digit found in string",
        ),
        (
            &["--level", "mid"],
            ErrorKind::InvalidValue,
            "error: invalid value 'mid' for '--level <LEVEL>'\n  [possible values: low, high]",
        ),
        (
            &["--fancy", "maybe"],
            ErrorKind::ValueValidation,
            "error: invalid value 'maybe' for '--fancy <FANCY>': value was not a boolean",
        ),
        (
            &["--name="],
            ErrorKind::InvalidValue,
            "error: a value is required for '--name <NAME>' but none was supplied",
        ),
        (
            &["--double", "300"],
            ErrorKind::ValueValidation,
            "error: invalid value '300' for '--double <DOUBLE>': number too large to fit in target type",
        ),
        (
            &["--percent", "101"],
            ErrorKind::ValueValidation,
            "error: invalid value '101' for '--percent <PERCENT>': 101 is not in 1..=100",
        ),
        (
            &["--even", "3"],
            ErrorKind::ValueValidation,
            "error: 3 is odd; try 4",
        ),
    ];
    for (args, kind, text) in cases {
        let e = parse(args).unwrap_err();
        assert_eq!(e.kind(), *kind, "{args:?}: {e}");
        let shown = e.to_string();
        // Refused values point to the help, without the usage line.
        let want = format!("{text}\n\nFor more information, try '--help'.\n");
        assert_eq!(shown, want, "{args:?}");
        assert_eq!(e.exit_code(), 2);
    }
}
