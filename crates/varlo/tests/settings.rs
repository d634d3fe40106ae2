// The parse-related settings of commands, arguments and groups: for each, a table of
// command lines with the matches they give or the kind of error and a part of its text.
mod common;
use common::{argv, render};
use varlo::builder::ArgPredicate;
use varlo::error::ErrorKind;
use varlo::{Arg, ArgAction, ArgGroup, Command};

/// The expected outcome of one command line: the rendered matches, or an error kind and
/// a part of its text.
enum Want {
    Ok(&'static str),
    Err(ErrorKind, &'static str),
}
use Want::{Err as E, Ok as M};

fn check(name: &str, cmd: &Command, cases: &[(&[&str], Want)]) {
    for (words, want) in cases {
        let got = cmd.clone().try_get_matches_from(argv(words));
        match (got, want) {
            (Ok(m), M(text)) => assert_eq!(render(&m), *text, "{}: {:?}", name, words),
            (Err(e), E(kind, text)) => {
                assert_eq!(e.kind(), *kind, "{}: {:?}: {}", name, words, e);
                let shown = e.to_string();
                assert!(shown.contains(text), "{}: {:?}: {}", name, words, shown);
                let code = if e.use_stderr() { 2 } else { 0 };
                assert_eq!(e.exit_code(), code, "{}: {:?}", name, words);
            }
            (Ok(m), E(..)) => panic!("{}: {:?} parsed: {}", name, words, render(&m)),
            (Err(e), M(_)) => panic!("{}: {:?} failed: {}", name, words, e),
        }
    }
}

fn flag(id: &'static str) -> Arg {
    Arg::new(id).long(id).action(ArgAction::SetTrue)
}

fn opt(id: &'static str) -> Arg {
    Arg::new(id).long(id)
}

#[test]
fn repeated_arguments() {
    let cmd = Command::new("prog")
        .arg(opt("name"))
        .arg(Arg::new("v").short('v').action(ArgAction::SetTrue))
        .arg(opt("mode").overrides_with("mode"))
        .arg(opt("inc").action(ArgAction::Append))
        .arg(Arg::new("n").short('n').action(ArgAction::Count));
    let once = "cannot be used multiple times";
    check(
        "repeats",
        &cmd,
        &[
            (&["--name", "a"], M("n~0 name=a v~false")),
            (
                &["--name", "a", "--name", "b"],
                E(
                    ErrorKind::ArgumentConflict,
                    "the argument '--name <name>' cannot be used multiple times",
                ),
            ),
            (
                &["--name=a", "--name=a"],
                E(ErrorKind::ArgumentConflict, once),
            ),
            (
                &["-v", "-v"],
                E(
                    ErrorKind::ArgumentConflict,
                    "the argument '-v' cannot be used multiple times",
                ),
            ),
            (&["-vv"], E(ErrorKind::ArgumentConflict, once)),
            // Overriding itself, appending and counting are meant to repeat.
            (&["--mode", "a", "--mode", "b"], M("mode=b n~0 v~false")),
            (&["--inc", "a", "--inc", "b"], M("inc=a|b n~0 v~false")),
            (&["-nnn"], M("n=3 v~false")),
        ],
    );
    check(
        "args_override_self",
        &cmd.clone().args_override_self(true),
        &[
            (&["--name", "a", "--name", "b"], M("n~0 name=b v~false")),
            (&["-vv"], M("n~0 v=true")),
            (&["--inc", "a", "--inc", "b"], M("inc=a|b n~0 v~false")),
        ],
    );
    assert!(cmd.args_override_self(true).is_args_override_self());
}

#[test]
fn repeated_global_across_levels_is_no_repeat() {
    let cmd = Command::new("prog")
        .arg(flag("quiet").global(true))
        .subcommand(Command::new("run"));
    let m = cmd
        .try_get_matches_from(["prog", "--quiet", "run", "--quiet"])
        .unwrap();
    assert!(m.subcommand_matches("run").unwrap().get_flag("quiet"));
}

#[test]
fn inferred_long_arguments() {
    let cmd = Command::new("prog")
        .arg(flag("verbose"))
        .arg(flag("verify"))
        .arg(opt("output").alias("out-file"))
        .arg(opt("col"))
        .arg(opt("color"));
    let inferring = cmd.clone().infer_long_args(true);
    check(
        "infer_long_args",
        &inferring,
        &[
            (&["--verb"], M("verbose=true verify~false")),
            (&["--verif"], M("verbose~false verify=true")),
            (&["--out", "f"], M("output=f verbose~false verify~false")),
            (&["--out=f"], M("output=f verbose~false verify~false")),
            (&["--out-f", "f"], M("output=f verbose~false verify~false")),
            // An exact name wins over the longer names it begins.
            (&["--col", "x"], M("col=x verbose~false verify~false")),
            (&["--colo", "x"], M("color=x verbose~false verify~false")),
            (&["--ver"], E(ErrorKind::UnknownArgument, "unexpected argument '--ver' found\n\n  tip: some similar arguments exist: '--verbose', '--verify'")),
            (&["--v"], E(ErrorKind::UnknownArgument, "'--verbose', '--verify'")),
            (&["--x"], E(ErrorKind::UnknownArgument, "unexpected argument '--x' found")),
            (&["--"], M("verbose~false verify~false")),
        ],
    );
    check(
        "no inference",
        &cmd,
        &[(
            &["--verbos"],
            E(
                ErrorKind::UnknownArgument,
                "tip: a similar argument exists: '--verbose'",
            ),
        )],
    );
    assert!(inferring.is_infer_long_args_set());
}

#[test]
fn inferred_subcommands() {
    let cmd = Command::new("prog")
        .subcommand(Command::new("test"))
        .subcommand(Command::new("temp").alias("tmp"))
        .subcommand(Command::new("build"));
    let inferring = cmd.clone().infer_subcommands(true);
    check(
        "infer_subcommands",
        &inferring,
        &[
            (&["b"], M("> build []")),
            (&["tes"], M("> test []")),
            (&["tm"], M("> temp []")),
            (&["test"], M("> test []")),
            (&["te"], E(ErrorKind::InvalidSubcommand, "unrecognized subcommand 'te'\n\n  tip: some similar subcommands exist: 'test', 'temp'")),
            (&["x"], E(ErrorKind::InvalidSubcommand, "unrecognized subcommand 'x'")),
        ],
    );
    check(
        "no inference",
        &cmd,
        &[
            (
                &["bu"],
                E(ErrorKind::InvalidSubcommand, "unrecognized subcommand 'bu'"),
            ),
            (
                &["tset"],
                E(
                    ErrorKind::InvalidSubcommand,
                    "tip: a similar subcommand exists: 'test'",
                ),
            ),
        ],
    );
    assert!(inferring.is_infer_subcommands_set());
}

#[test]
fn subcommand_precedence_over_values() {
    let cmd = Command::new("prog")
        .arg(opt("inc").num_args(1..))
        .arg(Arg::new("files").num_args(1..))
        .subcommand(Command::new("run"));
    check(
        "default",
        &cmd,
        &[
            (&["--inc", "a", "run"], M("inc=a|run")),
            (&["x", "run"], M("files=x|run")),
            (&["run"], M("> run []")),
        ],
    );
    check(
        "subcommand_precedence_over_arg",
        &cmd.subcommand_precedence_over_arg(true),
        &[
            (&["--inc", "a", "b", "run"], M("inc=a|b > run []")),
            (&["x", "run"], M("files=x > run []")),
            (
                &["--inc", "run"],
                E(
                    ErrorKind::InvalidValue,
                    "a value is required for '--inc <inc>...'",
                ),
            ),
        ],
    );
}

#[test]
fn missing_positionals() {
    let cmd = Command::new("prog")
        .arg(Arg::new("first"))
        .arg(Arg::new("second").required(true));
    // Without the setting the optional one could never be left out: a mistake in the
    // definition, refused when the command is first built.
    let refused = common::definition_panic(|| {
        let _ = cmd.clone().try_get_matches_from(["prog", "x"]);
    });
    assert!(
        refused.is_some_and(|m| m.contains("'second' comes after the optional"))
            || !cfg!(debug_assertions),
        "a required positional after an optional one is a definition mistake"
    );
    check(
        "allow_missing_positional",
        &cmd.clone().allow_missing_positional(true),
        &[
            (&["x"], M("second=x")),
            (&["x", "y"], M("first=x second=y")),
            (&["--", "x"], M("second=x")),
            (&["x", "--", "y"], M("first=x second=y")),
        ],
    );
    let with_default = Command::new("prog")
        .allow_missing_positional(true)
        .arg(Arg::new("first").default_value("d"))
        .arg(Arg::new("second"))
        .arg(Arg::new("rest").num_args(1..));
    check(
        "with a default",
        &with_default,
        &[
            (&[], M("first~d")),
            (&["a", "b", "c", "d"], M("first=a rest=c|d second=b")),
            (&["--", "c", "d"], M("first~d rest=c|d")),
        ],
    );
}

#[test]
fn trailing_values_and_delimiters() {
    let cmd = Command::new("prog").arg(Arg::new("items").num_args(1..).value_delimiter(','));
    check(
        "default",
        &cmd,
        &[(&["a,b"], M("items=a|b")), (&["--", "a,b"], M("items=a|b"))],
    );
    check(
        "dont_delimit_trailing_values",
        &cmd.dont_delimit_trailing_values(true),
        &[
            (&["a,b"], M("items=a|b")),
            (&["--", "a,b"], M("items=a,b")),
            (&["a,b", "--", "c,d"], M("items=a|b|c,d")),
        ],
    );
}

#[test]
fn ignored_errors() {
    let cmd = Command::new("prog")
        .ignore_errors(true)
        .arg(opt("config"))
        .arg(opt("name").required(true))
        .arg(opt("level").default_value("1"))
        .arg(opt("port").value_parser(varlo::value_parser!(u16)))
        .subcommand(Command::new("run").arg(Arg::new("what").required(true)));
    check(
        "ignore_errors",
        &cmd,
        &[
            (&[], M("level~1")),
            (&["--bogus", "--config", "c"], M("config=c level~1")),
            (&["--config"], M("level~1")),
            (&["--port", "x", "--config", "c"], M("config=c level~1")),
            (&["--config", "a", "--config", "b"], M("config=a level~1")),
            (&["stray", "--level", "2"], M("level=2")),
            (&["run"], M("level~1 > run []")),
            (&["run", "--bogus", "x"], M("level~1 > run [what=x]")),
            (&["--help"], E(ErrorKind::DisplayHelp, "Usage: prog")),
        ],
    );
    let e = cmd.try_get_matches_from(["prog", "--help"]).unwrap_err();
    assert_eq!(e.exit_code(), 0);
}

#[test]
fn subcommand_flags() {
    let cmd = Command::new("pac")
        .arg(flag("quiet").short('q'))
        .subcommand(
            Command::new("sync")
                .short_flag('S')
                .long_flag("sync")
                .short_flag_alias('Y')
                .long_flag_aliases(["synchronize"])
                .arg(Arg::new("refresh").short('y').action(ArgAction::SetTrue))
                .arg(Arg::new("pkgs").num_args(0..)),
        )
        .subcommand(
            Command::new("query")
                .short_flag('Q')
                .visible_short_flag_aliases(['R'])
                .visible_long_flag_alias("ask"),
        );
    let sync = |rest: &'static str| -> Want { M(rest) };
    check(
        "short_flag and long_flag",
        &cmd,
        &[
            (&["-S"], sync("quiet~false > sync [refresh~false]")),
            (
                &["-Sy", "vim"],
                sync("quiet~false > sync [pkgs=vim refresh=true]"),
            ),
            (&["-qSy"], sync("quiet=true > sync [refresh=true]")),
            (
                &["--sync", "vim"],
                sync("quiet~false > sync [pkgs=vim refresh~false]"),
            ),
            (
                &["--synchronize"],
                sync("quiet~false > sync [refresh~false]"),
            ),
            (&["-Y", "-y"], sync("quiet~false > sync [refresh=true]")),
            (&["sync", "-y"], sync("quiet~false > sync [refresh=true]")),
            (&["-R"], M("quiet~false > query []")),
            (&["--ask"], M("quiet~false > query []")),
            (
                &["-Sx"],
                E(ErrorKind::UnknownArgument, "unexpected argument '-x' found"),
            ),
            (
                &["--sync=x"],
                E(
                    ErrorKind::UnknownArgument,
                    "unexpected argument '--sync' found",
                ),
            ),
            (
                &["-Z"],
                E(ErrorKind::UnknownArgument, "unexpected argument '-Z' found"),
            ),
            (
                &["--synx"],
                E(
                    ErrorKind::UnknownArgument,
                    "a similar argument exists: '--sync'",
                ),
            ),
        ],
    );
    let sub = cmd.find_subcommand("sync").unwrap();
    assert_eq!(sub.get_short_flag(), Some('S'));
    assert_eq!(sub.get_long_flag(), Some("sync"));
    assert_eq!(sub.get_all_short_flag_aliases().collect::<Vec<_>>(), ['Y']);
    assert_eq!(sub.get_visible_short_flag_aliases().count(), 0);
    let query = cmd.find_subcommand("query").unwrap();
    assert_eq!(
        query.get_visible_short_flag_aliases().collect::<Vec<_>>(),
        ['R']
    );
    assert_eq!(
        query.get_visible_long_flag_aliases().collect::<Vec<_>>(),
        ["ask"]
    );
}

#[test]
fn conditional_requirements() {
    let cmd = Command::new("prog")
        .arg(opt("format").requires_if("csv", "sep"))
        .arg(opt("sep"))
        .arg(opt("user").requires_all(["host", "port"]))
        .arg(opt("host"))
        .arg(opt("port"))
        .arg(opt("mode").ignore_case(true))
        .arg(opt("auth").requires_ifs([("key", "key"), ("cert", "cert")]))
        .arg(opt("path").required_if_eq("mode", "file"))
        .arg(opt("key").required_if_eq_any([("mode", "tls"), ("auth", "token")]))
        .arg(opt("cert"))
        .arg(opt("out").required_if_eq_all([("mode", "file"), ("auth", "none")]));
    let missing = ErrorKind::MissingRequiredArgument;
    check(
        "conditional requirements",
        &cmd,
        &[
            (&[], M("")),
            (&["--format", "json"], M("format=json")),
            (
                &["--format", "csv"],
                E(
                    missing,
                    "the following required arguments were not provided:\n  --sep <sep>",
                ),
            ),
            (&["--format", "csv", "--sep", ";"], M("format=csv sep=;")),
            (&["--user", "u", "--host", "h"], E(missing, "--port <port>")),
            (
                &["--user", "u"],
                E(missing, "  --host <host>\n  --port <port>"),
            ),
            (
                &["--user", "u", "--host", "h", "--port", "1"],
                M("host=h port=1 user=u"),
            ),
            (&["--auth", "key"], E(missing, "--key <key>")),
            (&["--auth", "cert"], E(missing, "--cert <cert>")),
            (&["--auth", "cert", "--cert", "c"], M("auth=cert cert=c")),
            (&["--mode", "file"], E(missing, "--path <path>")),
            (&["--mode", "FILE"], E(missing, "--path <path>")),
            (&["--mode", "pipe"], M("mode=pipe")),
            (&["--mode", "file", "--path", "p"], M("mode=file path=p")),
            (&["--mode", "tls"], E(missing, "--key <key>")),
            (&["--auth", "token"], E(missing, "--key <key>")),
            (
                &["--mode", "file", "--path", "p", "--auth", "none"],
                E(missing, "--out <out>"),
            ),
            (&["--auth", "none"], M("auth=none")),
        ],
    );
}

#[test]
fn conditional_defaults() {
    let cmd = Command::new("prog")
        .arg(flag("fast"))
        .arg(opt("mode"))
        .arg(opt("host").group("net"))
        .arg(opt("level").default_value("1").default_value_if(
            "fast",
            ArgPredicate::IsPresent,
            Some("3"),
        ))
        .arg(opt("port").default_value_ifs([
            ("mode", ArgPredicate::from("http"), Some("80")),
            ("mode", ArgPredicate::Equals("https".into()), Some("443")),
        ]))
        .arg(
            opt("color")
                .default_value("auto")
                .default_value_if("mode", "plain", None),
        )
        .arg(opt("speed").default_value_if("fast", "true", Some("max")))
        .arg(opt("proxy").default_value_if("net", ArgPredicate::IsPresent, "none"));
    let base = "color~auto fast~false level~1";
    let _ = base;
    check(
        "default_value_if",
        &cmd,
        &[
            (&[], M("color~auto fast~false level~1")),
            (&["--fast"], M("color~auto fast=true level~3 speed~max")),
            (
                &["--fast", "--level", "2"],
                M("color~auto fast=true level=2 speed~max"),
            ),
            (
                &["--mode", "http"],
                M("color~auto fast~false level~1 mode=http port~80"),
            ),
            (
                &["--mode", "https"],
                M("color~auto fast~false level~1 mode=https port~443"),
            ),
            (&["--mode", "plain"], M("fast~false level~1 mode=plain")),
            (
                &["--host", "h"],
                M("color~auto fast~false host=h level~1 net= proxy~none"),
            ),
        ],
    );
}

#[test]
fn value_counts_and_terminators() {
    let cmd = Command::new("prog")
        .arg(opt("point").number_of_values(2))
        .arg(
            opt("exec")
                .num_args(1..)
                .value_terminator(";")
                .allow_hyphen_values(true),
        )
        .arg(Arg::new("words").num_args(1..).value_terminator(";"))
        .arg(Arg::new("tail").num_args(1..));
    check(
        "number_of_values and value_terminator",
        &cmd,
        &[
            (&["--point", "1", "2"], M("point=1|2")),
            (
                &["--point", "1"],
                E(
                    ErrorKind::WrongNumberOfValues,
                    "2 values required for '--point",
                ),
            ),
            (&["--exec", "ls", "-l", ";", "x"], M("exec=ls|-l words=x")),
            (
                &["--exec", "ls", ";", "--exec", "rm"],
                E(ErrorKind::ArgumentConflict, "cannot be used multiple times"),
            ),
            (&["a", "b", ";", "c", "d"], M("tail=c|d words=a|b")),
            (&["a", ";", "c", ";"], M("tail=c|; words=a")),
            (&["--", "a", ";", "c"], M("words=a|;|c")),
        ],
    );
}

#[test]
fn raw_last_and_exclusive() {
    let cmd = Command::new("prog")
        .arg(Arg::new("input"))
        .arg(Arg::new("rest").raw(true));
    check(
        "raw",
        &cmd,
        &[
            (&["a", "--", "-x", "--y"], M("input=a rest=-x|--y")),
            (&["--", "-x"], M("rest=-x")),
            (
                &["a", "b"],
                // No tip to pass it after `--`: it is taken for a value already.
                E(ErrorKind::UnknownArgument, "unexpected argument 'b' found"),
            ),
        ],
    );
    let last = Command::new("prog")
        .arg(Arg::new("files").num_args(1..))
        .arg(Arg::new("extra").last(true).num_args(1..));
    check(
        "last",
        &last,
        &[
            (&["a", "b", "--", "c"], M("extra=c files=a|b")),
            (&["--", "c", "d"], M("extra=c|d")),
            (&["a", "b"], M("files=a|b")),
        ],
    );
    let exclusive = Command::new("prog")
        .arg(opt("config").exclusive(true))
        .arg(opt("other"))
        .arg(opt("dflt").default_value("x"))
        .arg(flag("g").global(true))
        .subcommand(
            Command::new("sub")
                .arg(opt("only").exclusive(true))
                .arg(opt("also")),
        )
        .subcommand(
            // Every requirement is excused by an exclusive argument, which stands alone.
            Command::new("req")
                .arg(flag("list").exclusive(true))
                .arg(Arg::new("input").required(true))
                .arg(opt("level").required_unless_present("input"))
                .arg(opt("mode"))
                .arg(opt("out").required_if_eq("mode", "file"))
                .arg(opt("a"))
                .arg(opt("b"))
                .group(ArgGroup::new("ab").args(["a", "b"]).required(true)),
        );
    let conflict = "the argument '--config <config>' cannot be used with one or more of the other specified arguments";
    check(
        "exclusive",
        &exclusive,
        &[
            (&["--config", "c"], M("config=c dflt~x g~false")),
            (
                &["--config", "c", "--other", "o"],
                E(ErrorKind::ArgumentConflict, conflict),
            ),
            (
                &["--other", "o", "--config", "c"],
                E(ErrorKind::ArgumentConflict, conflict),
            ),
            // A global given to the parent is not given to the subcommand.
            (
                &["--g", "sub", "--only", "x"],
                M("dflt~x g=true > sub [g=true only=x]"),
            ),
            (
                &["req", "--list"],
                M("dflt~x g~false > req [g~false list=true]"),
            ),
            (
                &["req", "--list", "in"],
                E(
                    ErrorKind::ArgumentConflict,
                    "the argument '--list' cannot be used with one or more",
                ),
            ),
            (
                &["req", "--list", "--mode", "file"],
                E(ErrorKind::ArgumentConflict, "'--list' cannot be used"),
            ),
            (
                &["req", "--a", "1"],
                E(ErrorKind::MissingRequiredArgument, "<input>"),
            ),
            (
                &["sub", "--only", "x", "--also", "y"],
                E(
                    ErrorKind::ArgumentConflict,
                    "'--only <only>' cannot be used with one or more",
                ),
            ),
        ],
    );
    assert!(exclusive.get_arguments().any(|a| a.is_exclusive_set()));
}

#[test]
fn hyphens_negative_numbers_and_case() {
    let cmd = Command::new("prog")
        .arg(Arg::new("one").short('1').action(ArgAction::SetTrue))
        .arg(opt("num").allow_negative_numbers(true))
        .arg(opt("plain"))
        .arg(opt("pat").allow_hyphen_values(true))
        .arg(
            opt("color")
                .value_parser(["always", "never"])
                .ignore_case(true),
        )
        .arg(opt("strict").value_parser(["always", "never"]))
        .arg(Arg::new("pos").allow_negative_numbers(true));
    check(
        "hyphens",
        &cmd,
        &[
            (&["--num", "-5"], M("num=-5 one~false")),
            (&["--num", "-1.5e3"], M("num=-1.5e3 one~false")),
            (&["-1"], M("one=true")),
            (&["-5"], M("one~false pos=-5")),
            (&["--plain", "-1"], E(ErrorKind::InvalidValue, "a value is required for '--plain <plain>'")),
            (
                &["--plain", "-5"],
                E(
                    ErrorKind::UnknownArgument,
                    "unexpected argument '-5' found\n\n  tip: to pass '-5' as a value, use '--plain=-5'",
                ),
            ),
            (&["--plain=-5"], M("one~false plain=-5")),
            (&["--pat", "-5"], M("one~false pat=-5")),
            (&["--num", "-1"], M("num=-1 one~false")),
            (&["--pat", "-x"], M("one~false pat=-x")),
            (&["--pat", "--num"], M("one~false pat=--num")),
            (&["--color", "ALWAYS"], M("color=ALWAYS one~false")),
            (&["--strict", "ALWAYS"], E(ErrorKind::InvalidValue, "invalid value 'ALWAYS' for '--strict <strict>'")),
            (&["--strict", "alwys"], E(ErrorKind::InvalidValue, "[possible values: always, never]\n\n  tip: a similar value exists: 'always'")),
            (&["--strict"], E(ErrorKind::InvalidValue, "a value is required for '--strict <strict>' but none was supplied\n  [possible values: always, never]")),
        ],
    );
    // Negative numbers are values only where an argument or the command allows them.
    let strict = Command::new("prog")
        .arg(Arg::new("n").short('n').long("n"))
        .arg(Arg::new("file"));
    let unexpected = |w: &'static str| E(ErrorKind::UnknownArgument, w);
    let numbers: &[(&[&str], Want)] = &[
        (&["-3"], unexpected("unexpected argument '-3' found\n\n  tip: to pass '-3' as a value, use '-- -3'")),
        (&["--n", "-1.5"], unexpected("unexpected argument '-1.5' found\n\n  tip: to pass '-1.5' as a value, use '--n=-1.5'")),
        (&["-n", "-3"], unexpected("unexpected argument '-3' found")),
        (&["--n=-3"], M("n=-3")),
        (&["-n-3"], M("n=-3")),
        (&["-n=-3"], M("n=-3")),
        (&["--", "-3"], M("file=-3")),
        (&["x", "-3"], unexpected("unexpected argument '-3' found")),
    ];
    check("negative numbers", &strict, numbers);
    let allowed = strict.clone().allow_negative_numbers(true);
    check(
        "negative numbers allowed",
        &allowed,
        &[
            (&["-3"], M("file=-3")),
            (&["--n", "-1.5", "-2e3"], M("file=-2e3 n=-1.5")),
            (&["-n", "-3"], M("n=-3")),
            (&["-x"], unexpected("unexpected argument '-x' found")),
        ],
    );
    let m = cmd
        .try_get_matches_from(["prog", "--color", "NeVeR"])
        .unwrap();
    assert_eq!(m.get_one::<String>("color").unwrap(), "never");
}

#[test]
fn groups_wherever_arguments_go() {
    let cmd = Command::new("prog")
        .arg(opt("token"))
        .arg(opt("password"))
        .group(ArgGroup::new("auth").args(["token", "password"]))
        .arg(opt("json"))
        .arg(opt("yaml"))
        .group(
            ArgGroup::new("out")
                .args(["json", "yaml"])
                .conflicts_with_all(["pager", "color"]),
        )
        .arg(opt("pager"))
        .arg(opt("color"))
        .arg(opt("user").requires("auth"))
        .arg(opt("plain").conflicts_with("out"))
        .arg(opt("name").required_unless_present("auth"))
        .arg(opt("tls"))
        .arg(opt("host"))
        .group(
            ArgGroup::new("net")
                .arg("tls")
                .requires_all(["host", "auth"]),
        )
        .arg(opt("anon").conflicts_with_all(["auth", "user"]));
    let conflict = ErrorKind::ArgumentConflict;
    let missing = ErrorKind::MissingRequiredArgument;
    check(
        "groups",
        &cmd,
        &[
            (&[], E(missing, "--name <name>")),
            (&["--token", "t"], M("auth= token=t")),
            (
                &["--name", "n", "--user", "u"],
                E(missing, "<--token <token>|--password <password>>"),
            ),
            (
                &["--user", "u", "--password", "p"],
                M("auth= password=p user=u"),
            ),
            (
                &["--name", "n", "--plain", "p", "--json", "j"],
                E(
                    conflict,
                    "the argument '--plain <plain>' cannot be used with '--json <json>'",
                ),
            ),
            (
                &["--name", "n", "--yaml", "y", "--pager", "p"],
                E(
                    conflict,
                    "the argument '--yaml <yaml>' cannot be used with '--pager <pager>'",
                ),
            ),
            (
                &["--name", "n", "--json", "j", "--color", "c"],
                E(conflict, "cannot be used with '--color <color>'"),
            ),
            (&["--token", "t", "--tls", "x"], E(missing, "--host <host>")),
            (
                &["--token", "t", "--tls", "x", "--host", "h"],
                M("auth= host=h net= tls=x token=t"),
            ),
            (
                &["--name", "n", "--tls", "x", "--host", "h"],
                E(missing, "<--token <token>|--password <password>>"),
            ),
            (
                &["--anon", "a", "--token", "t"],
                E(
                    conflict,
                    "the argument '--anon <anon>' cannot be used with '--token <token>'",
                ),
            ),
            (
                &["--token", "t", "--password", "p"],
                E(conflict, "cannot be used with"),
            ),
        ],
    );
}

#[test]
fn required_unless_present_forms() {
    let cmd = Command::new("prog")
        .arg(opt("a"))
        .arg(opt("b"))
        .arg(opt("c"))
        .arg(opt("any").required_unless_present_any(["a", "b"]))
        .arg(opt("all").required_unless_present_all(["a", "c"]));
    let missing = ErrorKind::MissingRequiredArgument;
    check(
        "required_unless_present",
        &cmd,
        &[
            (&[], E(missing, "  --any <any>\n  --all <all>")),
            (&["--a", "1"], E(missing, "--all <all>")),
            (&["--a", "1", "--c", "2"], M("a=1 c=2")),
            (&["--b", "1", "--all", "2"], M("all=2 b=1")),
            (&["--c", "1", "--all", "2"], E(missing, "--any <any>")),
        ],
    );
}

#[cfg(unix)]
#[test]
fn words_that_are_not_utf8() {
    use std::ffi::OsString;
    use std::os::unix::ffi::OsStringExt;
    // `\xff` joined to a prefix: never valid UTF-8.
    let bad = |head: &str| {
        let mut v = head.as_bytes().to_vec();
        v.extend_from_slice(b"a\xff");
        OsString::from_vec(v)
    };
    let cmd = Command::new("prog")
        .arg(
            opt("os")
                .short('o')
                .value_parser(varlo::value_parser!(OsString)),
        )
        .arg(opt("text").short('t'))
        .arg(
            opt("list")
                .value_delimiter(',')
                .value_parser(varlo::value_parser!(OsString)),
        )
        .arg(opt("when").default_value_if(
            "os",
            ArgPredicate::Equals(bad("").into()),
            Some("matched"),
        ))
        .arg(Arg::new("file").value_parser(varlo::value_parser!(std::path::PathBuf)))
        .subcommand(Command::new("sub"));
    let utf8 = ErrorKind::InvalidUtf8;
    let cases: Vec<(Vec<OsString>, Result<&str, ErrorKind>)> = vec![
        (
            vec!["--os".into(), bad("")],
            Ok("os=a\u{FFFD} when~matched"),
        ),
        (vec![bad("--os=")], Ok("os=a\u{FFFD} when~matched")),
        (vec![bad("-o")], Ok("os=a\u{FFFD} when~matched")),
        (vec![bad("-o=")], Ok("os=a\u{FFFD} when~matched")),
        (vec!["--list".into(), bad("x,")], Ok("list=x,a\u{FFFD}")),
        (vec![bad("")], Ok("file=a\u{FFFD}")),
        (vec!["--".into(), bad("-")], Ok("file=-a\u{FFFD}")),
        (vec!["--text".into(), bad("")], Err(utf8)),
        (vec![bad("--text=")], Err(utf8)),
        (vec![bad("-t")], Err(utf8)),
        // Beside a positional, a word nothing takes is no attempt at a subcommand.
        (vec!["f".into(), bad("")], Err(ErrorKind::UnknownArgument)),
        (vec![bad("--nope=")], Err(ErrorKind::UnknownArgument)),
    ];
    for (words, want) in cases {
        let mut line = vec![OsString::from("prog")];
        line.extend(words.iter().cloned());
        match (cmd.clone().try_get_matches_from(line), want) {
            (Ok(m), Ok(text)) => {
                assert_eq!(render(&m), text, "{:?}", words);
                // The bytes arrive unchanged.
                if let Some(v) = m.get_one::<OsString>("os") {
                    assert_eq!(*v, bad(""));
                }
            }
            (Err(e), Err(kind)) => {
                assert_eq!(e.kind(), kind, "{:?}: {}", words, e);
                assert_eq!(e.exit_code(), 2);
            }
            (got, _) => panic!("{:?}: {:?}", words, got.map(|m| render(&m))),
        }
    }
    // An external subcommand's name must be text; its arguments need not be.
    let ext = Command::new("prog").allow_external_subcommands(true);
    let e = ext
        .clone()
        .try_get_matches_from([OsString::from("prog"), bad("")])
        .unwrap_err();
    assert_eq!(e.kind(), utf8);
    let m = ext
        .try_get_matches_from([OsString::from("prog"), "run".into(), bad("")])
        .unwrap();
    let (name, sub) = m.subcommand().unwrap();
    assert_eq!(name, "run");
    let args: Vec<&OsString> = sub.get_many::<OsString>("").unwrap().collect();
    assert_eq!(args, [&bad("")]);
}

#[test]
fn reading_settings_carry_to_subcommands() {
    let cmd = Command::new("prog")
        .args_override_self(true)
        .infer_long_args(true)
        .infer_subcommands(true)
        .dont_delimit_trailing_values(true)
        .subcommand(
            Command::new("remote")
                .arg(opt("name"))
                .arg(Arg::new("items").num_args(1..).value_delimiter(','))
                .subcommand(Command::new("add")),
        );
    check(
        "propagated",
        &cmd,
        &[
            (&["rem", "--na", "a", "--name", "b"], M("> remote [name=b]")),
            (&["remote", "--", "a,b"], M("> remote [items=a,b]")),
            (&["rem", "ad"], M("> remote [> add []]")),
        ],
    );
}

#[test]
fn multicall_programs() {
    fn applets(cmd: Command) -> Command {
        cmd.subcommand(Command::new("true"))
            .subcommand(Command::new("echo").arg(Arg::new("words").num_args(0..)))
    }
    let cmd = applets(Command::new("box").multicall(true))
        .subcommand(applets(Command::new("box")).subcommand_required(true));
    let cases: &[(&[&str], Want)] = &[
        (&["/bin/true"], M("> true []")),
        (&["echo", "a", "b"], M("> echo [words=a|b]")),
        (
            &["/usr/local/bin/box", "echo", "x"],
            M("> box [> echo [words=x]]"),
        ),
        (
            &["box"],
            E(ErrorKind::MissingSubcommand, "requires a subcommand"),
        ),
        (
            &["/bin/false"],
            E(
                ErrorKind::InvalidSubcommand,
                "unrecognized subcommand 'false'",
            ),
        ),
    ];
    for (words, want) in cases {
        let got = cmd.clone().try_get_matches_from(*words);
        match (got, want) {
            (Ok(m), M(text)) => assert_eq!(render(&m), *text, "{:?}", words),
            (Err(e), E(kind, text)) => {
                assert_eq!(e.kind(), *kind, "{:?}: {}", words, e);
                assert!(e.to_string().contains(text), "{:?}: {}", words, e);
            }
            (got, _) => panic!("{:?}: {:?}", words, got.map(|m| render(&m))),
        }
    }
    // Each applet is shown as the program it stands for.
    let e = cmd
        .try_get_matches_from(["echo", "--bogus"])
        .unwrap_err()
        .to_string();
    assert!(e.contains("Usage: echo"), "{}", e);
}

#[test]
fn overriding_a_group() {
    let cmd = Command::new("prog")
        .arg(flag("json").group("format"))
        .arg(flag("yaml").group("format"))
        .arg(flag("plain").overrides_with("format"));
    check(
        "overrides_with a group",
        &cmd,
        &[
            (
                &["--json", "--plain"],
                M("json~false plain=true yaml~false"),
            ),
            (
                &["--plain", "--yaml"],
                M("format= json~false plain~false yaml=true"),
            ),
        ],
    );
}

#[test]
fn groups_joined_by_arguments() {
    // No `Command::group` for "g": its members name it themselves.
    let cmd = Command::new("prog")
        .arg(opt("x").group("g"))
        .arg(opt("y").groups(["g", "h"]))
        .arg(opt("z").group("h"))
        .arg(opt("a").requires("g"))
        .arg(opt("b").conflicts_with("h"))
        .arg(opt("p").group("many"))
        .arg(opt("q").group("many"))
        .group(ArgGroup::new("many").arg("r").multiple(true))
        .arg(opt("r"));
    let conflict = ErrorKind::ArgumentConflict;
    let missing = ErrorKind::MissingRequiredArgument;
    check(
        "implied groups",
        &cmd,
        &[
            (&["--x", "1"], M("g= x=1")),
            (
                &["--x", "1", "--y", "2"],
                E(
                    conflict,
                    "the argument '--x <x>' cannot be used with '--y <y>'",
                ),
            ),
            (
                &["--z", "1", "--y", "2"],
                E(
                    conflict,
                    "the argument '--z <z>' cannot be used with '--y <y>'",
                ),
            ),
            (
                &["--a", "1"],
                E(
                    missing,
                    "  <--x <x>|--y <y>>\n\nUsage: prog --a <a> <--x <x>|--y <y>>",
                ),
            ),
            (&["--a", "1", "--y", "2"], M("a=1 g= h= y=2")),
            (
                &["--b", "1", "--z", "2"],
                E(
                    conflict,
                    "the argument '--b <b>' cannot be used with '--z <z>'",
                ),
            ),
            // Merged into the declared group, which allows several members.
            (
                &["--p", "1", "--q", "2", "--r", "3"],
                M("many= p=1 q=2 r=3"),
            ),
        ],
    );
    let m = cmd
        .clone()
        .try_get_matches_from(["prog", "--y", "2"])
        .unwrap();
    let ids: Vec<&str> = m
        .get_many::<varlo::Id>("h")
        .unwrap()
        .map(|i| i.as_str())
        .collect();
    assert_eq!(ids, ["y"]);
    let mut built = cmd;
    built.build();
    let members = |id: &str| -> Vec<String> {
        let g = built.get_groups().find(|g| g.get_id() == id).unwrap();
        g.get_args().map(|a| a.to_string()).collect()
    };
    assert_eq!(members("g"), ["x", "y"]);
    assert_eq!(members("many"), ["r", "p", "q"]);
}
