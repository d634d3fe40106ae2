//! The token exchange between the varlo derives and their C++ core: a derive call's item is
//! encoded as bytes (see `wire`), the core expands it, and the answer is turned back into
//! tokens with every span restored.
//!
//! Programs never use this crate directly: `varlo_derive` links the core and calls [`expand`]
//! with its entry point. It is a crate of its own, with no build script, so that it compiles
//! while `varlo_derive`'s build script compiles the core.
#![warn(missing_docs)]
extern crate proc_macro;

mod exchange;
mod replay;
mod wire;

pub use exchange::{expand, Core, Derive, Sink};
