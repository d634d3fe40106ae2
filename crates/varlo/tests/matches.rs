// Reading the matches: the fallible readers, values by occurrence, raw texts, and the
// iterator forms programs rely on (`unwrap_or_default`, `rev`, `len`).
use std::ffi::OsStr;

use varlo::parser::{MatchesError, RawValues, ValuesRef};
use varlo::{value_parser, Arg, ArgAction, ArgMatches, Command};

fn parse(words: &[&str]) -> ArgMatches {
    let mut argv = vec!["app"];
    argv.extend_from_slice(words);
    Command::new("app")
        .arg(
            Arg::new("x")
                .long("x")
                .num_args(1..)
                .action(ArgAction::Append),
        )
        .arg(
            Arg::new("n")
                .long("n")
                .value_parser(value_parser!(u8))
                .default_value("1"),
        )
        .arg(Arg::new("v").short('v').action(ArgAction::Count))
        .arg(Arg::new("files").num_args(1..))
        .subcommand(Command::new("sub").arg(Arg::new("p")))
        .try_get_matches_from(argv)
        .unwrap()
}

fn groups(m: &ArgMatches, id: &str) -> Vec<Vec<String>> {
    m.get_occurrences::<String>(id)
        .map(|o| o.map(|vals| vals.cloned().collect()).collect())
        .unwrap_or_default()
}

/// A command line, an argument id, and its values by occurrence.
type Case<'a> = (&'a [&'a str], &'a str, &'a [&'a [&'a str]]);

#[test]
fn values_by_occurrence() {
    let cases: &[Case] = &[
        (&["--x", "a", "b", "--x", "c"], "x", &[&["a", "b"], &["c"]]),
        (&["--x=a", "--x", "b"], "x", &[&["a"], &["b"]]),
        (&["f", "g"], "files", &[&["f", "g"]]),
        (&["f", "-v", "g"], "files", &[&["f"], &["g"]]),
        (&["f", "--", "g"], "files", &[&["f"], &["g"]]),
        (&[], "x", &[]),
    ];
    for (words, id, want) in cases {
        let m = parse(words);
        let want: Vec<Vec<String>> = want
            .iter()
            .map(|g| g.iter().map(|s| s.to_string()).collect())
            .collect();
        assert_eq!(groups(&m, id), want, "{:?}", words);
        let raw: Vec<Vec<&OsStr>> = m
            .get_raw_occurrences(id)
            .map(|o| o.map(Iterator::collect).collect())
            .unwrap_or_default();
        assert_eq!(raw.len(), want.len(), "{:?}", words);
    }
    // A default is one occurrence; a count is one occurrence holding the total.
    let m = parse(&["-vvv"]);
    let n: Vec<Vec<u8>> = m
        .get_occurrences::<u8>("n")
        .unwrap()
        .map(|o| o.copied().collect())
        .collect();
    assert_eq!(n, [vec![1]]);
    assert_eq!(m.get_occurrences::<u8>("v").unwrap().len(), 1);

    let mut m = parse(&["--x", "a", "b", "--x", "c"]);
    let taken: Vec<Vec<String>> = m
        .remove_occurrences::<String>("x")
        .unwrap()
        .map(Iterator::collect)
        .collect();
    assert_eq!(taken, [vec!["a", "b"], vec!["c"]]);
    assert!(!m.contains_id("x"));
}

#[test]
fn fallible_readers() {
    let mut m = parse(&["--n", "7", "--x", "a"]);
    assert_eq!(m.try_get_one::<u8>("n"), Ok(Some(&7)));
    assert_eq!(m.try_get_one::<String>("files"), Ok(None));
    let wrong = m.try_get_one::<String>("n").unwrap_err();
    assert!(matches!(wrong, MatchesError::Downcast { .. }));
    assert!(wrong.to_string().contains("String"), "{}", wrong);
    assert!(m.try_get_many::<u32>("n").is_err());
    assert_eq!(m.try_get_many::<String>("x").unwrap().unwrap().len(), 1);
    assert!(m.try_get_occurrences::<u8>("x").is_err());
    assert_eq!(m.try_contains_id("x"), Ok(true));
    assert_eq!(
        m.try_get_raw("n").unwrap().unwrap().next(),
        Some(OsStr::new("7"))
    );
    // A failed removal leaves the values where they were.
    assert!(m.try_remove_one::<String>("n").is_err());
    assert!(m.try_remove_many::<String>("n").is_err());
    assert!(m.try_remove_occurrences::<String>("n").is_err());
    assert_eq!(m.try_remove_one::<u8>("n"), Ok(Some(7)));
    assert!(!m.contains_id("n"));
    let rest: Vec<String> = m.try_remove_many::<String>("x").unwrap().unwrap().collect();
    assert_eq!(rest, ["a"]);
}

#[test]
fn iterator_forms() {
    let m = parse(&["f", "g", "h"]);
    // Absent arguments read as empty through `unwrap_or_default`.
    let none: ValuesRef<String> = m.get_many::<String>("x").unwrap_or_default();
    assert_eq!(none.len(), 0);
    let raw_none: RawValues = m.get_raw("x").unwrap_or_default();
    assert_eq!(raw_none.count(), 0);
    let files = m.get_many::<String>("files").unwrap();
    let backwards: Vec<&String> = files.clone().rev().collect();
    assert_eq!(backwards, ["h", "g", "f"]);
    assert_eq!(files.len(), 3);
    assert!(format!("{:?}", files).contains("files"));
    let raw = m.get_raw("files").unwrap();
    let raw_backwards: Vec<&OsStr> = raw.rev().collect();
    assert_eq!(raw_backwards, ["h", "g", "f"]);
    let mut m = m;
    let mut taken = m.remove_many::<String>("files").unwrap();
    assert_eq!(taken.next_back().as_deref(), Some("h"));
    assert_eq!(taken.len(), 2);
}

#[test]
fn presence_and_subcommands() {
    assert!(!parse(&[]).args_present());
    assert!(parse(&["-v"]).args_present());
    let mut m = parse(&["sub", "q"]);
    assert!(!m.args_present());
    let (name, sub) = m.subcommand_mut().unwrap();
    assert_eq!(name, "sub");
    assert_eq!(sub.remove_one::<String>("p").as_deref(), Some("q"));
    assert!(!m.subcommand_matches("sub").unwrap().contains_id("p"));
}

#[test]
fn positions_on_the_command_line() {
    let cmd = Command::new("app")
        .arg(Arg::new("f").short('f').action(ArgAction::SetTrue))
        .arg(Arg::new("z").short('z').action(ArgAction::Count))
        .arg(
            Arg::new("o")
                .short('o')
                .long("opt")
                .action(ArgAction::Append),
        )
        .arg(Arg::new("list").long("list").value_delimiter(','))
        .arg(Arg::new("dflt").long("dflt").default_value("d"))
        .arg(Arg::new("files").num_args(1..))
        .group(varlo::ArgGroup::new("g").args(["f", "o"]).multiple(true))
        .subcommand(Command::new("sub").arg(Arg::new("p").short('p')));
    // A command line, an id, and the positions of its values.
    type Positions<'a> = (&'a [&'a str], &'a str, &'a [usize]);
    let cases: &[Positions] = &[
        (&["-f", "-o", "val"], "f", &[1]),
        (&["-f", "-o", "val"], "o", &[3]),
        (&["-o=val"], "o", &[2]),
        (&["-oval"], "o", &[2]),
        (&["--opt=val"], "o", &[2]),
        (&["-fzo", "val"], "o", &[4]),
        (&["-fzoval"], "o", &[4]),
        (&["-z", "-zz"], "z", &[1, 2, 3]),
        (&["-o", "a", "x", "-o", "b"], "o", &[2, 5]),
        (&["-o", "a", "x", "-o", "b"], "files", &[3]),
        (&["x", "--", "y"], "files", &[1, 3]),
        (&["--list", "a,b"], "list", &[2, 2]),
        (&["-f", "-o", "v"], "g", &[1, 3]),
        (&[], "dflt", &[]),
    ];
    for (words, id, want) in cases {
        let mut argv = vec!["app"];
        argv.extend_from_slice(words);
        let m = cmd.clone().try_get_matches_from(argv).unwrap();
        let got: Vec<usize> = m.indices_of(id).unwrap().collect();
        assert_eq!(got, *want, "{:?} {}", words, id);
        assert_eq!(m.index_of(id), want.first().copied(), "{:?} {}", words, id);
    }
    // A subcommand's positions go on from its parent's.
    let m = cmd
        .try_get_matches_from(["app", "-f", "sub", "-p", "q"])
        .unwrap();
    assert_eq!(m.subcommand_matches("sub").unwrap().index_of("p"), Some(4));
}

#[test]
fn ids_the_command_does_not_have() {
    // A typo in the program's id is an error, not an argument that was left out.
    let mut m = parse(&["-v", "sub", "q"]);
    let unknown = |r: Result<bool, MatchesError>| {
        assert!(
            matches!(r, Err(MatchesError::UnknownArgument { .. })),
            "{:?}",
            r
        )
    };
    unknown(m.try_get_one::<String>("xx").map(|v| v.is_some()));
    unknown(m.try_get_many::<String>("--x").map(|v| v.is_some()));
    unknown(m.try_get_raw("X").map(|v| v.is_some()));
    unknown(m.try_get_occurrences::<String>("p").map(|v| v.is_some()));
    unknown(m.try_get_raw_occurrences("p").map(|v| v.is_some()));
    unknown(m.try_contains_id("p"));
    unknown(m.try_remove_one::<String>("p").map(|v| v.is_some()));
    unknown(m.try_remove_many::<String>("p").map(|v| v.is_some()));
    unknown(m.try_remove_occurrences::<String>("p").map(|v| v.is_some()));
    // Known ids that were not given still read as absent, at each level.
    assert_eq!(m.try_get_one::<String>("files"), Ok(None));
    assert_eq!(m.try_contains_id("v"), Ok(true));
    let sub = m.subcommand_matches("sub").unwrap();
    assert_eq!(sub.try_get_one::<String>("p"), Ok(Some(&"q".to_owned())));
    unknown(sub.try_contains_id("x"));
    // Matches not made by a parse know no ids.
    assert_eq!(ArgMatches::default().try_get_one::<String>("any"), Ok(None));

    // A release build does not look the id up: the panicking readers find nothing.
    if !cfg!(debug_assertions) {
        return;
    }
    type Reader = fn(&ArgMatches);
    let readers: [(&str, Reader); 6] = [
        ("get_one", |m| {
            let _ = m.get_one::<String>("nme");
        }),
        ("get_many", |m| {
            let _ = m.get_many::<String>("nme");
        }),
        ("get_flag", |m| {
            let _ = m.get_flag("nme");
        }),
        ("get_raw", |m| {
            let _ = m.get_raw("nme");
        }),
        ("contains_id", |m| {
            let _ = m.contains_id("nme");
        }),
        ("value_source", |m| {
            let _ = m.value_source("nme");
        }),
    ];
    for (name, read) in readers {
        let m = parse(&[]);
        let panic =
            std::panic::catch_unwind(std::panic::AssertUnwindSafe(|| read(&m))).expect_err(name);
        let text = panic.downcast_ref::<String>().unwrap();
        assert!(
            text.contains("`nme` is not the id of an argument or group"),
            "{name}: {text}"
        );
    }
}

/// Where and with what message `read` panics: the location is the reader's caller, since
/// the readers pass it on (`#[track_caller]`).
fn panic_site(read: impl FnOnce()) -> (String, u32, String) {
    use std::cell::RefCell;
    thread_local! {
        static SITE: RefCell<Option<(String, u32)>> = const { RefCell::new(None) };
        static EXPECTED: std::cell::Cell<bool> = const { std::cell::Cell::new(false) };
    }
    static HOOK: std::sync::Once = std::sync::Once::new();
    HOOK.call_once(|| {
        let report = std::panic::take_hook();
        std::panic::set_hook(Box::new(move |info| {
            let site = info.location().map(|l| (l.file().to_owned(), l.line()));
            SITE.with(|s| *s.borrow_mut() = site);
            if !EXPECTED.get() {
                report(info);
            }
        }));
    });
    EXPECTED.set(true);
    let result = std::panic::catch_unwind(std::panic::AssertUnwindSafe(read));
    EXPECTED.set(false);
    let payload = result.expect_err("the reader panics");
    let text = payload
        .downcast_ref::<String>()
        .cloned()
        .unwrap_or_default();
    let (file, line) = SITE.with(|s| s.borrow_mut().take()).expect("a location");
    (file, line, text)
}

#[test]
fn panicking_readers_point_at_their_caller_and_name_both_types() {
    let m = parse(&["--n", "3", "--x", "a"]);
    let mut owned = parse(&["--n", "3", "--x", "a"]);
    let mut cases: Vec<(&str, (String, u32, String), &str)> = vec![
        (
            "get_one",
            panic_site(|| {
                let _ = m.get_one::<u32>("n");
            }),
            "read as `u32`, but its values are of type `u8`",
        ),
        (
            "get_many",
            panic_site(|| {
                let _ = m.get_many::<u8>("x");
            }),
            "read as `u8`, but its values are of type `alloc::string::String`",
        ),
        (
            "get_occurrences",
            panic_site(|| {
                let _ = m.get_occurrences::<u8>("x");
            }),
            "read as `u8`",
        ),
        (
            "remove_one",
            panic_site(|| {
                let _ = owned.remove_one::<i64>("n");
            }),
            "read as `i64`, but its values are of type `u8`",
        ),
        (
            "remove_many",
            panic_site(|| {
                let _ = owned.clone().remove_many::<u8>("x");
            }),
            "read as `u8`",
        ),
        (
            "get_flag",
            panic_site(|| {
                let _ = m.get_flag("n");
            }),
            "read as `bool`, but its values are of type `u8`",
        ),
        (
            "get_count",
            panic_site(|| {
                let _ = m.get_count("x");
            }),
            "read as `u8`, but its values are of type `alloc::string::String`",
        ),
    ];
    // Ids are looked up in debug builds only.
    if cfg!(debug_assertions) {
        cases.push((
            "an unknown id",
            panic_site(|| {
                let _ = m.get_one::<String>("nme");
            }),
            "`nme` is not the id",
        ));
    }
    for (name, (file, line, text), want) in cases {
        // The closure's line in this file, not a line of the runtime.
        assert_eq!(file, file!(), "{name} (line {line}): {text}");
        assert!(text.contains(want), "{name}: {text}");
    }
}
