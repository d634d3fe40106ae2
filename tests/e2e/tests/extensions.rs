//! `add = value` on a field, a struct and a variant attaches the value to the argument or
//! command it builds, where another crate finds it by type.

use varlo::builder::{ArgExt, CommandExt};
use varlo::{CommandFactory, Parser, Subcommand};

#[derive(Debug, PartialEq)]
struct Note(&'static str);
impl ArgExt for Note {}
impl CommandExt for Note {}

#[derive(Debug, PartialEq)]
struct Other(u8);
impl ArgExt for Other {}

fn note(text: &'static str) -> Note {
    Note(text)
}

#[derive(Parser)]
#[command(add = Note("top"))]
struct Cli {
    /// Two extensions of different types, one given by a call
    #[arg(long, add = note("host"), add = Other(7))]
    host: Option<String>,
    #[arg(long)]
    plain: bool,
    #[command(subcommand)]
    cmd: Option<Cmd>,
}

#[derive(Subcommand)]
enum Cmd {
    #[command(add = Note("sub"))]
    Run {
        #[arg(add = Note("first"), add = Note("last"))]
        target: String,
    },
}

#[test]
fn add_reaches_the_built_argument_and_command() {
    let cmd = Cli::command();
    assert_eq!(cmd.get::<Note>(), Some(&Note("top")));
    let arg = |cmd: &varlo::Command, id: &str| {
        cmd.get_arguments()
            .find(|a| a.get_id() == id)
            .cloned()
            .unwrap()
    };
    let host = arg(&cmd, "host");
    assert_eq!(host.get::<Note>(), Some(&Note("host")));
    assert_eq!(host.get::<Other>(), Some(&Other(7)));
    assert_eq!(arg(&cmd, "plain").get::<Note>(), None);

    let run = cmd.find_subcommand("run").unwrap();
    assert_eq!(run.get::<Note>(), Some(&Note("sub")));
    // One value per type: the later one replaces the earlier.
    assert_eq!(arg(run, "target").get::<Note>(), Some(&Note("last")));

    // Parsing is untouched by what is attached.
    let cli = Cli::try_parse_from(["prog", "--host", "h", "run", "t"]).unwrap();
    assert_eq!(cli.host.as_deref(), Some("h"));
    assert!(matches!(cli.cmd, Some(Cmd::Run { target }) if target == "t"));
    assert!(!cli.plain);
}
