//! A work-in-progress stash: a subcommand that is also its own default, with the default's
//! options flattened beside the optional subcommands and refused next to them, and the help
//! of the subcommands shown in the parent's.
use std::path::PathBuf;

use varlo::{Args, Parser, Subcommand};

#[derive(Debug, Parser)]
#[command(name = "stashy", version)]
struct Cli {
    #[command(subcommand)]
    command: Top,
}

#[derive(Debug, Subcommand)]
enum Top {
    /// Shelve and restore changes
    #[command(args_conflicts_with_subcommands = true, flatten_help = true)]
    Stash(StashArgs),
    /// Show the status
    Status,
}

#[derive(Debug, Args)]
struct StashArgs {
    #[command(subcommand)]
    command: Option<StashCommand>,

    #[command(flatten)]
    push: PushArgs,
}

#[derive(Debug, Subcommand, PartialEq)]
enum StashCommand {
    /// Save changes (the default)
    Push(PushArgs),
    /// Restore the latest changes
    Pop {
        /// Which entry
        #[arg(value_name = "STASH")]
        entry: Option<String>,
    },
    /// List the entries
    List,
}

#[derive(Debug, Args, PartialEq, Clone)]
struct PushArgs {
    /// Describe the entry
    #[arg(short, long)]
    message: Option<String>,
    /// Only these paths
    #[arg(last = true)]
    paths: Vec<PathBuf>,
}

/// The stash action, with a bare `stash` meaning `stash push`.
fn action(args: StashArgs) -> StashCommand {
    args.command.unwrap_or(StashCommand::Push(args.push))
}

fn main() {
    match Cli::parse().command {
        Top::Stash(args) => println!("{:?}", action(args)),
        Top::Status => println!("clean"),
    }
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::error::ErrorKind;
    use varlo::CommandFactory;

    fn stash(args: &[&str]) -> StashCommand {
        match Cli::try_parse_from(args)
            .unwrap_or_else(|e| panic!("{args:?}: {e}"))
            .command
        {
            Top::Stash(a) => action(a),
            other => panic!("{other:?}"),
        }
    }

    fn push(message: Option<&str>, paths: &[&str]) -> StashCommand {
        StashCommand::Push(PushArgs {
            message: message.map(str::to_owned),
            paths: paths.iter().map(PathBuf::from).collect(),
        })
    }

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    #[test]
    fn default_and_explicit_subcommands() {
        let cases: &[(&[&str], StashCommand)] = &[
            (&["stashy", "stash"], push(None, &[])),
            (&["stashy", "stash", "-m", "wip"], push(Some("wip"), &[])),
            (
                &["stashy", "stash", "--", "src/a.rs"],
                push(None, &["src/a.rs"]),
            ),
            (
                &["stashy", "stash", "push", "--message=x", "--", "b"],
                push(Some("x"), &["b"]),
            ),
            (
                &["stashy", "stash", "pop"],
                StashCommand::Pop { entry: None },
            ),
            (
                &["stashy", "stash", "pop", "stash@{1}"],
                StashCommand::Pop {
                    entry: Some("stash@{1}".into()),
                },
            ),
            (&["stashy", "stash", "list"], StashCommand::List),
        ];
        for (args, expected) in cases {
            assert_eq!(&stash(args), expected, "{args:?}");
        }
        assert!(matches!(
            Cli::try_parse_from(["stashy", "status"]).unwrap().command,
            Top::Status
        ));
    }

    #[test]
    fn errors() {
        let err = Cli::try_parse_from(["stashy", "stash", "-m", "x", "pop"]).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::ArgumentConflict, "{err}");
        // Paths need `--`; a word that is no subcommand is refused.
        for word in ["drop", "src/a.rs"] {
            let err = Cli::try_parse_from(["stashy", "stash", word]).unwrap_err();
            assert!(
                matches!(
                    err.kind(),
                    ErrorKind::UnknownArgument | ErrorKind::InvalidSubcommand
                ),
                "{err}"
            );
        }
    }

    #[test]
    fn flattened_help() {
        let mut cmd = Cli::command();
        let stash = cmd.find_subcommand_mut("stash").expect("stash");
        let help = stash.render_help().to_string();
        assert!(help.contains("-m, --message <MESSAGE>"), "{help}");
        assert!(help.contains("stash push"), "{help}");
        assert!(help.contains("stash pop"), "{help}");
    }
}
