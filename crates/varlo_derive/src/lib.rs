//! Derive macros for the varlo command-line argument parser.
//!
//! Programs use them through the `varlo` crate, which re-exports them next to the traits they
//! implement; its [`_derive`](../varlo/_derive/index.html) module is their reference.
//!
//! Everything that decides what is generated lives in a C++ core, compiled into this crate by
//! build.rs. Each derive hands the core its item as bytes and turns the answer back into tokens,
//! with every span restored: that exchange is the crate `varlo_derive_exchange`, which compiles
//! beside the core, so that after the core only this file and the link remain.
//!
//! Building needs a C++20 compiler for the host (GCC 12 or Clang 14 or later): the one `CXX`
//! (or `HOST_CXX`, `CXX_<host triple>`) names, else the first of `c++`, `g++` and `clang++` that
//! compiles C++20; without one the build stops with a paragraph saying what was tried and what
//! to install. `CXXFLAGS` is appended to the flags (`CXXFLAGS=-O2` for a faster core at
//! the cost of a slower cold build) and `AR` for the archiver. At expansion time,
//! `VARLO_DERIVE_TIMINGS=1` prints to stderr how long each derive spent encoding its input, in
//! the core, and decoding the output.
#![warn(missing_docs)]
extern crate proc_macro;
use proc_macro::TokenStream;

use std::ffi::c_void;

use varlo_derive_exchange::{Derive, Sink};

extern "C" {
    // abi/entry.h
    fn varlo_derive_expand(request: *const u8, len: usize, context: *mut c_void, sink: Sink)
        -> i32;
}

fn expand(derive: Derive, input: TokenStream) -> TokenStream {
    // SAFETY: the core's entry point catches everything and honours abi/entry.h.
    unsafe { varlo_derive_exchange::expand(derive, input, varlo_derive_expand) }
}

/// Derives `ValueEnum` for an enum of unit variants: the type of an argument with fixed values.
///
/// Each variant that is not `#[value(skip)]` is a possible value, named after the variant in
/// kebab-case. Settings go in `#[value(...)]` on the enum and its variants; a variant's doc
/// comment is the help of its value. See the
/// [value attributes](../varlo/_derive/index.html#value-attributes) of the derive reference.
#[proc_macro_derive(ValueEnum, attributes(varlo, value))]
pub fn value_enum(input: TokenStream) -> TokenStream {
    expand(Derive::ValueEnum, input)
}

/// Derives `Parser` for the top-level type of a command-line interface.
///
/// The type is a struct whose fields are the program's arguments, or an enum whose variants
/// are its subcommands. Implements `Parser` (with `parse`, `try_parse_from`, ...), `CommandFactory`, and for a struct
/// `Args` and `FromArgMatches`, for an enum `Subcommand` and `FromArgMatches`. The command is
/// named after the package. Settings go in `#[command(...)]` and `#[group(...)]` on the type,
/// `#[arg(...)]` on argument fields; see the [derive reference](../varlo/_derive/index.html).
#[proc_macro_derive(Parser, attributes(varlo, fendrel, command, arg, group))]
pub fn parser(input: TokenStream) -> TokenStream {
    expand(Derive::Parser, input)
}

/// Derives `Subcommand` for an enum whose variants are subcommands.
///
/// Implements `Subcommand` and `FromArgMatches`. A variant's fields, or the `Args` type of a
/// newtype variant, are the subcommand's arguments; see the
/// [subcommand variants](../varlo/_derive/index.html#subcommand-variants) of the derive
/// reference.
#[proc_macro_derive(Subcommand, attributes(varlo, command, arg, group))]
pub fn subcommand(input: TokenStream) -> TokenStream {
    expand(Derive::Subcommand, input)
}

/// Derives `Args` for a struct whose fields are arguments.
///
/// Flatten the struct into a command with `#[command(flatten)]`, or make it the arguments of a
/// subcommand variant. Implements `Args` and `FromArgMatches`, and registers an argument group of the struct's
/// arguments. See the [arg attributes](../varlo/_derive/index.html#arg-attributes) and
/// [arg types](../varlo/_derive/index.html#arg-types) of the derive reference.
#[proc_macro_derive(Args, attributes(varlo, command, arg, group))]
pub fn args(input: TokenStream) -> TokenStream {
    expand(Derive::Args, input)
}
