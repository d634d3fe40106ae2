// The built-in value parsers by `new()` and `Default`, ranges, lists of names, plain
// functions and closures, the adapters, and a parser written by a program: what each
// accepts, what it refuses, and how the refusal reads.
use std::ffi::{OsStr, OsString};
use std::fmt::Debug;
use std::path::PathBuf;

use varlo::builder::{
    BoolValueParser, BoolishValueParser, EnumValueParser, FalseyValueParser,
    NonEmptyStringValueParser, OsStringValueParser, PathBufValueParser, PossibleValue,
    PossibleValuesParser, RangedI64ValueParser, RangedU64ValueParser, StringValueParser,
    TypedValueParser, UnknownArgumentValueParser, ValueParser,
};
use varlo::error::{ContextKind, ContextValue, ErrorKind};
use varlo::{value_parser, Arg, ArgAction, Command, Error, ValueEnum};

/// What parsing `--x <value>` gave: the value's debug form, or the error's kind and its
/// text up to the usage line or the pointer to help.
type Outcome = Result<String, (ErrorKind, String)>;

fn message(e: &Error) -> String {
    let text = e.to_string();
    let end = ["\n\nUsage:", "\n\nFor more information"]
        .iter()
        .filter_map(|tail| text.find(tail))
        .min();
    text[..end.unwrap_or(text.len())].to_owned()
}

fn run_os<V: Clone + Send + Sync + Debug + 'static>(
    parser: impl Into<ValueParser>,
    value: &OsStr,
) -> Outcome {
    let cmd = Command::new("prog").arg(
        Arg::new("x")
            .long("x")
            .value_name("X")
            .allow_hyphen_values(true)
            .value_parser(parser),
    );
    let mut args = vec![OsString::from("prog"), OsString::from("--x")];
    args.push(value.to_owned());
    match cmd.try_get_matches_from(args) {
        Ok(m) => Ok(format!("{:?}", m.get_one::<V>("x").expect("a value"))),
        Err(e) => Err((e.kind(), message(&e))),
    }
}

fn run<V: Clone + Send + Sync + Debug + 'static>(
    parser: impl Into<ValueParser>,
    value: &str,
) -> Outcome {
    run_os::<V>(parser, OsStr::new(value))
}

fn ok(v: &str) -> Outcome {
    Ok(v.to_owned())
}

fn err(kind: ErrorKind, text: &str) -> Outcome {
    Err((kind, text.to_owned()))
}

#[derive(Clone, Copy, Debug, PartialEq)]
enum Mode {
    Fast,
    Slow,
}

impl ValueEnum for Mode {
    fn value_variants<'a>() -> &'a [Self] {
        &[Mode::Fast, Mode::Slow]
    }
    fn to_possible_value(&self) -> Option<PossibleValue> {
        Some(match self {
            Mode::Fast => PossibleValue::new("fast"),
            Mode::Slow => PossibleValue::new("slow").alias("lazy"),
        })
    }
}

#[test]
fn built_in_parsers_accept_and_refuse() {
    use ErrorKind::{InvalidValue, ValueValidation};
    let not_bool = "error: invalid value 'maybe' for '--x <X>': value was not a boolean";
    let cases: Vec<(&str, Outcome, Outcome)> = vec![
        (
            "string",
            run::<String>(StringValueParser::new(), "héllo"),
            ok("\"héllo\""),
        ),
        (
            "string default",
            run::<String>(StringValueParser::default(), ""),
            ok("\"\""),
        ),
        (
            "os string",
            run::<OsString>(OsStringValueParser::new(), "a b"),
            ok("\"a b\""),
        ),
        (
            "path",
            run::<PathBuf>(PathBufValueParser::new(), "a/b"),
            ok("\"a/b\""),
        ),
        (
            "empty path",
            run::<PathBuf>(PathBufValueParser::default(), ""),
            err(
                InvalidValue,
                "error: a value is required for '--x <X>' but none was supplied",
            ),
        ),
        (
            "non-empty",
            run::<String>(NonEmptyStringValueParser::new(), "x"),
            ok("\"x\""),
        ),
        (
            "empty string",
            run::<String>(NonEmptyStringValueParser::default(), ""),
            err(
                InvalidValue,
                "error: a value is required for '--x <X>' but none was supplied",
            ),
        ),
        (
            "bool",
            run::<bool>(BoolValueParser::new(), "false"),
            ok("false"),
        ),
        (
            "bool word",
            run::<bool>(BoolValueParser::default(), "yes"),
            err(
                InvalidValue,
                "error: invalid value 'yes' for '--x <X>'\n  [possible values: true, false]",
            ),
        ),
        (
            "boolish yes",
            run::<bool>(BoolishValueParser::new(), "YES"),
            ok("true"),
        ),
        (
            "boolish off",
            run::<bool>(BoolishValueParser::default(), "off"),
            ok("false"),
        ),
        (
            "boolish 1",
            run::<bool>(BoolishValueParser::new(), "1"),
            ok("true"),
        ),
        (
            "boolish other",
            run::<bool>(BoolishValueParser::new(), "maybe"),
            err(ValueValidation, not_bool),
        ),
        (
            "falsey no",
            run::<bool>(FalseyValueParser::new(), "No"),
            ok("false"),
        ),
        (
            "falsey empty",
            run::<bool>(FalseyValueParser::default(), ""),
            ok("false"),
        ),
        (
            "falsey other",
            run::<bool>(FalseyValueParser::new(), "maybe"),
            ok("true"),
        ),
        (
            "possible",
            run::<String>(PossibleValuesParser::new(["auto", "never"]), "never"),
            ok("\"never\""),
        ),
        (
            "possible refused",
            run::<String>(PossibleValuesParser::new(["auto", "never"]), "always"),
            err(
                InvalidValue,
                "error: invalid value 'always' for '--x <X>'\n  [possible values: auto, never]",
            ),
        ),
        (
            "possible alias, hidden value",
            run::<String>(
                PossibleValuesParser::new([
                    PossibleValue::new("auto").alias("a"),
                    PossibleValue::new("secret").hide(true),
                ]),
                "a",
            ),
            ok("\"auto\""),
        ),
        (
            "hidden values are not listed",
            run::<String>(
                PossibleValuesParser::new([
                    PossibleValue::new("auto"),
                    PossibleValue::new("secret").hide(true),
                ]),
                "x",
            ),
            err(
                InvalidValue,
                "error: invalid value 'x' for '--x <X>'\n  [possible values: auto]",
            ),
        ),
        (
            "enum",
            run::<Mode>(EnumValueParser::<Mode>::new(), "lazy"),
            ok("Slow"),
        ),
        (
            "enum refused",
            run::<Mode>(EnumValueParser::<Mode>::default(), "quick"),
            err(
                InvalidValue,
                "error: invalid value 'quick' for '--x <X>'\n  [possible values: fast, slow]",
            ),
        ),
        (
            "i64",
            run::<i64>(RangedI64ValueParser::<i64>::new(), "-9"),
            ok("-9"),
        ),
        (
            "i8 range",
            run::<i8>(RangedI64ValueParser::<i8>::default().range(-3..=3), "-4"),
            err(
                ValueValidation,
                "error: invalid value '-4' for '--x <X>': -4 is not in -3..=3",
            ),
        ),
        (
            "u64 past i64",
            run::<u64>(RangedU64ValueParser::<u64>::new(), "18446744073709551615"),
            ok("18446744073709551615"),
        ),
        (
            "u64 negative",
            run::<u64>(RangedU64ValueParser::<u64>::new(), "-1"),
            err(
                ValueValidation,
                "error: invalid value '-1' for '--x <X>': invalid digit found in string",
            ),
        ),
        (
            "u16 range",
            run::<u16>(value_parser!(u16).range(1..=200), "200"),
            ok("200"),
        ),
        (
            "u16 range refused",
            run::<u16>(value_parser!(u16).range(1..=200), "201"),
            err(
                ValueValidation,
                "error: invalid value '201' for '--x <X>': 201 is not in 1..=200",
            ),
        ),
        (
            "u16 open range keeps the type's limit",
            run::<u16>(value_parser!(u16).range(1..), "70000"),
            err(
                ValueValidation,
                "error: invalid value '70000' for '--x <X>': 70000 is not in 1..=65535",
            ),
        ),
        (
            "u8 own range",
            run::<u8>(value_parser!(u8), "256"),
            err(
                ValueValidation,
                "error: invalid value '256' for '--x <X>': 256 is not in 0..=255",
            ),
        ),
        (
            "usize",
            run::<usize>(value_parser!(usize).range(1..), "0"),
            err(
                ValueValidation,
                "error: invalid value '0' for '--x <X>': 0 is not in 1..=18446744073709551615",
            ),
        ),
        (
            "boxed path",
            run::<Box<std::path::Path>>(value_parser!(Box<std::path::Path>), "a/b"),
            ok("\"a/b\""),
        ),
        (
            "boxed str",
            run::<Box<str>>(value_parser!(Box<str>), "s"),
            ok("\"s\""),
        ),
        (
            "boxed os str",
            run::<Box<OsStr>>(value_parser!(Box<OsStr>), "o"),
            ok("\"o\""),
        ),
        (
            "not a number",
            run::<u32>(value_parser!(u32), "ten"),
            err(
                ValueValidation,
                "error: invalid value 'ten' for '--x <X>': invalid digit found in string",
            ),
        ),
    ];
    for (name, got, want) in cases {
        assert_eq!(got, want, "{}", name);
    }
}

#[test]
fn lists_and_ranges_convert_into_parsers() {
    use ErrorKind::{InvalidValue, ValueValidation};
    let cases: Vec<(&str, Outcome, Outcome)> = vec![
        (
            "array",
            run::<String>(["auto", "never"], "auto"),
            ok("\"auto\""),
        ),
        (
            "array refused",
            run::<String>(["auto", "never"], "x"),
            err(
                InvalidValue,
                "error: invalid value 'x' for '--x <X>'\n  [possible values: auto, never]",
            ),
        ),
        ("vec", run::<String>(vec!["a", "b"], "b"), ok("\"b\"")),
        (
            "values with help",
            run::<String>([PossibleValue::new("on").help("Turn on")], "on"),
            ok("\"on\""),
        ),
        ("inclusive", run::<i64>(1..=100, "100"), ok("100")),
        (
            "inclusive refused",
            run::<i64>(1..=100, "101"),
            err(
                ValueValidation,
                "error: invalid value '101' for '--x <X>': 101 is not in 1..=100",
            ),
        ),
        (
            "exclusive",
            run::<i64>(0..10, "10"),
            err(
                ValueValidation,
                "error: invalid value '10' for '--x <X>': 10 is not in 0..10",
            ),
        ),
        ("from", run::<i64>(0.., "7"), ok("7")),
        (
            "from refused",
            run::<i64>(0.., "-1"),
            err(
                ValueValidation,
                "error: invalid value '-1' for '--x <X>': -1 is not in 0..=9223372036854775807",
            ),
        ),
        (
            "full",
            run::<i64>(.., "-9223372036854775808"),
            ok("-9223372036854775808"),
        ),
        (
            "to",
            run::<i64>(..=5, "6"),
            err(
                ValueValidation,
                "error: invalid value '6' for '--x <X>': 6 is not in -9223372036854775808..=5",
            ),
        ),
    ];
    for (name, got, want) in cases {
        assert_eq!(got, want, "{}", name);
    }
}

fn parse_duration(s: &str) -> Result<u64, String> {
    let (n, unit) = s.split_at(s.len().saturating_sub(1));
    let n: u64 = n
        .parse()
        .map_err(|_| format!("'{}' is not a duration", s))?;
    match unit {
        "s" => Ok(n),
        "m" => Ok(n * 60),
        _ => Err("expected a unit, s or m".to_owned()),
    }
}

/// An error type of the program's own, boxed by the parser.
#[derive(Debug)]
struct Odd(u32);

impl std::fmt::Display for Odd {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        write!(f, "{} is odd", self.0)
    }
}

impl std::error::Error for Odd {}

fn even(s: &str) -> Result<u32, Box<dyn std::error::Error + Send + Sync>> {
    let n: u32 = s.parse()?;
    if n % 2 == 1 {
        return Err(Box::new(Odd(n)));
    }
    Ok(n)
}

#[test]
fn functions_closures_and_adapters() {
    use ErrorKind::ValueValidation;
    let prefix = String::from("id-");
    let owned_prefix = prefix.clone();
    let with_prefix = move |s: &str| -> Result<String, std::io::Error> {
        s.strip_prefix(owned_prefix.as_str())
            .map(str::to_owned)
            .ok_or_else(|| std::io::Error::other(format!("missing '{}'", owned_prefix)))
    };
    let cases: Vec<(&str, Outcome, Outcome)> = vec![
        ("fn", run::<u64>(parse_duration, "2m"), ok("120")),
        (
            "fn refused",
            run::<u64>(parse_duration, "2h"),
            err(
                ValueValidation,
                "error: invalid value '2h' for '--x <X>': expected a unit, s or m",
            ),
        ),
        (
            "fn with a boxed error",
            run::<u32>(even, "3"),
            err(
                ValueValidation,
                "error: invalid value '3' for '--x <X>': 3 is odd",
            ),
        ),
        (
            "fn with a converted error",
            run::<u32>(even, "x"),
            err(
                ValueValidation,
                "error: invalid value 'x' for '--x <X>': invalid digit found in string",
            ),
        ),
        (
            "capturing closure",
            run::<String>(with_prefix.clone(), "id-7"),
            ok("\"7\""),
        ),
        (
            "capturing closure refused",
            run::<String>(with_prefix, "7"),
            err(
                ValueValidation,
                "error: invalid value '7' for '--x <X>': missing 'id-'",
            ),
        ),
        (
            "closure with &str error",
            run::<char>(|s: &str| s.chars().next().ok_or("empty"), ""),
            err(
                ValueValidation,
                "error: invalid value '' for '--x <X>': empty",
            ),
        ),
        (
            "map",
            run::<u32>(value_parser!(u8).map(|n| u32::from(n) * 1000), "7"),
            ok("7000"),
        ),
        (
            "map keeps the inner error",
            run::<u32>(value_parser!(u8).map(u32::from), "300"),
            err(
                ValueValidation,
                "error: invalid value '300' for '--x <X>': 300 is not in 0..=255",
            ),
        ),
        (
            "try_map",
            run::<String>(
                NonEmptyStringValueParser::new().try_map(|s| {
                    s.strip_prefix('@')
                        .map(str::to_owned)
                        .ok_or("expected @name")
                }),
                "@ann",
            ),
            ok("\"ann\""),
        ),
        (
            "try_map refused",
            run::<String>(
                NonEmptyStringValueParser::new().try_map(|s| {
                    s.strip_prefix('@')
                        .map(str::to_owned)
                        .ok_or("expected @name")
                }),
                "ann",
            ),
            err(
                ValueValidation,
                "error: invalid value 'ann' for '--x <X>': expected @name",
            ),
        ),
        (
            "mapped possible values",
            run::<bool>(
                PossibleValuesParser::new(["low", "high"]).map(|s| s == "high"),
                "high",
            ),
            ok("true"),
        ),
    ];
    for (name, got, want) in cases {
        assert_eq!(got, want, "{}", name);
    }
}

/// A parser written by a program: a `host:port` pair, with suggestions of its own.
#[derive(Clone)]
struct HostPort {
    default_port: u16,
}

impl TypedValueParser for HostPort {
    type Value = (String, u16);

    fn parse_ref(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        value: &OsStr,
    ) -> Result<Self::Value, Error> {
        let text = value
            .to_str()
            .ok_or_else(|| Error::new(ErrorKind::InvalidUtf8).with_cmd(cmd))?;
        let (host, port) = text.split_once(':').unwrap_or((text, ""));
        let port = if port.is_empty() {
            Some(self.default_port)
        } else {
            port.parse().ok()
        };
        match port {
            Some(port) if !host.is_empty() => Ok((host.to_owned(), port)),
            _ => {
                let mut e = Error::new(ErrorKind::InvalidValue).with_cmd(cmd);
                let name = arg.and_then(Arg::get_long).unwrap_or("addr");
                e.insert(
                    ContextKind::InvalidArg,
                    ContextValue::String(format!("--{}", name)),
                );
                e.insert(
                    ContextKind::InvalidValue,
                    ContextValue::String(text.to_owned()),
                );
                let valid = self.possible_values().into_iter().flatten();
                let valid = valid.map(|p| p.get_name().to_owned()).collect();
                e.insert(ContextKind::ValidValue, ContextValue::Strings(valid));
                e.insert(
                    ContextKind::SuggestedValue,
                    ContextValue::String(format!("{}:{}", host, self.default_port)),
                );
                Err(e)
            }
        }
    }

    // Owned values go through here: trims a trailing dot of a fully qualified name.
    fn parse(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        value: OsString,
    ) -> Result<Self::Value, Error> {
        let (host, port) = self.parse_ref(cmd, arg, &value)?;
        Ok((host.trim_end_matches('.').to_owned(), port))
    }

    fn possible_values(&self) -> Option<Box<dyn Iterator<Item = PossibleValue> + '_>> {
        Some(Box::new(
            ["localhost", "localhost:8080"]
                .into_iter()
                .map(PossibleValue::new),
        ))
    }
}

#[test]
fn a_program_parser_works_like_a_built_in_one() {
    let cmd = Command::new("prog").arg(
        Arg::new("addr")
            .long("addr")
            .value_parser(ValueParser::new(HostPort { default_port: 80 })),
    );
    let m = cmd
        .clone()
        .try_get_matches_from(["prog", "--addr", "example.org.:8080"])
        .unwrap();
    assert_eq!(
        m.get_one::<(String, u16)>("addr"),
        Some(&("example.org".to_owned(), 8080))
    );
    let m = cmd
        .clone()
        .try_get_matches_from(["prog", "--addr=localhost"])
        .unwrap();
    assert_eq!(
        m.get_one::<(String, u16)>("addr"),
        Some(&("localhost".to_owned(), 80))
    );

    let e = cmd
        .clone()
        .try_get_matches_from(["prog", "--addr", "web:http"])
        .unwrap_err();
    assert_eq!(e.kind(), ErrorKind::InvalidValue);
    assert_eq!(
        e.to_string(),
        "\
error: invalid value 'web:http' for '--addr'
  [possible values: localhost, localhost:8080]

  tip: a similar value exists: 'web:80'

For more information, try '--help'.
"
    );
    assert_eq!(e.exit_code(), 2);
    // The parser's possible values reach the argument's parser and its help.
    let names: Vec<String> = cmd
        .get_arguments()
        .find(|a| a.get_id() == "addr")
        .and_then(|a| a.get_value_parser().possible_values())
        .map(|values| values.map(|v| v.get_name().to_owned()).collect())
        .unwrap_or_default();
    assert_eq!(names, ["localhost", "localhost:8080"]);
}

#[test]
fn a_removed_argument_points_to_its_successor() {
    let cmd = Command::new("prog")
        .arg(Arg::new("all").long("all").action(ArgAction::SetTrue))
        .arg(
            Arg::new("everything")
                .long("everything")
                .hide(true)
                .action(ArgAction::SetTrue)
                .value_parser(UnknownArgumentValueParser::suggest_arg("--all")),
        )
        .arg(
            Arg::new("old").long("old").hide(true).value_parser(
                UnknownArgumentValueParser::suggest("use '--all' instead")
                    .and_suggest("see the release notes"),
            ),
        );
    let cases = [
        (
            &["prog", "--everything"][..],
            "error: unexpected argument '--everything' found\n\n  tip: a similar argument exists: '--all'",
        ),
        (
            &["prog", "--old", "x"][..],
            "error: unexpected argument '--old <old>' found\n\n  tip: use '--all' instead\n  tip: see the release notes",
        ),
    ];
    for (args, text) in cases {
        let e = cmd.clone().try_get_matches_from(args).unwrap_err();
        assert_eq!(e.kind(), ErrorKind::UnknownArgument);
        assert_eq!(message(&e), text);
    }
}

#[cfg(unix)]
#[test]
fn text_parsers_refuse_what_is_not_utf8() {
    use std::os::unix::ffi::OsStrExt;
    let bad = OsStr::from_bytes(b"caf\xe9");
    let utf8 = "error: invalid UTF-8 was detected in the value of '--x <X>'";
    let cases: Vec<(&str, Outcome, Outcome)> = vec![
        (
            "string",
            run_os::<String>(StringValueParser::new(), bad),
            err(ErrorKind::InvalidUtf8, utf8),
        ),
        (
            "fn",
            run_os::<u64>(parse_duration, bad),
            err(ErrorKind::InvalidUtf8, utf8),
        ),
        (
            "int",
            run_os::<u8>(value_parser!(u8), bad),
            err(ErrorKind::InvalidUtf8, utf8),
        ),
        (
            "os string keeps the bytes",
            run_os::<OsString>(OsStringValueParser::new(), bad),
            ok("\"caf\\xE9\""),
        ),
        (
            "path keeps the bytes",
            run_os::<PathBuf>(PathBufValueParser::new(), bad),
            ok("\"caf\\xE9\""),
        ),
        (
            "possible values show it lossily",
            run_os::<String>(["cafe"], bad),
            err(
                ErrorKind::InvalidValue,
                "error: invalid value 'caf\u{FFFD}' for '--x <X>'\n  [possible values: cafe]",
            ),
        ),
    ];
    for (name, got, want) in cases {
        assert_eq!(got, want, "{}", name);
    }
}

#[test]
fn an_argument_always_has_a_parser() {
    // Before the command is built, the parser the action implies.
    let names = |arg: &Arg| -> Vec<String> {
        arg.get_value_parser()
            .possible_values()
            .map(|v| v.map(|p| p.get_name().to_owned()).collect())
            .unwrap_or_default()
    };
    assert_eq!(
        names(&Arg::new("f").action(ArgAction::SetTrue)),
        ["true", "false"]
    );
    assert!(names(&Arg::new("s")).is_empty());
    assert_eq!(names(&Arg::new("c").value_parser(["a", "b"])), ["a", "b"]);
}

#[test]
fn common_parsers_are_one_type_and_still_join_occurrences() {
    // Chosen at run time, as programs do when one argument's type depends on a setting.
    let parsers: [ValueParser; 4] = [
        value_parser!(String),
        value_parser!(OsString),
        value_parser!(PathBuf),
        value_parser!(bool),
    ];
    let [string, os, path, boolean] = parsers;
    assert_eq!(run::<String>(string, "x"), ok("\"x\""));
    assert_eq!(run::<OsString>(os, "x"), ok("\"x\""));
    assert_eq!(run::<PathBuf>(path, "x"), ok("\"x\""));
    assert_eq!(run::<bool>(boolean, "true"), ok("true"));

    // What a `Vec<Vec<T>>` field registers: one `Vec` per occurrence.
    fn groups<T: Clone + Send + Sync + Debug + 'static>(parser: impl Into<ValueParser>) -> String {
        let mut m = Command::new("prog")
            .arg(
                Arg::new("g")
                    .long("g")
                    .num_args(1..)
                    .action(ArgAction::Append)
                    .value_parser(parser),
            )
            .try_get_matches_from(["prog", "--g", "true", "false", "--g", "true"])
            .unwrap();
        format!(
            "{:?}",
            m.remove_many::<Vec<T>>("g").unwrap().collect::<Vec<_>>()
        )
    }
    assert_eq!(
        groups::<String>(value_parser!(Vec<String>)),
        r#"[["true", "false"], ["true"]]"#
    );
    assert_eq!(
        groups::<OsString>(value_parser!(Vec<OsString>)),
        r#"[["true", "false"], ["true"]]"#
    );
    assert_eq!(
        groups::<PathBuf>(value_parser!(Vec<PathBuf>)),
        r#"[["true", "false"], ["true"]]"#
    );
    assert_eq!(
        groups::<bool>(value_parser!(Vec<bool>)),
        "[[true, false], [true]]"
    );
}
