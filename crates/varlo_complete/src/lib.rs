//! Shell completions for [`varlo`] commands.
//!
//! A program writes a completion script for its command with [`generate`] (to any writer) or
//! [`generate_to`] (into a directory, from a build script), for one of the shells [`Shell`]
//! names: bash, elvish, fish, PowerShell and zsh. The script completes subcommands at every
//! depth with their visible aliases, options and flags (globals too, inside subcommands),
//! possible values with their help, paths, users and hosts where the argument's
//! [`ValueHint`](varlo::ValueHint) says so, and positionals in order. Hidden arguments and
//! subcommands are accepted but never offered, and `--` ends the options.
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
#![warn(missing_docs)]

mod generator;
mod shell;
mod shells;
pub mod walk;

pub use generator::{generate, generate_to, Generator};
pub use shell::Shell;
