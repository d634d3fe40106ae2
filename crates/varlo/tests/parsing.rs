// Command-line forms: long and short options, clusters, `--`, positionals, value counts, actions.
mod common;
use common::{argv, render};
use varlo::error::ErrorKind;
use varlo::{Arg, ArgAction, Command};

fn cli() -> Command {
    Command::new("prog")
        .arg(
            Arg::new("verbose")
                .short('v')
                .long("verbose")
                .action(ArgAction::SetTrue),
        )
        .arg(Arg::new("quiet").short('q').action(ArgAction::SetTrue))
        .arg(
            Arg::new("color")
                .long("no-color")
                .action(ArgAction::SetFalse),
        )
        .arg(Arg::new("name").short('n').long("name").alias("nom"))
        .arg(
            Arg::new("inc")
                .short('I')
                .long("include")
                .action(ArgAction::Append),
        )
        .arg(Arg::new("level").short('l').action(ArgAction::Count))
        .arg(
            Arg::new("when")
                .long("when")
                .num_args(0..=1)
                .default_missing_value("always"),
        )
        .arg(Arg::new("pair").long("pair").num_args(2))
        .arg(Arg::new("list").long("list").value_delimiter(','))
        .arg(Arg::new("input"))
        .arg(Arg::new("rest").num_args(1..))
}

const BASE: &str = "color~true level~0 quiet~false verbose~false";

#[test]
fn accepted_command_lines() {
    let cases: &[(&[&str], &str)] = &[
        (&[], ""),
        (&["-v"], "verbose=true"),
        (&["--verbose"], "verbose=true"),
        (&["-vq"], "quiet=true verbose=true"),
        (&["--no-color"], "color=false"),
        (&["-n", "x"], "name=x"),
        (&["-nx"], "name=x"),
        (&["-n=x"], "name=x"),
        (&["-n="], "name="),
        (&["--name", "x"], "name=x"),
        (&["--name=x"], "name=x"),
        (&["--name="], "name="),
        (&["--nom", "x"], "name=x"),
        (&["-vnx"], "name=x verbose=true"),
        (&["-vn", "x"], "name=x verbose=true"),
        (&["-I", "a", "--include=b", "-Ic"], "inc=a|b|c"),
        (&["-lll"], "level=3"),
        (&["-l", "-vl"], "level=2 verbose=true"),
        (&["--when"], "when=always"),
        (&["--when", "never"], "when=never"),
        (&["--when=never"], "when=never"),
        (&["--when", "-v"], "verbose=true when=always"),
        (&["--pair", "a", "b"], "pair=a|b"),
        (&["--list", "a,b,c"], "list=a|b|c"),
        (&["a"], "input=a"),
        (&["a", "b", "c"], "input=a rest=b|c"),
        (&["a", "-v", "b"], "input=a rest=b verbose=true"),
        (&["--", "-v"], "input=-v"),
        (&["a", "--", "-x", "--y"], "input=a rest=-x|--y"),
        // A negative number is a value where it is attached or escaped.
        (&["--", "-5"], "input=-5"),
        (&["-nan"], "name=an"),
        (&["--name=-1e3"], "name=-1e3"),
        (&["-n-5"], "name=-5"),
        (&["-"], "input=-"),
    ];
    for (words, expected) in cases {
        let m = cli()
            .try_get_matches_from(argv(words))
            .unwrap_or_else(|e| panic!("{:?} failed: {}", words, e));
        // Flags always carry a value; show only what differs from the base.
        let got = render(&m);
        let mut parts: Vec<&str> = got.split(' ').collect();
        for b in BASE.split(' ') {
            let id = b.split('~').next().unwrap();
            if parts.contains(&b)
                || !parts
                    .iter()
                    .any(|p| p.starts_with(id) && p[id.len()..].starts_with('='))
            {
                parts.retain(|p| *p != b);
            }
        }
        assert_eq!(parts.join(" "), *expected, "for {:?}", words);
    }
}

#[test]
fn rejected_command_lines() {
    let cases: &[(&[&str], ErrorKind, &str)] = &[
        (
            &["--bogus"],
            ErrorKind::UnknownArgument,
            "unexpected argument '--bogus' found",
        ),
        (
            &["--bogus=1"],
            ErrorKind::UnknownArgument,
            "unexpected argument '--bogus' found",
        ),
        (
            &["-x"],
            ErrorKind::UnknownArgument,
            "unexpected argument '-x' found",
        ),
        (
            &["-vx"],
            ErrorKind::UnknownArgument,
            "unexpected argument '-x' found",
        ),
        (
            &["-xyz"],
            ErrorKind::UnknownArgument,
            "unexpected argument '-x' found\n\n  tip: to pass '-xyz' as a value, use '-- -xyz'",
        ),
        // Negative numbers are no values unless an argument allows them.
        (
            &["-5"],
            ErrorKind::UnknownArgument,
            "unexpected argument '-5' found\n\n  tip: to pass '-5' as a value, use '-- -5'",
        ),
        (
            &["-.5e1"],
            ErrorKind::UnknownArgument,
            "unexpected argument '-.5e1' found",
        ),
        (
            &["--name", "-1e3"],
            ErrorKind::UnknownArgument,
            "unexpected argument '-1e3' found\n\n  tip: to pass '-1e3' as a value, use '--name=-1e3'",
        ),
        (
            &["--verbos"],
            ErrorKind::UnknownArgument,
            "tip: a similar argument exists: '--verbose'",
        ),
        (
            &["--name"],
            ErrorKind::InvalidValue,
            "a value is required for '--name <name>' but none was supplied",
        ),
        (
            &["-n"],
            ErrorKind::InvalidValue,
            "a value is required for '--name <name>'",
        ),
        (
            &["--name", "--verbose"],
            ErrorKind::InvalidValue,
            "a value is required for '--name <name>'",
        ),
        (
            &["--verbose=yes"],
            ErrorKind::TooManyValues,
            "unexpected value 'yes' for '--verbose' found",
        ),
        (
            &["-qv=yes"],
            ErrorKind::TooManyValues,
            "unexpected value 'yes' for '--verbose' found",
        ),
        (
            &["--name", "a", "--name", "b"],
            ErrorKind::ArgumentConflict,
            "the argument '--name <name>' cannot be used multiple times",
        ),
        (
            &["-vv"],
            ErrorKind::ArgumentConflict,
            "the argument '--verbose' cannot be used multiple times",
        ),
        (
            &["--pair", "a"],
            ErrorKind::WrongNumberOfValues,
            "2 values required for '--pair <pair> <pair>' but 1 was provided",
        ),
    ];
    for (words, kind, text) in cases {
        let e = cli()
            .try_get_matches_from(argv(words))
            .expect_err(&format!("{:?} parsed", words));
        assert_eq!(e.kind(), *kind, "for {:?}: {}", words, e);
        let shown = e.to_string();
        assert!(shown.contains(text), "for {:?}: {}", words, shown);
        assert!(shown.starts_with("error: "), "{}", shown);
        assert!(
            shown.ends_with("For more information, try '--help'.\n"),
            "{}",
            shown
        );
        assert_eq!(e.exit_code(), 2);
    }
}

#[test]
fn counts_take_the_type_of_their_parser() {
    // A count field of type usize registers `value_parser!(usize)` and reads a usize.
    let cmd = Command::new("prog")
        .arg(
            Arg::new("v")
                .short('v')
                .action(ArgAction::Count)
                .value_parser(varlo::value_parser!(usize)),
        )
        .arg(Arg::new("q").short('q').action(ArgAction::Count));
    let m = cmd
        .clone()
        .try_get_matches_from(["prog", "-vv", "-v"])
        .unwrap();
    assert_eq!(m.get_one::<usize>("v"), Some(&3));
    assert_eq!(m.get_count("q"), 0);
    let m = cmd.clone().try_get_matches_from(["prog"]).unwrap();
    assert_eq!(m.get_one::<usize>("v"), Some(&0));
    // A u8 count stops at its maximum.
    let many = format!("-{}", "q".repeat(300));
    let m = cmd.try_get_matches_from(["prog", many.as_str()]).unwrap();
    assert_eq!(m.get_count("q"), 255);
}

#[test]
fn surplus_positional_is_an_error() {
    let cmd = Command::new("prog").arg(Arg::new("one"));
    let e = cmd.try_get_matches_from(["prog", "a", "b"]).unwrap_err();
    assert_eq!(e.kind(), ErrorKind::UnknownArgument);
    assert_eq!(
        e.to_string(),
        "error: unexpected argument 'b' found\n\nUsage: prog [one]\n\nFor more information, try '--help'.\n"
    );
}

#[test]
fn positional_value_counts() {
    let cmd = || {
        Command::new("prog")
            .arg(Arg::new("two").num_args(2).required(true))
            .arg(Arg::new("last"))
    };
    let m = cmd().try_get_matches_from(["prog", "a", "b", "c"]).unwrap();
    assert_eq!(render(&m), "last=c two=a|b");
    let e = cmd().try_get_matches_from(["prog", "a"]).unwrap_err();
    assert_eq!(e.kind(), ErrorKind::WrongNumberOfValues);
}

#[test]
fn appending_positional_keeps_the_values_that_follow() {
    let cmd = || {
        Command::new("prog")
            .arg(Arg::new("flag").short('f').action(ArgAction::SetTrue))
            .arg(Arg::new("ids").required(true).action(ArgAction::Append))
    };
    let cases: &[(&[&str], &str)] = &[
        (&["prog", "3", "7"], "flag~false ids=3|7"),
        (&["prog", "3", "-f", "7", "9"], "flag=true ids=3|7|9"),
    ];
    for (args, expected) in cases {
        let m = cmd().try_get_matches_from(*args).unwrap();
        assert_eq!(render(&m), *expected, "{args:?}");
    }
}

#[test]
fn trailing_and_hyphen_values() {
    let cmd = || {
        Command::new("prog")
            .arg(Arg::new("v").short('v').action(ArgAction::SetTrue))
            .arg(
                Arg::new("cmd")
                    .num_args(1..)
                    .trailing_var_arg(true)
                    .allow_hyphen_values(true),
            )
    };
    let m = cmd()
        .try_get_matches_from(["prog", "-v", "ls", "-v", "--all"])
        .unwrap();
    assert_eq!(
        m.get_many::<String>("cmd")
            .unwrap()
            .cloned()
            .collect::<Vec<_>>(),
        ["ls", "-v", "--all"]
    );
    assert!(m.get_flag("v"));
    // Before its first value the positional takes words that are not options.
    let m = cmd()
        .try_get_matches_from(["prog", "-la", "-v", "--x"])
        .unwrap();
    let got: Vec<&String> = m.get_many::<String>("cmd").unwrap().collect();
    assert_eq!(got, ["-la", "-v", "--x"]);
    assert!(!m.get_flag("v"));
    let m = cmd().try_get_matches_from(["prog", "-v", "--x"]).unwrap();
    assert!(m.get_flag("v"));
}

#[test]
fn overrides_remove_the_other_value() {
    let cmd = || {
        Command::new("prog")
            .arg(
                Arg::new("color")
                    .long("color")
                    .action(ArgAction::SetTrue)
                    .overrides_with("plain"),
            )
            .arg(Arg::new("plain").long("plain").action(ArgAction::SetTrue))
    };
    let m = cmd()
        .try_get_matches_from(["prog", "--plain", "--color"])
        .unwrap();
    assert!(m.get_flag("color"));
    assert!(!m.contains_id("plain") || !m.get_flag("plain"));

    let cmd = Command::new("prog")
        .arg(Arg::new("fast").long("fast").action(ArgAction::SetTrue))
        .arg(Arg::new("slow").long("slow").action(ArgAction::SetTrue))
        .arg(
            Arg::new("level")
                .long("level")
                .overrides_with_all(["fast", "slow"]),
        );
    let m = cmd
        .try_get_matches_from(["prog", "--fast", "--slow", "--level", "3"])
        .unwrap();
    assert!(!m.get_flag("fast") && !m.get_flag("slow"));
}

#[test]
fn non_utf8_values_reach_os_string_parsers() {
    #[cfg(unix)]
    {
        use std::ffi::OsString;
        use std::os::unix::ffi::OsStringExt;
        let bad = OsString::from_vec(vec![b'a', 0xff]);
        let cmd =
            Command::new("prog").arg(Arg::new("raw").value_parser(varlo::value_parser!(OsString)));
        let m = cmd
            .clone()
            .try_get_matches_from([OsString::from("prog"), bad.clone()])
            .unwrap();
        assert_eq!(m.get_one::<OsString>("raw"), Some(&bad));
        let strict = Command::new("prog").arg(Arg::new("s"));
        let e = strict
            .try_get_matches_from([OsString::from("prog"), bad.clone()])
            .unwrap_err();
        assert_eq!(e.kind(), ErrorKind::InvalidUtf8);

        // Attached to an option, in either form.
        let opt = Command::new("prog").arg(
            Arg::new("path")
                .short('p')
                .long("path")
                .value_parser(varlo::value_parser!(std::path::PathBuf)),
        );
        for head in ["--path=", "-p", "-p="] {
            let mut word = head.as_bytes().to_vec();
            word.extend_from_slice(&[b'a', 0xff]);
            let m = opt
                .clone()
                .try_get_matches_from([OsString::from("prog"), OsString::from_vec(word)])
                .unwrap_or_else(|e| panic!("{}: {}", head, e));
            let got = m.get_one::<std::path::PathBuf>("path").unwrap();
            assert_eq!(got.as_os_str(), bad.as_os_str(), "{}", head);
        }
    }
}

#[test]
fn arbitrary_command_lines_never_panic() {
    let words = [
        "-",
        "--",
        "-v",
        "-vq",
        "-n",
        "-nx",
        "--name",
        "--name=",
        "--name=a=b",
        "-I",
        "--include",
        "-l",
        "-lll",
        "--when",
        "--when=",
        "--pair",
        "--list",
        ",",
        "a,b",
        "x",
        "-5",
        "--5",
        "-=",
        "--=",
        "-h",
        "--verbose=1",
        "-n=",
        "é",
        "-é",
        "--é",
        "--no-color",
        "-vnl",
        "---",
        "=",
    ];
    let nested = Command::new("top")
        .arg(
            Arg::new("g")
                .short('g')
                .long("g")
                .global(true)
                .action(ArgAction::Count),
        )
        .arg(Arg::new("req").long("req").required(true))
        .subcommand(
            Command::new("x").subcommand(Command::new("y").arg(Arg::new("p").num_args(2..=3))),
        )
        .allow_external_subcommands(true);
    let mut seed: u64 = 0x2545_f491_4f6c_dd1d;
    for _ in 0..3000 {
        let mut argv = vec!["prog"];
        seed ^= seed << 13;
        seed ^= seed >> 7;
        seed ^= seed << 17;
        let len = (seed % 7) as usize;
        for k in 0..len {
            argv.push(words[((seed >> (k * 5)) % words.len() as u64) as usize]);
        }
        // Only panics matter here; errors are expected.
        let _ = cli().try_get_matches_from(&argv);
        let mut alt = argv.clone();
        alt[0] = "top";
        for (k, w) in ["x", "y", "-g"].iter().enumerate() {
            if seed >> (40 + k) & 1 == 1 {
                alt.insert(1 + k.min(alt.len() - 1), w);
            }
        }
        let _ = nested
            .clone()
            .try_get_matches_from(&alt)
            .map_err(|e| e.render().to_string());
    }
}

#[test]
fn a_tip_for_an_option_value_works_when_followed() {
    // (the option, the refused command line, the tip, the command line the tip gives)
    let cases: &[(Arg, &[&str], &str, &[&str])] = &[
        (
            Arg::new("n").short('n').long("strip"),
            &["-n", "-1"],
            "tip: to pass '-1' as a value, use '--strip=-1'",
            &["--strip=-1"],
        ),
        (
            Arg::new("n").short('n'),
            &["-n", "-1"],
            "tip: to pass '-1' as a value, use '-n=-1'",
            &["-n=-1"],
        ),
        (
            Arg::new("n").long("pattern"),
            &["--pattern", "-foo"],
            "tip: to pass '-foo' as a value, use '--pattern=-foo'",
            &["--pattern=-foo"],
        ),
    ];
    for (arg, refused, tip, followed) in cases {
        let cmd = Command::new("prog").arg(arg.clone()).arg(Arg::new("file"));
        let e = cmd.clone().try_get_matches_from(argv(refused)).unwrap_err();
        assert!(e.to_string().contains(tip), "{refused:?}: {e}");
        let m = cmd.try_get_matches_from(argv(followed)).unwrap();
        let value = m.get_one::<String>("n").map(String::as_str);
        assert_eq!(value, refused.last().copied(), "{followed:?}");
    }
}
