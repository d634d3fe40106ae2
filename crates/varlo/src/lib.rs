//! A command-line argument parser: describe the arguments of a program, parse its command line
//! into typed values, and get help, usage and error messages for free.
//!
//! There are two ways to describe a command line. Derive it from your own types with
//! `#[derive(Parser)]` and friends (the [derive reference](_derive) lists every attribute), or
//! build a [`Command`] from [`Arg`]s at run time and read the [`ArgMatches`] it parses.
//!
//! # Quick start
//!
//! ```no_run
//! use varlo::Parser;
//!
//! /// Greets people.
//! #[derive(Parser)]
//! #[command(version, about)]
//! struct Cli {
//!     /// Name to greet
//!     #[arg(short, long)]
//!     name: String,
//!     /// How many times
//!     #[arg(short, long, default_value_t = 1)]
//!     count: u8,
//! }
//!
//! fn main() {
//!     let cli = Cli::parse();
//!     for _ in 0..cli.count {
//!         println!("Hello {}!", cli.name);
//!     }
//! }
//! ```
//!
//! `Cli::parse()` reads the process's arguments. For `hello --name World -c 2` it returns
//! `Cli { name: "World", count: 2 }`; for `hello --help` it prints the help, with the package's
//! description (the bare `about`) and the fields' doc comments as the arguments' help, and
//! exits; for `hello` alone it prints that `--name` is required, with the usage line, and exits
//! with status 2. The same, from a list of arguments:
//!
//! ```
//! # use varlo::Parser;
//! # /// Greets people.
//! # #[derive(Parser)]
//! # #[command(version, about)]
//! # struct Cli {
//! #     /// Name to greet
//! #     #[arg(short, long)]
//! #     name: String,
//! #     /// How many times
//! #     #[arg(short, long, default_value_t = 1)]
//! #     count: u8,
//! # }
//! let cli = Cli::try_parse_from(["hello", "--name", "World", "-c", "2"]).unwrap();
//! assert_eq!((cli.name.as_str(), cli.count), ("World", 2));
//!
//! let err = Cli::try_parse_from(["hello"]).err().unwrap();
//! assert_eq!(err.kind(), varlo::error::ErrorKind::MissingRequiredArgument);
//! assert_eq!(err.exit_code(), 2);
//! ```
//!
//! # Building a command by hand
//!
//! ```
//! use varlo::{value_parser, Arg, ArgAction, Command};
//!
//! let cmd = Command::new("hello")
//!     .about("Greets people")
//!     .arg(Arg::new("name").short('n').long("name").required(true).help("Name to greet"))
//!     .arg(
//!         Arg::new("count")
//!             .short('c')
//!             .long("count")
//!             .value_parser(value_parser!(u8))
//!             .default_value("1")
//!             .help("How many times"),
//!     )
//!     .arg(Arg::new("loud").long("loud").action(ArgAction::SetTrue));
//!
//! let matches = cmd.try_get_matches_from(["hello", "-n", "World"]).unwrap();
//! assert_eq!(matches.get_one::<String>("name").unwrap(), "World");
//! assert_eq!(matches.get_one::<u8>("count"), Some(&1));
//! assert!(!matches.get_flag("loud"));
//! ```
//!
//! # Where things are
//!
//! - [`Parser`], [`Args`], [`Subcommand`], [`ValueEnum`]: the derives, and the traits of the
//!   same names that they implement, with [`CommandFactory`] and [`FromArgMatches`];
//!   [`_derive`] is their reference.
//! - [`Command`], [`Arg`], [`ArgGroup`], [`ArgAction`]: the builder; [`builder`] holds the rest
//!   of it (possible values, value parsers, value ranges, text and styling types).
//! - [`value_parser!`]: the value parser for a type, picked when the program is compiled.
//! - [`ArgMatches`]: the result of parsing, read by argument id.
//! - [`Error`] and [`error::ErrorKind`]: what went wrong, formatted as the user sees it.
//! - [`ColorChoice`] and [`builder::Styles`]: whether and how help, usage and errors are
//!   coloured.
//!
//! This crate re-exports the runtime (`varlo_rt`) and the derives (`varlo_derive`), so that a
//! program depends on `varlo` alone.
//!
//! # Mistakes in a definition
//!
//! A build with debug assertions (`cargo build`, `cargo run` or `cargo test` without
//! `--release`) checks each command when it is first built, before parsing, and panics with a
//! message naming the parts at fault: two arguments deriving the same `-f`, a field named `help`
//! or `version` that takes the generated flag's place without doing its job, a `conflicts_with`
//! or `requires` naming no argument or group, a default its own value parser refuses, and the
//! other checks of [`Command::debug_assert`]. Release builds leave the checks out; there, a
//! default the parser refuses fails the parse as the program's fault
//! ([`error::ErrorKind::InvalidDefaultValue`]) when the default is needed.
//!
//! The derives refuse the first two at compile time where the item being derived shows them:
//! names written as literals or derived from the fields of one struct or subcommand variant,
//! and the generated flags of a `Parser` struct or a variant
//! (see [compile errors](crate::_derive#compile-errors)). A clash with a flattened struct,
//! a name given by a constant, or fields under `#[cfg]` are left to the check of the first build.
//!
//! # Requirements
//!
//! The derives do their work in a C++ core that `varlo_derive`'s build script compiles, so
//! building needs a C++20 compiler for the host (GCC 12 or Clang 14 or later). The build uses the
//! compiler that `CXX` names, else the first of `c++`, `g++` and `clang++` that compiles C++20,
//! and `CXXFLAGS` adds flags. Without a usable one it stops with a paragraph saying what was
//! tried and what to install. A program that builds its commands by hand still needs it, as
//! `varlo` always brings the derives.
#![forbid(unsafe_code)]
#![warn(missing_docs)]

pub use varlo_derive::{Args, Parser, Subcommand, ValueEnum};
pub use varlo_rt::*;

#[doc = include_str!("_derive.md")]
pub mod _derive {}
