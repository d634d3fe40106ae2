//! What the user reads: usage lines, help and version texts, and how they reach the terminal.

pub(crate) mod color;
pub(crate) mod help;
pub(crate) mod template;
mod terminal;
mod text;
pub(crate) mod usage;
pub(crate) mod version;
mod width;
mod width_table;
mod wrap;
