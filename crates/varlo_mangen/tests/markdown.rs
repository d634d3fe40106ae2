// The Markdown reference of a small command, whole, as reviewed.
use varlo::builder::PossibleValue;
use varlo::{Arg, ArgAction, Command};
use varlo_mangen::Markdown;

fn tool() -> Command {
    Command::new("mdt")
        .version("0.4.0")
        .author("Ann Example <ann@example.com>")
        .about("Move *files* between <places>")
        .long_about("Move *files* between <places>.\n\n# Not a heading\n1. not a list\nline two")
        .after_help("See also: `cp`, `mv`.")
        .arg(
            Arg::new("dry_run")
                .short('n')
                .long("dry-run")
                .action(ArgAction::SetTrue)
                .help("Show what would be done, without doing it"),
        )
        .arg(
            Arg::new("mode")
                .long("mode")
                .value_name("MODE")
                .default_value("copy")
                .env("MDT_MODE")
                .value_parser([
                    PossibleValue::new("copy").help("Keep the originals"),
                    PossibleValue::new("move").help("Remove them | after"),
                ])
                .help("What to do with the originals\n\nThe default keeps them."),
        )
        .arg(Arg::new("from").required(true).help("Where from"))
        .arg(
            Arg::new("retries")
                .long("retries")
                .help_heading("Network")
                .help("Try again this often"),
        )
        .subcommand(
            Command::new("undo")
                .visible_alias("u")
                .about("Undo the last move")
                .arg(
                    Arg::new("steps")
                        .long("steps")
                        .value_parser(["1", "2", "all"])
                        .help("How many moves"),
                )
                .subcommand(Command::new("all").about("Undo every move")),
        )
        .subcommand(Command::new("internal").hide(true))
}

#[test]
fn the_reference_of_a_small_command_is_as_reviewed() {
    let mut doc = Vec::new();
    Markdown::new(tool()).render(&mut doc).unwrap();
    let doc = String::from_utf8(doc).unwrap();
    let path = std::path::Path::new(env!("CARGO_MANIFEST_DIR")).join("tests/golden/mdt.md");
    if std::env::var_os("VARLO_GOLDEN_BLESS").is_some() {
        std::fs::write(&path, &doc).unwrap();
    }
    let want = std::fs::read_to_string(&path).expect("tests/golden/mdt.md");
    assert_eq!(
        doc, want,
        "VARLO_GOLDEN_BLESS=1 rewrites the golden document"
    );
}
