//! Argument structs through rustc: every field shape parses real command lines into the
//! struct; defaults, environment fallbacks, value enums, flattened and skipped fields behave;
//! a missing value of a plain field is the documented error; an update touches only the fields
//! it is given; doc comments reach the command's texts unchanged.
// Tabs inside doc comments are what these cases check.
#![allow(clippy::tabs_in_doc_comments)]

use varlo::error::ErrorKind;
use varlo::{Args, CommandFactory, Parser, ValueEnum};

#[derive(ValueEnum, Clone, Copy, Debug, PartialEq, Eq)]
enum Color {
    Red,
    LightBlue,
    #[value(skip)]
    #[allow(dead_code)]
    Hidden,
}

#[derive(Args, Debug, PartialEq)]
struct Common {
    #[arg(long)]
    config: Option<String>,
    #[arg(short = 'q', long)]
    quiet: bool,
}

#[derive(Args, Debug, PartialEq)]
struct Extra {
    #[arg(long)]
    extra_level: Option<u8>,
}

#[derive(Parser, Debug, PartialEq)]
struct Cli {
    #[arg(short, long)]
    verbose: bool,
    #[arg(short, long, action = varlo::ArgAction::Count)]
    debug: u8,
    name: String,
    rest: Vec<String>,
    #[arg(long)]
    opt: Option<u32>,
    #[arg(long)]
    maybe: Option<Option<String>>,
    #[arg(long, num_args = 0..)]
    tags: Option<Vec<String>>,
    #[arg(long)]
    nums: Vec<u32>,
    #[arg(long, value_enum, default_value_t = Color::LightBlue)]
    color: Color,
    #[arg(long, value_enum, default_values_t = vec![Color::Red, Color::LightBlue])]
    colors: Vec<Color>,
    #[arg(long, default_value_t = 3)]
    retries: u32,
    #[arg(long, default_value_t)]
    jobs: usize,
    #[arg(long, default_values_t = vec![8, 9])]
    ports: Vec<u16>,
    #[command(flatten)]
    common: Common,
    #[command(flatten)]
    extra: Option<Extra>,
    #[arg(skip)]
    skipped: Vec<u8>,
    #[arg(skip = 7u32)]
    seven: u32,
}

fn base() -> Cli {
    Cli {
        verbose: false,
        debug: 0,
        name: "n".into(),
        rest: vec![],
        opt: None,
        maybe: None,
        tags: None,
        nums: vec![],
        color: Color::LightBlue,
        colors: vec![Color::Red, Color::LightBlue],
        retries: 3,
        jobs: 0,
        ports: vec![8, 9],
        common: Common {
            config: None,
            quiet: false,
        },
        extra: None,
        skipped: vec![],
        seven: 7,
    }
}

#[test]
fn parses_every_field_shape() {
    type Change = fn(&mut Cli);
    let cases: &[(&[&str], Change)] = &[
        (&["n"], |_| {}),
        (&["n", "a", "b"], |c| c.rest = vec!["a".into(), "b".into()]),
        (&["-v", "n"], |c| c.verbose = true),
        (&["--verbose", "n"], |c| c.verbose = true),
        (&["-ddd", "n"], |c| c.debug = 3),
        (&["-d", "n", "--debug"], |c| c.debug = 2),
        (&["n", "--opt", "5"], |c| c.opt = Some(5)),
        (&["n", "--maybe"], |c| c.maybe = Some(None)),
        (&["n", "--maybe", "x"], |c| c.maybe = Some(Some("x".into()))),
        (&["n", "--tags"], |c| c.tags = Some(vec![])),
        (&["n", "--tags", "a", "b"], |c| {
            c.tags = Some(vec!["a".into(), "b".into()])
        }),
        (&["n", "--nums", "1", "--nums", "2"], |c| {
            c.nums = vec![1, 2]
        }),
        (&["n", "--color", "red"], |c| c.color = Color::Red),
        (&["n", "--colors", "light-blue"], |c| {
            c.colors = vec![Color::LightBlue]
        }),
        (&["n", "--retries", "9"], |c| c.retries = 9),
        (&["n", "--jobs", "4"], |c| c.jobs = 4),
        (&["n", "--ports", "1", "--ports", "2"], |c| {
            c.ports = vec![1, 2]
        }),
        (&["n", "--config", "c.toml", "-q"], |c| {
            c.common = Common {
                config: Some("c.toml".into()),
                quiet: true,
            }
        }),
        (&["n", "--extra-level", "2"], |c| {
            c.extra = Some(Extra {
                extra_level: Some(2),
            })
        }),
    ];
    for (args, change) in cases {
        let mut expected = base();
        change(&mut expected);
        let argv = std::iter::once("prog").chain(args.iter().copied());
        let got = Cli::try_parse_from(argv).unwrap_or_else(|e| panic!("{args:?}: {e}"));
        assert_eq!(got, expected, "{args:?}");
    }
}

#[test]
fn rejects_values_outside_the_value_enum() {
    for args in [
        &["prog", "n", "--color", "hidden"][..],
        &["prog", "n", "--color", "blue"],
    ] {
        assert!(Cli::try_parse_from(args).is_err(), "{args:?}");
    }
}

#[derive(Parser, Debug)]
struct NotRequired {
    #[arg(long, required = false)]
    name: String,
    #[arg(long = "other", id = "custom-id", required = false)]
    other: String,
}

#[test]
fn missing_plain_field_is_the_documented_error() {
    let cases: &[(&[&str], &str)] = &[
        (
            &["prog", "--other", "x"],
            "the following required argument was not provided: name",
        ),
        (
            &["prog", "--name", "x"],
            "the following required argument was not provided: custom-id",
        ),
    ];
    for (args, message) in cases {
        let err = NotRequired::try_parse_from(*args).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::MissingRequiredArgument, "{args:?}");
        assert!(err.to_string().contains(message), "{args:?}: {err}");
    }
}

#[derive(Parser, Debug, PartialEq)]
struct WithEnv {
    #[arg(long, env = "VARLO_E2E_ARGS_TOKEN")]
    token: Option<String>,
    #[arg(long, env)]
    varlo_e2e_args_level: Option<u8>,
}

#[test]
fn environment_fills_absent_arguments() {
    std::env::set_var("VARLO_E2E_ARGS_TOKEN", "from-env");
    std::env::set_var("VARLO_E2E_ARGS_LEVEL", "4");
    let from_env = WithEnv::try_parse_from(["prog"]).unwrap();
    assert_eq!(
        from_env,
        WithEnv {
            token: Some("from-env".into()),
            varlo_e2e_args_level: Some(4)
        }
    );
    let given = WithEnv::try_parse_from(["prog", "--token", "cli"]).unwrap();
    assert_eq!(given.token.as_deref(), Some("cli"));
}

#[derive(Parser, Debug, PartialEq)]
struct Updatable {
    #[arg(long)]
    a: Option<String>,
    #[arg(long)]
    b: Option<u32>,
    c: Option<String>,
    #[command(flatten)]
    inner: Inner,
}

#[derive(Args, Debug, PartialEq)]
struct Inner {
    #[arg(long)]
    d: Option<String>,
}

#[test]
fn update_changes_exactly_the_given_fields() {
    let start = || Updatable {
        a: Some("a".into()),
        b: Some(1),
        c: Some("c".into()),
        inner: Inner {
            d: Some("d".into()),
        },
    };
    type Change = fn(&mut Updatable);
    let cases: &[(&[&str], Change)] = &[
        (&[], |_| {}),
        (&["--b", "2"], |u| u.b = Some(2)),
        (&["--a", "x", "y"], |u| {
            u.a = Some("x".into());
            u.c = Some("y".into());
        }),
        (&["--d", "z"], |u| u.inner.d = Some("z".into())),
    ];
    for (args, change) in cases {
        let mut expected = start();
        change(&mut expected);
        let mut got = start();
        got.try_update_from(std::iter::once("prog").chain(args.iter().copied()))
            .unwrap_or_else(|e| panic!("{args:?}: {e}"));
        assert_eq!(got, expected, "{args:?}");
    }
}

/// Quotes "like this", a backslash \ and 'single' ones; café, ß, 日本.
///
/// Second paragraph with \n literally
/// and a tab:	here.
#[derive(Parser, Debug)]
struct Documented {
    /// Path with "quotes" and C:\dir\file — ünïcödé.
    #[arg(long)]
    path: Option<String>,
    /// Lines one
    /// and two.
    ///
    /// Long part.
    #[arg(long)]
    multi: bool,
    #[arg(long)]
    plain: bool,
}

#[test]
fn doc_comments_reach_the_command_unchanged() {
    let cmd = Documented::command();
    assert_eq!(
        cmd.get_about().map(|s| s.to_string()).as_deref(),
        Some("Quotes \"like this\", a backslash \\ and 'single' ones; café, ß, 日本")
    );
    assert_eq!(
        cmd.get_long_about().map(|s| s.to_string()).as_deref(),
        Some(
            "Quotes \"like this\", a backslash \\ and 'single' ones; café, ß, 日本.\n\n\
             Second paragraph with \\n literally and a tab:\there."
        )
    );
    let help = |id: &str| {
        let arg = cmd.get_arguments().find(|a| a.get_id() == id).expect(id);
        (
            arg.get_help().map(|s| s.to_string()),
            arg.get_long_help().map(|s| s.to_string()),
        )
    };
    let cases: &[(&str, Option<&str>, Option<&str>)] = &[
        (
            "path",
            Some("Path with \"quotes\" and C:\\dir\\file — ünïcödé"),
            None,
        ),
        (
            "multi",
            Some("Lines one and two"),
            Some("Lines one and two.\n\nLong part."),
        ),
        ("plain", None, None),
    ];
    for (id, short, long) in cases {
        let (got_short, got_long) = help(id);
        assert_eq!(got_short.as_deref(), *short, "{id}");
        assert_eq!(got_long.as_deref(), *long, "{id}");
    }
}

#[derive(Parser, Debug)]
#[command(version, author, about)]
struct FromPackage {}

#[derive(Parser, Debug)]
#[command(name = "other", version = "9.9", about = "Explicit")]
struct Renamed;

#[test]
fn command_takes_its_name_and_metadata_from_the_package() {
    // This package sets no authors and no description: empty variables record nothing.
    let cases: &[(varlo::Command, &str, Option<&str>, Option<&str>)] = &[
        (
            FromPackage::command(),
            env!("CARGO_PKG_NAME"),
            Some(env!("CARGO_PKG_VERSION")),
            None,
        ),
        (Renamed::command(), "other", Some("9.9"), Some("Explicit")),
    ];
    for (cmd, name, version, about) in cases {
        assert_eq!(cmd.get_name(), *name);
        assert_eq!(cmd.get_version(), *version, "{name}");
        let got = cmd.get_about().map(ToString::to_string);
        assert_eq!(got.as_deref(), *about, "{name}");
        assert_eq!(cmd.get_author(), None, "{name}");
    }
}

#[test]
fn unit_struct_parses_an_empty_command_line_only() {
    assert!(Renamed::try_parse_from(["other"]).is_ok());
    assert!(Renamed::try_parse_from(["other", "extra"]).is_err());
}

#[derive(Parser, Debug, PartialEq)]
struct Wrapper<A: Args>
where
    A: std::fmt::Debug,
{
    #[arg(long)]
    top: Option<u8>,
    #[command(flatten)]
    inner: A,
}

#[test]
fn generic_struct_flattens_its_parameter() {
    let got = Wrapper::<Common>::try_parse_from(["prog", "--top", "1", "--config", "x"]).unwrap();
    assert_eq!(
        got,
        Wrapper {
            top: Some(1),
            inner: Common {
                config: Some("x".into()),
                quiet: false
            }
        }
    );
}

#[derive(Parser, Debug, PartialEq)]
struct Positionals {
    #[arg(long)]
    tag: Option<String>,
    files: Option<Vec<String>>,
}

#[test]
fn optional_positional_list() {
    let s = |v: &[&str]| v.iter().map(|s| s.to_string()).collect::<Vec<_>>();
    let cases: &[(&[&str], Positionals)] = &[
        (
            &["prog"],
            Positionals {
                tag: None,
                files: None,
            },
        ),
        (
            &["prog", "a", "b"],
            Positionals {
                tag: None,
                files: Some(s(&["a", "b"])),
            },
        ),
        (
            &["prog", "--tag", "t", "a"],
            Positionals {
                tag: Some("t".into()),
                files: Some(s(&["a"])),
            },
        ),
    ];
    for (args, expected) in cases {
        let got = Positionals::try_parse_from(*args).unwrap_or_else(|e| panic!("{args:?}: {e}"));
        assert_eq!(&got, expected, "{args:?}");
    }
}

#[test]
fn value_enum_lists_only_the_variants_it_does_not_skip() {
    assert_eq!(Color::value_variants(), &[Color::Red, Color::LightBlue]);
    let names: Vec<String> = Color::value_variants()
        .iter()
        .map(|c| c.to_possible_value().unwrap().get_name().to_owned())
        .collect();
    assert_eq!(names, ["red", "light-blue"]);
    assert!(Color::Hidden.to_possible_value().is_none());
}

#[derive(varlo::Subcommand, Clone, Debug, PartialEq)]
enum Action {
    Start {
        #[arg(long)]
        fast: bool,
    },
    Stop,
}

#[derive(Parser, Debug, PartialEq)]
struct MaybeAction {
    #[arg(long)]
    level: Option<u8>,
    #[command(subcommand)]
    action: Option<Action>,
}

#[test]
fn optional_subcommand_field_is_built_only_when_named_and_updated_in_place() {
    let parse = |args: &[&str]| MaybeAction::try_parse_from(args).unwrap();
    assert_eq!(parse(&["prog"]).action, None);
    assert_eq!(parse(&["prog", "--level", "1"]).action, None);
    assert_eq!(parse(&["prog", "stop"]).action, Some(Action::Stop));
    assert_eq!(
        parse(&["prog", "start", "--fast"]).action,
        Some(Action::Start { fast: true })
    );

    // A present subcommand is updated in place; an absent one is built from the update.
    type Case<'a> = (Option<Action>, &'a [&'a str], Option<Action>);
    let cases: &[Case] = &[
        (None, &["prog", "stop"], Some(Action::Stop)),
        (
            Some(Action::Start { fast: false }),
            &["prog", "start", "--fast"],
            Some(Action::Start { fast: true }),
        ),
    ];
    for (before, args, after) in cases {
        let mut got = MaybeAction {
            level: None,
            action: before.clone(),
        };
        got.try_update_from(*args)
            .unwrap_or_else(|e| panic!("{args:?}: {e}"));
        assert_eq!(&got.action, after, "{args:?}");
    }
}

#[derive(Args, Debug, PartialEq)]
#[group(skip)]
struct Ungrouped {
    #[arg(long)]
    u: Option<u8>,
}

#[derive(Parser, Debug)]
struct FlattensUngrouped {
    #[command(flatten)]
    inner: Option<Ungrouped>,
}

#[test]
fn optional_flatten_of_a_struct_without_group_stops_when_the_command_is_built() {
    let err = std::panic::catch_unwind(FlattensUngrouped::command).unwrap_err();
    let message = err
        .downcast_ref::<&str>()
        .map(|s| s.to_string())
        .or_else(|| err.downcast_ref::<String>().cloned())
        .unwrap_or_default();
    assert_eq!(
        message,
        "cannot `#[flatten]` an `Option<Args>` with `#[group(skip)]`"
    );
}

#[derive(Parser, Debug, PartialEq)]
struct OptionalParts {
    #[arg(long)]
    level: Option<u8>,
    #[command(flatten)]
    extra: Option<Extra>,
    #[command(subcommand)]
    action: Option<Action>,
}

#[test]
fn update_leaves_absent_optional_parts_absent() {
    let none = || OptionalParts {
        level: None,
        extra: None,
        action: None,
    };
    type Case<'a> = (&'a [&'a str], OptionalParts);
    let cases: &[Case] = &[
        (
            &["prog", "--level", "2"],
            OptionalParts {
                level: Some(2),
                ..none()
            },
        ),
        (&["prog"], none()),
        (
            &["prog", "--extra-level", "3"],
            OptionalParts {
                extra: Some(Extra {
                    extra_level: Some(3),
                }),
                ..none()
            },
        ),
        (
            &["prog", "stop"],
            OptionalParts {
                action: Some(Action::Stop),
                ..none()
            },
        ),
    ];
    for (args, expected) in cases {
        let mut got = none();
        got.try_update_from(*args)
            .unwrap_or_else(|e| panic!("{args:?}: {e}"));
        assert_eq!(&got, expected, "{args:?}");
    }
}

#[test]
fn the_derived_commands_are_consistent() {
    for cmd in [
        Cli::command(),
        NotRequired::command(),
        WithEnv::command(),
        Updatable::command(),
        Documented::command(),
        FromPackage::command(),
        Renamed::command(),
        Wrapper::<Common>::command(),
        Positionals::command(),
        MaybeAction::command(),
        OptionalParts::command(),
    ] {
        cmd.debug_assert();
    }
}

/// Required arguments and settings beside them, in a struct with no flattened or subcommand
/// field.
#[derive(Parser, Debug, PartialEq)]
struct Plain {
    /// The name
    #[arg(long)]
    name: String,
    #[arg(short, long, default_value_t = 2)]
    count: u8,
    #[arg(long, required = true)]
    tag: Option<String>,
}

#[test]
fn the_update_command_is_the_command_with_its_own_arguments_optional() {
    let described = |cmd: &varlo::Command| -> Vec<String> {
        cmd.get_arguments()
            .map(|a| {
                format!(
                    "{} {:?} {:?} {:?} {:?} {:?}",
                    a.get_id(),
                    a.get_long(),
                    a.get_short(),
                    a.get_help().map(ToString::to_string),
                    a.get_default_values(),
                    a.get_action()
                )
            })
            .collect()
    };
    let plain = Plain::command();
    let update = Plain::command_for_update();
    assert_eq!(described(&plain), described(&update));
    let required = |cmd: &varlo::Command| -> Vec<bool> {
        cmd.get_arguments().map(|a| a.is_required_set()).collect()
    };
    assert_eq!(required(&plain), [true, false, true]);
    assert_eq!(required(&update), [false, false, false]);

    // Arguments that were on the command before keep their settings.
    let before =
        varlo::Command::new("p").arg(varlo::Arg::new("first").long("first").required(true));
    let added = <Plain as Args>::augment_args_for_update(before);
    assert_eq!(required(&added), [true, false, false, false]);

    let mut value = Plain::try_parse_from(["p", "--name", "n", "--tag", "t"]).unwrap();
    value.try_update_from(["p", "--count", "5"]).unwrap();
    assert_eq!(
        value,
        Plain {
            name: "n".into(),
            count: 5,
            tag: Some("t".into())
        }
    );
}

// A struct as wide as generated command lines get: its registrations are split over several
// functions.
macro_rules! wide {
    ($($field:ident)*) => {
        #[derive(Parser, Debug)]
        struct Wide {
            $(
                #[arg(long)]
                $field: Option<u32>,
            )*
            #[arg(long)]
            last: String,
        }
    };
}
wide!(f0 f1 f2 f3 f4 f5 f6 f7 f8 f9 f10 f11 f12 f13 f14 f15 f16 f17 f18 f19 f20 f21 f22 f23 f24 f25 f26 f27 f28 f29 f30 f31 f32 f33 f34 f35 f36 f37 f38 f39 f40 f41 f42 f43 f44 f45 f46 f47 f48 f49 f50 f51 f52 f53 f54 f55 f56 f57 f58 f59 f60 f61 f62 f63 f64 f65 f66 f67 f68 f69 f70 f71 f72 f73 f74 f75 f76 f77 f78 f79 f80 f81 f82 f83 f84 f85 f86 f87 f88 f89 f90 f91 f92 f93 f94 f95 f96 f97 f98 f99 f100 f101 f102 f103 f104 f105 f106 f107 f108 f109 f110 f111 f112 f113 f114 f115 f116 f117 f118 f119);

#[test]
fn a_wide_struct_registers_every_field_in_order() {
    let cmd = Wide::command();
    let ids: Vec<String> = cmd
        .get_arguments()
        .map(|a| a.get_id().to_string())
        .collect();
    let mut expected: Vec<String> = (0..120).map(|i| format!("f{i}")).collect();
    expected.push("last".into());
    assert_eq!(ids, expected);
    let required =
        |cmd: &varlo::Command| cmd.get_arguments().filter(|a| a.is_required_set()).count();
    assert_eq!(required(&cmd), 1);
    assert_eq!(required(&Wide::command_for_update()), 0);

    let w = Wide::try_parse_from(["w", "--f0", "1", "--f119", "2", "--last", "x"]).unwrap();
    assert_eq!(
        (w.f0, w.f1, w.f119, w.last.as_str()),
        (Some(1), None, Some(2), "x")
    );

    // Updates reach fields in every run of the generated functions, and only those given.
    let mut w = w;
    w.try_update_from(["w", "--f60", "7", "--last", "y"])
        .unwrap();
    assert_eq!(
        (w.f0, w.f60, w.f119, w.last.as_str()),
        (Some(1), Some(7), Some(2), "y")
    );
}
