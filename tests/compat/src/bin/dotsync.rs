//! A dotfile manager: global options, subcommands with visible aliases, and the two commands
//! such tools ship for packagers, `completions <SHELL>` and a hidden `man` that prints the
//! manual page.
use std::io::{self, Write};
use std::path::PathBuf;

use varlo::{ArgAction, CommandFactory, Parser, Subcommand, ValueHint};
use varlo_complete::{generate, Shell};

/// Keep your dotfiles in one repository and linked into place
#[derive(Debug, Parser)]
#[command(name = "dotsync", version, about, long_about = None)]
#[command(propagate_version = true, arg_required_else_help = true)]
struct Cli {
    /// The repository holding the dotfiles
    #[arg(short, long, global = true, value_name = "DIR", value_hint = ValueHint::DirPath)]
    repo: Option<PathBuf>,

    /// Print what would change without changing it
    #[arg(short = 'n', long, global = true)]
    dry_run: bool,

    /// More output per occurrence
    #[arg(short, long, action = ArgAction::Count, global = true)]
    verbose: u8,

    #[command(subcommand)]
    command: Option<Commands>,
}

#[derive(Debug, Subcommand)]
enum Commands {
    /// Start tracking a file
    #[command(visible_alias = "track")]
    Add {
        /// Files to move into the repository
        #[arg(required = true, value_hint = ValueHint::FilePath)]
        files: Vec<PathBuf>,
    },
    /// Link every tracked file into the home directory
    #[command(visible_aliases = ["ln", "install"])]
    Link {
        /// Replace files that are in the way
        #[arg(short, long)]
        force: bool,
        /// Where to link to
        #[arg(long, value_hint = ValueHint::DirPath, default_value = "~")]
        target: String,
    },
    /// Show which files differ from the repository
    #[command(alias = "st")]
    Status,
    /// Generate shell completions
    Completions {
        /// The shell to generate them for
        #[arg(value_enum)]
        shell: Shell,
    },
    /// Print the manual page
    #[command(hide = true)]
    Man,
}

fn print_completions(shell: Shell) {
    let mut cmd = Cli::command();
    generate(shell, &mut cmd, "dotsync", &mut io::stdout());
}

fn print_man() -> io::Result<()> {
    let man = varlo_mangen::Man::new(Cli::command());
    let mut buffer: Vec<u8> = Default::default();
    man.render(&mut buffer)?;
    io::stdout().write_all(&buffer)
}

fn main() -> io::Result<()> {
    let cli = Cli::parse();
    match cli.command {
        Some(Commands::Completions { shell }) => print_completions(shell),
        Some(Commands::Man) => print_man()?,
        Some(Commands::Add { files }) => println!("add {files:?} dry_run={}", cli.dry_run),
        Some(Commands::Link { force, target }) => {
            println!("link into {target} force={force} repo={:?}", cli.repo)
        }
        Some(Commands::Status) => println!("status verbose={}", cli.verbose),
        None => {}
    }
    Ok(())
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    /// Shells sort, hash and compare as values, for programs that keep sets of them.
    #[test]
    fn shells_are_plain_values() {
        use std::collections::{BTreeSet, HashSet};
        use varlo::ValueEnum;
        let sorted: BTreeSet<Shell> = Shell::value_variants().iter().rev().copied().collect();
        let names: Vec<String> = sorted.iter().map(Shell::to_string).collect();
        assert_eq!(names, ["bash", "elvish", "fish", "powershell", "zsh"]);
        let set: HashSet<Shell> = names.iter().map(|n| n.parse().unwrap()).collect();
        assert!(set.contains(&Shell::PowerShell) && set.len() == 5);
        assert_eq!(format!("{:?}", Shell::Zsh), "Zsh");
    }

    #[test]
    fn command_lines() {
        let cli = Cli::try_parse_from(["dotsync", "completions", "zsh"]).unwrap();
        assert!(matches!(
            cli.command,
            Some(Commands::Completions { shell: Shell::Zsh })
        ));
        let cli = Cli::try_parse_from(["dotsync", "ln", "-f", "-r", "/r", "-n"]).unwrap();
        assert!(cli.dry_run);
        assert!(matches!(
            cli.command,
            Some(Commands::Link { force: true, .. })
        ));
        let err = Cli::try_parse_from(["dotsync", "completions", "tcsh"]).unwrap_err();
        assert!(
            err.to_string()
                .contains("[possible values: bash, elvish, fish, powershell, zsh]"),
            "{err}"
        );
    }
}
