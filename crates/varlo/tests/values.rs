// Value parsers chosen by `value_parser!` from the type, their errors, and possible values.
use std::ffi::OsString;
use std::path::PathBuf;

use varlo::builder::{PossibleValue, TypedValueParser};
use varlo::error::ErrorKind;
use varlo::{value_parser, Arg, ArgAction, ArgMatches, Command, ValueEnum};

#[derive(Clone, Copy, Debug, PartialEq)]
enum Color {
    Red,
    LightBlue,
    Secret,
}

// What the ValueEnum derive generates.
#[allow(unused_braces)]
impl ValueEnum for Color {
    fn value_variants<'a>() -> &'a [Self] {
        &[Self::Red, Self::LightBlue, Self::Secret]
    }
    fn to_possible_value<'a>(&self) -> Option<PossibleValue> {
        match self {
            Self::Red => Some({
                PossibleValue::new("red")
                    .help("The colour of fire")
                    .alias("crimson")
            }),
            Self::LightBlue => Some({ PossibleValue::new("light-blue") }),
            Self::Secret => Some({ PossibleValue::new("secret").hide(true) }),
        }
    }
}

/// A type that only has `FromStr`.
#[derive(Clone, Debug, PartialEq)]
struct Point(i32, i32);

impl std::str::FromStr for Point {
    type Err = String;
    fn from_str(s: &str) -> Result<Self, String> {
        let (a, b) = s.split_once(',').ok_or_else(|| "expected X,Y".to_owned())?;
        Ok(Point(
            a.parse().map_err(|_| "bad X")?,
            b.parse().map_err(|_| "bad Y")?,
        ))
    }
}

/// A type built from a `String`, with no `FromStr`.
#[derive(Clone, Debug, PartialEq)]
struct Name(String);

impl From<String> for Name {
    fn from(s: String) -> Self {
        Name(s)
    }
}

fn one(arg: Arg, value: &str) -> Result<ArgMatches, varlo::Error> {
    // Attached, so that negative numbers are values too.
    Command::new("prog")
        .arg(arg.long("x"))
        .try_get_matches_from(["prog".to_owned(), format!("--x={value}")])
}

#[test]
fn types_get_their_parsers() {
    let m = one(Arg::new("x").value_parser(value_parser!(u8)), "200").unwrap();
    assert_eq!(m.get_one::<u8>("x"), Some(&200));
    let m = one(Arg::new("x").value_parser(value_parser!(i64)), "-7").unwrap();
    assert_eq!(m.get_one::<i64>("x"), Some(&-7));
    let m = one(Arg::new("x").value_parser(value_parser!(f64)), "2.5").unwrap();
    assert_eq!(m.get_one::<f64>("x"), Some(&2.5));
    let m = one(Arg::new("x").value_parser(value_parser!(char)), "z").unwrap();
    assert_eq!(m.get_one::<char>("x"), Some(&'z'));
    let m = one(Arg::new("x").value_parser(value_parser!(PathBuf)), "a/b").unwrap();
    assert_eq!(m.get_one::<PathBuf>("x"), Some(&PathBuf::from("a/b")));
    let m = one(Arg::new("x").value_parser(value_parser!(OsString)), "o").unwrap();
    assert_eq!(m.get_one::<OsString>("x"), Some(&OsString::from("o")));
    let m = one(Arg::new("x").value_parser(value_parser!(String)), "s").unwrap();
    assert_eq!(m.get_one::<String>("x").map(String::as_str), Some("s"));
    let m = one(Arg::new("x").value_parser(value_parser!(bool)), "true").unwrap();
    assert_eq!(m.get_one::<bool>("x"), Some(&true));
    let m = one(Arg::new("x").value_parser(value_parser!(Point)), "1,2").unwrap();
    assert_eq!(m.get_one::<Point>("x"), Some(&Point(1, 2)));
    let m = one(Arg::new("x").value_parser(value_parser!(Name)), "n").unwrap();
    assert_eq!(m.get_one::<Name>("x"), Some(&Name("n".into())));
    let mut m = one(
        Arg::new("x").value_parser(value_parser!(Color)),
        "light-blue",
    )
    .unwrap();
    assert_eq!(m.remove_one::<Color>("x"), Some(Color::LightBlue));
    assert!(!m.contains_id("x"));
}

#[test]
fn bad_values_are_errors() {
    let cases: Vec<(Arg, &str, ErrorKind, &str)> = vec![
        (
            Arg::new("n").value_parser(value_parser!(u8)),
            "300",
            ErrorKind::ValueValidation,
            "invalid value '300' for '--x <n>': 300 is not in 0..=255",
        ),
        (
            Arg::new("n").value_parser(value_parser!(u8)),
            "-1",
            ErrorKind::ValueValidation,
            "invalid value '-1' for '--x <n>': -1 is not in 0..=255",
        ),
        (
            Arg::new("n").value_parser(value_parser!(i32)),
            "abc",
            ErrorKind::ValueValidation,
            "invalid value 'abc' for '--x <n>': invalid digit found in string",
        ),
        (
            Arg::new("n").value_parser(value_parser!(u16).range(1..)),
            "0",
            ErrorKind::ValueValidation,
            "0 is not in 1..=65535",
        ),
        (
            Arg::new("n").value_parser(value_parser!(i64).range(-3..=3)),
            "4",
            ErrorKind::ValueValidation,
            "4 is not in -3..=3",
        ),
        (
            Arg::new("n").value_parser(value_parser!(f32)),
            "x",
            ErrorKind::ValueValidation,
            "invalid float literal",
        ),
        (
            Arg::new("n").value_parser(value_parser!(char)),
            "ab",
            ErrorKind::ValueValidation,
            "too many characters in string",
        ),
        (
            Arg::new("n").value_parser(value_parser!(Point)),
            "1",
            ErrorKind::ValueValidation,
            "invalid value '1' for '--x <n>': expected X,Y",
        ),
        (
            Arg::new("c").value_parser(value_parser!(Color)),
            "green",
            ErrorKind::InvalidValue,
            "invalid value 'green' for '--x <c>'\n  [possible values: red, light-blue]",
        ),
        (
            Arg::new("c").value_parser(value_parser!(Color)),
            "RED",
            ErrorKind::InvalidValue,
            "invalid value 'RED'",
        ),
        (
            Arg::new("c").value_parser(["fast", "slow"]),
            "medium",
            ErrorKind::InvalidValue,
            "[possible values: fast, slow]",
        ),
        (
            Arg::new("b").value_parser(value_parser!(bool)),
            "yes",
            ErrorKind::InvalidValue,
            "[possible values: true, false]",
        ),
    ];
    for (arg, value, kind, text) in cases {
        let e = one(arg, value).expect_err(value);
        assert_eq!(e.kind(), kind, "{}", e);
        assert!(e.to_string().contains(text), "{}\n--- wanted: {}", e, text);
    }
}

#[test]
fn enum_names_aliases_and_case() {
    let cases: &[(&str, bool, Option<Color>)] = &[
        ("red", false, Some(Color::Red)),
        ("crimson", false, Some(Color::Red)),
        ("Red", false, None),
        ("Red", true, Some(Color::Red)),
        ("LIGHT-BLUE", true, Some(Color::LightBlue)),
        ("secret", false, Some(Color::Secret)),
        ("blue", true, None),
    ];
    for (input, ignore_case, expected) in cases {
        let parsed = one(
            Arg::new("c")
                .value_parser(value_parser!(Color))
                .ignore_case(*ignore_case),
            input,
        )
        .ok()
        .and_then(|m| m.get_one::<Color>("c").copied());
        assert_eq!(parsed, *expected, "{} (ignore case {})", input, ignore_case);
        assert_eq!(Color::from_str(input, *ignore_case).ok(), *expected);
    }
}

#[test]
fn custom_parsers() {
    fn even(s: &str) -> Result<u32, String> {
        let n: u32 = s.parse().map_err(|_| format!("`{}` is not a number", s))?;
        if n.is_multiple_of(2) {
            Ok(n)
        } else {
            Err(format!("{} is odd", n))
        }
    }
    let m = one(Arg::new("e").value_parser(even), "4").unwrap();
    assert_eq!(m.get_one::<u32>("e"), Some(&4));
    let e = one(Arg::new("e").value_parser(even), "3").unwrap_err();
    assert!(
        e.to_string()
            .contains("invalid value '3' for '--x <e>': 3 is odd"),
        "{}",
        e
    );

    let doubled = value_parser!(u8).map(|n| u16::from(n) * 2);
    let m = one(Arg::new("d").value_parser(doubled), "200").unwrap();
    assert_eq!(m.get_one::<u16>("d"), Some(&400));

    let m = one(Arg::new("r").value_parser(1..=10), "10").unwrap();
    assert_eq!(m.get_one::<i64>("r"), Some(&10));
}

#[test]
fn many_values_come_out_in_order() {
    let cmd = Command::new("prog").arg(
        Arg::new("n")
            .short('n')
            .action(ArgAction::Append)
            .value_parser(value_parser!(u32)),
    );
    let mut m = cmd
        .try_get_matches_from(["prog", "-n", "3", "-n1", "-n=2"])
        .unwrap();
    assert_eq!(
        m.get_many::<u32>("n").unwrap().copied().collect::<Vec<_>>(),
        [3, 1, 2]
    );
    let all = m.remove_many::<u32>("n").map(|v| v.collect::<Vec<_>>());
    assert_eq!(all, Some(vec![3, 1, 2]));
    assert!(m.remove_many::<u32>("n").is_none());
}

#[test]
fn vec_parsers_keep_each_occurrence_together() {
    // What a `Vec<Vec<T>>` field registers and reads.
    let cmd = Command::new("prog").arg(
        Arg::new("g")
            .long("g")
            .num_args(0..)
            .action(ArgAction::Append)
            .value_parser(value_parser!(Vec<u32>)),
    );
    let mut m = cmd
        .clone()
        .try_get_matches_from(["prog", "--g", "1", "2", "--g", "--g=3"])
        .unwrap();
    let groups: Vec<Vec<u32>> = m.remove_many::<Vec<u32>>("g").unwrap().collect();
    assert_eq!(groups, [vec![1, 2], vec![], vec![3]]);
    let e = cmd
        .try_get_matches_from(["prog", "--g", "1", "x"])
        .unwrap_err();
    assert_eq!(e.kind(), ErrorKind::ValueValidation);

    // Value enums and `FromStr` types as elements.
    let cmd = Command::new("prog")
        .arg(
            Arg::new("c")
                .long("c")
                .num_args(1..)
                .action(ArgAction::Append)
                .value_parser(value_parser!(Vec<Color>)),
        )
        .arg(
            Arg::new("p")
                .long("p")
                .num_args(1..)
                .action(ArgAction::Append)
                .value_parser(value_parser!(Vec<Point>)),
        );
    let mut m = cmd
        .clone()
        .try_get_matches_from([
            "prog", "--c", "red", "crimson", "--p", "1,2", "--p", "3,4", "5,6",
        ])
        .unwrap();
    let colors: Vec<Vec<Color>> = m.remove_many::<Vec<Color>>("c").unwrap().collect();
    assert_eq!(colors, [vec![Color::Red, Color::Red]]);
    let points: Vec<Vec<Point>> = m.remove_many::<Vec<Point>>("p").unwrap().collect();
    assert_eq!(points, [vec![Point(1, 2)], vec![Point(3, 4), Point(5, 6)]]);
    let e = cmd
        .try_get_matches_from(["prog", "--c", "red", "blue"])
        .unwrap_err();
    assert_eq!(e.kind(), ErrorKind::InvalidValue);
}

#[test]
#[should_panic(expected = "mismatch between definition and access of `n`")]
fn reading_the_wrong_type_is_a_bug() {
    let m = one(Arg::new("n").value_parser(value_parser!(u8)), "1").unwrap();
    let _ = m.get_one::<String>("n");
}
