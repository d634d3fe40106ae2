//! A process supervisor: runs a command line given after its options, hands unknown
//! subcommands to `procwatch-<name>` plugins (which completion at run time offers beside its
//! own), and prints completions for the shell it is told, or the user's own shell when it is
//! not.
use std::ffi::OsString;
use std::io;
use std::time::Duration;

use varlo::{value_parser, Args, CommandFactory, Parser, Subcommand, ValueHint};
use varlo_complete::{generate, CompleteEnv, CompletionCandidate, Shell, SubcommandCandidates};

/// Run programs and restart them when they die
#[derive(Debug, Parser)]
#[command(add = SubcommandCandidates::new(plugins))]
#[command(
    version,
    about,
    propagate_version = true,
    arg_required_else_help = true
)]
struct Cli {
    /// Log as JSON lines
    #[arg(long, global = true)]
    json: bool,

    #[command(subcommand)]
    command: Command,
}

#[derive(Debug, Subcommand)]
enum Command {
    /// Run a program under supervision
    #[command(visible_alias = "r")]
    Run(RunArgs),
    /// Show the supervised programs
    #[command(visible_alias = "ps")]
    List {
        /// Show every field
        #[arg(short, long)]
        long: bool,
    },
    /// Print a completion script (for the shell in $SHELL when none is named)
    Completions {
        /// The shell to write the script for
        #[arg(value_parser = value_parser!(Shell))]
        shell: Option<Shell>,
    },
    #[command(external_subcommand)]
    Plugin(Vec<OsString>),
}

#[derive(Debug, Args)]
struct RunArgs {
    /// Restart at most this many times
    #[arg(long, default_value_t = 3)]
    retries: u32,
    /// Wait this many seconds between restarts
    #[arg(long, value_name = "SECONDS", value_parser = parse_seconds)]
    backoff: Option<Duration>,
    /// Run as this user
    #[arg(short, long, value_hint = ValueHint::Username)]
    user: Option<String>,
    /// The working directory of the program
    #[arg(long, value_hint = ValueHint::DirPath)]
    cwd: Option<std::path::PathBuf>,
    /// The program to run
    #[arg(value_hint = ValueHint::CommandName)]
    program: String,
    /// Its arguments
    #[arg(trailing_var_arg = true, allow_hyphen_values = true)]
    args: Vec<OsString>,
}

/// The plugins the external subcommand would run; a real supervisor looks for
/// `procwatch-*` programs on the search path when the shell asks.
fn plugins() -> Vec<CompletionCandidate> {
    vec![
        CompletionCandidate::new("top").help("Live view (procwatch-top)"),
        CompletionCandidate::new("graph").help("Restart history (procwatch-graph)"),
    ]
}

fn parse_seconds(s: &str) -> Result<Duration, String> {
    s.parse::<u64>()
        .map(Duration::from_secs)
        .map_err(|e| e.to_string())
}

fn main() {
    CompleteEnv::with_factory(Cli::command).complete();
    let cli = Cli::parse();
    match cli.command {
        Command::Completions { shell } => {
            let shell = shell.or_else(Shell::from_env).unwrap_or(Shell::Bash);
            let mut cmd = Cli::command();
            generate(shell, &mut cmd, env!("CARGO_BIN_NAME"), &mut io::stdout());
        }
        Command::Run(run) => println!(
            "run {} {:?} retries={} json={}",
            run.program, run.args, run.retries, cli.json
        ),
        Command::List { long } => println!("list long={long}"),
        Command::Plugin(args) => println!("plugin {args:?}"),
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    #[test]
    fn command_lines() {
        let cli = Cli::try_parse_from(["procwatch", "completions"]).unwrap();
        assert!(matches!(cli.command, Command::Completions { shell: None }));
        let cli = Cli::try_parse_from(["procwatch", "completions", "elvish"]).unwrap();
        assert!(matches!(
            cli.command,
            Command::Completions {
                shell: Some(Shell::Elvish)
            }
        ));
        let cli = Cli::try_parse_from(["procwatch", "r", "sleep", "-x", "5", "--json"]).unwrap();
        let Command::Run(run) = cli.command else {
            panic!("{:?}", cli.command)
        };
        assert_eq!(run.program, "sleep");
        assert_eq!(run.args, ["-x", "5", "--json"]);
        assert!(!cli.json);
        let cli = Cli::try_parse_from(["procwatch", "top", "-n", "1"]).unwrap();
        assert!(matches!(cli.command, Command::Plugin(ref a) if a.len() == 3));
    }
}
