//! Subcommand enums through rustc: a git-like command line with nested, struct-like, newtype,
//! flattened and external subcommands parses into the right variants; updates keep, change or
//! replace the current variant; `has_subcommand` and the matching errors behave as documented.

use std::ffi::OsString;

use varlo::error::ErrorKind;
use varlo::{Args, CommandFactory, FromArgMatches, Parser, Subcommand};

#[derive(Parser, Debug, PartialEq)]
#[command(name = "git")]
struct Git {
    #[arg(short, long)]
    verbose: bool,
    #[command(subcommand)]
    cmd: GitCmd,
}

#[derive(Subcommand, Debug, PartialEq)]
enum GitCmd {
    /// Record changes
    Commit {
        #[arg(short, long)]
        message: Option<String>,
        #[arg(long)]
        author: Option<String>,
    },
    /// Add files
    Add(AddArgs),
    /// Manage remotes
    #[command(subcommand)]
    Remote(RemoteCmd),
    Status,
    #[command(flatten)]
    Stash(StashCmd),
    #[command(skip)]
    #[allow(dead_code)]
    Hidden,
    #[command(external_subcommand)]
    External(Vec<String>),
}

#[derive(Args, Debug, PartialEq)]
struct AddArgs {
    paths: Vec<String>,
    #[arg(short, long)]
    force: bool,
}

#[derive(Subcommand, Debug, PartialEq)]
enum RemoteCmd {
    Add {
        name: String,
        url: String,
    },
    Remove {
        name: String,
    },
    #[command(name = "ls")]
    List,
}

#[derive(Subcommand, Debug, PartialEq)]
enum StashCmd {
    Push {
        #[arg(short, long)]
        message: Option<String>,
    },
    Pop,
}

fn strings(v: &[&str]) -> Vec<String> {
    v.iter().map(|s| s.to_string()).collect()
}

#[test]
fn git_like_command_lines_parse_into_their_variants() {
    let cases: Vec<(&[&str], GitCmd)> = vec![
        (&["git", "status"], GitCmd::Status),
        (
            &["git", "commit", "-m", "first"],
            GitCmd::Commit {
                message: Some("first".into()),
                author: None,
            },
        ),
        (
            &["git", "commit", "--author", "ann", "--message=x"],
            GitCmd::Commit {
                message: Some("x".into()),
                author: Some("ann".into()),
            },
        ),
        (
            &["git", "add", "-f", "a.txt", "b.txt"],
            GitCmd::Add(AddArgs {
                paths: strings(&["a.txt", "b.txt"]),
                force: true,
            }),
        ),
        (
            &["git", "add"],
            GitCmd::Add(AddArgs {
                paths: vec![],
                force: false,
            }),
        ),
        (
            &[
                "git",
                "remote",
                "add",
                "origin",
                "https://example.com/r.git",
            ],
            GitCmd::Remote(RemoteCmd::Add {
                name: "origin".into(),
                url: "https://example.com/r.git".into(),
            }),
        ),
        (
            &["git", "remote", "remove", "origin"],
            GitCmd::Remote(RemoteCmd::Remove {
                name: "origin".into(),
            }),
        ),
        (&["git", "remote", "ls"], GitCmd::Remote(RemoteCmd::List)),
        // The flattened enum's subcommands sit directly at this level.
        (
            &["git", "push", "-m", "wip"],
            GitCmd::Stash(StashCmd::Push {
                message: Some("wip".into()),
            }),
        ),
        (&["git", "pop"], GitCmd::Stash(StashCmd::Pop)),
        // Names no variant claims, and names of skipped or renamed variants, fall to the
        // external subcommand with their arguments.
        (
            &["git", "frobnicate"],
            GitCmd::External(strings(&["frobnicate"])),
        ),
        (
            &["git", "lfs", "pull", "--all", "-x"],
            GitCmd::External(strings(&["lfs", "pull", "--all", "-x"])),
        ),
        (&["git", "hidden"], GitCmd::External(strings(&["hidden"]))),
    ];
    for (argv, want) in cases {
        let got =
            Git::try_parse_from(argv.iter().copied()).unwrap_or_else(|e| panic!("{argv:?}: {e}"));
        assert_eq!(
            got,
            Git {
                verbose: false,
                cmd: want
            },
            "{argv:?}"
        );
    }
    let got = Git::try_parse_from(["git", "-v", "status"]).unwrap();
    assert_eq!(
        got,
        Git {
            verbose: true,
            cmd: GitCmd::Status
        }
    );
}

#[test]
fn nested_subcommands_are_required() {
    let err = Git::try_parse_from(["git", "remote"]).unwrap_err();
    assert!(
        matches!(
            err.kind(),
            ErrorKind::MissingSubcommand | ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand
        ),
        "{err:?}"
    );
}

#[derive(Parser, Debug, PartialEq)]
enum Tool {
    /// Build it
    Build {
        #[arg(long)]
        release: bool,
    },
    Run(RunArgs),
    #[command(external_subcommand)]
    Other(Vec<OsString>),
}

#[derive(Args, Debug, PartialEq)]
struct RunArgs {
    #[arg(long)]
    bin: Option<String>,
}

#[test]
fn parser_enum_parses_subcommands_and_os_string_externals() {
    let cases: Vec<(&[&str], Tool)> = vec![
        (&["tool", "build"], Tool::Build { release: false }),
        (
            &["tool", "build", "--release"],
            Tool::Build { release: true },
        ),
        (
            &["tool", "run", "--bin", "x"],
            Tool::Run(RunArgs {
                bin: Some("x".into()),
            }),
        ),
        (
            &["tool", "fmt", "--check", "src"],
            Tool::Other(vec!["fmt".into(), "--check".into(), "src".into()]),
        ),
    ];
    for (argv, want) in cases {
        let got =
            Tool::try_parse_from(argv.iter().copied()).unwrap_or_else(|e| panic!("{argv:?}: {e}"));
        assert_eq!(got, want, "{argv:?}");
    }
}

#[test]
fn parser_enum_command_requires_a_subcommand_and_update_does_not() {
    let cmd = Tool::command();
    assert!(cmd.is_subcommand_required_set());
    assert!(cmd.is_arg_required_else_help_set());
    let cmd = Tool::command_for_update();
    assert!(!cmd.is_subcommand_required_set());
    assert!(!cmd.is_arg_required_else_help_set());
    assert!(Tool::try_parse_from(["tool"]).is_err());

    let mut tool = Tool::Build { release: true };
    tool.try_update_from(["tool"]).unwrap();
    assert_eq!(tool, Tool::Build { release: true });
}

#[test]
fn update_keeps_changes_or_replaces_the_current_variant() {
    let start = || Git {
        verbose: false,
        cmd: GitCmd::Commit {
            message: Some("m".into()),
            author: None,
        },
    };
    let cases: Vec<(&[&str], Git)> = vec![
        // The same subcommand: only the given arguments change.
        (
            &["git", "commit", "--author", "bob"],
            Git {
                verbose: false,
                cmd: GitCmd::Commit {
                    message: Some("m".into()),
                    author: Some("bob".into()),
                },
            },
        ),
        // Another subcommand: the variant is replaced.
        (
            &["git", "status"],
            Git {
                verbose: false,
                cmd: GitCmd::Status,
            },
        ),
        (
            &["git", "push"],
            Git {
                verbose: false,
                cmd: GitCmd::Stash(StashCmd::Push { message: None }),
            },
        ),
        // No subcommand: the variant is left alone.
        (
            &["git", "-v"],
            Git {
                verbose: true,
                ..start()
            },
        ),
        (&["git"], start()),
    ];
    for (argv, want) in cases {
        let mut git = start();
        git.try_update_from(argv.iter().copied())
            .unwrap_or_else(|e| panic!("{argv:?}: {e}"));
        assert_eq!(git, want, "{argv:?}");
    }
}

#[test]
fn update_reaches_into_newtype_nested_and_flattened_variants() {
    // (start, command line, expected)
    let cases: Vec<(GitCmd, &[&str], GitCmd)> = vec![
        (
            GitCmd::Add(AddArgs {
                paths: strings(&["a"]),
                force: false,
            }),
            &["git", "add", "-f"],
            GitCmd::Add(AddArgs {
                paths: strings(&["a"]),
                force: true,
            }),
        ),
        (
            GitCmd::Remote(RemoteCmd::Remove { name: "a".into() }),
            &["git", "remote", "remove", "b"],
            GitCmd::Remote(RemoteCmd::Remove { name: "b".into() }),
        ),
        (
            GitCmd::Remote(RemoteCmd::Remove { name: "a".into() }),
            &["git", "remote", "ls"],
            GitCmd::Remote(RemoteCmd::List),
        ),
        (
            GitCmd::Stash(StashCmd::Push {
                message: Some("old".into()),
            }),
            &["git", "push", "-m", "new"],
            GitCmd::Stash(StashCmd::Push {
                message: Some("new".into()),
            }),
        ),
        (
            GitCmd::Stash(StashCmd::Push {
                message: Some("old".into()),
            }),
            &["git", "pop"],
            GitCmd::Stash(StashCmd::Pop),
        ),
        (
            GitCmd::Status,
            &["git", "xyz", "1"],
            GitCmd::External(strings(&["xyz", "1"])),
        ),
    ];
    for (start, argv, want) in cases {
        let mut git = Git {
            verbose: false,
            cmd: start,
        };
        git.try_update_from(argv.iter().copied())
            .unwrap_or_else(|e| panic!("{argv:?}: {e}"));
        assert_eq!(git.cmd, want, "{argv:?}");
    }
}

#[derive(Subcommand, Debug, PartialEq)]
enum Combined {
    Init,
    #[command(flatten)]
    Stash(StashCmd),
    #[command(flatten)]
    Remote(RemoteCmd),
    #[command(skip)]
    #[allow(dead_code)]
    Secret,
    #[command(name = "cfg")]
    Config,
}

#[test]
fn has_subcommand_answers_for_names_flattened_names_and_externals() {
    let cases: &[(&str, bool, bool)] = &[
        // (name, Combined, StashCmd)
        ("init", true, false),
        ("push", true, true),
        ("pop", true, true),
        ("ls", true, false),
        ("list", false, false),
        ("remove", true, false),
        ("cfg", true, false),
        ("config", false, false),
        ("secret", false, false),
        ("", false, false),
    ];
    for &(name, combined, stash) in cases {
        assert_eq!(Combined::has_subcommand(name), combined, "{name:?}");
        assert_eq!(StashCmd::has_subcommand(name), stash, "{name:?}");
        // An enum with an external subcommand claims every name.
        assert!(GitCmd::has_subcommand(name), "{name:?}");
    }
}

#[test]
fn two_flattened_enums_and_a_plain_variant_parse() {
    let cmd = || Combined::augment_subcommands(varlo::Command::new("c"));
    let cases: Vec<(&[&str], Combined)> = vec![
        (&["c", "init"], Combined::Init),
        (&["c", "pop"], Combined::Stash(StashCmd::Pop)),
        (
            &["c", "remove", "x"],
            Combined::Remote(RemoteCmd::Remove { name: "x".into() }),
        ),
        (&["c", "cfg"], Combined::Config),
    ];
    for (argv, want) in cases {
        let matches = cmd().try_get_matches_from(argv.iter().copied()).unwrap();
        assert_eq!(
            Combined::from_arg_matches(&matches).unwrap(),
            want,
            "{argv:?}"
        );
    }
}

/// Knows a subset of the names of `Combined`, so that matches built by `Combined`'s command
/// can name a subcommand this enum does not know.
#[derive(Subcommand, Debug, PartialEq)]
enum Narrow {
    Init,
}

#[derive(Subcommand, Debug, PartialEq)]
enum OnlySkipped {
    #[command(skip)]
    #[allow(dead_code)]
    Hidden,
}

#[test]
fn unknown_and_missing_subcommands_are_errors() {
    let matches = |argv: &[&str]| {
        Combined::augment_subcommands(varlo::Command::new("c"))
            .try_get_matches_from(argv.iter().copied())
            .unwrap()
    };
    let unknown = "the subcommand 'pop' wasn't recognized";
    let missing = "a subcommand is required but one was not provided";
    type Build = fn(&varlo::ArgMatches) -> Result<(), varlo::Error>;
    let narrow: Build = |m| Narrow::from_arg_matches(m).map(drop);
    let only_skipped: Build = |m| OnlySkipped::from_arg_matches(m).map(drop);
    let cases: &[(&str, Build, &[&str], ErrorKind, &str)] = &[
        (
            "narrow",
            narrow,
            &["c", "pop"],
            ErrorKind::InvalidSubcommand,
            unknown,
        ),
        (
            "narrow",
            narrow,
            &["c"],
            ErrorKind::MissingSubcommand,
            missing,
        ),
        (
            "only skipped",
            only_skipped,
            &["c", "pop"],
            ErrorKind::InvalidSubcommand,
            unknown,
        ),
        (
            "only skipped",
            only_skipped,
            &["c"],
            ErrorKind::MissingSubcommand,
            missing,
        ),
    ];
    for &(what, build, argv, kind, message) in cases {
        let err = build(&matches(argv)).unwrap_err();
        assert_eq!(err.kind(), kind, "{what} {argv:?}");
        assert!(err.to_string().contains(message), "{what} {argv:?}: {err}");
    }
    assert_eq!(
        Narrow::from_arg_matches(&matches(&["c", "init"])).unwrap(),
        Narrow::Init
    );
}

#[test]
fn unknown_subcommand_without_external_is_rejected_by_the_parser() {
    let err = Combined::augment_subcommands(varlo::Command::new("c"))
        .try_get_matches_from(["c", "nope"])
        .unwrap_err();
    assert_eq!(err.kind(), ErrorKind::InvalidSubcommand, "{err}");
}

#[derive(Parser, Debug, PartialEq)]
enum Generic<T: Args + std::fmt::Debug + PartialEq>
where
    T: Clone,
{
    Run(T),
    #[command(external_subcommand)]
    Other(Vec<String>),
}

#[derive(Args, Debug, PartialEq, Clone)]
struct Target {
    #[arg(long)]
    name: Option<String>,
}

#[test]
fn generic_enums_parse_and_update() {
    let got = Generic::<Target>::try_parse_from(["g", "run", "--name", "x"]).unwrap();
    assert_eq!(
        got,
        Generic::Run(Target {
            name: Some("x".into())
        })
    );
    let got = Generic::<Target>::try_parse_from(["g", "zz", "1"]).unwrap();
    assert_eq!(got, Generic::Other(strings(&["zz", "1"])));

    let mut value = Generic::Run(Target {
        name: Some("x".into()),
    });
    value.try_update_from(["g", "run"]).unwrap();
    assert_eq!(
        value,
        Generic::Run(Target {
            name: Some("x".into())
        })
    );
    value.try_update_from(["g", "run", "--name", "y"]).unwrap();
    assert_eq!(
        value,
        Generic::Run(Target {
            name: Some("y".into())
        })
    );
}

/// A plain `pop` and a flattened enum that also knows `pop`.
#[derive(Subcommand, Debug, PartialEq)]
enum Shadowed {
    Pop,
    #[command(flatten)]
    Stash(StashCmd),
}

#[test]
fn flattened_enums_are_asked_before_plain_variants() {
    // Built by hand: registering both `pop`s through the derive would name one subcommand twice.
    let cmd = || varlo::Command::new("c").subcommand(varlo::Command::new("pop"));
    let matches = cmd().try_get_matches_from(["c", "pop"]).unwrap();
    assert_eq!(
        Shadowed::from_arg_matches(&matches).unwrap(),
        Shadowed::Stash(StashCmd::Pop)
    );

    let mut value = Shadowed::Pop;
    value.update_from_arg_matches(&matches).unwrap();
    assert_eq!(
        value,
        Shadowed::Pop,
        "the current variant answers to the name itself"
    );
}

#[cfg(unix)]
#[test]
fn external_subcommands_keep_or_refuse_non_utf8_arguments() {
    use std::os::unix::ffi::OsStringExt;
    let bad = || OsString::from_vec(vec![b'x', 0xff]);

    // `Vec<OsString>`: the raw bytes reach the variant, the name first.
    let got = Tool::try_parse_from([OsString::from("tool"), OsString::from("fmt"), bad()])
        .unwrap_or_else(|e| panic!("{e}"));
    assert_eq!(got, Tool::Other(vec![OsString::from("fmt"), bad()]));

    // `Vec<String>`: the parser refuses them.
    let err =
        Git::try_parse_from([OsString::from("git"), OsString::from("lfs"), bad()]).unwrap_err();
    assert_eq!(err.kind(), ErrorKind::InvalidUtf8, "{err}");
}

#[test]
fn update_replaces_or_keeps_external_and_nested_variants() {
    let remote_add = |name: &str| {
        GitCmd::Remote(RemoteCmd::Add {
            name: name.into(),
            url: "u".into(),
        })
    };
    // (start, command line, expected)
    let cases: Vec<(GitCmd, &[&str], GitCmd)> = vec![
        (
            GitCmd::External(strings(&["a", "b"])),
            &["git", "zz"],
            GitCmd::External(strings(&["zz"])),
        ),
        (
            GitCmd::External(strings(&["a"])),
            &["git", "status"],
            GitCmd::Status,
        ),
        (GitCmd::Status, &["git", "status"], GitCmd::Status),
    ];
    for (start, argv, want) in cases {
        let mut git = Git {
            verbose: false,
            cmd: start,
        };
        git.try_update_from(argv.iter().copied())
            .unwrap_or_else(|e| panic!("{argv:?}: {e}"));
        assert_eq!(git.cmd, want, "{argv:?}");
    }

    // The enum's own update registration relaxes what nested enums require.
    let update = |mut value: GitCmd, argv: &[&str]| {
        let matches = GitCmd::augment_subcommands_for_update(varlo::Command::new("git"))
            .try_get_matches_from(argv.iter().copied())
            .unwrap_or_else(|e| panic!("{argv:?}: {e}"));
        value.update_from_arg_matches(&matches).map(|()| value)
    };
    // Two levels in place: the url the command line leaves out is kept.
    assert_eq!(
        update(remote_add("a"), &["git", "remote", "add", "b"]).unwrap(),
        remote_add("b")
    );
    // The nested subcommand may be left out: nothing changes.
    assert_eq!(
        update(remote_add("a"), &["git", "remote"]).unwrap(),
        remote_add("a")
    );
    let err = GitCmd::augment_subcommands(varlo::Command::new("git"))
        .try_get_matches_from(["git", "remote"])
        .unwrap_err();
    assert!(
        matches!(
            err.kind(),
            ErrorKind::MissingSubcommand | ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand
        ),
        "{err:?}"
    );
}

#[test]
fn update_of_a_flattened_variant_is_in_place_only_for_its_own_enum() {
    let cmd = || Combined::augment_subcommands_for_update(varlo::Command::new("c"));
    let remote_add = |name: &str| {
        Combined::Remote(RemoteCmd::Add {
            name: name.into(),
            url: "u".into(),
        })
    };
    let update = |mut value: Combined, argv: &[&str]| {
        let matches = cmd()
            .try_get_matches_from(argv.iter().copied())
            .unwrap_or_else(|e| panic!("{argv:?}: {e}"));
        value.update_from_arg_matches(&matches).map(|()| value)
    };
    // In place: the url is kept although `add` alone could not build a new value.
    assert_eq!(
        update(remote_add("a"), &["c", "add", "b"]).unwrap(),
        remote_add("b")
    );
    // Another flattened enum's name: a new value, built from scratch.
    assert_eq!(
        update(Combined::Stash(StashCmd::Pop), &["c", "remove", "x"]).unwrap(),
        Combined::Remote(RemoteCmd::Remove { name: "x".into() })
    );
    let err = update(Combined::Stash(StashCmd::Pop), &["c", "add", "b"]).unwrap_err();
    assert_eq!(err.kind(), ErrorKind::MissingRequiredArgument, "{err}");
    // A plain variant's name replaces a flattened value, and the other way round.
    assert_eq!(
        update(remote_add("a"), &["c", "init"]).unwrap(),
        Combined::Init
    );
    assert_eq!(
        update(Combined::Init, &["c", "pop"]).unwrap(),
        Combined::Stash(StashCmd::Pop)
    );
    // No subcommand: untouched.
    assert_eq!(update(remote_add("a"), &["c"]).unwrap(), remote_add("a"));
}

/// Tools for the tree.
///
/// Longer text.
#[derive(Subcommand, Debug, PartialEq)]
#[command(next_display_order = 5)]
enum Documented {
    /// Plant one
    Plant,
}

#[derive(Subcommand, Debug, PartialEq)]
enum NoVariants {}

#[test]
fn registration_builds_the_command_tree_in_declaration_order() {
    for (what, cmd) in [
        (
            "build",
            GitCmd::augment_subcommands(varlo::Command::new("git")),
        ),
        (
            "update",
            GitCmd::augment_subcommands_for_update(varlo::Command::new("git")),
        ),
    ] {
        let names: Vec<&str> = cmd.get_subcommands().map(|c| c.get_name()).collect();
        // The flattened enum's commands stand where the flattened variant stands; the skipped
        // variant registers nothing; the external one only allows unknown names.
        assert_eq!(
            names,
            ["commit", "add", "remote", "status", "push", "pop"],
            "{what}"
        );
        assert!(cmd.is_allow_external_subcommands_set(), "{what}");
        let commit = cmd.find_subcommand("commit").unwrap();
        assert_eq!(
            commit.get_about().map(ToString::to_string).as_deref(),
            Some("Record changes"),
            "{what}"
        );
        let ids: Vec<&str> = commit
            .get_arguments()
            .map(|a| a.get_id().as_str())
            .collect();
        assert_eq!(ids, ["message", "author"], "{what}");
        assert_eq!(
            cmd.find_subcommand("add")
                .unwrap()
                .get_about()
                .map(ToString::to_string)
                .as_deref(),
            Some("Add files"),
            "{what}"
        );
        let remote = cmd.find_subcommand("remote").unwrap();
        assert_eq!(
            remote.get_about().map(ToString::to_string).as_deref(),
            Some("Manage remotes"),
            "{what}"
        );
        let nested: Vec<&str> = remote.get_subcommands().map(|c| c.get_name()).collect();
        assert_eq!(nested, ["add", "remove", "ls"], "{what}");
        // Required when building, relaxed when updating.
        let required = what == "build";
        assert_eq!(remote.is_subcommand_required_set(), required, "{what}");
        assert_eq!(remote.is_arg_required_else_help_set(), required, "{what}");
        // The passed-in command itself is not made to require a subcommand.
        assert!(!cmd.is_subcommand_required_set(), "{what}");
    }

    // The enum's own doc comment describes the command it is added to.
    let cmd = Documented::augment_subcommands(varlo::Command::new("tree"));
    assert_eq!(
        cmd.get_about().map(ToString::to_string).as_deref(),
        Some("Tools for the tree")
    );
    assert_eq!(
        cmd.get_long_about().map(ToString::to_string).as_deref(),
        Some("Tools for the tree.\n\nLonger text.")
    );
    assert_eq!(
        cmd.find_subcommand("plant")
            .unwrap()
            .get_about()
            .map(ToString::to_string)
            .as_deref(),
        Some("Plant one")
    );
    assert!(!cmd.is_allow_external_subcommands_set());

    let cmd = NoVariants::augment_subcommands(varlo::Command::new("none"));
    assert_eq!(cmd.get_subcommands().count(), 0);
    assert!(!NoVariants::has_subcommand("none"));
    let matches = cmd.try_get_matches_from(["none"]).unwrap();
    let err = NoVariants::from_arg_matches(&matches).unwrap_err();
    assert_eq!(err.kind(), ErrorKind::MissingSubcommand, "{err}");
}

#[test]
fn the_derived_commands_are_consistent() {
    for cmd in [
        Git::command(),
        Tool::command(),
        Generic::<Target>::command(),
    ] {
        cmd.debug_assert();
    }
}

// An enum as wide as generated command lines get: its registrations are split over several
// functions.
macro_rules! wide_enum {
    ($($variant:ident)*) => {
        #[derive(Parser, Debug, PartialEq)]
        enum Wide {
            $(
                $variant {
                    #[arg(long)]
                    name: String,
                },
            )*
            Last,
        }
    };
}
wide_enum!(V0 V1 V2 V3 V4 V5 V6 V7 V8 V9 V10 V11 V12 V13 V14 V15 V16 V17 V18 V19 V20 V21 V22 V23 V24 V25 V26 V27 V28 V29 V30 V31 V32 V33 V34 V35 V36 V37 V38 V39 V40 V41 V42 V43 V44 V45 V46 V47 V48 V49 V50 V51 V52 V53 V54 V55 V56 V57 V58 V59);

#[test]
fn a_wide_enum_registers_every_variant_in_order() {
    let cmd = Wide::command();
    let names: Vec<&str> = cmd.get_subcommands().map(|c| c.get_name()).collect();
    let mut expected: Vec<String> = (0..60).map(|i| format!("v{i}")).collect();
    expected.push("last".into());
    assert_eq!(names, expected);
    let required = |cmd: &varlo::Command| -> usize {
        cmd.get_subcommands()
            .flat_map(|c| c.get_arguments())
            .filter(|a| a.is_required_set())
            .count()
    };
    assert_eq!(required(&cmd), 60);
    assert_eq!(required(&Wide::command_for_update()), 0);
    assert_eq!(
        Wide::try_parse_from(["w", "v59", "--name", "x"]).unwrap(),
        Wide::V59 { name: "x".into() }
    );
    assert_eq!(Wide::try_parse_from(["w", "last"]).unwrap(), Wide::Last);
}

#[derive(Parser, Debug, PartialEq)]
#[command(name = "vcs")]
enum Vcs {
    Status,
    Push {
        #[arg(long)]
        force: bool,
        #[arg(long, default_value = "origin")]
        remote: String,
        #[arg(long)]
        tags: Vec<String>,
        #[command(subcommand)]
        mode: Option<PushMode>,
    },
}

#[derive(Subcommand, Debug, PartialEq)]
enum PushMode {
    Mirror {
        #[arg(long, default_value_t = 3)]
        depth: u8,
    },
}

#[test]
fn an_update_to_another_variant_builds_it_as_a_parse_would() {
    let push = |force, remote: &str, tags: &[&str], mode| Vcs::Push {
        force,
        remote: remote.into(),
        tags: strings(tags),
        mode,
    };
    // (start, command line, expected)
    let cases: Vec<(Vcs, &[&str], Vcs)> = vec![
        // Defaults and flags not given take the values a parse gives them.
        (
            Vcs::Status,
            &["vcs", "push"],
            push(false, "origin", &[], None),
        ),
        (
            Vcs::Status,
            &["vcs", "push", "mirror"],
            push(false, "origin", &[], Some(PushMode::Mirror { depth: 3 })),
        ),
        // The same variant keeps what was not given, defaults included.
        (
            push(true, "upstream", &[], None),
            &["vcs", "push", "--tags", "v1"],
            push(true, "upstream", &["v1"], None),
        ),
        // A nested subcommand absent until now is built with its defaults.
        (
            push(true, "upstream", &[], None),
            &["vcs", "push", "mirror"],
            push(true, "upstream", &[], Some(PushMode::Mirror { depth: 3 })),
        ),
        (
            push(true, "upstream", &[], None),
            &["vcs", "status"],
            Vcs::Status,
        ),
    ];
    for (start, argv, want) in cases {
        let mut value = start;
        value
            .try_update_from(argv.iter().copied())
            .unwrap_or_else(|e| panic!("{argv:?}: {e}"));
        assert_eq!(value, want, "{argv:?}");
    }
}

/// A package tool whose global `--all` stands in for the names a subcommand requires.
#[derive(Parser, Debug)]
#[command(name = "pkg")]
struct Pkg {
    /// Every installed package
    #[arg(long, global = true)]
    all: bool,
    #[command(subcommand)]
    cmd: PkgCmd,
}

#[derive(Subcommand, Debug)]
enum PkgCmd {
    Upgrade {
        #[arg(required = true, conflicts_with = "all")]
        names: Vec<String>,
    },
}

#[test]
fn a_global_given_before_the_subcommand_counts_for_its_rules() {
    // Before the subcommand or after it, `--all` excuses the required names and conflicts
    // with them alike.
    for words in [&["pkg", "--all", "upgrade"], &["pkg", "upgrade", "--all"]] {
        let pkg = Pkg::try_parse_from(words).unwrap();
        assert!(pkg.all, "{words:?}");
    }
    for words in [
        &["pkg", "--all", "upgrade", "vim"],
        &["pkg", "upgrade", "--all", "vim"],
    ] {
        let e = Pkg::try_parse_from(words).unwrap_err();
        assert_eq!(e.kind(), ErrorKind::ArgumentConflict, "{words:?}: {e}");
    }
    let e = Pkg::try_parse_from(["pkg", "upgrade"]).unwrap_err();
    assert_eq!(e.kind(), ErrorKind::MissingRequiredArgument, "{e}");
}

/// `memo TEXT...` records a note, `memo list` shows them: the text is required unless a
/// subcommand, which excludes it, is given.
#[derive(Parser, Debug)]
#[command(name = "memo", args_conflicts_with_subcommands = true)]
struct Memo {
    #[arg(required = true)]
    text: Vec<String>,
    #[command(subcommand)]
    cmd: Option<MemoCmd>,
}

#[derive(Subcommand, Debug)]
enum MemoCmd {
    List,
}

#[test]
fn a_subcommand_that_excludes_the_arguments_excuses_the_required_ones() {
    let memo = Memo::try_parse_from(["memo", "list"]).unwrap();
    assert!(memo.text.is_empty() && memo.cmd.is_some(), "{memo:?}");
    let memo = Memo::try_parse_from(["memo", "buy", "list"]).unwrap();
    assert_eq!(memo.text, ["buy", "list"]);
    let e = Memo::try_parse_from(["memo"]).unwrap_err();
    assert_eq!(e.kind(), ErrorKind::MissingRequiredArgument, "{e}");
}
