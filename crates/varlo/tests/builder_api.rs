// The builder's own surface as programs use it: every value form a setting accepts, the
// stored settings and their getters, `Display` of arguments, `debug_assert` and the
// package macros.
// The borrowed forms are written on purpose: programs pass them so.
#![allow(clippy::needless_borrows_for_generic_args)]

use std::ffi::{OsStr as StdOsStr, OsString};

use varlo::builder::{IntoResettable, OsStr, PossibleValue, Resettable, Str, StyledStr};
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
    assert_eq!(built.get_action(), ArgAction::Set);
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
