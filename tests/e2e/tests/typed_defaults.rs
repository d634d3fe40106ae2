//! Typed defaults through rustc: every setting's block compiles for the field types it is meant
//! for, the default text is the value's display form (or the possible-value name of a value
//! enum), operating-system strings pass unchanged, and parsing an empty command line yields the
//! typed value back.

use std::ffi::OsString;
use std::fmt;
use std::path::PathBuf;

use varlo::{CommandFactory, Parser, ValueEnum};

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq, Eq)]
enum Mode {
    FastTrack,
    #[value(name = "slow-lane")]
    Slow,
}

/// Displays differently from its possible-value name, so the value-enum test shows.
impl fmt::Display for Mode {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str("shown")
    }
}

/// Parsed back from the text its display form writes.
#[derive(Clone, Debug, PartialEq, Default)]
struct Celsius(i32);

impl fmt::Display for Celsius {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        write!(f, "{}C", self.0)
    }
}

fn parse_celsius(s: &str) -> Result<Celsius, String> {
    s.strip_suffix('C')
        .and_then(|n| n.parse().ok())
        .map(Celsius)
        .ok_or_else(|| format!("not a temperature: {s}"))
}

#[derive(Parser, Debug, PartialEq)]
struct Defaults {
    #[arg(long, value_parser = parse_celsius, default_value_t = Celsius(-4))]
    temp: Celsius,
    #[arg(long, value_parser = parse_celsius, default_value_t)]
    zero: Celsius,
    #[arg(long, default_value_os_t = PathBuf::from("dir/ü \"q\""))]
    path: PathBuf,
    #[arg(long, default_value_os_t)]
    empty_os: OsString,
    #[arg(long, default_values_os_t = [PathBuf::from("a b"), PathBuf::from("c")])]
    paths: Vec<PathBuf>,
    #[arg(long, default_values_t = [1.5f64, -2.0])]
    floats: Vec<f64>,
    #[arg(long, value_enum, default_value_t = Mode::Slow)]
    mode: Mode,
    #[arg(long, default_value_os_t = Mode::FastTrack, value_enum)]
    mode_os: Mode,
    #[arg(long, value_enum, default_values_t = [Mode::FastTrack, Mode::Slow])]
    modes: Vec<Mode>,
    #[arg(long, value_enum, default_values_os_t = vec![Mode::Slow])]
    modes_os: Vec<Mode>,
}

#[test]
fn default_texts_are_display_forms_or_value_names() {
    let cmd = Defaults::command();
    let defaults = |id: &str| -> Vec<OsString> {
        let arg = cmd.get_arguments().find(|a| a.get_id() == id).expect(id);
        arg.get_default_values()
            .iter()
            .map(OsString::from)
            .collect()
    };
    let os = |v: &[&str]| v.iter().map(OsString::from).collect::<Vec<_>>();
    let cases: &[(&str, &[&str])] = &[
        ("temp", &["-4C"]),
        ("zero", &["0C"]),
        ("path", &["dir/ü \"q\""]),
        ("empty_os", &[""]),
        ("paths", &["a b", "c"]),
        ("floats", &["1.5", "-2"]),
        ("mode", &["slow-lane"]),
        ("mode_os", &["fast-track"]),
        ("modes", &["fast-track", "slow-lane"]),
        ("modes_os", &["slow-lane"]),
    ];
    for (id, expected) in cases {
        assert_eq!(defaults(id), os(expected), "{id}");
    }
}

#[test]
fn defaults_parse_back_into_the_typed_values() {
    let expected = Defaults {
        temp: Celsius(-4),
        zero: Celsius(0),
        path: PathBuf::from("dir/ü \"q\""),
        empty_os: OsString::new(),
        paths: vec![PathBuf::from("a b"), PathBuf::from("c")],
        floats: vec![1.5, -2.0],
        mode: Mode::Slow,
        mode_os: Mode::FastTrack,
        modes: vec![Mode::FastTrack, Mode::Slow],
        modes_os: vec![Mode::Slow],
    };
    // Twice: the second command reads the texts cached by the first.
    for _ in 0..2 {
        let got = Defaults::try_parse_from(["prog"]).unwrap_or_else(|e| panic!("{e}"));
        assert_eq!(got, expected);
    }
    let got = Defaults::try_parse_from(["prog", "--temp", "7C", "--modes", "slow-lane"])
        .unwrap_or_else(|e| panic!("{e}"));
    assert_eq!(got.temp, Celsius(7));
    assert_eq!(got.modes, vec![Mode::Slow]);
}

#[test]
fn the_derived_commands_are_consistent() {
    Defaults::command().debug_assert();
}
