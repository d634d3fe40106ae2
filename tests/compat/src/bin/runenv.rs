//! Runs a program with a changed environment: `KEY=VALUE` pairs through a generic parser, and
//! the program with its own arguments taken verbatim after the first positional.
use std::error::Error as StdError;
use std::ffi::OsString;
use std::path::PathBuf;
use std::str::FromStr;

use varlo::{ArgAction, Parser};

/// Parse a single key-value pair
fn parse_key_val<T, U>(s: &str) -> Result<(T, U), Box<dyn StdError + Send + Sync + 'static>>
where
    T: FromStr,
    T::Err: StdError + Send + Sync + 'static,
    U: FromStr,
    U::Err: StdError + Send + Sync + 'static,
{
    let pos = s
        .find('=')
        .ok_or_else(|| format!("invalid KEY=value: no `=` found in `{s}`"))?;
    Ok((s[..pos].parse()?, s[pos + 1..].parse()?))
}

/// Run a program in a modified environment
#[derive(Debug, Parser)]
#[command(name = "runenv", version, about)]
struct Cli {
    /// Set a variable (repeatable)
    #[arg(short = 'e', long = "env", value_name = "KEY=VALUE", value_parser = parse_key_val::<String, String>)]
    vars: Vec<(String, String)>,

    /// Remove a variable from the environment
    #[arg(short, long, value_name = "NAME", action = ArgAction::Append)]
    unset: Vec<String>,

    /// Start from an empty environment
    #[arg(short = 'i', long)]
    ignore_environment: bool,

    /// Change to DIR first
    #[arg(short = 'C', long = "chdir", value_name = "DIR")]
    chdir: Option<PathBuf>,

    /// Limit on open files, as SOFT=HARD
    #[arg(long, value_parser = parse_key_val::<u32, u32>)]
    nofile: Option<(u32, u32)>,

    /// The program and its arguments
    #[arg(
        required = true,
        trailing_var_arg = true,
        allow_hyphen_values = true,
        value_name = "COMMAND"
    )]
    command: Vec<OsString>,
}

fn main() {
    let cli = Cli::parse();
    for (k, v) in &cli.vars {
        println!("set {k}={v}");
    }
    for k in &cli.unset {
        println!("unset {k}");
    }
    println!(
        "clean={} dir={:?} nofile={:?} run {:?}",
        cli.ignore_environment, cli.chdir, cli.nofile, cli.command
    );
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::error::ErrorKind;
    use varlo::CommandFactory;

    fn parse(args: &[&str]) -> Cli {
        Cli::try_parse_from(args).unwrap_or_else(|e| panic!("{args:?}: {e}"))
    }

    fn os(v: &[&str]) -> Vec<OsString> {
        v.iter().map(OsString::from).collect()
    }

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    #[test]
    fn command_lines() {
        let cli = parse(&[
            "runenv",
            "-e",
            "A=1",
            "--env=B=x=y",
            "-u",
            "HOME",
            "make",
            "-j4",
            "--keep-going",
        ]);
        assert_eq!(
            cli.vars,
            [
                ("A".to_string(), "1".to_string()),
                ("B".to_string(), "x=y".to_string())
            ]
        );
        assert_eq!(cli.unset, ["HOME"]);
        assert_eq!(cli.command, os(&["make", "-j4", "--keep-going"]));

        // Everything after the program belongs to it, even what looks like our own options.
        let cli = parse(&["runenv", "-i", "ls", "-e", "X=1", "-i"]);
        assert!(cli.ignore_environment);
        assert!(cli.vars.is_empty());
        assert_eq!(cli.command, os(&["ls", "-e", "X=1", "-i"]));

        let cli = parse(&[
            "runenv",
            "--nofile",
            "1024=4096",
            "-C",
            "/srv",
            "--",
            "-weird-name",
        ]);
        assert_eq!(cli.nofile, Some((1024, 4096)));
        assert_eq!(cli.chdir, Some(PathBuf::from("/srv")));
        assert_eq!(cli.command, os(&["-weird-name"]));
    }

    #[cfg(unix)]
    #[test]
    fn program_arguments_need_not_be_utf8() {
        use std::os::unix::ffi::OsStringExt;
        let bad = OsString::from_vec(vec![b'f', 0xff, b'o']);
        let cli =
            Cli::try_parse_from([OsString::from("runenv"), OsString::from("cat"), bad.clone()])
                .unwrap();
        assert_eq!(cli.command, vec![OsString::from("cat"), bad.clone()]);

        let err =
            Cli::try_parse_from([OsString::from("runenv"), OsString::from("-u"), bad]).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::InvalidUtf8);
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["runenv", "-e", "NOPE", "true"],
                ErrorKind::ValueValidation,
                "invalid value 'NOPE' for '--env <KEY=VALUE>': invalid KEY=value: no `=` found in `NOPE`",
            ),
            (
                &["runenv", "--nofile", "10=lots", "true"],
                ErrorKind::ValueValidation,
                "invalid value '10=lots' for '--nofile <NOFILE>': invalid digit found in string",
            ),
            (
                &["runenv", "-e", "A=1"],
                ErrorKind::MissingRequiredArgument,
                "  <COMMAND>...",
            ),
        ];
        for (args, kind, snippet) in cases {
            let err = Cli::try_parse_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert!(err.to_string().contains(snippet), "{args:?}: {err}");
        }
    }
}
