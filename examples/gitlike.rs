//! A git-like tool: nested subcommands, struct-like and newtype variants, a flattened
//! enum of extra commands, and external subcommands run as `gitlike-<name>`.
use std::ffi::OsString;
use std::path::PathBuf;

use varlo::{Args, CommandFactory, Parser, Subcommand, ValueEnum};
use varlo_complete::{ArgValueCompleter, CompleteEnv, CompletionCandidate, Shell};

/// A fictional version control system
#[derive(Debug, Parser)]
#[command(name = "gitlike", version, propagate_version = true)]
struct Cli {
    /// Run as if started in <DIR>
    #[arg(short = 'C', global = true, value_name = "DIR")]
    dir: Option<PathBuf>,

    /// Use more output; repeat for even more
    #[arg(short, long, action = varlo::ArgAction::Count, global = true)]
    verbose: u8,

    #[command(subcommand)]
    command: Commands,
}

#[derive(Debug, Subcommand)]
enum Commands {
    /// Clone a repository into a new directory
    Clone {
        /// The repository to clone
        remote: String,
        /// Where to put it
        directory: Option<PathBuf>,
        /// Only fetch this many commits
        #[arg(long)]
        depth: Option<u32>,
    },
    /// Show the working tree status
    Status(StatusArgs),
    /// Record changes to the repository
    Commit {
        /// The commit message
        #[arg(short, long)]
        message: String,
        /// Stage every modified file first
        #[arg(short, long)]
        all: bool,
    },
    /// Manage the set of tracked repositories
    #[command(subcommand)]
    Remote(RemoteCommands),
    /// Print the completion script for <SHELL>
    Completions {
        /// The shell to complete in
        #[arg(value_enum)]
        shell: Shell,
    },
    #[command(flatten)]
    Maintenance(Maintenance),
    #[command(external_subcommand)]
    External(Vec<OsString>),
}

#[derive(Debug, Args)]
struct StatusArgs {
    /// Give the output in the short format
    #[arg(short, long)]
    short: bool,
    /// How to show untracked files
    #[arg(long, value_enum, default_value_t = Untracked::Normal)]
    untracked_files: Untracked,
    /// Limit the output to these paths
    paths: Vec<PathBuf>,
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum Untracked {
    /// Show no untracked files
    No,
    /// Show untracked files and directories
    Normal,
    /// Also show the files inside untracked directories
    All,
}

#[derive(Debug, Subcommand)]
enum RemoteCommands {
    /// Add a remote
    Add { name: String, url: String },
    /// Remove a remote
    #[command(visible_alias = "rm")]
    Remove {
        #[arg(add = ArgValueCompleter::new(remote_names))]
        name: String,
    },
    /// List the remotes
    List,
}

#[derive(Debug, Subcommand)]
enum Maintenance {
    /// Clean up unnecessary files
    Gc {
        /// Be more thorough
        #[arg(long)]
        aggressive: bool,
    },
    /// Verify the object database
    Fsck,
}

/// The remotes a repository would have; a real tool reads them from its configuration when
/// the shell asks.
fn remote_names(current: &std::ffi::OsStr) -> Vec<CompletionCandidate> {
    let current = current.to_string_lossy();
    [
        ("origin", "where it was cloned from"),
        ("upstream", "the project's own"),
    ]
    .into_iter()
    .filter(|(name, _)| name.starts_with(&*current))
    .map(|(name, about)| CompletionCandidate::new(name).help(about))
    .collect()
}

fn main() {
    // `source <(COMPLETE=bash gitlike)` completes gitlike's command line in bash.
    CompleteEnv::with_factory(Cli::command).complete();
    let cli = Cli::parse();
    if let Some(dir) = &cli.dir {
        println!("in {}", dir.display());
    }
    if cli.verbose > 0 {
        println!("verbosity {}", cli.verbose);
    }
    match cli.command {
        Commands::Clone {
            remote,
            directory,
            depth,
        } => {
            let dir = directory
                .unwrap_or_else(|| PathBuf::from(remote.rsplit('/').next().unwrap_or("repo")));
            match depth {
                Some(d) => println!("cloning {} into {} (depth {})", remote, dir.display(), d),
                None => println!("cloning {} into {}", remote, dir.display()),
            }
        }
        Commands::Status(s) => {
            println!(
                "status short={} untracked={:?} paths={:?}",
                s.short, s.untracked_files, s.paths
            )
        }
        Commands::Commit { message, all } => println!("commit all={} message={:?}", all, message),
        Commands::Remote(RemoteCommands::Add { name, url }) => {
            println!("remote add {} {}", name, url)
        }
        Commands::Remote(RemoteCommands::Remove { name }) => println!("remote remove {}", name),
        Commands::Remote(RemoteCommands::List) => println!("remote list"),
        Commands::Maintenance(Maintenance::Gc { aggressive }) => {
            println!("gc aggressive={}", aggressive)
        }
        Commands::Maintenance(Maintenance::Fsck) => println!("fsck"),
        Commands::Completions { shell } => varlo_complete::generate(
            shell,
            &mut Cli::command(),
            "gitlike",
            &mut std::io::stdout(),
        ),
        Commands::External(args) => {
            let (name, rest) = args.split_first().expect("the name comes first");
            println!(
                "would run gitlike-{} with {:?}",
                name.to_string_lossy(),
                rest
            );
        }
    }
}

#[cfg(test)]
mod tests {
    use varlo::CommandFactory;

    #[test]
    fn the_command_is_consistent() {
        super::Cli::command().debug_assert();
    }

    /// The pages `generate_to` writes: one per command shown in help, each clean under
    /// groff and mandoc and naming every option and subcommand its command shows.
    #[test]
    fn the_man_pages_render_cleanly() {
        let pages = crate::roff::check_all_pages(super::Cli::command(), "gitlike");
        for page in [
            "gitlike.1",
            "gitlike-clone.1",
            "gitlike-status.1",
            "gitlike-remote.1",
            "gitlike-remote-add.1",
            "gitlike-remote-remove.1",
            "gitlike-gc.1",
        ] {
            assert!(pages.iter().any(|p| p == page), "{page} in {pages:?}");
        }
        assert!(!pages.iter().any(|p| p.contains("help")), "{pages:?}");
    }
}

// The checks of the man pages, shared with the man page crate's own tests.
#[cfg(test)]
#[path = "../crates/varlo_mangen/tests/roff/mod.rs"]
mod roff;
