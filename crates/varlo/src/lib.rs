//! A command-line argument parser.
//!
//! Build a [`Command`] from [`Arg`]s by hand, or derive it from a struct with
//! `#[derive(Parser)]`; then parse the process arguments into [`ArgMatches`] or
//! straight into the derived type.
//!
//! The runtime lives in `varlo_rt` and the derives in `varlo_derive`; this crate re-exports
//! both, so that a program depends on `varlo` alone. Keeping them apart lets the runtime
//! compile while the derives' core is being built.
#![forbid(unsafe_code)]

pub use varlo_derive::{Args, Parser, Subcommand, ValueEnum};
pub use varlo_rt::*;

#[doc = include_str!("_derive.md")]
pub mod _derive {}
