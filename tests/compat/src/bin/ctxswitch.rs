//! A switcher between cluster contexts, importing the completion parts by their module paths:
//! the static scripts from `aot`, the candidates from `engine`, the hook from `env`. Context
//! names come from the program at completion time; its manual page adds an EXAMPLES section,
//! written with the roff builder, between the generated ones.
use std::io::{self, Write};

use varlo::{ArgAction, Args, CommandFactory, Parser, Subcommand};
use varlo_complete::aot::{generate, Shell};
use varlo_complete::engine::{ArgValueCandidates, CompletionCandidate};
use varlo_complete::env::CompleteEnv;
use varlo_mangen::roff::{bold, roman, Roff};

/// Switch between cluster contexts quickly
#[derive(Debug, Parser)]
#[command(name = "ctxswitch", version, subcommand_required = true)]
struct Cli {
    #[command(flatten)]
    verbosity: Verbosity,

    #[command(subcommand)]
    command: Option<Command>,
}

#[derive(Debug, Args)]
struct Verbosity {
    /// More output per occurrence
    #[arg(short, long, action = ArgAction::Count, global = true)]
    verbose: u8,
    /// Less output per occurrence
    #[arg(short, long, action = ArgAction::Count, global = true, conflicts_with = "verbose")]
    quiet: u8,
}

#[derive(Debug, Subcommand)]
enum Command {
    /// Make a context the current one
    #[command(visible_alias = "u")]
    Use {
        /// The context to switch to; `-` for the previous one
        #[arg(add = ArgValueCandidates::new(contexts))]
        context: String,
    },
    /// List the contexts
    #[command(visible_alias = "ls")]
    List,
    /// Rename a context
    Rename {
        #[arg(add = ArgValueCandidates::new(contexts))]
        old: String,
        new: String,
    },
    /// Print a completion script
    Completions {
        /// The shell to print it for
        #[arg(long, short, value_enum, default_value_t = Shell::Bash)]
        shell: Shell,
    },
    /// Print the manual page
    #[command(hide = true)]
    Man,
}

/// The contexts of the user's configuration; a real switcher reads them from its file.
fn contexts() -> Vec<CompletionCandidate> {
    [
        ("dev", "minikube"),
        ("staging", "eu-west-1"),
        ("prod", "eu-west-1"),
    ]
    .into_iter()
    .enumerate()
    .map(|(order, (name, cluster))| {
        CompletionCandidate::new(name)
            .help(Some(cluster.into()))
            .id(Some(format!("context-{order}")))
            .display_order(Some(order))
    })
    .collect()
}

fn man(out: &mut dyn Write) -> io::Result<()> {
    let man = varlo_mangen::Man::new(Cli::command());
    man.render_title(out)?;
    man.render_name_section(out)?;
    man.render_synopsis_section(out)?;
    man.render_options_section(out)?;
    man.render_subcommands_section(out)?;
    let mut examples = Roff::default();
    examples.control("SH", ["EXAMPLES"]);
    for (line, what) in [
        ("ctxswitch use prod", "Make prod the current context."),
        ("ctxswitch use -", "Go back to the previous context."),
    ] {
        examples
            .control("TP", [])
            .text([bold(line)])
            .text([roman(what)]);
    }
    examples.to_writer(out)?;
    man.render_version_section(out)?;
    man.render_authors_section(out)
}

fn main() -> io::Result<()> {
    CompleteEnv::with_factory(Cli::command).complete();

    let cli = Cli::parse();
    match cli.command.expect("a subcommand is required") {
        Command::Use { context } => println!("switched to {context}"),
        Command::List => {
            for c in contexts() {
                println!("{}", c.get_value().to_string_lossy());
            }
        }
        Command::Rename { old, new } => println!("renamed {old} to {new}"),
        Command::Completions { shell } => {
            generate(shell, &mut Cli::command(), "ctxswitch", &mut io::stdout())
        }
        Command::Man => man(&mut io::stdout())?,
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

    #[test]
    fn command_lines() {
        let cli = Cli::try_parse_from(["ctxswitch", "completions"]).unwrap();
        assert!(matches!(
            cli.command,
            Some(Command::Completions { shell: Shell::Bash })
        ));
        let cli = Cli::try_parse_from(["ctxswitch", "u", "-", "-vv"]).unwrap();
        assert_eq!(cli.verbosity.verbose, 2);
        assert!(Cli::try_parse_from(["ctxswitch", "ls", "-v", "-q"]).is_err());
    }
}
