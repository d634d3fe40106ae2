//! One command with everything completion has to get right: nested subcommands, visible and
//! hidden aliases, globals, possible values with help, value hints, hidden arguments and
//! subcommands, positionals, a subcommand selected by a flag, options that take a list or
//! only `--name=value`, options that exclude others, and texts that break naive quoting.
//!
//! The `rich` program runs [`run`]; `rich completions <SHELL>` prints its completion script.
//! The shell tests drive every shell with it, through the table of cases in
//! `tests/common/cases.rs`.
use std::path::PathBuf;

use varlo::builder::PossibleValue;
use varlo::{CommandFactory, Parser, Subcommand, ValueEnum, ValueHint};
use varlo_complete::{ArgValueCompleter, CompleteEnv, CompletionCandidate, Shell};

/// A rich tool — "quoted", $dollar, back\slash, naïve [brackets]: colons
#[derive(Parser)]
#[command(name = "rich", version)]
struct Cli {
    /// Say more; repeat for more
    #[arg(short, long, action = varlo::ArgAction::Count, global = true)]
    verbose: u8,

    /// When to colour: it's "up" to $you \ naïve [x]: y
    #[arg(
        long,
        value_enum,
        global = true,
        visible_alias = "colour",
        alias = "colr"
    )]
    color: Option<When>,

    /// Read settings from <FILE>
    #[arg(short, long, value_hint = ValueHint::FilePath)]
    config: Option<PathBuf>,

    /// Never offered, still understood
    #[arg(long, hide = true)]
    secret: Option<String>,

    #[command(subcommand)]
    command: Option<Commands>,
}

#[derive(Clone, Copy, ValueEnum)]
enum When {
    /// Always, even when "piped" — $HOME\x
    Always,
    /// Only on a terminal: it's the default
    Auto,
    /// Never [ever]
    Never,
}

#[derive(Clone, Copy, ValueEnum)]
enum Mode {
    /// Quick and dirty
    Fast,
    /// Slow but `careful`
    Slow,
}

#[derive(Clone, Copy, ValueEnum)]
enum Event {
    /// Something new
    Create,
    /// Something gone
    Remove,
    /// Something moved
    Rename,
}

#[derive(Clone, Copy, ValueEnum)]
enum Format {
    /// For people
    Text,
    /// For programs
    Json,
}

fn tags() -> [PossibleValue; 7] {
    [
        PossibleValue::new("plain").help("Nothing special"),
        PossibleValue::new("two words").help("A space inside"),
        PossibleValue::new("it's").help("A single quote"),
        PossibleValue::new("a$b").help("A dollar"),
        PossibleValue::new("back\\slash").help("A backslash"),
        PossibleValue::new("naïve").help("Not ASCII: ünïcödé"),
        PossibleValue::new("gone").hide(true),
    ]
}

#[derive(Subcommand)]
enum Commands {
    /// Build the project
    Build {
        /// Where to put the results
        #[arg(long, value_hint = ValueHint::DirPath)]
        target: Option<PathBuf>,
        /// How many jobs at once
        #[arg(short, long)]
        jobs: Option<u8>,
        /// A tag with a hostile name
        #[arg(long, value_parser = tags())]
        tag: Option<String>,
        /// How hard to try
        #[arg(value_enum)]
        mode: Mode,
        /// The file to build
        #[arg(value_hint = ValueHint::FilePath)]
        file: Option<PathBuf>,
    },
    /// Manage remotes
    #[command(subcommand, visible_alias = "rem", alias = "rmt")]
    Remote(Remote),
    /// Run a program — 'somewhere' "else": $PATH \ [x]
    Run {
        /// The program to run
        #[arg(long, value_hint = ValueHint::CommandName)]
        exec: Option<String>,
        /// As whom
        #[arg(long, value_hint = ValueHint::Username)]
        user: Option<String>,
        /// Where
        #[arg(long, value_hint = ValueHint::Hostname)]
        host: Option<String>,
        /// Settings only the program knows, offered at run time
        #[arg(long, add = ArgValueCompleter::new(profiles))]
        profile: Option<String>,
        /// Features to turn on, as a list, each offered once at run time
        #[arg(long, value_delimiter = ',', add = ArgValueCompleter::new(features))]
        features: Vec<String>,
        /// The command line to run, after `--`
        #[arg(last = true, value_hint = ValueHint::CommandName)]
        command: Vec<String>,
    },
    /// Print the completion script for <SHELL>
    Completions {
        /// The shell to complete in
        #[arg(value_enum)]
        shell: Shell,
    },
    /// Bring everything in line
    #[command(
        short_flag = 'S',
        long_flag = "sync",
        visible_long_flag_alias = "synchronise"
    )]
    Sync {
        /// Which events to act on, as a list: create,remove
        #[arg(long, value_enum, value_delimiter = ',')]
        events: Vec<Event>,
        /// How to report, given as --format=<FORMAT> only
        #[arg(long, value_enum, require_equals = true)]
        format: Option<Format>,
        /// Say nothing
        #[arg(short, long, conflicts_with = "verbose")]
        quiet: bool,
        /// Only list what would change, alone
        #[arg(long, exclusive = true)]
        dry_run: bool,
        /// Answer yes to everything
        #[arg(short)]
        yes: bool,
    },
    /// Not for users
    #[command(hide = true)]
    SecretCmd {
        /// Do it anyway
        #[arg(long)]
        force: bool,
    },
}

#[derive(Subcommand)]
enum Remote {
    /// Add a remote
    Add {
        /// Its name
        name: String,
        /// Where it lives
        #[arg(value_hint = ValueHint::Url)]
        url: String,
    },
    /// Remove a remote
    #[command(visible_alias = "rm")]
    Remove {
        /// Its name
        name: String,
    },
    /// List the remotes
    List,
}

/// What `--profile` offers: names that need quoting, a hidden one, and help on some.
fn profiles(current: &std::ffi::OsStr) -> Vec<CompletionCandidate> {
    let _ = current;
    // A program started from here to find the values must not be asked to complete.
    assert!(
        std::env::var_os("COMPLETE").is_none(),
        "COMPLETE is left set"
    );
    vec![
        CompletionCandidate::new("debug").help("Checks on, no optimisation"),
        CompletionCandidate::new("release").help("It's \"fast\": $CFLAGS"),
        CompletionCandidate::new("fast lane"),
        CompletionCandidate::new("stealth").hide(true),
    ]
}

/// What `--features` offers: the items not in the list yet, after those typed.
fn features(current: &std::ffi::OsStr) -> Vec<CompletionCandidate> {
    let current = current.to_string_lossy();
    let done = match current.rfind(',') {
        Some(at) => &current[..=at],
        None => "",
    };
    ["fast", "safe", "small"]
        .into_iter()
        .filter(|f| !done.split(',').any(|d| d == *f))
        .map(|f| CompletionCandidate::new(f).add_prefix(done))
        .collect()
}

/// The command of `rich`, as its completions see it.
pub fn command() -> varlo::Command {
    Cli::command()
}

/// The program: parses the process's arguments and prints a completion script when asked.
pub fn run() {
    CompleteEnv::with_factory(Cli::command).complete();
    let cli = Cli::parse();
    if let Some(Commands::Completions { shell }) = cli.command {
        let mut out = std::io::stdout();
        varlo_complete::generate(shell, &mut Cli::command(), "rich", &mut out);
    }
}
