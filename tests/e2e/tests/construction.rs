//! Building a struct or a struct-like variant from matches, through rustc: fields are read in
//! declaration order, the first read that fails returns its error and nothing after it is read,
//! and every value already read is dropped. Field names that generated code might also use for
//! its locals (`v`, `arg`, `r#type`) and a skipped value naming a constant do not disturb it.

use std::cell::RefCell;

use varlo::error::ErrorKind;
use varlo::{Parser, Subcommand};

thread_local! {
    static LOG: RefCell<Vec<String>> = const { RefCell::new(Vec::new()) };
}

fn log(event: String) {
    LOG.with(|l| l.borrow_mut().push(event));
}

fn take_log() -> Vec<String> {
    LOG.with(|l| std::mem::take(&mut *l.borrow_mut()))
}

/// A value that reports when it is made and when it is dropped.
#[derive(Debug, PartialEq)]
struct Tracked(&'static str);

impl Tracked {
    fn new(name: &'static str) -> Self {
        log(format!("make {name}"));
        Tracked(name)
    }
}

impl Drop for Tracked {
    fn drop(&mut self) {
        log(format!("drop {}", self.0));
    }
}

const LIMIT: u32 = 40;

#[derive(Parser, Debug)]
struct Cli {
    #[arg(skip = Tracked::new("first"))]
    first: Tracked,
    #[arg(long)]
    v: Option<String>,
    #[arg(skip = Tracked::new("second"))]
    arg: Tracked,
    #[arg(long, required = false)]
    r#type: String,
    #[arg(skip = Tracked::new("third"))]
    third: Tracked,
    #[arg(skip = LIMIT + 2)]
    limit: u32,
    #[arg(long, required = false)]
    name: String,
    #[arg(skip = Tracked::new("last"))]
    last: Tracked,
}

#[test]
fn fields_are_read_in_order_and_the_first_failure_drops_what_was_read() {
    struct Case {
        args: &'static [&'static str],
        error: Option<&'static str>,
        log: &'static [&'static str],
    }
    let cases = [
        Case {
            args: &["prog", "--type", "t", "--name", "n", "--v", "x"],
            error: None,
            log: &["make first", "make second", "make third", "make last"],
        },
        // `--type` is missing: `first` and `second` were made and are dropped, nothing after
        // the failing read is made.
        Case {
            args: &["prog", "--name", "n"],
            error: Some("the following required argument was not provided: type"),
            log: &["make first", "make second", "drop second", "drop first"],
        },
        Case {
            args: &["prog", "--type", "t"],
            error: Some("the following required argument was not provided: name"),
            log: &[
                "make first",
                "make second",
                "make third",
                "drop third",
                "drop second",
                "drop first",
            ],
        },
    ];
    for c in cases {
        take_log();
        let result = Cli::try_parse_from(c.args);
        match (c.error, &result) {
            (None, Ok(cli)) => {
                assert_eq!(cli.v.as_deref(), Some("x"));
                assert_eq!(cli.r#type, "t");
                assert_eq!(cli.name, "n");
                assert_eq!(cli.limit, 42);
                assert_eq!(
                    [&cli.first, &cli.arg, &cli.third, &cli.last].map(|t| t.0),
                    ["first", "second", "third", "last"]
                );
            }
            (Some(message), Err(err)) => {
                assert_eq!(
                    err.kind(),
                    ErrorKind::MissingRequiredArgument,
                    "{:?}",
                    c.args
                );
                assert!(err.to_string().contains(message), "{:?}: {err}", c.args);
            }
            _ => panic!("{:?}: unexpected {result:?}", c.args),
        }
        drop(result);
        let mut log = take_log();
        if c.error.is_none() {
            // The parsed value was dropped above, field by field.
            let drops = log.split_off(c.log.len());
            assert_eq!(
                drops,
                ["drop first", "drop second", "drop third", "drop last"],
                "{:?}",
                c.args
            );
        }
        assert_eq!(log, c.log, "{:?}", c.args);
    }
}

#[derive(Parser, Debug)]
enum Tool {
    Run {
        #[arg(skip = Tracked::new("before"))]
        before: Tracked,
        #[arg(long, required = false)]
        r#type: String,
        #[arg(skip = Tracked::new("after"))]
        after: Tracked,
        #[arg(skip = LIMIT)]
        v: u32,
    },
    Nested {
        #[command(subcommand)]
        sub: Inner,
    },
}

#[derive(Subcommand, Debug)]
enum Inner {
    Go {
        #[arg(long)]
        arg: Option<u8>,
    },
}

#[test]
fn struct_like_variants_read_their_fields_in_order() {
    take_log();
    let err = Tool::try_parse_from(["tool", "run"]).unwrap_err();
    assert_eq!(err.kind(), ErrorKind::MissingRequiredArgument);
    assert!(err
        .to_string()
        .contains("the following required argument was not provided: type"));
    assert_eq!(take_log(), ["make before", "drop before"]);

    match Tool::try_parse_from(["tool", "run", "--type", "x"]).unwrap() {
        Tool::Run {
            before,
            r#type,
            after,
            v,
        } => {
            assert_eq!(
                (before.0, r#type.as_str(), after.0, v),
                ("before", "x", "after", 40)
            );
        }
        other => panic!("{other:?}"),
    }
    // The bindings of the arm above drop in reverse.
    assert_eq!(
        take_log(),
        ["make before", "make after", "drop after", "drop before"]
    );

    match Tool::try_parse_from(["tool", "nested", "go", "--arg", "3"]).unwrap() {
        Tool::Nested {
            sub: Inner::Go { arg },
        } => assert_eq!(arg, Some(3)),
        other => panic!("{other:?}"),
    }
}
