//! The runtime of the varlo command-line parser: commands, arguments, parsing, help and the
//! traits the derives implement.
//!
//! Programs use it through the `varlo` crate, which re-exports everything here together with
//! the derives; the code the derives generate calls it by the paths of `varlo`. It has no
//! dependencies, and builds without the derives' compiler core.
//!
//! ```
//! # use varlo_rt as varlo;
//! use varlo::{Arg, ArgAction, Command};
//!
//! let matches = Command::new("prog")
//!     .arg(Arg::new("verbose").short('v').action(ArgAction::Count))
//!     .arg(Arg::new("input"))
//!     .try_get_matches_from(["prog", "-vv", "in.txt"])
//!     .unwrap();
//! assert_eq!(matches.get_count("verbose"), 2);
//! assert_eq!(matches.get_one::<String>("input").map(String::as_str), Some("in.txt"));
//! ```
//!
//! - [`builder`]: [`Command`], [`Arg`], [`ArgGroup`], possible values, value parsers, ranges, text
//!   and styling types.
//! - [`ArgMatches`]: what a parse found, by argument id.
//! - [`error`]: [`Error`] and its kinds.
//! - [`Parser`], [`Args`], [`Subcommand`], [`ValueEnum`], [`CommandFactory`], [`FromArgMatches`]:
//!   the traits the derives implement.
// One call asks the terminal for its width (output/terminal.rs), and the builder's big structs
// are dropped by one function each (builder/drop_once.rs); nothing else is unsafe.
#![deny(unsafe_code)]
#![warn(missing_docs)]

pub mod builder;
pub mod error;
mod id;
mod macros;
mod output;
mod parse;
// Only builds without optimisation share generic instances; they are also the builds with
// debug assertions, so an optimised build does not compile the list for nothing.
#[cfg(debug_assertions)]
#[doc(hidden)]
pub mod shared;
mod sort;
mod traits;

pub use builder::{Arg, ArgAction, ArgGroup, Command, ValueHint};
pub use error::Error;
pub use id::Id;
pub use output::color::ColorChoice;
pub use parse::matches::{ArgMatches, ValueSource, Values, ValuesRef};

/// What a parse produces: the matches, and the types their values are read through.
pub mod parser {
    pub use crate::parse::matches::{
        AnyValueId, ArgMatches, ArgValue, Indices, MatchesError, Occurrences, OccurrencesRef,
        RawOccurrences, RawValues, ValueSource, Values, ValuesRef,
    };
}
pub use traits::{Args, CommandFactory, FromArgMatches, Parser, Subcommand, ValueEnum};

#[doc(hidden)]
pub use macros::join_authors as __join_authors;
