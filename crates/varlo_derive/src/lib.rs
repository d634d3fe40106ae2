//! Derive macros for the varlo command-line argument parser.
//!
//! Everything that decides what is generated lives in a C++ core, compiled into this crate by
//! build.rs. Each derive hands the core its item as bytes (see `wire`) and turns the answer back
//! into tokens, with every span restored.
//!
//! Building needs a C++20 compiler for the host: `CXX` (or `HOST_CXX`, `CXX_<host triple>`),
//! `c++` by default, with `CXXFLAGS` appended to the flags (`CXXFLAGS=-O2` for a faster core at
//! the cost of a slower cold build) and `AR` for the archiver. At expansion time,
//! `VARLO_DERIVE_TIMINGS=1` prints to stderr how long each derive spent encoding its input, in
//! the core, and decoding the output.
extern crate proc_macro;
use proc_macro::TokenStream;

mod exchange;
mod replay;
mod wire;

use exchange::{expand, Derive};

#[proc_macro_derive(ValueEnum, attributes(varlo, value))]
pub fn value_enum(input: TokenStream) -> TokenStream {
    expand(Derive::ValueEnum, input)
}

#[proc_macro_derive(Parser, attributes(varlo, fendrel, command, arg, group))]
pub fn parser(input: TokenStream) -> TokenStream {
    expand(Derive::Parser, input)
}

#[proc_macro_derive(Subcommand, attributes(varlo, command, arg, group))]
pub fn subcommand(input: TokenStream) -> TokenStream {
    expand(Derive::Subcommand, input)
}

#[proc_macro_derive(Args, attributes(varlo, command, arg, group))]
pub fn args(input: TokenStream) -> TokenStream {
    expand(Derive::Args, input)
}
