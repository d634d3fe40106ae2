//! What the user reads: usage lines, help and version texts.

pub(crate) mod help;
