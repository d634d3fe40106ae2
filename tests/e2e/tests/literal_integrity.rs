//! Every string the user or the build supplies reaches the generated program unchanged: doc
//! comments, about/version/author values (written in attributes, and read from Cargo.toml),
//! argument, value, environment and subcommand names made of quotes, backslashes, line feeds,
//! tabs, control characters and non-ASCII text, read back through the runtime's getters.
// Tabs inside doc comments are what these cases check.
#![allow(clippy::tabs_in_doc_comments)]

use varlo::{CommandFactory, Parser, ValueEnum};

/// The awkward text every setting below is made of.
const AWKWARD: &str =
    "q\"uote\" back\\slash\nline two\ttab \u{0}\u{1}\u{1b}[0m\u{7f} ünï 🦀 \u{202e}";

/// The text exactly as stored, escape codes included (its `Display` leaves them out).
fn raw(text: &varlo::builder::StyledStr) -> String {
    text.ansi().to_string()
}

#[derive(Parser, Debug)]
#[command(
    name = "q\"uote\" back\\slash\nline two\ttab \u{0}\u{1}\u{1b}[0m\u{7f} ünï 🦀 \u{202e}",
    about = "q\"uote\" back\\slash\nline two\ttab \u{0}\u{1}\u{1b}[0m\u{7f} ünï 🦀 \u{202e}",
    long_about = r#"raw "quotes" \n stays a backslash-n"#,
    version = "1.0\"-\\\n\tü",
    author = "A \"a\" <mailto:a@x>:B\\b"
)]
struct Explicit {
    #[arg(
        long = "q\"uote\" back\\slash\nline two\ttab \u{0}\u{1}\u{1b}[0m\u{7f} ünï 🦀 \u{202e}",
        value_name = "N\"A\\M\nE\t\u{1}é",
        env = "ENV\"\\\u{1}Ü",
        default_value = "d\"e\\f\na\tu\u{0}lt ✓",
        help = "h\"e\\l\np\t\u{1}ß"
    )]
    field: String,
}

#[test]
fn explicit_settings_read_back_exactly() {
    let cmd = Explicit::command();
    assert_eq!(cmd.get_name(), AWKWARD);
    assert_eq!(cmd.get_about().map(raw).as_deref(), Some(AWKWARD));
    assert_eq!(
        cmd.get_long_about().map(raw).as_deref(),
        Some(r#"raw "quotes" \n stays a backslash-n"#)
    );
    assert_eq!(cmd.get_version(), Some("1.0\"-\\\n\tü"));
    // Written out, the authors are taken as they are (only Cargo's list is rejoined).
    assert_eq!(cmd.get_author(), Some("A \"a\" <mailto:a@x>:B\\b"));
    let arg = cmd
        .get_arguments()
        .find(|a| a.get_id() == "field")
        .expect("field argument");
    assert_eq!(arg.get_long(), Some(AWKWARD));
    assert_eq!(arg.get_value_names().unwrap(), ["N\"A\\M\nE\t\u{1}é"]);
    assert_eq!(
        arg.get_env().and_then(|e| e.to_str()),
        Some("ENV\"\\\u{1}Ü")
    );
    assert_eq!(
        arg.get_default_values()
            .iter()
            .map(|v| v.to_str().unwrap())
            .collect::<Vec<_>>(),
        ["d\"e\\f\na\tu\u{0}lt ✓"]
    );
    assert_eq!(
        arg.get_help().map(raw).as_deref(),
        Some("h\"e\\l\np\t\u{1}ß")
    );
}

#[test]
fn awkward_values_parse_and_default() {
    let cli = Explicit::try_parse_from(["prog"]).unwrap();
    assert_eq!(cli.field, "d\"e\\f\na\tu\u{0}lt ✓");
    let long = format!("--{AWKWARD}");
    let cli = Explicit::try_parse_from(["prog", long.as_str(), "v\"\\\n"]).unwrap();
    assert_eq!(cli.field, "v\"\\\n");
}

// From Cargo.toml: bare `about`, `author` and `version` read the build's variables. This
// package sets no description or authors (tests/args.rs relies on that); awkward values for
// them are tested in tests/e2e_metadata.
#[derive(Parser, Debug)]
#[command(about, author, version)]
struct FromCargo {}

#[test]
fn build_variables_read_back_exactly() {
    let cmd = FromCargo::command();
    let description = env!("CARGO_PKG_DESCRIPTION");
    assert_eq!(
        cmd.get_about().map(raw).as_deref(),
        (!description.is_empty()).then_some(description)
    );
    assert_eq!(cmd.get_version(), Some(env!("CARGO_PKG_VERSION")));
}

/// Doc comments of every form, cleaned and verbatim.
#[derive(Parser, Debug)]
struct Docs {
    /// Quote " and \ backslash, tab	inside, ünï ✓ and 🦀
    #[arg(long)]
    line: bool,
    #[doc = "Escapes: \"q\" \\ \u{1} \u{0} \u{1b}[1m \u{202e}"]
    #[arg(long)]
    escaped: bool,
    /** Block "doc" with \ and ü */
    #[arg(long)]
    block: bool,
    /// First "paragraph" \ here.
    ///
    /// Second	paragraph, ✓.
    #[arg(long)]
    paragraphs: bool,
    #[doc = "  verbatim\tline \"one\" \\"]
    #[doc = "   line\u{1}two ü"]
    #[arg(long, verbatim_doc_comment)]
    verbatim: bool,
}

#[test]
fn doc_comments_read_back_exactly() {
    let cmd = Docs::command();
    let help = |id: &str| {
        let arg = cmd.get_arguments().find(|a| a.get_id() == id).expect(id);
        (arg.get_help().map(raw), arg.get_long_help().map(raw))
    };
    assert_eq!(
        help("line"),
        (
            Some("Quote \" and \\ backslash, tab\tinside, ünï ✓ and 🦀".into()),
            None
        )
    );
    assert_eq!(
        help("escaped"),
        (
            Some("Escapes: \"q\" \\ \u{1} \u{0} \u{1b}[1m \u{202e}".into()),
            None
        )
    );
    assert_eq!(
        help("block"),
        (Some("Block \"doc\" with \\ and ü".into()), None)
    );
    assert_eq!(
        help("paragraphs"),
        (
            Some("First \"paragraph\" \\ here".into()),
            Some("First \"paragraph\" \\ here.\n\nSecond\tparagraph, ✓.".into())
        )
    );
    // Verbatim: one leading space dropped per line, nothing else touched.
    assert_eq!(
        help("verbatim"),
        (
            Some(" verbatim\tline \"one\" \\\n  line\u{1}two ü".into()),
            None
        )
    );
}

#[derive(Parser, Debug)]
enum Commands {
    /// Sub "one" \ ü.
    #[command(name = "s\"u\\b\n\t\u{1}ü", alias = "a\"l\\ias")]
    One,
    Größe,
}

#[derive(ValueEnum, Clone, Debug, PartialEq)]
enum Level {
    /// Value "help" \ ü.
    #[value(name = "v\"a\\l\nu\te\u{1}ü")]
    Awkward,
    Ärger,
}

#[test]
fn subcommand_and_value_names_read_back_exactly() {
    let cmd = Commands::command();
    let names: Vec<&str> = cmd.get_subcommands().map(|s| s.get_name()).collect();
    assert_eq!(names, ["s\"u\\b\n\t\u{1}ü", "größe"]);
    let one = cmd.get_subcommands().next().unwrap();
    assert_eq!(
        one.get_about().map(raw).as_deref(),
        Some("Sub \"one\" \\ ü")
    );
    assert_eq!(one.get_all_aliases().collect::<Vec<_>>(), ["a\"l\\ias"]);
    assert!(matches!(
        Commands::try_parse_from(["prog", "s\"u\\b\n\t\u{1}ü"]),
        Ok(Commands::One)
    ));
    assert!(matches!(
        Commands::try_parse_from(["prog", "a\"l\\ias"]),
        Ok(Commands::One)
    ));

    let awkward = Level::Awkward.to_possible_value().unwrap();
    assert_eq!(awkward.get_name(), "v\"a\\l\nu\te\u{1}ü");
    assert_eq!(
        awkward.get_help().map(raw).as_deref(),
        Some("Value \"help\" \\ ü")
    );
    assert_eq!(
        Level::Ärger.to_possible_value().unwrap().get_name(),
        "ärger"
    );
    assert_eq!(
        Level::from_str("v\"a\\l\nu\te\u{1}ü", false),
        Ok(Level::Awkward)
    );
}

#[test]
fn the_derived_commands_are_consistent() {
    for cmd in [
        Explicit::command(),
        FromCargo::command(),
        Docs::command(),
        Commands::command(),
    ] {
        cmd.debug_assert();
    }
}
