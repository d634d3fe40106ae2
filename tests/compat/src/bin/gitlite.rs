//! A version-control front end: global options that reach every subcommand, nested subcommands,
//! an optional trailing path list after `--`, and unknown subcommands handed to plugins.
use std::ffi::OsString;
use std::path::PathBuf;

use varlo::{ArgAction, Args, ColorChoice, Parser, Subcommand};

/// A tiny version-control front end
#[derive(Debug, Parser)]
#[command(name = "gitlite", version, long_about = None)]
#[command(propagate_version = true)]
struct Cli {
    /// Run as if started in <PATH>
    #[arg(short = 'C', global = true, value_name = "PATH")]
    dir: Option<PathBuf>,

    /// Print more (repeat for even more)
    #[arg(short, long, action = ArgAction::Count, global = true)]
    verbose: u8,

    /// When to use colours
    #[arg(long, value_enum, default_value_t = ColorChoice::Auto, global = true)]
    color: ColorChoice,

    #[command(subcommand)]
    command: Commands,
}

#[derive(Debug, Subcommand)]
enum Commands {
    /// Record changes to the repository
    Commit {
        /// Use the given message
        #[arg(short, long)]
        message: Option<String>,
        /// Stage every modified file first
        #[arg(short, long)]
        all: bool,
        /// Reuse the previous message
        #[arg(long, conflicts_with = "message")]
        no_edit: bool,
    },
    /// Add file contents to the index
    #[command(arg_required_else_help = true)]
    Add {
        /// Files to add
        #[arg(required = true)]
        paths: Vec<PathBuf>,
        /// Only show what would be added
        #[arg(short = 'n', long)]
        dry_run: bool,
    },
    /// Show the commit log
    Log(LogArgs),
    /// Manage the set of tracked repositories
    #[command(subcommand)]
    Remote(RemoteCommand),
    #[command(external_subcommand)]
    External(Vec<OsString>),
}

#[derive(Debug, Args)]
struct LogArgs {
    /// Limit the number of commits
    #[arg(short = 'n', long = "max-count", value_name = "NUMBER")]
    max_count: Option<usize>,
    /// One commit per line
    #[arg(long)]
    oneline: bool,
    /// Pretty-print format
    #[arg(long, value_parser = ["short", "medium", "full"], default_value = "medium")]
    format: String,
    /// Only commits touching these paths
    #[arg(last = true)]
    paths: Vec<PathBuf>,
}

#[derive(Debug, Subcommand, PartialEq)]
enum RemoteCommand {
    /// Add a remote
    Add { name: String, url: String },
    /// Remove a remote
    #[command(visible_alias = "rm")]
    Remove { name: String },
    /// List the remotes
    List,
}

fn describe(cli: &Cli) -> String {
    let prefix = format!(
        "dir={:?} verbose={} color={:?}",
        cli.dir, cli.verbose, cli.color
    );
    let what = match &cli.command {
        Commands::Commit {
            message,
            all,
            no_edit,
        } => format!("commit {message:?} all={all} no_edit={no_edit}"),
        Commands::Add { paths, dry_run } => format!("add {paths:?} dry_run={dry_run}"),
        Commands::Log(log) => format!(
            "log {:?} {} {} {:?}",
            log.max_count, log.oneline, log.format, log.paths
        ),
        Commands::Remote(remote) => format!("remote {remote:?}"),
        Commands::External(args) => format!("plugin {args:?}"),
    };
    format!("{prefix}: {what}")
}

fn main() {
    let cli = Cli::parse();
    println!("{}", describe(&cli));
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::error::ErrorKind;
    use varlo::CommandFactory;

    fn parse(args: &[&str]) -> Cli {
        Cli::try_parse_from(args).unwrap_or_else(|e| panic!("{args:?}: {e}"))
    }

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    #[test]
    fn command_lines() {
        let cases: &[(&[&str], &str)] = &[
            (
                &["gitlite", "commit", "-m", "first", "-a"],
                "dir=None verbose=0 color=Auto: commit Some(\"first\") all=true no_edit=false",
            ),
            (
                &["gitlite", "-vv", "-C", "/tmp/r", "add", "a.txt", "b.txt"],
                "dir=Some(\"/tmp/r\") verbose=2 color=Auto: add [\"a.txt\", \"b.txt\"] dry_run=false",
            ),
            (
                &["gitlite", "add", "-n", "x", "-v", "--color", "never"],
                "dir=None verbose=1 color=Never: add [\"x\"] dry_run=true",
            ),
            (
                &["gitlite", "log", "-n", "5", "--oneline", "--", "src", "-weird"],
                "dir=None verbose=0 color=Auto: log Some(5) true medium [\"src\", \"-weird\"]",
            ),
            (
                &["gitlite", "log", "--format=full"],
                "dir=None verbose=0 color=Auto: log None false full []",
            ),
            (
                &["gitlite", "remote", "rm", "origin"],
                "dir=None verbose=0 color=Auto: remote Remove { name: \"origin\" }",
            ),
            (
                &["gitlite", "remote", "add", "up", "https://example.org/r.git"],
                "dir=None verbose=0 color=Auto: remote Add { name: \"up\", url: \"https://example.org/r.git\" }",
            ),
            (
                &["gitlite", "frobnicate", "--hard", "x"],
                "dir=None verbose=0 color=Auto: plugin [\"frobnicate\", \"--hard\", \"x\"]",
            ),
        ];
        for (args, expected) in cases {
            assert_eq!(describe(&parse(args)), *expected, "{args:?}");
        }
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["gitlite"],
                ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand,
                "Usage: gitlite",
            ),
            (
                &["gitlite", "add"],
                ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand,
                "Usage: gitlite add",
            ),
            (
                &["gitlite", "commit", "-m", "x", "--no-edit"],
                ErrorKind::ArgumentConflict,
                // The argument given first is the one reported.
                "the argument '--message <MESSAGE>' cannot be used with '--no-edit'",
            ),
            (
                &["gitlite", "log", "--format", "fancy"],
                ErrorKind::InvalidValue,
                "invalid value 'fancy' for '--format <FORMAT>'",
            ),
            (
                &["gitlite", "--color", "sometimes", "log"],
                ErrorKind::InvalidValue,
                "[possible values: auto, always, never]",
            ),
            (
                &["gitlite", "remote"],
                ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand,
                "Usage: gitlite remote [OPTIONS] <COMMAND>",
            ),
            (
                &["gitlite", "remote", "add", "origin"],
                ErrorKind::MissingRequiredArgument,
                "the following required arguments were not provided:\n  <URL>",
            ),
        ];
        for (args, kind, snippet) in cases {
            let err = Cli::try_parse_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert_eq!(err.exit_code(), 2, "{args:?}");
            let text = err.to_string();
            assert!(text.contains(snippet), "{args:?}: {text}");
        }
    }

    #[test]
    fn version_reaches_subcommands() {
        let err = Cli::try_parse_from(["gitlite", "log", "--version"]).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::DisplayVersion);
        assert_eq!(err.exit_code(), 0);
        assert_eq!(err.to_string(), "gitlite-log 0.1.0\n");
    }

    #[test]
    fn help_lists_commands() {
        let help = Cli::command().render_help().to_string();
        for line in [
            "A tiny version-control front end",
            "Usage: gitlite [OPTIONS] <COMMAND>",
            "  commit  Record changes to the repository",
            "  remote  Manage the set of tracked repositories",
            "  help    Print this message or the help of the given subcommand(s)",
            "  -C <PATH>",
            "  -v, --verbose...",
            "      --color <COLOR>",
            "  -V, --version",
        ] {
            assert!(help.contains(line), "missing {line:?} in\n{help}");
        }
    }
}
