//! What the user reads: usage lines, help and version texts, and how they reach the terminal.

pub(crate) mod color;
pub(crate) mod help;
