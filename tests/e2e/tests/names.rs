//! Names and casings through rustc: which name each use takes (argument id, long, short, env,
//! value name, subcommand and possible-value names), how a container's `rename_all` reaches its
//! children, how a style string is spelled, and raw or assigned names.
#![allow(non_snake_case)]

use varlo::{CommandFactory, Parser, Subcommand, ValueEnum};

fn arg<'a>(cmd: &'a varlo::Command, id: &str) -> &'a varlo::Arg {
    cmd.get_arguments()
        .find(|a| a.get_id().as_str() == id)
        .unwrap_or_else(|| panic!("no argument `{id}`"))
}

#[derive(Parser, Debug)]
#[command(
    name = "t",
    rename_all = "SCREAMING_SNAKE_CASE",
    rename_all_env = "kebab-case"
)]
struct Renamed {
    #[arg(long, env)]
    api_key: Option<String>,
    // The field's own settings apply from where they are read on.
    #[arg(long, rename_all = "PascalCase", short)]
    retry_count: Option<u8>,
    #[arg(long, rename_all = "verbatim")]
    keepAsIs: Option<u8>,
    #[arg(long)]
    r#type: Option<String>,
}

#[test]
fn ids_are_never_cased_and_rename_all_reaches_the_fields() {
    let cmd = Renamed::command();
    let api = arg(&cmd, "api_key");
    assert_eq!(api.get_long(), Some("API_KEY"));
    assert_eq!(api.get_env().and_then(|e| e.to_str()), Some("api-key"));
    assert_eq!(api.get_value_names().unwrap(), ["API_KEY"]);

    let retry = arg(&cmd, "retry_count");
    assert_eq!(retry.get_long(), Some("RETRY_COUNT"));
    assert_eq!(retry.get_short(), Some('R'));
    assert_eq!(retry.get_value_names().unwrap(), ["RETRY_COUNT"]);

    assert_eq!(arg(&cmd, "keepAsIs").get_long(), Some("KEEP_AS_IS"));
    let ty = arg(&cmd, "type");
    assert_eq!(ty.get_long(), Some("TYPE"));
    assert_eq!(ty.get_value_names().unwrap(), ["TYPE"]);

    let cli = Renamed::try_parse_from(["t", "--API_KEY", "k", "--TYPE", "x", "-R", "3"]).unwrap();
    assert_eq!(cli.api_key.as_deref(), Some("k"));
    assert_eq!(cli.r#type.as_deref(), Some("x"));
    assert_eq!(cli.retry_count, Some(3));
}

#[derive(Parser, Debug)]
#[command(name = "t")]
struct Styles {
    #[arg(rename_all = "camel", long)]
    camel_case_name: bool,
    #[arg(rename_all = "Lower_Case", long)]
    lower_case_name: bool,
    #[arg(rename_all = "UPPER", long)]
    upper_case_name: bool,
    #[arg(rename_all = "snake-case", long)]
    snakeCaseName: bool,
    #[arg(rename_all = "kebab", long)]
    HTTPServer2Port: bool,
    // Read before the field's own style: the container's (the default kebab case).
    #[arg(long, rename_all = "UPPER")]
    before_rename: bool,
    #[arg(short, long = "assigned", id = "Other")]
    quiet: bool,
    #[arg(long, id = "ẞeta", short)]
    beta: bool,
}

#[test]
fn style_strings_and_conversions() {
    let cmd = Styles::command();
    let longs: Vec<_> = cmd.get_arguments().filter_map(|a| a.get_long()).collect();
    assert_eq!(
        longs,
        [
            "camelCaseName",
            "lowercasename",
            "UPPERCASENAME",
            "snake_case_name",
            "http-server2-port",
            "before-rename",
            "assigned",
            "beta"
        ]
    );
    // A short written before the id takes the field's own name; one after it takes the
    // assigned name's first character, computed by the generated code.
    assert_eq!(arg(&cmd, "Other").get_short(), Some('q'));
    assert_eq!(arg(&cmd, "ẞeta").get_short(), Some('ẞ'));
}

#[derive(Parser, Debug, PartialEq)]
#[command(name = "t", rename_all = "snake")]
enum Cmd {
    FetchAll,
    #[command(rename_all = "SCREAMING_SNAKE")]
    PushTags,
    #[command(name = "Named")]
    r#Raw,
}

#[test]
fn subcommand_names_take_the_casing_after_all_settings() {
    let cmd = Cmd::command();
    let names: Vec<_> = cmd.get_subcommands().map(|c| c.get_name()).collect();
    assert_eq!(names, ["fetch_all", "PUSH_TAGS", "Named"]);
    assert_eq!(
        Cmd::try_parse_from(["t", "PUSH_TAGS"]).unwrap(),
        Cmd::PushTags
    );
    assert_eq!(Cmd::try_parse_from(["t", "Named"]).unwrap(), Cmd::r#Raw);
    assert!(Cmd::has_subcommand("fetch_all"));
}

#[derive(ValueEnum, Clone, Debug, PartialEq)]
#[value(rename_all = "PascalCase")]
enum Level {
    VeryLow,
    #[value(rename_all = "kebab-case")]
    IOHeavy,
    r#Loop,
}

#[test]
fn possible_values_take_the_casing() {
    let names: Vec<_> = Level::value_variants()
        .iter()
        .map(|v| v.to_possible_value().unwrap().get_name().to_string())
        .collect();
    assert_eq!(names, ["VeryLow", "io-heavy", "Loop"]);
    assert_eq!(Level::from_str("io-heavy", false), Ok(Level::IOHeavy));
}

#[test]
fn the_derived_commands_are_consistent() {
    for cmd in [Renamed::command(), Styles::command(), Cmd::command()] {
        cmd.debug_assert();
    }
}
