//! The runtime of the varlo command-line parser: commands, arguments, parsing, help and the
//! traits the derives implement. Programs use it through the `varlo` crate, which re-exports
//! everything here together with the derives.
#![forbid(unsafe_code)]

pub mod builder;
pub mod error;
mod id;
mod macros;
mod output;
mod parse;
mod traits;

pub use builder::{Arg, ArgAction, ArgGroup, Command, ValueHint};
pub use error::Error;
pub use id::Id;
pub use output::color::ColorChoice;
pub use parse::matches::{ArgMatches, ValueSource, Values, ValuesRef};
pub use traits::{Args, CommandFactory, FromArgMatches, Parser, Subcommand, ValueEnum};
