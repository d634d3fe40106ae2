//! A command-line argument parser.
pub use varlo_derive::{Args, Parser, Subcommand, ValueEnum};
