//! Shell completions for [`varlo`] commands.
//!
//! A program writes a completion script for its command with [`generate`] (to any writer) or
//! [`generate_to`] (into a directory, from a build script), for one of the shells [`Shell`]
//! names: bash, elvish, fish, PowerShell and zsh. The script completes subcommands at every
//! depth with their visible aliases, options and flags (globals too, inside subcommands),
//! possible values with their help, paths, users and hosts where the argument's
//! [`ValueHint`](varlo::ValueHint) says so, and positionals in order. Hidden arguments and
//! subcommands are accepted but never offered, and `--` ends the options. An option already
//! given is not offered again unless it appends or counts, nor is one that conflicts with an
//! option given, nor an exclusive one once any option is given. A subcommand selected by a
//! flag (`--sync`, `-S`) is offered among the options and walked into, from a cluster of
//! short flags too; an option whose value comes only after `=` is offered as `--name=`; the
//! value of an option with a delimiter is completed after the last delimiter (from its
//! possible values; PowerShell's script leaves lists to completion at run time); and a value
//! typed straight after its short option (`-ofile`) is completed as that option's (in fish,
//! for paths only).
//!
//! ```
//! use varlo::{Arg, ArgAction, Command, ValueHint};
//! use varlo_complete::{generate, Shell};
//!
//! let mut cmd = Command::new("prog")
//!     .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::Count).global(true))
//!     .subcommand(
//!         Command::new("build")
//!             .about("Build the project")
//!             .arg(Arg::new("out").long("out").value_hint(ValueHint::DirPath)),
//!     );
//!
//! // A `completions <SHELL>` subcommand of the program would do this with the shell it got.
//! let mut script = Vec::new();
//! generate(Shell::Bash, &mut cmd, "prog", &mut script);
//! let script = String::from_utf8(script).unwrap();
//! assert!(script.contains("complete -F _prog"));
//! assert!(script.contains("--verbose"));
//! ```
//!
//! Sourcing that script (`source <(prog completions bash)`, or installing it where the shell
//! looks for completions) makes `prog b<TAB>` complete `build`, and `prog build --out <TAB>`
//! complete directories. [`walk`] is the reading of the command tree that every script and
//! the completion at run time share.
//!
//! # Completion at run time
//!
//! A static script knows only what the command tree says. For values only the program knows
//! (branch names, hosts from a configuration file), the program completes its own command
//! line: one line at the top of `main` hands over to [`CompleteEnv`] when the shell asks, and
//! an argument names the function that lists its values with [`ArgValueCompleter`].
//!
//! ```no_run
//! use std::ffi::OsStr;
//! use varlo::{CommandFactory, Parser};
//! use varlo_complete::{ArgValueCompleter, CompleteEnv, CompletionCandidate};
//!
//! fn branches(current: &OsStr) -> Vec<CompletionCandidate> {
//!     let current = current.to_string_lossy();
//!     ["main", "next"]
//!         .into_iter()
//!         .filter(|b| b.starts_with(&*current))
//!         .map(|b| CompletionCandidate::new(b).help("a branch"))
//!         .collect()
//! }
//!
//! #[derive(Parser)]
//! struct Cli {
//!     /// The branch to switch to
//!     #[arg(add = ArgValueCompleter::new(branches))]
//!     branch: String,
//! }
//!
//! fn main() {
//!     CompleteEnv::with_factory(Cli::command).complete();
//!     let cli = Cli::parse();
//!     println!("switching to {}", cli.branch);
//! }
//! ```
//!
//! `source <(COMPLETE=bash prog)` in bash then completes `prog m<TAB>` to `prog main`; see
//! [`CompleteEnv`] for the other shells. Everything else is offered as the static scripts
//! offer it: both read the command through [`walk`].
//!
//! Besides [`ArgValueCompleter`] (a function of what was typed), an argument can take
//! [`ArgValueCandidates`] (a fixed list found at run time) or a [`PathCompleter`] (paths,
//! narrowed by the program), and a command [`SubcommandCandidates`] (plugins).
//!
//! # Where things are
//!
//! Everything is at the crate's root. The same items are also grouped by kind, for programs
//! that import them so: [`aot`] (the static scripts), [`shells`] (a generator type per shell),
//! [`generator`] (with [`generator::utils`] for writing a generator of one's own),
//! [`engine`] (the run-time candidates) and [`env`](mod@env) (the `COMPLETE` hook).
#![warn(missing_docs)]

mod candidate;
mod dynamic;
pub mod engine;
pub mod env;
pub mod generator;
mod quote;
mod shell;
pub mod shells;
pub mod walk;

pub use generator::{generate, generate_to, Generator};
pub use shell::Shell;

pub use candidate::SubcommandCandidates;
pub use candidate::{
    ArgValueCandidates, ArgValueCompleter, CandidateText, CompletionCandidate, ValueCandidates,
    ValueCompleter,
};
pub use engine::PathCompleter;
pub use env::CompleteEnv;

/// The static scripts, written before the program runs (by a build script, a packaging step
/// or a `completions` subcommand), all under one path: `use varlo_complete::aot::{generate,
/// Shell};`.
pub mod aot {
    pub use crate::generator::{generate, generate_to, Generator};
    pub use crate::shell::Shell;
    pub use crate::shells;
}
