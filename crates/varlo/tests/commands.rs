// Subcommands, global arguments, external subcommands, defaults, environment, required
// arguments, groups and conflicts.
mod common;
use common::render;
use varlo::error::ErrorKind;
use varlo::{value_parser, Arg, ArgAction, ArgGroup, Command};

fn git() -> Command {
    Command::new("git")
        .arg(
            Arg::new("verbose")
                .short('v')
                .long("verbose")
                .action(ArgAction::SetTrue)
                .global(true),
        )
        .arg(Arg::new("dir").short('C').global(true))
        .subcommand(
            Command::new("remote")
                .subcommand_required(true)
                .subcommand(
                    Command::new("add")
                        .arg(Arg::new("name").required(true))
                        .arg(Arg::new("url").required(true)),
                )
                .subcommand(
                    Command::new("remove")
                        .visible_alias("rm")
                        .arg(Arg::new("name").required(true)),
                ),
        )
        .subcommand(
            Command::new("status").arg(Arg::new("short").short('s').action(ArgAction::SetTrue)),
        )
        .external_subcommand_value_parser(value_parser!(String))
}

#[test]
fn subcommands_and_globals() {
    let cases: &[(&[&str], &str)] = &[
        (&["status"], "verbose~false > status [short~false verbose~false]"),
        (&["status", "-s"], "verbose~false > status [short=true verbose~false]"),
        (&["-v", "status"], "verbose=true > status [short~false verbose=true]"),
        (&["status", "-v"], "verbose=true > status [short~false verbose=true]"),
        (&["-C", "x", "remote", "rm", "o"], "dir=x verbose~false > remote [dir=x verbose~false > remove [dir=x name=o verbose~false]]"),
        (&["remote", "add", "-v", "o", "u"], "verbose=true > remote [verbose=true > add [name=o url=u verbose=true]]"),
        (&["-C", "a", "remote", "-C", "b", "rm", "o"], "dir=b verbose~false > remote [dir=b verbose~false > remove [dir=b name=o verbose~false]]"),
        (&["frob", "--x", "-y", "z"], "verbose~false > frob [=--x|-y|z]"),
        (&["frob"], "verbose~false > frob [=]"),
    ];
    for (words, expected) in cases {
        let mut argv = vec!["git"];
        argv.extend_from_slice(words);
        let m = git()
            .try_get_matches_from(argv)
            .unwrap_or_else(|e| panic!("{:?}: {}", words, e));
        assert_eq!(render(&m), *expected, "for {:?}", words);
    }
}

#[test]
fn global_counts_and_appends_go_on_across_levels() {
    let cmd = Command::new("prog")
        .arg(
            Arg::new("debug")
                .short('d')
                .action(ArgAction::Count)
                .global(true),
        )
        .arg(
            Arg::new("config")
                .short('c')
                .action(ArgAction::Append)
                .global(true),
        )
        .subcommand(Command::new("one").subcommand(Command::new("two")));
    let cases: &[(&[&str], &str)] = &[
        (&["-d", "one", "-dd"], "debug=3 > one [debug=3]"),
        (
            &["one", "-d", "two", "-d"],
            "debug=2 > one [debug=2 > two [debug=2]]",
        ),
        (
            &["-c", "a", "one", "-c", "b", "two", "-c", "c"],
            "config=a|b|c debug~0 > one [config=a|b|c debug~0 > two [config=a|b|c debug~0]]",
        ),
    ];
    for (words, expected) in cases {
        let mut argv = vec!["prog"];
        argv.extend_from_slice(words);
        let m = cmd
            .clone()
            .try_get_matches_from(argv)
            .unwrap_or_else(|e| panic!("{:?}: {}", words, e));
        assert_eq!(render(&m), *expected, "for {:?}", words);
    }
}

#[test]
fn subcommand_errors() {
    let cases: &[(&[&str], ErrorKind, &str)] = &[
        (&["remote"], ErrorKind::MissingSubcommand, "error: 'git remote' requires a subcommand but one was not provided\n  [subcommands: add, remove, help]\n\nUsage: git remote [OPTIONS] <COMMAND>"),
        (&["remote", "bogus"], ErrorKind::InvalidSubcommand, "unrecognized subcommand 'bogus'\n\nUsage:"),
        (&["remote", "ad"], ErrorKind::InvalidSubcommand, "unrecognized subcommand 'ad'\n\n  tip: a similar subcommand exists: 'add'\n\nUsage:"),
        (&["remote", "add", "o"], ErrorKind::MissingRequiredArgument, "error: the following required arguments were not provided:\n  <url>\n\nUsage: git remote add <name> <url>"),
        (&["remote", "add"], ErrorKind::MissingRequiredArgument, "the following required arguments were not provided:\n  <name>\n  <url>"),
        (&["status", "--bogus"], ErrorKind::UnknownArgument, "Usage: git status [OPTIONS]"),
    ];
    for (words, kind, text) in cases {
        let mut argv = vec!["git"];
        argv.extend_from_slice(words);
        let e = git()
            .try_get_matches_from(argv)
            .expect_err(&format!("{:?}", words));
        assert_eq!(e.kind(), *kind, "{:?}: {}", words, e);
        assert!(
            e.to_string().contains(text),
            "{:?}:\n{}\n--- wanted:\n{}",
            words,
            e,
            text
        );
    }
}

#[test]
fn external_subcommands_default_to_os_strings() {
    let cmd = Command::new("prog").allow_external_subcommands(true);
    let mut m = cmd.try_get_matches_from(["prog", "ext", "a"]).unwrap();
    let (name, mut sub) = m.remove_subcommand().unwrap();
    assert_eq!(name, "ext");
    let vals: Vec<std::ffi::OsString> =
        sub.remove_many::<std::ffi::OsString>("").unwrap().collect();
    assert_eq!(vals, ["a"]);
}

#[test]
fn subcommand_required_and_arg_required_else_help() {
    let cmd = || {
        Command::new("prog")
            .about("Does things")
            .subcommand_required(true)
            .arg_required_else_help(true)
            .subcommand(Command::new("go"))
    };
    let e = cmd().try_get_matches_from(["prog"]).unwrap_err();
    assert_eq!(
        e.kind(),
        ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand
    );
    assert!(
        e.to_string()
            .starts_with("Does things\n\nUsage: prog <COMMAND>"),
        "{}",
        e
    );
    assert_eq!(e.exit_code(), 2);
    assert!(e.use_stderr());
    let e = cmd().try_get_matches_from(["prog", "-h"]).unwrap_err();
    assert_eq!(e.kind(), ErrorKind::DisplayHelp);
    assert_eq!(e.exit_code(), 0);
    assert!(!e.use_stderr());
}

#[test]
fn defaults_environment_and_command_line() {
    std::env::set_var("VARLO_TEST_LEVEL", "7");
    std::env::set_var("VARLO_TEST_FLAG", "no");
    std::env::set_var("VARLO_TEST_ON", "1");
    let cmd = || {
        Command::new("prog")
            .arg(
                Arg::new("level")
                    .long("level")
                    .env("VARLO_TEST_LEVEL")
                    .default_value("1")
                    .value_parser(value_parser!(u8)),
            )
            .arg(Arg::new("mode").long("mode").default_value("fast"))
            .arg(
                Arg::new("many")
                    .long("many")
                    .action(ArgAction::Append)
                    .default_values(["a", "b"]),
            )
            .arg(
                Arg::new("off")
                    .long("off")
                    .env("VARLO_TEST_FLAG")
                    .action(ArgAction::SetTrue),
            )
            .arg(
                Arg::new("on")
                    .long("on")
                    .env("VARLO_TEST_ON")
                    .action(ArgAction::SetTrue),
            )
            .arg(
                Arg::new("unset")
                    .long("unset")
                    .env("VARLO_TEST_UNSET_VARIABLE"),
            )
    };
    let m = cmd().try_get_matches_from(["prog"]).unwrap();
    assert_eq!(render(&m), "level$7 many~a|b mode~fast off$false on$true");
    assert!(!m.contains_id("unset"));
    let m = cmd()
        .try_get_matches_from(["prog", "--level", "3", "--many", "c", "--off"])
        .unwrap();
    assert_eq!(render(&m), "level=3 many=c mode~fast off=true on$true");
    let e = {
        std::env::set_var("VARLO_TEST_BAD_LEVEL", "x");
        Command::new("prog")
            .arg(
                Arg::new("level")
                    .long("level")
                    .env("VARLO_TEST_BAD_LEVEL")
                    .value_parser(value_parser!(u8)),
            )
            .try_get_matches_from(["prog"])
            .unwrap_err()
    };
    assert_eq!(e.kind(), ErrorKind::ValueValidation);

    // `NAME= prog` is the usual way to unset a variable for one run: it is not a value.
    std::env::set_var("VARLO_TEST_EMPTY", "");
    let m = Command::new("prog")
        .arg(
            Arg::new("level")
                .long("level")
                .env("VARLO_TEST_EMPTY")
                .value_parser(value_parser!(u8)),
        )
        .arg(
            Arg::new("mode")
                .long("mode")
                .env("VARLO_TEST_EMPTY")
                .default_value("fast"),
        )
        .try_get_matches_from(["prog"])
        .unwrap();
    assert_eq!(render(&m), "mode~fast");
}

#[test]
fn groups_conflicts_and_requires() {
    let cmd = || {
        Command::new("prog")
            .arg(Arg::new("json").long("json").action(ArgAction::SetTrue))
            .arg(Arg::new("yaml").long("yaml").action(ArgAction::SetTrue))
            .arg(Arg::new("out").long("out").requires("json"))
            .arg(
                Arg::new("quiet")
                    .long("quiet")
                    .action(ArgAction::SetTrue)
                    .conflicts_with("verbose"),
            )
            .arg(
                Arg::new("verbose")
                    .long("verbose")
                    .action(ArgAction::SetTrue),
            )
            .group(ArgGroup::new("format").args(["json", "yaml"]))
    };
    let m = cmd().try_get_matches_from(["prog", "--yaml"]).unwrap();
    assert!(m.contains_id("format"));
    assert_eq!(
        m.get_one::<varlo::Id>("format").map(|i| i.as_str()),
        Some("yaml")
    );
    let m = cmd().try_get_matches_from(["prog"]).unwrap();
    assert!(
        !m.contains_id("format"),
        "defaults do not make a group present"
    );

    let cases: &[(&[&str], ErrorKind, &str)] = &[
        (
            &["--json", "--yaml"],
            ErrorKind::ArgumentConflict,
            // The first given is the one reported.
            "the argument '--json' cannot be used with '--yaml'",
        ),
        (
            &["--quiet", "--verbose"],
            ErrorKind::ArgumentConflict,
            "the argument '--quiet' cannot be used with '--verbose'",
        ),
        (
            &["--out", "f"],
            ErrorKind::MissingRequiredArgument,
            "the following required arguments were not provided:\n  --json",
        ),
    ];
    for (words, kind, text) in cases {
        let mut argv = vec!["prog"];
        argv.extend_from_slice(words);
        let e = cmd().try_get_matches_from(argv).unwrap_err();
        assert_eq!(e.kind(), *kind, "{}", e);
        assert!(e.to_string().contains(text), "{}", e);
    }

    let required = Command::new("prog")
        .arg(Arg::new("a").long("a").action(ArgAction::SetTrue))
        .arg(Arg::new("b").long("b").action(ArgAction::SetTrue))
        .group(
            ArgGroup::new("ab")
                .args(["a", "b"])
                .required(true)
                .multiple(true),
        );
    let e = required.clone().try_get_matches_from(["prog"]).unwrap_err();
    assert!(
        e.to_string()
            .contains("the following required arguments were not provided:\n  <--a|--b>"),
        "{}",
        e
    );
    let m = required
        .try_get_matches_from(["prog", "--a", "--b"])
        .unwrap();
    assert_eq!(m.get_many::<varlo::Id>("ab").unwrap().count(), 2);
}

#[test]
fn required_unless_another_is_given() {
    let cmd = Command::new("prog")
        .arg(
            Arg::new("config")
                .long("config")
                .required_unless_present("url"),
        )
        .arg(Arg::new("url").long("url").default_value("x"))
        .arg(
            Arg::new("name")
                .long("name")
                .required_unless_present_all(["first", "last"]),
        )
        .arg(Arg::new("first").long("first"))
        .arg(Arg::new("last").long("last"));
    let cases: &[(&[&str], bool)] = &[
        (&["--config", "c", "--name", "n"], true),
        (&["--url", "u", "--first", "f", "--last", "l"], true),
        // A default is not the argument being given.
        (&["--name", "n"], false),
        (&["--config", "c", "--first", "f"], false),
    ];
    for (words, ok) in cases {
        let mut argv = vec!["prog"];
        argv.extend_from_slice(words);
        match cmd.clone().try_get_matches_from(argv) {
            Ok(_) => assert!(ok, "{:?} parsed", words),
            Err(e) => {
                assert!(!ok, "{:?}: {}", words, e);
                assert_eq!(e.kind(), ErrorKind::MissingRequiredArgument, "{:?}", words);
            }
        }
    }
}

#[test]
fn update_flavour_relaxes_requirements() {
    let mut cmd =
        Command::new("prog").arg(Arg::new("name").long("name").required(true).required(false));
    assert!(cmd.try_get_matches_from_mut(["prog"]).is_ok());
    // A parsed command can parse again.
    let m = cmd
        .try_get_matches_from_mut(["prog", "--name", "x"])
        .unwrap();
    assert_eq!(render(&m), "name=x");
}
