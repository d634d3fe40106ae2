//! A disk quota tool: sizes with units through a value parser of its own, built-in parsers
//! adapted with `map` and `try_map`, yes/no values in the words people type, and an
//! environment switch that only a falsey word turns off.
use std::ffi::OsStr;

use varlo::builder::{
    BoolishValueParser, EnumValueParser, FalseyValueParser, NonEmptyStringValueParser,
    StringValueParser, TypedValueParser, ValueParser,
};
use varlo::error::{ContextKind, ContextValue, ErrorKind};
use varlo::{Arg, Command, Error, Parser, ValueEnum};

/// A byte count written with an optional K, M, G or T suffix (powers of 1024).
#[derive(Debug, Clone, Copy, PartialEq, Eq, PartialOrd, Ord)]
struct Size(u64);

#[derive(Clone, Copy, Default)]
struct SizeParser {
    /// Sizes under this are refused.
    min: u64,
}

impl SizeParser {
    fn at_least(min: u64) -> Self {
        SizeParser { min }
    }
}

impl TypedValueParser for SizeParser {
    type Value = Size;

    fn parse_ref(
        &self,
        cmd: &Command,
        arg: Option<&Arg>,
        value: &OsStr,
    ) -> Result<Self::Value, Error> {
        let text = StringValueParser::new().parse_ref(cmd, arg, value)?;
        let upper = text.to_ascii_uppercase();
        let (digits, shift) = match upper.strip_suffix(['K', 'M', 'G', 'T']) {
            Some(d) => {
                let shift = match upper.as_bytes()[upper.len() - 1] {
                    b'K' => 10,
                    b'M' => 20,
                    b'G' => 30,
                    _ => 40,
                };
                (d, shift)
            }
            None => (upper.as_str(), 0),
        };
        let bytes = digits
            .parse::<u64>()
            .ok()
            .and_then(|n| n.checked_mul(1u64 << shift))
            .filter(|n| *n >= self.min);
        match bytes {
            Some(n) => Ok(Size(n)),
            None => {
                let mut err = Error::new(ErrorKind::InvalidValue).with_cmd(cmd);
                if let Some(arg) = arg {
                    err.insert(
                        ContextKind::InvalidArg,
                        ContextValue::String(arg.to_string()),
                    );
                }
                err.insert(ContextKind::InvalidValue, ContextValue::String(text));
                err.insert(
                    ContextKind::ValidValue,
                    ContextValue::Strings(vec!["512".into(), "10K".into(), "2G".into()]),
                );
                Err(err)
            }
        }
    }
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum Scope {
    User,
    Group,
    Project,
}

/// Set and check disk quotas
#[derive(Debug, Parser)]
#[command(name = "quota", version, about)]
struct Cli {
    /// Who the quota is for
    #[arg(value_parser = NonEmptyStringValueParser::new().map(|s| s.to_lowercase()))]
    owner: String,

    /// Soft limit
    #[arg(long, value_parser = SizeParser::default())]
    soft: Option<Size>,

    /// Hard limit (at least 1M)
    #[arg(long, value_parser = SizeParser::at_least(1 << 20))]
    hard: Option<Size>,

    /// What kind of owner
    #[arg(long, value_parser = EnumValueParser::<Scope>::new(), default_value = "user")]
    scope: Scope,

    /// Enforce the limit (yes/no, on/off, true/false, 1/0)
    #[arg(long, value_parser = BoolishValueParser::new(), default_value = "yes", action = varlo::ArgAction::Set)]
    enforce: bool,

    /// Send warnings by mail
    #[arg(long, env = "QUOTA_MAIL", value_parser = FalseyValueParser::new())]
    mail: bool,

    /// Grace period in days
    #[arg(long, value_parser = ValueParser::new(
        StringValueParser::new().try_map(|s| s.trim_end_matches('d').parse::<u16>())
    ))]
    grace: Option<u16>,
}

fn main() {
    let cli = Cli::parse();
    if let (Some(soft), Some(hard)) = (cli.soft, cli.hard) {
        if soft > hard {
            let mut cmd = <Cli as varlo::CommandFactory>::command();
            cmd.error(
                ErrorKind::ArgumentConflict,
                "the soft limit is above the hard limit",
            )
            .exit();
        }
    }
    println!(
        "{:?} {} soft={:?} hard={:?} enforce={} mail={} grace={:?}",
        cli.scope, cli.owner, cli.soft, cli.hard, cli.enforce, cli.mail, cli.grace
    );
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::builder::PossibleValue;
    use varlo::CommandFactory;

    fn parse(args: &[&str]) -> Cli {
        Cli::try_parse_from(args).unwrap_or_else(|e| panic!("{args:?}: {e}"))
    }

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    #[test]
    fn sizes_and_flags() {
        let cli = parse(&["quota", "Alice"]);
        assert_eq!(cli.owner, "alice");
        assert_eq!((cli.soft, cli.hard, cli.scope), (None, None, Scope::User));
        assert!(cli.enforce);
        assert_eq!(cli.grace, None);

        let cli = parse(&[
            "quota",
            "dev",
            "--soft",
            "512k",
            "--hard",
            "2G",
            "--scope",
            "group",
            "--enforce",
            "off",
            "--grace",
            "7d",
        ]);
        assert_eq!(cli.soft, Some(Size(512 * 1024)));
        assert_eq!(cli.hard, Some(Size(2 << 30)));
        assert_eq!(cli.scope, Scope::Group);
        assert!(!cli.enforce);
        assert_eq!(cli.grace, Some(7));

        for (word, expected) in [
            ("yes", true),
            ("ON", true),
            ("1", true),
            ("n", false),
            ("False", false),
        ] {
            assert_eq!(
                parse(&["quota", "x", "--enforce", word]).enforce,
                expected,
                "{word}"
            );
        }
    }

    #[test]
    fn mail_from_the_environment() {
        // The only test that looks at `mail`, so that setting the variable races with nothing.
        std::env::remove_var("QUOTA_MAIL");
        assert!(!parse(&["quota", "x"]).mail);
        assert!(parse(&["quota", "x", "--mail"]).mail);
        for (word, expected) in [
            ("0", false),
            ("no", false),
            ("OFF", false),
            ("sure", true),
            ("1", true),
        ] {
            std::env::set_var("QUOTA_MAIL", word);
            assert_eq!(parse(&["quota", "x"]).mail, expected, "{word:?}");
        }
        std::env::remove_var("QUOTA_MAIL");
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["quota", ""],
                ErrorKind::InvalidValue,
                "a value is required for '<OWNER>' but none was supplied",
            ),
            (
                &["quota", "x", "--soft", "12Q"],
                ErrorKind::InvalidValue,
                "invalid value '12Q' for '--soft <SOFT>'\n  [possible values: 512, 10K, 2G]",
            ),
            (
                &["quota", "x", "--hard", "10K"],
                ErrorKind::InvalidValue,
                "invalid value '10K' for '--hard <HARD>'",
            ),
            (
                &["quota", "x", "--enforce", "maybe"],
                ErrorKind::ValueValidation,
                "invalid value 'maybe' for '--enforce <ENFORCE>': value was not a boolean",
            ),
            (
                &["quota", "x", "--scope", "world"],
                ErrorKind::InvalidValue,
                "[possible values: user, group, project]",
            ),
            (
                &["quota", "x", "--grace", "forever"],
                ErrorKind::ValueValidation,
                "invalid value 'forever' for '--grace <GRACE>': invalid digit found in string",
            ),
        ];
        for (args, kind, snippet) in cases {
            let err = Cli::try_parse_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert!(err.to_string().contains(snippet), "{args:?}: {err}");
        }
    }

    #[test]
    fn a_users_error_renders_like_a_built_in_one() {
        let err = Cli::try_parse_from(["quota", "x", "--soft", "lots"]).unwrap_err();
        assert_eq!(
            err.get(ContextKind::InvalidValue),
            Some(&ContextValue::String("lots".into()))
        );
        assert_eq!(
            err.to_string(),
            "error: invalid value 'lots' for '--soft <SOFT>'\n  [possible values: 512, 10K, 2G]\n\n\
             For more information, try '--help'.\n"
        );
        let mut cmd = Cli::command();
        let err = cmd.error(
            ErrorKind::ArgumentConflict,
            "the soft limit is above the hard limit",
        );
        assert_eq!(err.kind(), ErrorKind::ArgumentConflict);
        assert_eq!(
            err.to_string(),
            "error: the soft limit is above the hard limit\n\nUsage: quota [OPTIONS] <OWNER>\n\n\
             For more information, try '--help'.\n"
        );
    }

    #[test]
    fn parsers_list_their_values() {
        let values: Vec<String> = EnumValueParser::<Scope>::new()
            .possible_values()
            .expect("an enum has values")
            .map(|v: PossibleValue| v.get_name().to_string())
            .collect();
        assert_eq!(values, ["user", "group", "project"]);
        let help = Cli::command().render_help().to_string();
        assert!(help.contains("[default: yes]"), "{help}");
        assert!(help.contains("[env: QUOTA_MAIL"), "{help}");
        assert!(help.contains("[default: user]"), "{help}");
    }
}
