//! A multi-call binary in the style of the small embedded toolboxes: the applet is chosen by the
//! name it was called as, unknown applets are passed on, a colour enum comes from another module
//! and implements the value-enum trait by hand, and a type of its own plugs into `value_parser!`.
use std::ffi::OsString;

use varlo::builder::{PossibleValue, StringValueParser, TypedValueParser, ValueParserFactory};
use varlo::{value_parser, Arg, ArgAction, ArgMatches, Command, ValueEnum};

/// Pretend this comes from a terminal crate we do not own.
mod term {
    #[derive(Debug, Clone, Copy, PartialEq, Eq)]
    pub enum Colour {
        Plain,
        Ansi16,
        Rgb,
    }
}

/// Newtype so the trait can be implemented here.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
struct Colours(term::Colour);

impl ValueEnum for Colours {
    fn value_variants<'a>() -> &'a [Self] {
        &[
            Colours(term::Colour::Plain),
            Colours(term::Colour::Ansi16),
            Colours(term::Colour::Rgb),
        ]
    }

    fn to_possible_value(&self) -> Option<PossibleValue> {
        Some(match self.0 {
            term::Colour::Plain => PossibleValue::new("plain").alias("none"),
            term::Colour::Ansi16 => PossibleValue::new("16").help("The sixteen basic colours"),
            term::Colour::Rgb => PossibleValue::new("truecolor").alias("24bit"),
        })
    }
}

/// A file mode given in octal, like `644`.
#[derive(Debug, Clone, Copy, PartialEq, Eq)]
struct Mode(u32);

#[derive(Clone)]
struct ModeParser;

impl TypedValueParser for ModeParser {
    type Value = Mode;

    fn parse_ref(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        value: &std::ffi::OsStr,
    ) -> Result<Mode, varlo::Error> {
        let digits = StringValueParser::new().parse_ref(cmd, arg, value)?;
        u32::from_str_radix(&digits, 8)
            .ok()
            .filter(|m| *m <= 0o7777)
            .map(Mode)
            .ok_or_else(|| {
                let mut cmd = cmd.clone();
                cmd.error(
                    varlo::error::ErrorKind::ValueValidation,
                    format!("'{digits}' is not an octal mode"),
                )
            })
    }
}

impl ValueParserFactory for Mode {
    type Parser = ModeParser;
    fn value_parser() -> Self::Parser {
        ModeParser
    }
}

fn applet_commands() -> [Command; 3] {
    [
        Command::new("true").about("Do nothing, successfully"),
        Command::new("mkdir")
            .about("Make directories")
            .arg(
                Arg::new("mode")
                    .short('m')
                    .long("mode")
                    .value_parser(value_parser!(Mode)),
            )
            .arg(
                Arg::new("parents")
                    .short('p')
                    .long("parents")
                    .action(ArgAction::SetTrue),
            )
            .arg(
                Arg::new("dirs")
                    .required(true)
                    .num_args(1..)
                    .value_parser(value_parser!(OsString)),
            ),
        Command::new("ls").about("List files").arg(
            Arg::new("color")
                .long("color")
                .value_parser(value_parser!(Colours))
                .default_value("plain"),
        ),
    ]
}

fn cli() -> Command {
    Command::new("toolbox")
        .multicall(true)
        .subcommand(
            Command::new("toolbox")
                .about("Many small tools in one binary")
                .subcommand_value_name("APPLET")
                .subcommand_help_heading("Applets")
                .allow_external_subcommands(true)
                .external_subcommand_value_parser(value_parser!(OsString))
                .subcommands(applet_commands()),
        )
        .subcommands(applet_commands())
}

fn applet(name: &str, m: &ArgMatches) -> String {
    match name {
        "true" => "true".to_string(),
        "mkdir" => {
            let dirs: Vec<&OsString> = m.get_many::<OsString>("dirs").expect("required").collect();
            format!(
                "mkdir {:?} mode={:?} parents={}",
                dirs,
                m.get_one::<Mode>("mode"),
                m.get_flag("parents")
            )
        }
        "ls" => format!(
            "ls colour={:?}",
            m.get_one::<Colours>("color").expect("defaulted").0
        ),
        other => {
            let rest: Vec<&OsString> = m.get_many::<OsString>("").into_iter().flatten().collect();
            format!("exec {other} {rest:?}")
        }
    }
}

fn run(m: &ArgMatches) -> String {
    match m.subcommand() {
        Some(("toolbox", tb)) => match tb.subcommand() {
            Some((name, sub)) => applet(name, sub),
            None => "list".to_string(),
        },
        Some((name, sub)) => applet(name, sub),
        None => unreachable!("multicall always has a subcommand"),
    }
}

fn main() {
    println!("{}", run(&cli().get_matches()));
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::error::ErrorKind;

    #[test]
    fn verify_cli() {
        cli().debug_assert();
    }

    #[test]
    fn called_by_applet_name() {
        let cases: &[(&[&str], &str)] = &[
            (&["/bin/true"], "true"),
            (
                &["mkdir", "-p", "a/b", "c"],
                "mkdir [\"a/b\", \"c\"] mode=None parents=true",
            ),
            (
                &["/usr/bin/mkdir", "-m", "750", "d"],
                "mkdir [\"d\"] mode=Some(Mode(488)) parents=false",
            ),
            (&["ls", "--color", "24bit"], "ls colour=Rgb"),
            (&["ls"], "ls colour=Plain"),
            (&["toolbox", "ls", "--color=16"], "ls colour=Ansi16"),
            (&["toolbox", "frob", "-x", "y"], "exec frob [\"-x\", \"y\"]"),
            (&["toolbox"], "list"),
        ];
        for (args, expected) in cases {
            let m = cli()
                .try_get_matches_from(*args)
                .unwrap_or_else(|e| panic!("{args:?}: {e}"));
            assert_eq!(run(&m), *expected, "{args:?}");
        }
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["mkdir", "-m", "999", "d"],
                ErrorKind::ValueValidation,
                "'999' is not an octal mode",
            ),
            (
                &["ls", "--color", "rainbow"],
                ErrorKind::InvalidValue,
                "[possible values: plain, 16, truecolor]",
            ),
            (&["mkdir"], ErrorKind::MissingRequiredArgument, "<dirs>..."),
            (
                &["frob"],
                ErrorKind::InvalidSubcommand,
                "unrecognized subcommand 'frob'",
            ),
        ];
        for (args, kind, snippet) in cases {
            let err = cli().try_get_matches_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert!(err.to_string().contains(snippet), "{args:?}: {err}");
        }
    }

    #[test]
    fn value_enum_by_hand() {
        assert_eq!(
            Colours::from_str("none", false),
            Ok(Colours(term::Colour::Plain))
        );
        assert_eq!(
            Colours::from_str("TRUECOLOR", true),
            Ok(Colours(term::Colour::Rgb))
        );
        assert!(Colours::from_str("TRUECOLOR", false).is_err());
        let mut cmd = cli();
        let ls = cmd.find_subcommand_mut("ls").expect("ls");
        let long = ls.render_long_help().to_string();
        assert!(
            long.contains("- 16:        The sixteen basic colours"),
            "{long}"
        );
    }
}
