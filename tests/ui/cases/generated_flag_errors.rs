// A field that would silently take the place of the help or version flag the runtime generates
// for the command, where the item's own attributes show the flag is kept (one item per case).
#![allow(dead_code)]
use varlo::{ArgAction, Args, Parser, Subcommand};

#[derive(Parser)]
struct HelpField {
    #[arg(short, long)]
    help: bool,
}

#[derive(Parser)]
struct PositionalHelp {
    help: Option<String>,
}

#[derive(Parser)]
struct HelpLong {
    #[arg(long = "help")]
    show_help: bool,
}

#[derive(Parser)]
#[command(disable_help_flag = false)]
struct HelpKeptExplicitly {
    #[arg(long)]
    help: bool,
}

#[derive(Parser)]
#[command(version = "1.0")]
struct VersionField {
    #[arg(long)]
    version: bool,
}

#[derive(Subcommand)]
enum VariantHelp {
    Run {
        #[arg(long)]
        help: bool,
    },
}

// Accepted: the flag turned off, the field made the flag's own action, no version to show, and
// an `Args` struct, whose command is made where it is flattened.
#[derive(Parser)]
#[command(version = "1.0", disable_help_flag = true, disable_version_flag = true)]
struct Disabled {
    #[arg(short, long)]
    help: bool,
    #[arg(short = 'V', long)]
    version: bool,
}

#[derive(Parser)]
#[command(version = "1.0")]
struct OwnActions {
    #[arg(short, long, action = ArgAction::Help)]
    help: Option<bool>,
    #[arg(short = 'V', long, action = varlo::ArgAction::Version)]
    version: Option<bool>,
}

#[derive(Parser)]
struct NoVersion {
    #[arg(long)]
    version: bool,
}

#[derive(Args)]
struct FlattenedHelp {
    #[arg(long)]
    help: bool,
}

pub fn uses() {
    let _ = HelpField::parse();
    let _ = Disabled::parse();
    let _ = OwnActions::parse();
    let _ = NoVersion::parse();
}
