//! A note-taking tool written in the short builder style: arguments declared with `arg!`,
//! the command named from the package with `command!`, typed values attached afterwards.
use std::path::PathBuf;

use varlo::{arg, command, value_parser, ArgAction, ArgMatches, Command};

fn cli() -> Command {
    command!()
        .name("notes")
        .arg(arg!(-d --dir <DIR> "Where the notes live").value_parser(value_parser!(PathBuf)))
        .arg(arg!(-q --quiet "Print nothing"))
        .arg(arg!(-v --verbose ... "More output"))
        .subcommand(
            Command::new("new")
                .about("Write a new note")
                .arg(arg!(<TITLE> "Title of the note"))
                .arg(arg!(-t --tag <TAG> "Tag the note").action(ArgAction::Append))
                .arg(arg!([BODY] ... "Words of the body")),
        )
        .subcommand(
            Command::new("show")
                .about("Show notes")
                .arg(
                    arg!(--limit <N> "Show at most N")
                        .value_parser(value_parser!(usize))
                        .default_value("20"),
                )
                .arg(arg!(--since [DATE] "Only notes newer than DATE")),
        )
}

fn describe(m: &ArgMatches) -> String {
    let head = format!(
        "dir={:?} quiet={} verbose={}",
        m.get_one::<PathBuf>("dir"),
        m.get_flag("quiet"),
        m.get_count("verbose")
    );
    let tail = match m.subcommand() {
        Some(("new", sub)) => format!(
            "new {:?} tags={:?} body={:?}",
            sub.get_one::<String>("TITLE").expect("required"),
            sub.get_many::<String>("tag")
                .unwrap_or_default()
                .collect::<Vec<_>>(),
            sub.get_many::<String>("BODY")
                .unwrap_or_default()
                .collect::<Vec<_>>()
        ),
        Some(("show", sub)) => format!(
            "show limit={} since={:?}",
            sub.get_one::<usize>("limit").expect("defaulted"),
            sub.get_one::<String>("since")
        ),
        _ => "list".to_string(),
    };
    format!("{head}: {tail}")
}

fn main() {
    println!("{}", describe(&cli().get_matches()));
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
    fn command_lines() {
        let cases: &[(&[&str], &str)] = &[
            (&["notes"], "dir=None quiet=false verbose=0: list"),
            (&["notes", "-qvv", "--dir", "/n"], "dir=Some(\"/n\") quiet=true verbose=2: list"),
            (
                &["notes", "new", "Groceries", "-t", "home", "eggs", "and", "milk", "--tag=todo"],
                "dir=None quiet=false verbose=0: new \"Groceries\" tags=[\"home\", \"todo\"] body=[\"eggs\", \"and\", \"milk\"]",
            ),
            (&["notes", "show"], "dir=None quiet=false verbose=0: show limit=20 since=None"),
            (
                &["notes", "-v", "show", "--limit", "3", "--since", "2024-01-01"],
                "dir=None quiet=false verbose=1: show limit=3 since=Some(\"2024-01-01\")",
            ),
        ];
        for (args, expected) in cases {
            let m = cli()
                .try_get_matches_from(*args)
                .unwrap_or_else(|e| panic!("{args:?}: {e}"));
            assert_eq!(describe(&m), *expected, "{args:?}");
        }
    }

    #[test]
    fn errors_and_help() {
        let err = cli().try_get_matches_from(["notes", "new"]).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::MissingRequiredArgument);
        assert!(err.to_string().contains("  <TITLE>"), "{err}");

        let err = cli()
            .try_get_matches_from(["notes", "show", "--limit", "all"])
            .unwrap_err();
        assert_eq!(err.kind(), ErrorKind::ValueValidation);
        assert!(
            err.to_string()
                .contains("invalid value 'all' for '--limit <N>'"),
            "{err}"
        );

        let help = cli().render_help().to_string();
        for line in [
            "Usage: notes [OPTIONS] [COMMAND]",
            "  -d, --dir <DIR>   Where the notes live",
            "  -v, --verbose...  More output",
            "  new   Write a new note",
        ] {
            assert!(help.contains(line), "missing {line:?} in\n{help}");
        }
        let mut cmd = cli();
        let new_help = cmd
            .find_subcommand_mut("new")
            .unwrap()
            .render_help()
            .to_string();
        assert!(
            new_help.contains("Usage: new [OPTIONS] <TITLE> [BODY]..."),
            "{new_help}"
        );
    }
}
