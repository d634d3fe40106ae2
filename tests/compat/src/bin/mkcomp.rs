//! A backup tool that prints its own shell completions: the built command is walked for its
//! subcommands' full names, their flags, value hints and possible values. Its arguments are
//! documented with doc comments of several paragraphs, some kept verbatim.
use std::fmt::Write as _;
use std::path::PathBuf;

use varlo::{Arg, Command, CommandFactory, Parser, Subcommand, ValueEnum, ValueHint};

/// Back up directories
///
/// Snapshots are stored in a repository, deduplicated and compressed. This paragraph only
/// shows with --help.
#[derive(Debug, Parser)]
#[command(name = "bkup", version, propagate_version = true)]
struct Cli {
    /// Repository to use
    ///
    /// Defaults to the one named in the configuration.
    #[arg(short, long, global = true, value_hint = ValueHint::DirPath)]
    repo: Option<PathBuf>,

    #[command(subcommand)]
    command: Cmd,
}

#[derive(Debug, Subcommand)]
enum Cmd {
    /// Take a snapshot
    Snapshot {
        /// Paths to back up
        #[arg(required = true, value_hint = ValueHint::AnyPath)]
        paths: Vec<PathBuf>,
        /// Compression
        #[arg(long, value_enum, default_value_t = Level::Fast)]
        level: Level,
        /// Tag the snapshot
        #[arg(long, value_hint = ValueHint::Other)]
        tag: Vec<String>,
    },
    /// Manage snapshots
    #[command(subcommand)]
    Snapshots(SnapshotsCmd),
    /// Print completions for a shell
    Completions {
        /// The shell
        #[arg(value_parser = ["bash", "zsh"])]
        shell: String,
    },
}

#[derive(Debug, Subcommand)]
enum SnapshotsCmd {
    /// List snapshots
    List,
    /// Forget snapshots
    ///
    /// Keeps, in order:
    ///   1. the newest
    ///   2. the tagged ones
    #[command(verbatim_doc_comment)]
    Forget {
        /// Keep this many
        #[arg(long, default_value_t = 7)]
        keep: u32,
    },
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum Level {
    Fast,
    Small,
}

fn hint_action(arg: &Arg) -> &'static str {
    match arg.get_value_hint() {
        ValueHint::DirPath => "_dirs",
        ValueHint::AnyPath | ValueHint::FilePath => "_files",
        _ => "",
    }
}

/// One line per command: its full name, then its words to complete.
fn completions(cmd: &Command, out: &mut String) {
    let name = cmd.get_bin_name().unwrap_or(cmd.get_name());
    let mut words: Vec<String> = Vec::new();
    for arg in cmd.get_arguments().filter(|a| !a.is_hide_set()) {
        if let Some(l) = arg.get_long() {
            words.push(format!("--{l}"));
        }
        if let Some(s) = arg.get_short() {
            words.push(format!("-{s}"));
        }
        let values: Vec<String> = arg
            .get_possible_values()
            .iter()
            .map(|v| v.get_name().to_string())
            .collect();
        if !values.is_empty() {
            words.push(format!("{}=({})", arg.get_id(), values.join("|")));
        } else if !hint_action(arg).is_empty() {
            words.push(format!("{}={}", arg.get_id(), hint_action(arg)));
        }
    }
    for sub in cmd.get_subcommands().filter(|s| !s.is_hide_set()) {
        words.push(sub.get_name().to_string());
    }
    let _ = writeln!(out, "{name}: {}", words.join(" "));
    for sub in cmd.get_subcommands() {
        completions(sub, out);
    }
}

fn script() -> String {
    let mut cmd = Cli::command();
    cmd.build();
    let mut out = String::new();
    completions(&cmd, &mut out);
    out
}

fn main() {
    match Cli::parse().command {
        Cmd::Completions { shell } => print!("# {shell}\n{}", script()),
        other => println!("{other:?}"),
    }
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::error::ErrorKind;

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    #[test]
    fn completion_lines() {
        let s = script();
        let line = |prefix: &str| {
            s.lines()
                .find(|l| l.starts_with(prefix))
                .unwrap_or_else(|| panic!("no {prefix:?} in\n{s}"))
                .to_string()
        };
        let top = line("bkup: ");
        assert!(top.contains("--repo -r repo=_dirs"), "{top}");
        assert!(top.contains("snapshot snapshots completions help"), "{top}");
        let snap = line("bkup snapshot: ");
        assert!(snap.contains("--level level=(fast|small)"), "{snap}");
        assert!(snap.contains("paths=_files"), "{snap}");
        assert!(snap.contains("--repo -r repo=_dirs"), "{snap}");
        let forget = line("bkup snapshots forget: ");
        assert!(forget.contains("--keep"), "{forget}");
        assert!(
            line("bkup completions: ").contains("shell=(bash|zsh)"),
            "{s}"
        );
    }

    #[test]
    fn doc_comments_make_short_and_long_help() {
        let short = Cli::command().render_help().to_string();
        assert!(
            short.starts_with("Back up directories\n\nUsage: bkup [OPTIONS] <COMMAND>"),
            "{short}"
        );
        assert!(!short.contains("This paragraph"), "{short}");
        assert!(short.contains("Repository to use\n"), "{short}");
        let long = Cli::command().render_long_help().to_string();
        assert!(long.contains("deduplicated and compressed."), "{long}");
        assert!(
            long.contains("Defaults to the one named in the configuration."),
            "{long}"
        );

        let err = Cli::try_parse_from(["bkup", "snapshots", "forget", "--help"]).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::DisplayHelp);
        let text = err.to_string();
        assert!(
            text.contains("Keeps, in order:\n  1. the newest\n  2. the tagged ones"),
            "{text}"
        );

        let err = Cli::try_parse_from(["bkup", "snapshots", "list", "-V"]).unwrap_err();
        assert_eq!(
            err.to_string(),
            format!("bkup-snapshots-list {}\n", env!("CARGO_PKG_VERSION"))
        );
    }

    #[test]
    fn command_lines() {
        let cli = Cli::try_parse_from([
            "bkup", "snapshot", "/etc", "/home", "--level", "small", "-r", "/mnt/r",
        ])
        .unwrap();
        assert_eq!(cli.repo, Some(PathBuf::from("/mnt/r")));
        match cli.command {
            Cmd::Snapshot { paths, level, tag } => {
                assert_eq!(paths.len(), 2);
                assert_eq!(level, Level::Small);
                assert!(tag.is_empty());
            }
            other => panic!("{other:?}"),
        }
        let cli = Cli::try_parse_from(["bkup", "snapshots", "forget", "--keep", "3"]).unwrap();
        assert!(matches!(
            cli.command,
            Cmd::Snapshots(SnapshotsCmd::Forget { keep: 3 })
        ));
        let err = Cli::try_parse_from(["bkup", "completions", "fish"]).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::InvalidValue);
    }
}
