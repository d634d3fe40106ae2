// The builder's own surface as programs use it: every value form a setting accepts, the
// stored settings and their getters, `Display` of arguments, `debug_assert` and the
// package macros.
// The borrowed forms are written on purpose: programs pass them so.
#![allow(clippy::needless_borrows_for_generic_args)]

mod common;

use std::ffi::{OsStr as StdOsStr, OsString};

use varlo::builder::{
    ArgPredicate, IntoResettable, OsStr, PossibleValue, Resettable, Str, StyledStr,
};
use varlo::{Arg, ArgAction, ArgGroup, Command};

const ABOUT: &str = "From a constant";
const LONG: &str = "from-const";

fn long_of(arg: Arg) -> Option<String> {
    arg.get_long().map(str::to_owned)
}

#[test]
fn text_settings_take_every_form_the_attributes_write() {
    let owned = String::from("owned");
    let cases: Vec<(Arg, Option<&str>)> = vec![
        (Arg::new("a").long("literal"), Some("literal")),
        (Arg::new("a").long(String::from("string")), Some("string")),
        (Arg::new("a").long(&owned), Some("owned")),
        (Arg::new("a").long(LONG), Some("from-const")),
        (Arg::new("a").long(format!("made-{}", 2)), Some("made-2")),
        (Arg::new("a").long(Some("some")), Some("some")),
        (Arg::new("a").long("set").long(None), None),
        (Arg::new("a").long(Str::from("str")), Some("str")),
        (
            Arg::new("a").long(Resettable::Value(Str::from("r"))),
            Some("r"),
        ),
        (Arg::new("a").long("x").long(Resettable::Reset), None),
    ];
    for (arg, want) in cases {
        assert_eq!(long_of(arg).as_deref(), want);
    }

    let cmd = Command::new(String::from("prog"))
        .about(ABOUT)
        .long_about(format!("{ABOUT}, at length"))
        .version(env!("CARGO_PKG_VERSION"))
        .author(&owned)
        .after_help(None);
    assert_eq!(cmd.get_name(), "prog");
    assert_eq!(cmd.get_about().unwrap().to_string(), ABOUT);
    assert_eq!(
        cmd.get_long_about().map(ToString::to_string).as_deref(),
        Some("From a constant, at length")
    );
    assert_eq!(cmd.get_author(), Some("owned"));
    assert_eq!(cmd.get_version(), Some(env!("CARGO_PKG_VERSION")));
    assert!(cmd.get_after_help().is_none());
}

#[test]
fn list_settings_take_arrays_slices_and_vectors() {
    let names = vec![String::from("v1"), String::from("v2")];
    let arg = Arg::new("a")
        .long("a")
        .aliases(["b", "c"])
        .aliases(&["d"])
        .visible_aliases(&names)
        .visible_aliases(names.clone())
        .short_aliases(['x', 'y'])
        .conflicts_with_all(["p", "q"])
        .conflicts_with_all(&["r"])
        .requires("s")
        .value_names(["ONE", "TWO"]);
    assert_eq!(
        arg.get_all_aliases().unwrap(),
        ["b", "c", "d", "v1", "v2", "v1", "v2"]
    );
    assert_eq!(arg.get_visible_aliases().unwrap(), ["v1", "v2", "v1", "v2"]);
    assert_eq!(arg.get_all_short_aliases().unwrap(), ['x', 'y']);
    assert_eq!(arg.get_value_names().unwrap(), ["ONE", "TWO"]);

    // `None` empties a list built up by the single-value forms.
    let arg = Arg::new("a").alias("x").alias(None);
    assert_eq!(arg.get_all_aliases(), None);

    let id = String::from("built");
    let cmd = Command::new("c")
        .args(&[Arg::new(&id).long("built"), Arg::new("second")])
        .args([Arg::new("third")
            .value_names(&["A", "B"])
            .default_values(&["x", "y"])])
        .groups(&[ArgGroup::new("all").args(&["built", "second"])]);
    let arg = cmd.get_arguments().next().unwrap().clone();
    assert_eq!(arg.get_id(), "built");
    assert_eq!(cmd.get_arguments().count(), 3);
    let third = cmd.get_arguments().last().unwrap();
    assert_eq!(third.get_default_values(), ["x", "y"]);
    let reset = Arg::new("p")
        .value_parser(varlo::value_parser!(u8))
        .value_parser(None);
    assert!(reset.get_possible_values().is_empty());

    let group = ArgGroup::new("g").args(["a", "b"]).args(&["c"]).arg("d");
    let members: Vec<&str> = group.get_args().map(|i| i.as_str()).collect();
    assert_eq!(members, ["a", "b", "c", "d"]);
    let group = group.arg(None);
    assert_eq!(group.get_args().count(), 0);

    let cmd = Command::new("c")
        .aliases(["x", "y"])
        .visible_aliases(&["z"]);
    let aliases: Vec<&str> = cmd.get_all_aliases().collect();
    assert_eq!(aliases, ["x", "y", "z"]);
    let visible: Vec<&str> = cmd.get_visible_aliases().collect();
    assert_eq!(visible, ["z"]);
}

#[test]
fn char_count_and_order_settings_reset_with_none() {
    let arg = Arg::new("a").short('a').short(None);
    assert_eq!(arg.get_short(), None);
    let arg = Arg::new("a").short(Some('b')).value_delimiter(',');
    assert_eq!(
        (arg.get_short(), arg.get_value_delimiter()),
        (Some('b'), Some(','))
    );

    for (arg, want) in [
        (Arg::new("a").num_args(2), Some((2, 2))),
        (Arg::new("a").num_args(0..=1), Some((0, 1))),
        (Arg::new("a").num_args(1..), Some((1, usize::MAX))),
        (Arg::new("a").num_args(..3), Some((0, 2))),
        (Arg::new("a").num_args(2).num_args(None), None),
    ] {
        let got = arg.get_num_args().map(|r| (r.min_values(), r.max_values()));
        assert_eq!(got, want);
    }

    let arg = Arg::new("a").index(1).display_order(Some(3));
    assert_eq!(arg.get_index(), Some(1));
    assert_eq!(arg.get_display_order(), 3);
    let arg = Arg::new("a")
        .long("a")
        .action(ArgAction::Count)
        .action(None);
    let mut cmd = Command::new("c").arg(arg);
    cmd.build();
    let built = cmd.get_arguments().find(|a| a.get_id() == "a").unwrap();
    assert_eq!(*built.get_action(), ArgAction::Set);
}

#[test]
fn os_strings_accept_text_and_os_forms() {
    let os: &'static StdOsStr = StdOsStr::new("static-os");
    let arg = Arg::new("a").default_value(os);
    assert_eq!(arg.get_default_values(), ["static-os"]);
    let arg = Arg::new("a").default_value(OsString::from("os-string"));
    assert_eq!(arg.get_default_values(), ["os-string"]);
    let arg = Arg::new("a").default_value(Str::from("str"));
    assert_eq!(arg.get_default_values(), ["str"]);
    let arg = Arg::new("a").default_value("x").default_value(None);
    assert!(arg.get_default_values().is_empty());
    let arg = Arg::new("a").default_values(["1", "2"]).env("A_VAR");
    assert_eq!(arg.get_default_values(), ["1", "2"]);
    assert_eq!(arg.get_env(), Some(StdOsStr::new("A_VAR")));

    let os = OsStr::from(String::from("s"));
    assert_eq!(os.to_str(), Some("s"));
    assert_eq!(OsString::from(os), OsString::from("s"));
}

#[test]
fn text_types_compare_convert_and_reset() {
    let s = Str::from("abc");
    assert_eq!(s, "abc");
    assert_eq!("abc", s);
    assert_eq!(s, String::from("abc"));
    assert_eq!(s.len(), 3);
    assert_eq!(String::from(s.clone()), "abc");
    assert_eq!(format!("{s}/{s:?}"), "abc/\"abc\"");

    assert_eq!(
        IntoResettable::<Str>::into_resettable(None),
        Resettable::Reset
    );
    assert_eq!('x'.into_resettable(), Resettable::Value('x'));
    assert_eq!(
        IntoResettable::<usize>::into_resettable(Some(4)).into_option(),
        Some(4)
    );

    let mut styled = StyledStr::new();
    styled.push_str("plain");
    assert_eq!(styled.to_string(), "plain");

    let pv = PossibleValue::new("fast")
        .help(format!("Goes {}", "fast"))
        .alias("f")
        .aliases(["quick"]);
    let names: Vec<&str> = pv.get_name_and_aliases().collect();
    assert_eq!(names, ["fast", "f", "quick"]);
    assert_eq!(pv.get_help().unwrap().to_string(), "Goes fast");
    let from_str: PossibleValue = "slow".into();
    assert_eq!(from_str.get_name(), "slow");
}

/// The panic message of `debug_assert` on `cmd`, or `None` when it passes.
fn assert_message(cmd: Command) -> Option<String> {
    common::definition_panic(|| cmd.debug_assert())
}

fn opt(id: &'static str) -> Arg {
    Arg::new(id).long(id)
}

fn flag(id: &'static str) -> Arg {
    Arg::new(id).long(id).action(ArgAction::SetTrue)
}

#[test]
fn debug_assert_names_each_inconsistency() {
    let c = || Command::new("app");
    let cases: Vec<(&str, Command, &str)> = vec![
        (
            "duplicate id",
            c().arg(opt("a")).arg(Arg::new("a").long("other")),
            "Command app: Argument ids must be unique, but 'a' is used by more than one argument",
        ),
        (
            "id shared with a group",
            c().arg(opt("a")).group(ArgGroup::new("a")),
            "'a' is the id of both an argument and a group",
        ),
        (
            "short used twice",
            c().arg(opt("a").short('x')).arg(opt("b").short('x')),
            "Short names must be unique, but '-x' is used by both 'a' and 'b'",
        ),
        (
            "short alias clashing with a short",
            c().arg(opt("a").short('x')).arg(opt("b").short_alias('x')),
            "'-x' is used by both 'a' and 'b'",
        ),
        (
            "long used twice",
            c().arg(opt("a")).arg(Arg::new("b").long("a")),
            "Long names must be unique, but '--a' is used by both 'a' and 'b'",
        ),
        (
            "alias clashing with a long",
            c().arg(opt("a")).arg(opt("b").alias("a")),
            "'--a' is used by both 'a' and 'b'",
        ),
        (
            "long with dashes",
            c().arg(Arg::new("a").long("--a")),
            "the long name \"--a\" must be given without its leading dashes",
        ),
        (
            "requires unknown",
            c().arg(opt("a").requires("nope")),
            "Argument 'a' names 'nope' in `requires`, but there is no argument or group 'nope'",
        ),
        (
            "conflicts with unknown",
            c().arg(opt("a").conflicts_with_all(["b", "nope"])).arg(opt("b")),
            "Argument 'a' names 'nope' in `conflicts_with`",
        ),
        (
            "required unless unknown",
            c().arg(opt("a").required_unless_present("nope")),
            "names 'nope' in `required_unless_present`",
        ),
        (
            "overrides unknown",
            c().arg(opt("a").overrides_with("nope")),
            "names 'nope' in `overrides_with`",
        ),
        (
            "required_if_eq unknown",
            c().arg(opt("a").required_if_eq("nope", "x")),
            "Argument 'a' names 'nope' in `required_if_eq`",
        ),
        (
            "requires_if unknown",
            c().arg(opt("a").requires_if("x", "nope")),
            "Argument 'a' names 'nope' in `requires_if`",
        ),
        (
            "default_value_if unknown",
            c().arg(opt("a").default_value_if("nope", ArgPredicate::IsPresent, "x")),
            "Argument 'a' names 'nope' in `default_value_if`",
        ),
        (
            "conflicts with itself",
            c().arg(opt("a").conflicts_with("a")),
            "Argument 'a' conflicts with itself",
        ),
        (
            "group member unknown",
            c().arg(opt("a")).group(ArgGroup::new("g").args(["a", "nope"])),
            "Group 'g' has the member 'nope', but there is no argument 'nope'",
        ),
        (
            "group requires unknown",
            c().arg(opt("a")).group(ArgGroup::new("g").arg("a").requires("nope")),
            "Group 'g' names 'nope' in `requires`",
        ),
        (
            "required positional after an optional one",
            c().arg(Arg::new("first")).arg(Arg::new("second").required(true)),
            "The required positional argument 'second' comes after the optional positional argument 'first'",
        ),
        (
            "list positional before two more",
            c().arg(Arg::new("many").num_args(1..).required(true))
                .arg(Arg::new("b").required(true))
                .arg(Arg::new("c").required(true)),
            "The positional argument 'many' takes several values, but only the last positional argument, or the one before it, may",
        ),
        (
            "list positional before an optional one",
            c().arg(Arg::new("many").action(ArgAction::Append)).arg(Arg::new("tail")),
            "the last one ('tail') must be `required(true)` or `last(true)`",
        ),
        (
            "trailing values not on the last positional",
            c().arg(Arg::new("a").num_args(1..).trailing_var_arg(true).required(true))
                .arg(Arg::new("b").required(true)),
            "Argument 'a' has `trailing_var_arg(true)`",
        ),
        (
            "index past the end",
            c().arg(Arg::new("a").index(3)),
            "Argument 'a' has index 3, but the command has 1 positional argument",
        ),
        (
            "same index twice",
            c().arg(Arg::new("a").index(1)).arg(Arg::new("b").index(1)),
            "Arguments 'a' and 'b' are both positional with index 1",
        ),
        (
            "positional flag",
            c().arg(Arg::new("a").action(ArgAction::SetTrue)),
            "Argument 'a' is positional, so it must take a value",
        ),
        (
            "default not a possible value",
            c().arg(opt("mode").value_parser(["fast", "slow"]).default_value("medium")),
            "Argument 'mode': the default_value \"medium\" is refused by its value parser: invalid value 'medium'",
        ),
        (
            "default not a number",
            c().arg(opt("n").value_parser(varlo::value_parser!(u8)).default_value("lots")),
            "the default_value \"lots\" is refused",
        ),
        (
            "one delimited default refused",
            c().arg(
                opt("modes")
                    .value_parser(["a", "b"])
                    .value_delimiter(',')
                    .default_value("a,c"),
            ),
            "the default_value \"c\" is refused",
        ),
        (
            "missing-value default refused",
            c().arg(
                opt("color")
                    .value_parser(["auto", "never"])
                    .num_args(0..=1)
                    .default_missing_value("always"),
            ),
            "the default_missing_value \"always\" is refused",
        ),
        (
            "required with a default",
            c().arg(opt("a").required(true).default_value("x")),
            "Argument 'a' is required and has a default value",
        ),
        (
            "global and required",
            c().arg(opt("a").global(true).required(true)),
            "Argument 'a' is global and required",
        ),
        (
            "version action without a version",
            c().arg(Arg::new("v").long("ver").action(ArgAction::Version)),
            "Argument 'v' has `ArgAction::Version`, but the command has no version",
        ),
        (
            "propagated version missing",
            c().propagate_version(true),
            "`propagate_version` is set, but there is no version",
        ),
        (
            "a flag taking values",
            c().arg(Arg::new("v").short('v').action(ArgAction::SetTrue).num_args(1)),
            "Argument 'v' has the action SetTrue, which takes no values, but `num_args` lets it take up to 1",
        ),
        (
            "command hint without trailing values",
            c().arg(Arg::new("cmd").num_args(1..).value_hint(varlo::ValueHint::CommandWithArguments)),
            "Argument 'cmd' has the value hint CommandWithArguments, which needs a positional argument with `trailing_var_arg(true)`",
        ),
        (
            "value hint on a flag",
            c().arg(flag("f").value_hint(varlo::ValueHint::FilePath)),
            "Argument 'f' has the value hint FilePath but takes no value",
        ),
        (
            "more value names than values",
            c().arg(opt("pair").value_names(["A", "B", "C"]).num_args(2)),
            "Argument 'pair' has 3 value names but takes at most 2 values",
        ),
        (
            "help expected",
            c().help_expected(true)
                .arg(opt("a").help("has help"))
                .subcommand(Command::new("sub").arg(opt("bare"))),
            "Command app sub: `help_expected` is set, but these arguments have neither `help` nor `long_help`: 'bare'",
        ),
        (
            "subcommand name twice",
            c().subcommand(Command::new("run")).subcommand(Command::new("go").alias("run")),
            "Subcommand names must be unique, but 'run' is used by both 'run' and 'go'",
        ),
        (
            "subcommand short flag twice",
            c().subcommand(Command::new("sync").short_flag('S'))
                .subcommand(Command::new("search").short_flag_alias('S')),
            "Subcommand short flags must be unique, but '-S' is used by both 'sync' and 'search'",
        ),
        (
            "subcommand long flag clashing with an argument",
            c().arg(flag("sync")).subcommand(Command::new("sync").long_flag("sync")),
            "'--sync' is both the long flag of the subcommand 'sync' and the long name of the argument 'sync'",
        ),
        (
            "subcommand flags clashing with an argument's aliases",
            c().arg(flag("synchronise").alias("sync"))
                .subcommand(Command::new("sync").long_flag("sync")),
            "'--sync' is both the long flag of the subcommand 'sync' and the long name of the argument 'synchronise'",
        ),
        (
            "subcommand short flag clashing with an argument's short alias",
            c().arg(flag("sync").short_alias('S'))
                .subcommand(Command::new("sync").short_flag('S')),
            "'-S' is both the short flag of the subcommand 'sync' and the short name of the argument 'sync'",
        ),
        (
            "nested command at fault",
            c().subcommand(Command::new("remote").subcommand(
                Command::new("add").arg(opt("x").short('x')).arg(opt("y").short('x')),
            )),
            "Command app remote add: Short names must be unique",
        ),
        (
            "a subcommand's long clashing with a global",
            c().arg(opt("verbose").global(true))
                .subcommand(Command::new("run").arg(Arg::new("loud").long("verbose"))),
            "Command app run: Long names must be unique, but '--verbose' is used by both",
        ),
        (
            "a subcommand's own argument in a global's place, naming an id that is not there",
            c().arg(flag("verbose").global(true)).subcommand(
                Command::new("run").arg(flag("verbose").conflicts_with("quite")),
            ),
            "Command app run: Argument 'verbose' names 'quite' in `conflicts_with`",
        ),
    ];
    for (what, cmd, want) in cases {
        let got = assert_message(cmd).unwrap_or_else(|| panic!("{what}: no panic"));
        assert!(got.contains(want), "{what}:\n  got:  {got}\n  want: {want}");
    }
}

#[test]
fn debug_assert_accepts_consistent_commands() {
    let cases: Vec<(&str, Command)> = vec![
        ("empty", Command::new("app")),
        (
            "relations to arguments and groups",
            Command::new("app")
                .arg(flag("json").conflicts_with("human").group("format"))
                .arg(flag("yaml").group("format"))
                .arg(flag("human").requires("format"))
                .arg(opt("out").required_unless_present_any(["json", "format"]))
                .group(ArgGroup::new("all").args(["json", "yaml"]).multiple(true)),
        ),
        (
            "required positionals then optional then a list",
            Command::new("app")
                .arg(Arg::new("src").required(true))
                .arg(Arg::new("dst"))
                .arg(Arg::new("rest").num_args(1..)),
        ),
        (
            "a list before a required last positional",
            Command::new("app")
                .arg(Arg::new("files").num_args(1..).required(true))
                .arg(Arg::new("target").required(true)),
        ),
        (
            "a list before a `last` positional",
            Command::new("app")
                .arg(Arg::new("files").num_args(1..))
                .arg(Arg::new("extra").num_args(1..).last(true)),
        ),
        (
            "trailing values on the last positional",
            Command::new("app").arg(Arg::new("cmd").required(true)).arg(
                Arg::new("args")
                    .num_args(1..)
                    .trailing_var_arg(true)
                    .value_hint(varlo::ValueHint::CommandWithArguments),
            ),
        ),
        (
            "defaults the parsers accept",
            Command::new("app")
                .arg(
                    opt("mode")
                        .value_parser(["fast", "slow"])
                        .default_value("slow"),
                )
                .arg(
                    opt("n")
                        .value_parser(varlo::value_parser!(u8))
                        .default_value("3"),
                )
                .arg(opt("list").value_delimiter(',').default_value("a,b"))
                .arg(flag("quiet"))
                .arg(Arg::new("v").short('v').action(ArgAction::Count)),
        ),
        (
            "globals with relations, propagated",
            Command::new("app")
                .version("1.0")
                .propagate_version(true)
                .arg(flag("verbose").global(true).conflicts_with("quiet"))
                .arg(flag("quiet"))
                .subcommand(Command::new("run").arg(opt("fast")))
                .subcommand(Command::new("stop").alias("halt")),
        ),
        (
            "help expected and given",
            Command::new("app")
                .help_expected(true)
                .arg(opt("a").help("A"))
                .arg(opt("b").long_help("B, at length")),
        ),
        (
            "own help and version flags",
            Command::new("app")
                .version("2")
                .disable_help_flag(true)
                .arg(
                    Arg::new("help")
                        .short('?')
                        .long("help")
                        .action(ArgAction::Help),
                )
                .arg(Arg::new("ver").short('v').action(ArgAction::Version)),
        ),
        (
            "missing positionals allowed",
            Command::new("app")
                .allow_missing_positional(true)
                .arg(Arg::new("first"))
                .arg(Arg::new("second").required(true)),
        ),
        (
            "conditions on arguments and groups",
            Command::new("app")
                .arg(opt("mode").required_if_eq("fmt", "json"))
                .arg(opt("fmt").group("output").requires_if("json", "mode"))
                .arg(opt("level").default_value_if("output", ArgPredicate::IsPresent, "1")),
        ),
        (
            "subcommand flags",
            Command::new("app")
                .subcommand(Command::new("sync").short_flag('S').long_flag("sync"))
                .subcommand(Command::new("query").short_flag('Q').long_flag_alias("ask")),
        ),
        (
            "deferred arguments checked when built",
            Command::new("app").defer(|c| c.arg(opt("late").short('l'))),
        ),
    ];
    for (what, cmd) in cases {
        if let Some(message) = assert_message(cmd) {
            panic!("{what}: {message}");
        }
    }
    // The deferred part is checked too.
    let late_clash = Command::new("app")
        .arg(opt("a").short('l'))
        .defer(|c| c.arg(opt("late").short('l')));
    let message = assert_message(late_clash).expect("the deferred clash panics");
    assert!(
        message.contains("'-l' is used by both 'a' and 'late'"),
        "{message}"
    );
}

#[test]
fn output_settings_are_stored_and_read_back() {
    use varlo::builder::Styles;
    use varlo::ColorChoice;
    let cmd = Command::new("app")
        .help_template("{name}\n{usage}\n{all-args}")
        .override_usage(format!("app <{}>", "FILE"))
        .override_help(String::from("all of it"))
        .styles(Styles::plain())
        .color(ColorChoice::Never)
        .term_width(72)
        .max_term_width(100)
        .hide_possible_values(true)
        .help_expected(true)
        .disable_colored_help(true)
        .flatten_help(true)
        .arg(opt("a").help("A"));
    let text = |t: Option<&StyledStr>| t.map(ToString::to_string);
    assert_eq!(
        text(cmd.get_help_template()).as_deref(),
        Some("{name}\n{usage}\n{all-args}")
    );
    assert_eq!(
        text(cmd.get_override_usage()).as_deref(),
        Some("app <FILE>")
    );
    assert_eq!(text(cmd.get_override_help()).as_deref(), Some("all of it"));
    assert_eq!(cmd.get_color(), ColorChoice::Never);
    assert_eq!(
        (cmd.get_term_width(), cmd.get_max_term_width()),
        (Some(72), Some(100))
    );
    assert!(cmd.is_hide_possible_values_set());
    assert!(cmd.is_help_expected_set());
    assert!(cmd.is_disable_colored_help_set());
    assert!(cmd.is_flatten_help_set());
    let _: &Styles = cmd.get_styles();

    // `None` resets the text settings.
    let cmd = cmd
        .help_template(None)
        .override_usage(None)
        .override_help(None);
    assert!(cmd.get_help_template().is_none());
    assert!(cmd.get_override_usage().is_none());
    assert!(cmd.get_override_help().is_none());
}

#[test]
fn groups_and_deferred_parts_change_in_place() {
    let mut cmd = Command::new("app")
        .arg(flag("json"))
        .arg(flag("yaml"))
        .group(ArgGroup::new("format").args(["json", "yaml"]))
        .mut_group("format", |g| g.required(true).multiple(true))
        .mut_group("absent", |g| g.required(true))
        .defer(|c| c.arg(opt("late")))
        .defer(|c| c.mut_arg("late", |a| a.short('l')));
    let group = cmd.get_groups().next().unwrap();
    assert!(group.is_required_set() && group.is_multiple());
    assert_eq!(cmd.get_groups().count(), 1);
    assert!(cmd.get_arguments().all(|a| a.get_id() != "late"));

    let m = cmd
        .try_get_matches_from_mut(["app", "--json", "-l", "x"])
        .unwrap();
    assert_eq!(m.get_one::<String>("late").map(String::as_str), Some("x"));
    let late = cmd.get_arguments().find(|a| a.get_id() == "late").unwrap();
    assert_eq!(late.get_short(), Some('l'));
    assert!(
        cmd.clone().try_get_matches_from(["app"]).is_err(),
        "the group is required"
    );
}

#[test]
fn arguments_display_in_their_usage_form() {
    let cases = [
        (
            Arg::new("name").long("name").value_name("VALUE"),
            "--name <VALUE>",
        ),
        (Arg::new("n").short('n').action(ArgAction::SetTrue), "-n"),
        (
            Arg::new("v")
                .short('v')
                .long("verbose")
                .action(ArgAction::Count),
            "--verbose...",
        ),
        (Arg::new("out").short('o'), "-o <out>"),
        (
            Arg::new("file")
                .value_name("FILE")
                .num_args(1..)
                .required(true),
            "<FILE>...",
        ),
        // A positional that may be left out is bracketed, as its usage shows it.
        (
            Arg::new("file").value_name("FILE").num_args(1..),
            "[FILE]...",
        ),
        (
            Arg::new("file").action(ArgAction::Append).required(true),
            "<file>...",
        ),
        (Arg::new("input").required(true), "<input>"),
        (Arg::new("input"), "[input]"),
        (
            Arg::new("pair").long("pair").value_names(["K", "V"]),
            "--pair <K> <V>",
        ),
        (
            Arg::new("color")
                .long("color")
                .num_args(0..=1)
                .require_equals(true),
            "--color[=<color>]",
        ),
    ];
    for (arg, want) in cases {
        assert_eq!(arg.to_string(), want);
    }
    let mut cmd = Command::new("app").arg(Arg::new("files").num_args(1..));
    cmd.build();
    let built = cmd.get_positionals().next().unwrap();
    assert_eq!(format!("{built}"), "[files]...");
}

#[test]
fn getters_report_what_was_set() {
    let arg = Arg::new("a")
        .long("all")
        .short('a')
        .visible_alias("every")
        .alias("each")
        .visible_short_alias('e')
        .short_alias('E')
        .value_hint(varlo::ValueHint::FilePath)
        .default_missing_value("x")
        .hide_default_value(true)
        .hide_env(true)
        .exclusive(true)
        .require_equals(true)
        .next_line_help(true);
    assert_eq!(
        arg.get_long_and_visible_aliases().unwrap(),
        ["all", "every"]
    );
    assert_eq!(arg.get_short_and_visible_aliases().unwrap(), ['a', 'e']);
    assert_eq!(arg.get_visible_short_aliases().unwrap(), ['e']);
    assert_eq!(arg.get_value_hint(), varlo::ValueHint::FilePath);
    assert_eq!(arg.get_default_missing_values(), ["x"]);
    assert!(arg.is_hide_default_value_set() && arg.is_hide_env_set());
    assert!(arg.is_exclusive_set() && arg.is_require_equals_set() && arg.is_next_line_help_set());
    assert!(!arg.is_last_set() && !arg.is_trailing_var_arg_set());
    // Arguments compare and sort by id.
    assert_eq!(Arg::new("a").long("x"), Arg::new("a"));
    let mut args = [Arg::new("b"), Arg::new("a")];
    args.sort();
    assert_eq!(args[0].get_id(), "a");
    assert_eq!(ArgGroup::new("g").arg("a"), ArgGroup::new("g").arg("a"));

    let possible: Vec<String> = Arg::new("m")
        .value_parser(["fast", "slow"])
        .get_possible_values()
        .iter()
        .map(|p| p.get_name().to_owned())
        .collect();
    assert_eq!(possible, ["fast", "slow"]);
    assert!(Arg::new("s").get_possible_values().is_empty());

    let mut cmd = Command::new("app")
        .display_name("App")
        .long_version("1.0 (long)")
        .subcommand_value_name("ACTION")
        .subcommand_help_heading("Actions")
        .next_help_heading("Extra")
        .propagate_version(true)
        .version("1.0")
        .arg(opt("o"))
        .arg(Arg::new("p"))
        .subcommand(Command::new("run").display_order(2));
    assert_eq!(cmd.get_display_name(), Some("App"));
    assert_eq!(cmd.get_long_version(), Some("1.0 (long)"));
    assert_eq!(cmd.get_subcommand_value_name(), Some("ACTION"));
    assert_eq!(cmd.get_subcommand_help_heading(), Some("Actions"));
    assert_eq!(cmd.get_next_help_heading(), Some("Extra"));
    assert!(cmd.is_propagate_version_set());
    let opts: Vec<&str> = cmd.get_opts().map(|a| a.get_id().as_str()).collect();
    assert_eq!(opts, ["o"]);
    assert_eq!(cmd.find_subcommand("run").unwrap().get_display_order(), 2);
    let run = cmd.find_subcommand_mut("run").unwrap();
    *run = run.clone().hide(true);
    assert!(cmd.find_subcommand("run").unwrap().is_hide_set());
    for sub in cmd.get_subcommands_mut() {
        *sub = sub.clone().about("changed");
    }
    assert!(cmd.find_subcommand("run").unwrap().get_about().is_some());
    assert!(cmd.get_external_subcommand_value_parser().is_none());
    cmd.set_bin_name("my-app");
    assert_eq!(cmd.get_bin_name(), Some("my-app"));

    // Conflicts both ways, through groups.
    let cmd = Command::new("app")
        .arg(flag("json").group("format"))
        .arg(flag("yaml").group("format"))
        .arg(flag("plain").conflicts_with("format"))
        .arg(flag("quiet"))
        .arg(flag("loud").conflicts_with("quiet"));
    let conflicts = |id: &str| -> Vec<String> {
        let arg = cmd.get_arguments().find(|a| a.get_id() == id).unwrap();
        cmd.get_arg_conflicts_with(arg)
            .iter()
            .map(|a| a.get_id().to_string())
            .collect()
    };
    assert_eq!(conflicts("plain"), ["json", "yaml"]);
    assert_eq!(conflicts("json"), ["plain"]);
    assert_eq!(conflicts("quiet"), ["loud"]);
    assert_eq!(conflicts("loud"), ["quiet"]);
    let ext = Command::new("x").allow_external_subcommands(true);
    assert!(ext.get_external_subcommand_value_parser().is_some());
}

#[test]
fn package_macros_describe_this_package() {
    assert_eq!(varlo::crate_name!(), "varlo");
    assert_eq!(varlo::crate_version!(), env!("CARGO_PKG_VERSION"));
    assert_eq!(
        varlo::crate_description!(),
        "A command-line argument parser"
    );
    assert_eq!(
        varlo::crate_authors!(),
        env!("CARGO_PKG_AUTHORS").replace(':', ", ")
    );
    let cmd = varlo::command!();
    assert_eq!(cmd.get_name(), "varlo");
    assert_eq!(cmd.get_version(), Some(env!("CARGO_PKG_VERSION")));
    assert_eq!(
        cmd.get_about().map(ToString::to_string).as_deref(),
        Some("A command-line argument parser")
    );
    assert_eq!(
        cmd.get_author().is_some(),
        !env!("CARGO_PKG_AUTHORS").is_empty()
    );
}

#[test]
fn arg_macro_reads_usage_like_descriptions() {
    use varlo::arg;
    // The argument, its id, short flag, action, whether required, display form.
    type Case = (
        Arg,
        &'static str,
        Option<char>,
        ArgAction,
        bool,
        &'static str,
    );
    #[rustfmt::skip]
    let cases: [Case; 12] = [
        (arg!(-v --verbose "More output"), "verbose", Some('v'), ArgAction::SetTrue, false, "--verbose"),
        (arg!(-v --verbose ... "More output"), "verbose", Some('v'), ArgAction::Count, false, "--verbose..."),
        (arg!(-c --config <FILE> "A file"), "config", Some('c'), ArgAction::Set, false, "--config <FILE>"),
        (arg!(--level [LEVEL] "Optional value"), "level", None, ArgAction::Set, false, "--level [<LEVEL>]"),
        (arg!(-I <DIR> ... "Include dirs"), "DIR", Some('I'), ArgAction::Append, false, "-I <DIR>"),
        (arg!(<INPUT> "Input file"), "INPUT", None, ArgAction::Set, true, "<INPUT>"),
        (arg!([OUTPUT] "Output file"), "OUTPUT", None, ArgAction::Set, false, "[OUTPUT]"),
        (arg!([FILES] ... "Files"), "FILES", None, ArgAction::Append, false, "[FILES]..."),
        (arg!(name: -n <N>), "name", Some('n'), ArgAction::Set, false, "-n <N>"),
        (arg!(--"dry-run" "Change nothing"), "dry-run", None, ArgAction::SetTrue, false, "--dry-run"),
        (arg!(-'1' --one), "one", Some('1'), ArgAction::SetTrue, false, "--one"),
        (arg!(quiet: -q), "quiet", Some('q'), ArgAction::SetTrue, false, "-q"),
    ];
    for (arg, id, short, action, required, shown) in cases {
        assert_eq!(arg.get_id(), id, "{shown}");
        assert_eq!(arg.get_short(), short, "{shown}");
        assert_eq!(*arg.get_action(), action, "{shown}");
        assert_eq!(arg.is_required_set(), required, "{shown}");
        let mut cmd = Command::new("t").arg(arg);
        cmd.build();
        let built = cmd.get_arguments().find(|a| a.get_id() == id);
        assert_eq!(built.expect("registered").to_string(), shown);
    }
    let help = arg!(-c --config <FILE> "A config file");
    let help = help.get_help().map(ToString::to_string);
    assert_eq!(help.as_deref(), Some("A config file"));

    let m = Command::new("t")
        .arg(arg!(-v --verbose ...))
        .arg(arg!(<INPUT>))
        .arg(arg!([REST] ...))
        .arg(arg!(--since[DATE]))
        .try_get_matches_from(["t", "-vv", "in", "a", "b", "--since"])
        .unwrap();
    assert_eq!(m.get_count("verbose"), 2);
    assert_eq!(m.get_one::<String>("INPUT").map(String::as_str), Some("in"));
    assert_eq!(m.get_many::<String>("REST").unwrap().count(), 2);
    assert!(m.contains_id("since") && m.get_one::<String>("since").is_none());
}

#[test]
fn a_path_argument_hints_a_path_unless_told_otherwise() {
    use std::path::PathBuf;
    use varlo::builder::PathBufValueParser;
    use varlo::{value_parser, ValueHint};
    let path = || Arg::new("p").value_parser(value_parser!(PathBuf));
    let cases = [
        (path(), ValueHint::AnyPath),
        (
            Arg::new("p").value_parser(PathBufValueParser::new()),
            ValueHint::AnyPath,
        ),
        (path().value_hint(ValueHint::FilePath), ValueHint::FilePath),
        (
            Arg::new("p").value_parser(value_parser!(String)),
            ValueHint::Unknown,
        ),
        (Arg::new("p").action(ArgAction::SetTrue), ValueHint::Unknown),
    ];
    for (arg, hint) in cases {
        assert_eq!(arg.get_value_hint(), hint, "{arg:?}");
    }
}
