// Errors built from a kind and its context: the message each kind composes, the tips, the
// usage line and the help pointer, exit codes and streams.
use varlo::error::{ContextKind as K, ContextValue as V, ErrorKind};
use varlo::{Arg, Command, Error};

fn cmd() -> Command {
    let mut cmd = Command::new("prog")
        .arg(Arg::new("port").long("port"))
        .arg(Arg::new("name").long("name").required(true));
    cmd.build();
    cmd
}

/// How an error formatted for a command ends: the usage line, then the pointer to help.
const TAIL: &str =
    "\n\nUsage: prog [OPTIONS] --name <name>\n\nFor more information, try '--help'.\n";

/// How an error built with a command ends: the usage only where the context has it.
const HINT: &str = "\n\nFor more information, try '--help'.\n";

/// A kind, the context to insert, and the message the two compose.
type Case = (ErrorKind, Vec<(K, V)>, &'static str);

fn s(text: &str) -> V {
    V::String(text.to_owned())
}

fn list(items: &[&str]) -> V {
    V::Strings(items.iter().map(|s| (*s).to_owned()).collect())
}

#[test]
fn each_kind_composes_its_message_from_context() {
    let cases: Vec<Case> = vec![
        (
            ErrorKind::InvalidValue,
            vec![(K::InvalidArg, s("--port <PORT>")), (K::InvalidValue, s("x"))],
            "invalid value 'x' for '--port <PORT>'",
        ),
        (
            ErrorKind::InvalidValue,
            vec![
                (K::InvalidArg, s("--color <WHEN>")),
                (K::InvalidValue, s("blue")),
                (K::ValidValue, list(&["auto", "never", "two words"])),
            ],
            "invalid value 'blue' for '--color <WHEN>'\n  [possible values: auto, never, \"two words\"]",
        ),
        (
            ErrorKind::InvalidValue,
            vec![(K::InvalidArg, s("--port <PORT>")), (K::InvalidValue, s(""))],
            "a value is required for '--port <PORT>' but none was supplied",
        ),
        (
            ErrorKind::UnknownArgument,
            vec![(K::InvalidArg, s("--foo"))],
            "unexpected argument '--foo' found",
        ),
        (
            ErrorKind::InvalidSubcommand,
            vec![(K::InvalidSubcommand, s("pusj"))],
            "unrecognized subcommand 'pusj'",
        ),
        (
            ErrorKind::NoEquals,
            vec![(K::InvalidArg, s("--port=<PORT>"))],
            "equal sign is needed when assigning values to '--port=<PORT>'",
        ),
        (
            ErrorKind::ArgumentConflict,
            vec![(K::InvalidArg, s("--a")), (K::PriorArg, s("--b"))],
            "the argument '--a' cannot be used with '--b'",
        ),
        (
            ErrorKind::ArgumentConflict,
            vec![(K::InvalidArg, s("--a")), (K::PriorArg, list(&["--b", "--c"]))],
            "the argument '--a' cannot be used with:\n  --b\n  --c",
        ),
        (
            ErrorKind::ArgumentConflict,
            vec![(K::InvalidArg, s("--a")), (K::PriorArg, list(&["--b"]))],
            "the argument '--a' cannot be used with:\n  --b",
        ),
        (
            ErrorKind::ArgumentConflict,
            vec![(K::InvalidArg, s("--a")), (K::PriorArg, s("--a"))],
            "the argument '--a' cannot be used multiple times",
        ),
        (
            ErrorKind::ArgumentConflict,
            vec![(K::InvalidArg, s("--a"))],
            "the argument '--a' cannot be used with one or more of the other specified arguments",
        ),
        (
            ErrorKind::MissingRequiredArgument,
            vec![(K::InvalidArg, list(&["--name <NAME>", "<FILE>"]))],
            "the following required arguments were not provided:\n  --name <NAME>\n  <FILE>",
        ),
        (
            ErrorKind::MissingSubcommand,
            vec![(K::InvalidSubcommand, s("prog")), (K::ValidSubcommand, list(&["add", "rm"]))],
            "'prog' requires a subcommand but one was not provided\n  [subcommands: add, rm]",
        ),
        (
            ErrorKind::TooManyValues,
            vec![(K::InvalidArg, s("--flag")), (K::InvalidValue, s("3"))],
            "unexpected value '3' for '--flag' found; no more were expected",
        ),
        (
            ErrorKind::TooFewValues,
            vec![
                (K::InvalidArg, s("--pair <A> <B>")),
                (K::MinValues, V::Number(2)),
                (K::ActualNumValues, V::Number(1)),
            ],
            "2 more values required by '--pair <A> <B>'; only 1 was provided",
        ),
        (
            ErrorKind::WrongNumberOfValues,
            vec![
                (K::InvalidArg, s("--rgb <R> <G> <B>")),
                (K::ExpectedNumValues, V::Number(3)),
                (K::ActualNumValues, V::Number(2)),
            ],
            "3 values required for '--rgb <R> <G> <B>' but 2 were provided",
        ),
        (
            ErrorKind::ValueValidation,
            vec![(K::InvalidArg, s("--port <PORT>")), (K::InvalidValue, s("x"))],
            "invalid value 'x' for '--port <PORT>'",
        ),
        // Without the context its message needs, a kind falls back on its description.
        (
            ErrorKind::ArgumentConflict,
            vec![],
            "an argument cannot be used with one or more of the other specified arguments",
        ),
        (
            ErrorKind::InvalidUtf8,
            vec![(K::InvalidArg, s("--name"))],
            "invalid UTF-8 was detected in the value of '--name'",
        ),
        (
            ErrorKind::InvalidUtf8,
            vec![],
            "invalid UTF-8 was detected in one or more arguments",
        ),
        (
            ErrorKind::ValueValidation,
            vec![
                (K::InvalidArg, s("--timeout <SECS>")),
                (K::InvalidValue, s("abc")),
                (K::EnvVariable, s("VHTTP_TIMEOUT")),
            ],
            "invalid value 'abc' for '--timeout <SECS>' (from the environment variable VHTTP_TIMEOUT)",
        ),
        (
            ErrorKind::InvalidDefaultValue,
            vec![(K::InvalidArg, s("--count <N>")), (K::InvalidValue, s("ten"))],
            "the program's default value 'ten' for '--count <N>' is invalid",
        ),
        (
            ErrorKind::ValueValidation,
            vec![(K::Custom, s("the port is taken"))],
            "the port is taken",
        ),
    ];
    let cmd = cmd();
    for (kind, context, message) in cases {
        let mut e = Error::new(kind).with_cmd(&cmd);
        for (k, v) in context.clone() {
            e.insert(k, v);
        }
        assert_eq!(e.kind(), kind);
        assert_eq!(
            e.render().to_string(),
            format!("error: {}{}", message, HINT),
            "{:?} {:?}",
            kind,
            context
        );
        assert_eq!(e.to_string(), e.render().to_string());
        assert_eq!((e.exit_code(), e.use_stderr()), (2, true));
    }
}

#[test]
fn tips_follow_the_message() {
    let cases: Vec<Case> = vec![
        (
            ErrorKind::UnknownArgument,
            vec![(K::InvalidArg, s("--verbos")), (K::SuggestedArg, s("--verbose"))],
            "unexpected argument '--verbos' found\n\n  tip: a similar argument exists: '--verbose'",
        ),
        (
            ErrorKind::UnknownArgument,
            vec![(K::InvalidArg, s("-x")), (K::TrailingArg, V::Bool(true))],
            "unexpected argument '-x' found\n\n  tip: to pass '-x' as a value, use '-- -x'",
        ),
        (
            ErrorKind::InvalidSubcommand,
            vec![
                (K::InvalidSubcommand, s("st")),
                (K::SuggestedSubcommand, list(&["stash", "status"])),
            ],
            "unrecognized subcommand 'st'\n\n  tip: some similar subcommands exist: 'stash', 'status'",
        ),
        (
            ErrorKind::InvalidValue,
            vec![
                (K::InvalidArg, s("--when <WHEN>")),
                (K::InvalidValue, s("nevr")),
                (K::ValidValue, list(&["always", "never"])),
                (K::SuggestedValue, s("never")),
            ],
            "invalid value 'nevr' for '--when <WHEN>'\n  [possible values: always, never]\n\n  tip: a similar value exists: 'never'",
        ),
        (
            ErrorKind::UnknownArgument,
            vec![
                (K::InvalidArg, s("--x")),
                (K::Suggested, V::StyledStrs(vec!["first".into(), "second".into()])),
                (K::TrailingArg, V::Bool(false)),
            ],
            "unexpected argument '--x' found\n\n  tip: first\n  tip: second",
        ),
        // Similar names first, then passing the word as a value, then the context's own.
        (
            ErrorKind::UnknownArgument,
            vec![
                (K::InvalidArg, s("--x")),
                (K::Suggested, V::StyledStrs(vec!["own".into()])),
                (K::TrailingArg, V::Bool(true)),
                (K::SuggestedArg, s("--y")),
            ],
            "unexpected argument '--x' found\n\n  tip: a similar argument exists: '--y'\n  tip: to pass '--x' as a value, use '-- --x'\n  tip: own",
        ),
    ];
    let cmd = cmd();
    for (kind, context, message) in cases {
        let mut e = Error::new(kind).with_cmd(&cmd);
        for (k, v) in context {
            e.insert(k, v);
        }
        assert_eq!(e.to_string(), format!("error: {}{}", message, HINT));
    }
}

#[test]
fn context_is_kept_and_replaced_by_kind() {
    let mut e = Error::new(ErrorKind::InvalidValue);
    assert_eq!(e.insert(K::InvalidArg, s("--a")), None);
    assert_eq!(e.insert(K::InvalidValue, s("1")), None);
    assert_eq!(e.insert(K::InvalidArg, s("--b")), Some(s("--a")));
    assert_eq!(e.get(K::InvalidArg), Some(&s("--b")));
    assert_eq!(e.get(K::PriorArg), None);
    let kinds: Vec<K> = e.context().map(|(k, _)| k).collect();
    assert_eq!(kinds, [K::InvalidArg, K::InvalidValue]);
    // Without a command there is no usage and no help pointer.
    assert_eq!(e.to_string(), "error: invalid value '1' for '--b'\n");
    assert_eq!(K::InvalidArg.to_string(), "Invalid Argument");
    assert_eq!(list(&["a", "b"]).to_string(), "a, b");
    assert_eq!(V::Number(-3).to_string(), "-3");
}

#[test]
fn raw_messages_and_conversions() {
    let mut c = cmd();
    let e = Error::raw(ErrorKind::Io, "disk full\n");
    assert_eq!(e.to_string(), "error: disk full\n");
    let e = e.format(&mut c);
    assert_eq!(e.to_string(), format!("error: disk full{}", TAIL));

    let e = c.error(ErrorKind::ValueValidation, "bad input");
    assert_eq!(e.kind(), ErrorKind::ValueValidation);
    assert_eq!(e.to_string(), format!("error: bad input{}", TAIL));

    let io = std::io::Error::other("pipe closed");
    let e: Error = io.into();
    assert_eq!(e.kind(), ErrorKind::Io);
    assert!(std::error::Error::source(&e).is_some());
    let e: Error = std::fmt::Error.into();
    assert_eq!(e.kind(), ErrorKind::Format);

    // The other formatter shows the kind alone.
    let mut e = Error::new(ErrorKind::UnknownArgument).with_cmd(&c);
    e.insert(K::InvalidArg, s("--foo"));
    let plain = e.apply::<varlo::error::KindFormatter>();
    assert_eq!(plain.to_string(), "error: unexpected argument found\n");
}

#[test]
fn displays_exit_zero_on_stdout() {
    let cases = [
        (&["prog", "--help"][..], ErrorKind::DisplayHelp, 0, false),
        (
            &["prog", "--version"][..],
            ErrorKind::DisplayVersion,
            0,
            false,
        ),
        (
            &["prog", "--bogus"][..],
            ErrorKind::UnknownArgument,
            2,
            true,
        ),
    ];
    for (args, kind, code, stderr) in cases {
        let e = Command::new("prog")
            .version("1.0")
            .try_get_matches_from(args)
            .unwrap_err();
        assert_eq!(
            (e.kind(), e.exit_code(), e.use_stderr()),
            (kind, code, stderr)
        );
        assert!(e.to_string().ends_with('\n'));
    }
    let e = Command::new("prog")
        .arg_required_else_help(true)
        .arg(Arg::new("x"))
        .try_get_matches_from(["prog"])
        .unwrap_err();
    assert_eq!(
        (e.kind(), e.exit_code(), e.use_stderr()),
        (ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand, 2, true)
    );
    assert!(e.to_string().starts_with("Usage: prog"), "{}", e);
}

#[test]
fn parts_take_the_command_styles() {
    use varlo::builder::Styles;
    let styles = Styles::styled();
    let (err, lit, bad) = (
        styles.get_error(),
        styles.get_literal(),
        styles.get_invalid(),
    );
    let mut e = Error::new(ErrorKind::InvalidValue).with_cmd(&Command::new("prog"));
    e.insert(K::InvalidArg, s("--n <N>"));
    e.insert(K::InvalidValue, s("x"));
    let ansi = e.render().ansi().to_string();
    let head = format!(
        "{}error:{} invalid value '{}x{}' for '{}--n <N>{}'",
        err.render(),
        err.render_reset(),
        bad.render(),
        bad.render_reset(),
        lit.render(),
        lit.render_reset()
    );
    assert!(ansi.starts_with(&head), "{:?}", ansi);
    assert!(ansi.contains('\x1b'));

    let plain = Command::new("prog").styles(Styles::plain());
    let mut e = Error::new(ErrorKind::InvalidValue).with_cmd(&plain);
    e.insert(K::InvalidArg, s("--n <N>"));
    e.insert(K::InvalidValue, s("x"));
    assert_eq!(e.render().ansi().to_string(), e.to_string());
}

#[test]
fn errors_box_into_other_error_types() {
    // What `?` into `Box<dyn Error + Send + Sync>` (and error-wrapping crates) needs.
    fn shared<T: Send + Sync + 'static>() {}
    shared::<Error>();
    shared::<varlo::builder::ValueParser>();
    let boxed: Box<dyn std::error::Error + Send + Sync> = Box::new(Error::new(ErrorKind::Io));
    assert_eq!(boxed.to_string(), "error: error writing output\n");
}

#[test]
fn usage_shows_for_the_shape_of_the_command_line_not_for_values() {
    let cmd = || {
        Command::new("prog")
            .arg(
                Arg::new("n")
                    .long("n")
                    .value_parser(varlo::value_parser!(u8)),
            )
            .arg(Arg::new("mode").long("mode").value_parser(["fast", "slow"]))
            .arg(Arg::new("pair").long("pair").value_names(["A", "B"]))
            .arg(Arg::new("some").long("some").num_args(2..=3))
    };
    let usage = "\n\nUsage: prog [OPTIONS]\n\nFor more information, try '--help'.\n";
    let cases: &[(&[&str], &str, &str)] = &[
        (&["--bogus"], "error: unexpected argument '--bogus' found", usage),
        (
            &["--pair", "a"],
            "error: 2 values required for '--pair <A> <B>' but 1 was provided",
            usage,
        ),
        (
            &["--some", "a"],
            "error: 2 more values required by '--some <some> <some>...'; only 1 was provided",
            usage,
        ),
        (&["--n"], "error: a value is required for '--n <n>' but none was supplied", HINT),
        (
            &["--n", "x"],
            "error: invalid value 'x' for '--n <n>': invalid digit found in string",
            HINT,
        ),
        (
            &["--mode", "fats"],
            "error: invalid value 'fats' for '--mode <mode>'\n  [possible values: fast, slow]\n\n  tip: a similar value exists: 'fast'",
            HINT,
        ),
    ];
    for (args, message, tail) in cases {
        let mut argv = vec!["prog"];
        argv.extend_from_slice(args);
        let e = cmd().try_get_matches_from(argv).unwrap_err();
        assert_eq!(e.to_string(), format!("{}{}", message, tail), "{:?}", args);
    }

    // Usage inserted by hand is shown like the runtime's own.
    let mut e = Error::new(ErrorKind::UnknownArgument).with_cmd(&cmd());
    e.insert(K::InvalidArg, s("--x"));
    e.insert(K::Usage, V::StyledStr("Usage: prog --x".into()));
    assert_eq!(
        e.to_string(),
        "error: unexpected argument '--x' found\n\nUsage: prog --x\n\nFor more information, try '--help'.\n"
    );
    // A raw message only gets the usage and the pointer to help when formatted.
    let e = Error::raw(ErrorKind::Io, "disk full").with_cmd(&cmd());
    assert_eq!(e.to_string(), "error: disk full\n");
}

#[test]
fn a_missing_group_lists_its_members() {
    let e = Command::new("add")
        .arg(Arg::new("name").value_name("NAME"))
        .arg(Arg::new("path").long("path").value_name("DIR"))
        .arg(Arg::new("git").long("git").value_name("URL"))
        .group(
            varlo::ArgGroup::new("source")
                .args(["name", "path", "git"])
                .required(true),
        )
        .try_get_matches_from(["add"])
        .unwrap_err();
    assert_eq!(e.kind(), ErrorKind::MissingRequiredArgument);
    assert!(
        e.to_string().starts_with(
            "error: the following required arguments were not provided:\n  <NAME|--path <DIR>|--git <URL>>\n"
        ),
        "{}",
        e
    );
}

#[test]
fn parse_errors_name_arguments_as_usage_does() {
    use varlo::ArgAction;
    let cmd = || {
        Command::new("prog")
            .arg(Arg::new("num").value_parser(varlo::value_parser!(u8)))
            .arg(
                Arg::new("flag")
                    .long("flag")
                    .action(ArgAction::SetTrue)
                    .conflicts_with_all(["num", "quiet"]),
            )
            .arg(
                Arg::new("quiet")
                    .short('q')
                    .long("quiet")
                    .action(ArgAction::SetTrue),
            )
            .arg(
                Arg::new("only")
                    .long("only")
                    .action(ArgAction::SetTrue)
                    .exclusive(true),
            )
            .arg(Arg::new("mode").long("mode").required(true))
            .arg(Arg::new("rest").last(true).num_args(1..))
    };
    let full = "Usage: prog [OPTIONS] --mode <mode> [num] [-- <rest>...]";
    let cases: &[(&[&str], &str, Option<&str>)] = &[
        // A positional that may be left out is named in brackets.
        (
            &["x", "--mode", "m"],
            "invalid value 'x' for '[num]': invalid digit found in string",
            None,
        ),
        // The first argument given is the one reported, with all it conflicts with; the
        // usage shows what was given apart from those, and every positional.
        (
            &["--mode", "m", "--flag", "-q", "5"],
            "the argument '--flag' cannot be used with:\n  --quiet\n  [num]",
            Some("Usage: prog --mode <mode> --flag [num] [-- <rest>...]"),
        ),
        (
            &["--mode", "m", "5", "--flag"],
            "the argument '[num]' cannot be used with '--flag'",
            Some("Usage: prog --mode <mode> <num> [-- <rest>...]"),
        ),
        (
            &["--only", "-q"],
            "the argument '--only' cannot be used with one or more of the other specified arguments",
            Some(full),
        ),
        // The usage of an unknown long argument shows what was given and the one suggested;
        // with a positional after `--`, the word may also have been meant for it.
        (
            &["-q", "--mode", "m", "--flg"],
            "unexpected argument '--flg' found\n\n  tip: a similar argument exists: '--flag'\n  tip: to pass '--flg' as a value, use '-- --flg'",
            Some("Usage: prog --mode <mode> --quiet --flag [num] [-- <rest>...]"),
        ),
        (
            &["--bogus"],
            "unexpected argument '--bogus' found\n\n  tip: to pass '--bogus' as a value, use '-- --bogus'",
            Some(full),
        ),
        // Close by letters but not by the typist's measure: no suggestion.
        (
            &["--nope"],
            "unexpected argument '--nope' found\n\n  tip: to pass '--nope' as a value, use '-- --nope'",
            Some(full),
        ),
        // A word meant for a positional after `--` needs no tip to put it there.
        (&["--mode", "m", "1", "2"], "unexpected argument '2' found", Some(full)),
        (
            &[],
            "the following required arguments were not provided:\n  --mode <mode>",
            Some("Usage: prog --mode <mode> [num] [-- <rest>...]"),
        ),
    ];
    for (args, message, usage) in cases {
        let mut argv = vec!["prog"];
        argv.extend_from_slice(args);
        let e = cmd().try_get_matches_from(argv).unwrap_err();
        let usage = usage.map_or(String::new(), |u| format!("\n\n{}", u));
        assert_eq!(
            e.to_string(),
            format!("error: {}{}{}", message, usage, HINT),
            "{:?}",
            args
        );
    }

    // Every subcommand name close to the typo is suggested, the closest last.
    let e = Command::new("prog")
        .subcommand(Command::new("status"))
        .subcommand(Command::new("stash"))
        .subcommand(Command::new("log"))
        .try_get_matches_from(["prog", "stat"])
        .unwrap_err();
    assert!(
        e.to_string()
            .contains("\n\n  tip: some similar subcommands exist: 'stash', 'status'\n"),
        "{}",
        e
    );

    // The usage of a missing argument shows what was given in the order given.
    let e = Command::new("prog")
        .arg(Arg::new("a").long("a").action(ArgAction::SetTrue))
        .arg(Arg::new("b").long("b").action(ArgAction::SetTrue))
        .arg(Arg::new("m").long("m").required(true))
        .try_get_matches_from(["prog", "--b", "--a"])
        .unwrap_err();
    assert!(
        e.to_string().contains("\n\nUsage: prog --m <m> --b --a\n"),
        "{}",
        e
    );

    // A flag of a subcommand named later is pointed out.
    let e = Command::new("prog")
        .subcommand(
            Command::new("build").arg(
                Arg::new("release")
                    .long("release")
                    .action(ArgAction::SetTrue),
            ),
        )
        .try_get_matches_from(["prog", "--relase", "build"])
        .unwrap_err();
    assert_eq!(
        e.to_string(),
        "error: unexpected argument '--relase' found\n\n  tip: 'build --release' exists\n\nUsage: prog [COMMAND]\n\nFor more information, try '--help'.\n"
    );

    // A subcommand after `--` is a value nothing takes; the tip says what to do.
    let e = Command::new("prog")
        .subcommand(Command::new("sub"))
        .try_get_matches_from(["prog", "--", "sub"])
        .unwrap_err();
    assert_eq!(e.kind(), ErrorKind::UnknownArgument);
    assert_eq!(
        e.to_string(),
        "error: unexpected argument '--' found\n\n  tip: subcommand 'sub' exists; to use it, remove the '--' before it\n\nUsage: prog [COMMAND]\n\nFor more information, try '--help'.\n"
    );

    // A subcommand given after arguments it excludes names them, without a usage line.
    let e = Command::new("prog")
        .args_conflicts_with_subcommands(true)
        .arg(Arg::new("all").long("all").action(ArgAction::SetTrue))
        .subcommand(Command::new("sub"))
        .try_get_matches_from(["prog", "--all", "sub"])
        .unwrap_err();
    assert_eq!(e.kind(), ErrorKind::ArgumentConflict);
    assert_eq!(
        e.to_string(),
        format!(
            "error: the subcommand 'sub' cannot be used with '--all'{}",
            HINT
        )
    );
}
