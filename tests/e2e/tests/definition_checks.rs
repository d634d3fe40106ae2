//! Mistakes in a derived definition surface on the program's first parse in a debug build,
//! as a panic naming the parts at fault, instead of as odd parsing of the user's command line;
//! definitions that only look alike parse as before.
#![cfg(debug_assertions)]

use varlo::{ArgAction, Args, Parser};

/// The message the first parse of `T` panics with, if it does.
fn first_parse_panic<T: Parser>(words: &[&str]) -> Option<String> {
    static QUIET: std::sync::Once = std::sync::Once::new();
    QUIET.call_once(|| {
        let report = std::panic::take_hook();
        std::panic::set_hook(Box::new(move |info| {
            let expected = info
                .location()
                .is_some_and(|l| l.file().ends_with("debug_asserts.rs"));
            if !expected {
                report(info);
            }
        }));
    });
    let result = std::panic::catch_unwind(|| {
        let _ = T::try_parse_from(words);
    });
    let payload = result.err()?;
    Some(match payload.downcast::<String>() {
        Ok(s) => *s,
        Err(p) => p.downcast_ref::<&str>().unwrap_or(&"?").to_string(),
    })
}

// Within one item the derive refuses a clash of names and a field in place of a generated flag
// at compile time; across a flattened struct it cannot see them, and the first parse does.
#[derive(Args)]
struct FileArgs {
    #[arg(short, long)]
    file: Option<String>,
}

#[derive(Parser)]
struct TwoShorts {
    #[command(flatten)]
    file: FileArgs,
    #[arg(short, long)]
    force: bool,
}

#[derive(Args)]
struct HelpArgs {
    #[arg(short, long)]
    help: bool,
}

#[derive(Parser)]
struct HelpField {
    #[command(flatten)]
    args: HelpArgs,
}

#[derive(Args)]
struct VersionArgs {
    #[arg(long)]
    version: bool,
}

#[derive(Parser)]
#[command(version = "1.0")]
struct VersionField {
    #[command(flatten)]
    args: VersionArgs,
}

#[derive(Args)]
struct HostArgs {
    #[arg(long, alias = "help")]
    host: Option<String>,
}

#[derive(Parser)]
struct HelpAlias {
    #[command(flatten)]
    args: HostArgs,
}

#[derive(Parser)]
struct MisspeltConflict {
    #[arg(long, conflicts_with = "quite")]
    verbose: bool,
    #[arg(long)]
    quiet: bool,
}

#[derive(Parser)]
struct MisspeltUnless {
    #[arg(long, required_unless_present = "nme")]
    id: Option<u32>,
    #[arg(long)]
    name: Option<String>,
}

#[derive(Parser)]
struct MisspeltRequiredIf {
    #[arg(long, required_if_eq("formt", "json"))]
    schema: Option<String>,
    #[arg(long)]
    format: Option<String>,
}

#[derive(Parser)]
struct MisspeltDefaultIf {
    #[arg(long, default_value_if("relase", "true", Some("3")))]
    level: Option<u8>,
    #[arg(long)]
    release: bool,
}

#[derive(Parser)]
struct MisspeltRequires {
    #[arg(long, requires = "pasword")]
    user: Option<String>,
    #[arg(long)]
    password: Option<String>,
}

#[derive(Parser)]
struct RefusedDefault {
    #[arg(long, default_value = "ten")]
    count: u32,
}

#[derive(Clone, Debug, varlo::ValueEnum)]
enum Format {
    Json,
    Yaml,
}

#[derive(Parser)]
struct ValueNeverGiven {
    #[arg(long, value_enum)]
    format: Option<Format>,
    #[arg(long, required_if_eq("format", "jsn"))]
    schema: Option<String>,
}

#[derive(Parser)]
struct FlagNeverYes {
    #[arg(long)]
    release: bool,
    #[arg(long, default_value_if("release", "yes", Some("3")))]
    level: Option<u8>,
}

#[derive(Parser)]
struct RefusedMissingValue {
    #[arg(long, num_args = 0..=1, value_delimiter = ',', default_missing_value = "1,all")]
    jobs: Vec<u32>,
}

#[test]
fn each_mistake_panics_on_the_first_parse_naming_what_is_wrong() {
    let cases: &[(&str, Option<String>, &str)] = &[
        (
            "two fields deriving -f",
            first_parse_panic::<TwoShorts>(&["prog", "-f", "x"]),
            "Command prog: Short names must be unique, but '-f' is used by both 'file' and 'force'",
        ),
        (
            "a field named help",
            first_parse_panic::<HelpField>(&["prog"]),
            "Argument 'help' is named like the generated '--help' flag but does not do its job",
        ),
        (
            "a field named version",
            first_parse_panic::<VersionField>(&["prog"]),
            "set `disable_version_flag(true)` (`#[command(disable_version_flag = true)]`)",
        ),
        (
            "an alias named help",
            first_parse_panic::<HelpAlias>(&["prog"]),
            "Argument 'host' is named like the generated '--help' flag but does not do its job",
        ),
        (
            "conflicts_with",
            first_parse_panic::<MisspeltConflict>(&["prog"]),
            "Argument 'verbose' names 'quite' in `conflicts_with`, but there is no argument or group 'quite'",
        ),
        (
            "required_unless_present",
            first_parse_panic::<MisspeltUnless>(&["prog", "--name", "x"]),
            "Argument 'id' names 'nme' in `required_unless_present`",
        ),
        (
            "required_if_eq",
            first_parse_panic::<MisspeltRequiredIf>(&["prog"]),
            "Argument 'schema' names 'formt' in `required_if_eq`",
        ),
        (
            "default_value_if",
            first_parse_panic::<MisspeltDefaultIf>(&["prog"]),
            "Argument 'level' names 'relase' in `default_value_if`",
        ),
        (
            "requires",
            first_parse_panic::<MisspeltRequires>(&["prog"]),
            "Argument 'user' names 'pasword' in `requires`",
        ),
        (
            "a default its parser refuses",
            first_parse_panic::<RefusedDefault>(&["prog", "--count", "3"]),
            "Argument 'count': the default_value \"ten\" is refused by its value parser: invalid value 'ten' for '--count <COUNT>': invalid digit found in string",
        ),
        (
            "a value compared with that the argument cannot be given",
            first_parse_panic::<ValueNeverGiven>(&["prog"]),
            "Argument 'schema' compares 'format' with \"jsn\" in `required_if_eq`, but 'format' is never given that value (its values: json, yaml)",
        ),
        (
            "a flag compared with a value other than true or false",
            first_parse_panic::<FlagNeverYes>(&["prog", "--release"]),
            "Argument 'level' compares 'release' with \"yes\" in `default_value_if`, but 'release' is never given that value (its values: true, false)",
        ),
        (
            "a value taken when the option is given alone, split at its delimiter",
            first_parse_panic::<RefusedMissingValue>(&["prog", "--jobs"]),
            "Argument 'jobs': the default_missing_value \"all\" is refused by its value parser",
        ),
    ];
    for (what, message, want) in cases {
        match message {
            Some(m) => assert!(m.contains(want), "{what}: {m}"),
            None => panic!("{what}: parsed without a panic"),
        }
    }
}

/// A `-h` of the program's own leaves the help flag its long name.
#[derive(Parser, Debug)]
struct OwnShortH {
    #[arg(short, long)]
    host: Option<String>,
}

/// `-h` and `-V` as aliases of the program's own leave the generated flags their long names.
#[derive(Parser, Debug)]
#[command(version = "2.0")]
struct OwnAliases {
    #[arg(long, short_alias = 'h')]
    host: Option<String>,
    #[arg(long, short_alias = 'V')]
    verbose: bool,
}

/// Conditions on values the arguments compared can be given: a flag's `true`, a value
/// enum's variant in another case where case is ignored.
#[derive(Parser, Debug)]
struct ConditionsThatHold {
    #[arg(long, value_enum, ignore_case = true)]
    format: Option<Format>,
    #[arg(long)]
    release: bool,
    #[arg(
        long,
        required_if_eq("format", "JSON"),
        default_value_if("release", "true", Some("strict.json"))
    )]
    schema: Option<String>,
}

/// Fields named help and version that do those flags' jobs.
#[derive(Parser, Debug)]
#[command(version = "2.0")]
struct OwnHelpAndVersion {
    #[arg(short = 'v', long, action = ArgAction::Version)]
    version: (),
    #[arg(long, action = ArgAction::Help)]
    help: Option<bool>,
}

/// The generated flags turned off, so the names are the program's.
#[derive(Parser, Debug)]
#[command(version = "2.0", disable_help_flag = true, disable_version_flag = true)]
struct NamesFreed {
    #[arg(short, long)]
    help: bool,
    #[arg(long)]
    version: Option<String>,
}

/// A positional of two values before an optional one, and one ended by a terminator before
/// a list.
#[derive(Parser, Debug)]
struct CountedPositionals {
    #[arg(num_args = 2, required = true)]
    range: Vec<u32>,
    #[arg(num_args = 1.., value_terminator = ";")]
    words: Vec<String>,
    rest: Vec<String>,
}

#[test]
fn definitions_that_only_look_alike_parse() {
    let host = OwnShortH::try_parse_from(["prog", "-h", "db"]).unwrap();
    assert_eq!(host.host.as_deref(), Some("db"));
    let help = OwnShortH::try_parse_from(["prog", "--help"]).unwrap_err();
    assert!(help.to_string().contains("-h, --host <HOST>"), "{help}");

    let aliases = OwnAliases::try_parse_from(["prog", "-h", "db", "-V"]).unwrap();
    assert_eq!(aliases.host.as_deref(), Some("db"));
    assert!(aliases.verbose);
    let help = OwnAliases::try_parse_from(["prog", "--help"]).unwrap_err();
    assert!(
        help.to_string()
            .contains("\n      --help         Print help\n"),
        "{help}"
    );

    let held = ConditionsThatHold::try_parse_from(["prog", "--release"]).unwrap();
    assert_eq!(held.schema.as_deref(), Some("strict.json"));
    let e = ConditionsThatHold::try_parse_from(["prog", "--format", "json"]).unwrap_err();
    assert!(e.to_string().contains("--schema <SCHEMA>"), "{e}");

    let v = OwnHelpAndVersion::try_parse_from(["prog", "-v"]).unwrap_err();
    assert_eq!(v.to_string(), "varlo-e2e 2.0\n");
    let h = OwnHelpAndVersion::try_parse_from(["prog", "--help"]).unwrap_err();
    assert!(
        h.to_string().contains("\n  -v, --version\n      --help\n"),
        "{h}"
    );

    let freed = NamesFreed::try_parse_from(["prog", "-h", "--version", "x"]).unwrap();
    assert!(freed.help);
    assert_eq!(freed.version.as_deref(), Some("x"));

    let counted =
        CountedPositionals::try_parse_from(["prog", "1", "2", "a", "b", ";", "c"]).unwrap();
    assert_eq!(counted.range, [1, 2]);
    assert_eq!(counted.words, ["a", "b"]);
    assert_eq!(counted.rest, ["c"]);
}
