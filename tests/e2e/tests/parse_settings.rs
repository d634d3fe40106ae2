//! The parse settings written as derive attributes: each struct's command lines through
//! `try_parse_from`, giving the struct or the kind of error.

use varlo::builder::ArgPredicate;
use varlo::error::ErrorKind;
use varlo::{ArgGroup, Args, Parser, Subcommand, ValueEnum};

/// Parses each command line (without the program name) and compares the outcome: the
/// struct's debug form, or the error kind and a part of its text.
/// A command line and what it gives: the struct's debug form, or an error kind and text.
type Case<'a> = (&'a [&'a str], Result<&'a str, (ErrorKind, &'a str)>);

fn table<T: Parser + std::fmt::Debug>(cases: &[Case]) {
    for (words, want) in cases {
        let mut argv = vec!["prog"];
        argv.extend_from_slice(words);
        match (T::try_parse_from(&argv), want) {
            (Ok(v), Ok(debug)) => assert_eq!(format!("{:?}", v), *debug, "{:?}", words),
            (Err(e), Err((kind, text))) => {
                assert_eq!(e.kind(), *kind, "{:?}: {}", words, e);
                assert!(e.to_string().contains(text), "{:?}: {}", words, e);
                assert_eq!(e.exit_code(), 2);
            }
            (Ok(v), Err(_)) => panic!("{:?} parsed: {:?}", words, v),
            (Err(e), Ok(_)) => panic!("{:?} failed: {}", words, e),
        }
    }
}

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq, Eq)]
enum Mode {
    Fast,
    Slow,
    File,
}

#[derive(Parser, Debug)]
#[command(args_override_self = true, infer_long_args = true)]
struct Inferred {
    #[arg(long)]
    verbose: bool,
    #[arg(long)]
    verify: bool,
    #[arg(long, value_enum, ignore_case = true)]
    mode: Option<Mode>,
    #[arg(long, number_of_values = 2, allow_negative_numbers = true)]
    point: Vec<i32>,
}

#[test]
fn override_self_inference_counts_and_case() {
    table::<Inferred>(&[
        (
            &["--verb", "--verbose", "--mode", "SLOW", "--mode", "fast"],
            Ok("Inferred { verbose: true, verify: false, mode: Some(Fast), point: [] }"),
        ),
        (
            &["--po", "-1", "2"],
            Ok("Inferred { verbose: false, verify: false, mode: None, point: [-1, 2] }"),
        ),
        (
            &["--ver"],
            Err((
                ErrorKind::UnknownArgument,
                "some similar arguments exist: '--verbose', '--verify'",
            )),
        ),
        (
            &["--point", "1"],
            Err((ErrorKind::WrongNumberOfValues, "2 values required")),
        ),
        (
            &["--mode", "medium"],
            Err((
                ErrorKind::InvalidValue,
                "[possible values: fast, slow, file]",
            )),
        ),
    ]);
}

#[derive(Parser, Debug)]
#[command(group(ArgGroup::new("auth").args(["token", "password"]).requires_all(["host"])))]
struct Rules {
    #[arg(long, requires_if("csv", "sep"))]
    format: Option<String>,
    #[arg(long)]
    sep: Option<String>,
    #[arg(long, value_enum)]
    mode: Option<Mode>,
    #[arg(long, required_if_eq("mode", "file"))]
    path: Option<String>,
    #[arg(long, required_if_eq_all([("mode", "slow"), ("format", "csv")]))]
    why: Option<String>,
    #[arg(long)]
    token: Option<String>,
    #[arg(long, conflicts_with = "token")]
    password: Option<String>,
    #[arg(long)]
    host: Option<String>,
    #[arg(long, conflicts_with_all = ["auth", "format"], exclusive = false)]
    anonymous: bool,
    #[arg(long, exclusive = true)]
    config: Option<String>,
    #[arg(long, default_value = "1", default_value_if("mode", "fast", Some("9")))]
    level: u8,
    #[arg(long, default_value_ifs([("mode", ArgPredicate::IsPresent, Some("on"))]))]
    tuned: Option<String>,
}

#[test]
fn requirements_conflicts_and_conditional_defaults() {
    let missing = ErrorKind::MissingRequiredArgument;
    let conflict = ErrorKind::ArgumentConflict;
    table::<Rules>(&[
        (&[], Ok("Rules { format: None, sep: None, mode: None, path: None, why: None, token: None, password: None, host: None, anonymous: false, config: None, level: 1, tuned: None }")),
        (&["--mode", "fast"], Ok("Rules { format: None, sep: None, mode: Some(Fast), path: None, why: None, token: None, password: None, host: None, anonymous: false, config: None, level: 9, tuned: Some(\"on\") }")),
        (&["--format", "csv"], Err((missing, "--sep <SEP>"))),
        (&["--mode", "file"], Err((missing, "--path <PATH>"))),
        (&["--mode", "slow", "--format", "csv", "--sep", ","], Err((missing, "--why <WHY>"))),
        (&["--token", "t"], Err((missing, "--host <HOST>"))),
        (&["--token", "t", "--password", "p", "--host", "h"], Err((conflict, "cannot be used with"))),
        (&["--anonymous", "--password", "p", "--host", "h"], Err((conflict, "the argument '--anonymous' cannot be used with"))),
        (&["--config", "c", "--level", "2"], Err((conflict, "cannot be used with one or more of the other specified arguments"))),
    ]);
}

/// A group named with `name`, the other spelling of its id.
#[derive(Args, Debug)]
#[group(name = "source", required = true, multiple = false)]
struct Source {
    #[arg(long)]
    file: Option<String>,
    #[arg(long)]
    url: Option<String>,
}

#[derive(Parser, Debug)]
struct Fetch {
    #[command(flatten)]
    source: Source,
    #[arg(long, conflicts_with = "source")]
    stdin: bool,
}

#[test]
fn a_group_by_name_and_a_conflict_that_excuses_it() {
    let conflict = ErrorKind::ArgumentConflict;
    table::<Fetch>(&[
        (
            &[],
            Err((
                ErrorKind::MissingRequiredArgument,
                "<--file <FILE>|--url <URL>>",
            )),
        ),
        (
            &["--url", "u"],
            Ok("Fetch { source: Source { file: None, url: Some(\"u\") }, stdin: false }"),
        ),
        (
            &["--file", "f", "--url", "u"],
            Err((
                conflict,
                "the argument '--file <FILE>' cannot be used with '--url <URL>'",
            )),
        ),
        // What conflicts with the required group stands in for it.
        (
            &["--stdin"],
            Ok("Fetch { source: Source { file: None, url: None }, stdin: true }"),
        ),
        (
            &["--stdin", "--file", "f"],
            Err((
                conflict,
                "the argument '--stdin' cannot be used with '--file <FILE>'",
            )),
        ),
    ]);
}

#[derive(Parser, Debug)]
#[command(
    subcommand_precedence_over_arg = true,
    infer_subcommands = true,
    dont_delimit_trailing_values = true
)]
struct Tool {
    #[arg(long, num_args = 1.., value_terminator = ";", allow_hyphen_values = true)]
    exec: Vec<String>,
    #[arg(long, num_args = 1..)]
    inc: Vec<String>,
    #[arg(value_delimiter = ',')]
    items: Vec<String>,
    #[command(subcommand)]
    cmd: Option<ToolCmd>,
}

#[derive(Subcommand, Debug)]
enum ToolCmd {
    #[command(short_flag = 'S', long_flag = "sync", short_flag_alias = 'Y')]
    Sync {
        #[arg(short = 'y')]
        refresh: bool,
        #[arg(trailing_var_arg = true, allow_hyphen_values = true)]
        pkgs: Vec<String>,
    },
    #[command(visible_long_flag_aliases = ["find"])]
    Search {
        #[arg(last = true)]
        terms: Vec<String>,
    },
    Status,
}

#[test]
fn subcommands_terminators_and_trailing_values() {
    table::<Tool>(&[
        (
            &["--exec", "ls", "-l", ";", "a,b"],
            Ok("Tool { exec: [\"ls\", \"-l\"], inc: [], items: [\"a\", \"b\"], cmd: None }"),
        ),
        (
            &["--", "a,b"],
            Ok("Tool { exec: [], inc: [], items: [\"a,b\"], cmd: None }"),
        ),
        (
            &["--inc", "x", "y", "sync", "-y"],
            Ok("Tool { exec: [], inc: [\"x\", \"y\"], items: [], cmd: Some(Sync { refresh: true, pkgs: [] }) }"),
        ),
        (
            &["-Syu", "--x"],
            Err((ErrorKind::UnknownArgument, "unexpected argument '-u' found")),
        ),
        (
            &["-Sy", "vim", "--x"],
            Ok("Tool { exec: [], inc: [], items: [], cmd: Some(Sync { refresh: true, pkgs: [\"vim\", \"--x\"] }) }"),
        ),
        (
            &["-Y"],
            Ok("Tool { exec: [], inc: [], items: [], cmd: Some(Sync { refresh: false, pkgs: [] }) }"),
        ),
        (
            &["--find", "--", "a", "-b"],
            Ok("Tool { exec: [], inc: [], items: [], cmd: Some(Search { terms: [\"a\", \"-b\"] }) }"),
        ),
        (
            &["sea", "--", "a"],
            Ok("Tool { exec: [], inc: [], items: [], cmd: Some(Search { terms: [\"a\"] }) }"),
        ),
        (
            &["st"],
            Ok("Tool { exec: [], inc: [], items: [], cmd: Some(Status) }"),
        ),
        (
            &["search", "a"],
            Err((ErrorKind::UnknownArgument, "unexpected argument 'a' found")),
        ),
    ]);
    // `help NAME` finds the subcommand as the command line would, by a prefix here.
    let help = Tool::try_parse_from(["prog", "help", "sea"]).unwrap_err();
    assert_eq!(help.kind(), ErrorKind::DisplayHelp, "{help}");
    assert!(
        help.to_string().starts_with("Usage: prog search "),
        "{help}"
    );
}

#[derive(Parser, Debug)]
#[command(allow_missing_positional = true)]
struct Copy {
    #[arg(default_value = "here")]
    from: String,
    to: String,
    #[arg(raw = true)]
    extra: Vec<String>,
}

#[test]
fn missing_positionals_and_raw_values() {
    table::<Copy>(&[
        (
            &["there"],
            Ok("Copy { from: \"here\", to: \"there\", extra: [] }"),
        ),
        (
            &["a", "b", "--", "-x", "--y"],
            Ok("Copy { from: \"a\", to: \"b\", extra: [\"-x\", \"--y\"] }"),
        ),
        (&[], Err((ErrorKind::MissingRequiredArgument, "<TO>"))),
    ]);
}

#[derive(Parser, Debug)]
#[command(ignore_errors = true)]
struct Lenient {
    #[arg(long)]
    config: Option<String>,
    #[arg(long)]
    name: String,
    #[arg(long, default_value_t = 4)]
    jobs: u32,
}

#[test]
fn ignored_errors_still_need_the_fields() {
    // The matches come back, but a required field with no value still cannot be built.
    let e = Lenient::try_parse_from(["prog", "--bogus", "--config", "c"]).unwrap_err();
    assert_eq!(e.kind(), ErrorKind::MissingRequiredArgument);
    let ok = Lenient::try_parse_from(["prog", "--bogus", "--name", "n", "--jobs", "x"]).unwrap();
    assert_eq!(
        format!("{:?}", ok),
        "Lenient { config: None, name: \"n\", jobs: 4 }"
    );
}

#[derive(Parser, Debug)]
#[command(trailing_var_arg = true, allow_negative_numbers = true)]
struct Runner {
    #[arg(short = '1')]
    one: bool,
    #[arg(long)]
    nice: Option<i32>,
    program: Vec<String>,
}

#[test]
fn command_wide_forms_of_argument_settings() {
    table::<Runner>(&[
        (
            &["--nice", "-1", "ls", "-l", "--all"],
            Ok("Runner { one: false, nice: Some(-1), program: [\"ls\", \"-l\", \"--all\"] }"),
        ),
        (
            &["-1", "ls", "-1"],
            Ok("Runner { one: true, nice: None, program: [\"ls\", \"-1\"] }"),
        ),
    ]);
}

#[derive(Parser, Debug)]
struct JoinedGroup {
    #[arg(long, group = "source")]
    file: Option<String>,
    #[arg(long, group = "source")]
    url: Option<String>,
    #[arg(long, requires = "source")]
    verify: bool,
}

#[test]
fn a_group_named_only_by_its_members() {
    table::<JoinedGroup>(&[
        (
            &["--url", "u", "--verify"],
            Ok("JoinedGroup { file: None, url: Some(\"u\"), verify: true }"),
        ),
        (
            &["--file", "f", "--url", "u"],
            Err((
                ErrorKind::ArgumentConflict,
                "the argument '--file <FILE>' cannot be used with '--url <URL>'",
            )),
        ),
        (
            &["--verify"],
            Err((
                ErrorKind::MissingRequiredArgument,
                "<--file <FILE>|--url <URL>>",
            )),
        ),
    ]);
}

#[derive(Parser, Debug)]
struct Lister {
    /// Lists what there is instead of doing anything.
    #[arg(long, exclusive = true)]
    list: bool,
    #[arg(required = true)]
    input: Option<String>,
    #[arg(long, required_unless_present = "input")]
    level: Option<u8>,
}

#[test]
fn an_exclusive_flag_needs_nothing_required() {
    table::<Lister>(&[
        (
            &["--list"],
            Ok("Lister { list: true, input: None, level: None }"),
        ),
        (
            &["in"],
            Ok("Lister { list: false, input: Some(\"in\"), level: None }"),
        ),
        (
            &["--list", "in"],
            Err((
                ErrorKind::ArgumentConflict,
                "the argument '--list' cannot be used",
            )),
        ),
        (&[], Err((ErrorKind::MissingRequiredArgument, "<INPUT>"))),
    ]);
}

#[derive(Parser, Debug)]
struct Offsets {
    #[arg(long)]
    offset: Option<i32>,
    #[arg(long, allow_negative_numbers = true)]
    delta: Option<f64>,
    start: Option<i64>,
}

#[test]
fn negative_numbers_only_where_allowed() {
    table::<Offsets>(&[
        (
            &["--delta", "-1.5", "--offset=-3"],
            Ok("Offsets { offset: Some(-3), delta: Some(-1.5), start: None }"),
        ),
        (
            &["--", "-7"],
            Ok("Offsets { offset: None, delta: None, start: Some(-7) }"),
        ),
        (
            &["--offset", "-3"],
            Err((
                ErrorKind::UnknownArgument,
                "unexpected argument '-3' found\n\n  tip: to pass '-3' as a value, use '--offset=-3'",
            )),
        ),
        (
            &["-7"],
            Err((ErrorKind::UnknownArgument, "unexpected argument '-7' found")),
        ),
    ]);
}

/// The destination declared first but placed second on the command line.
#[derive(Parser, Debug)]
struct Placed {
    #[arg(index = 2)]
    dest: String,
    src: String,
    #[arg(index = 3)]
    mode: Option<String>,
}

#[test]
fn an_explicit_index_is_the_place_and_the_others_fill_the_rest() {
    table::<Placed>(&[
        (
            &["a", "b"],
            Ok("Placed { dest: \"b\", src: \"a\", mode: None }"),
        ),
        (
            &["a", "b", "0644"],
            Ok("Placed { dest: \"b\", src: \"a\", mode: Some(\"0644\") }"),
        ),
        (&["a"], Err((ErrorKind::MissingRequiredArgument, "<DEST>"))),
    ]);
    let help = Placed::try_parse_from(["prog", "--help"]).unwrap_err();
    assert!(
        help.to_string()
            .contains("Usage: prog <SRC> <DEST> [MODE]\n"),
        "{help}"
    );
}
