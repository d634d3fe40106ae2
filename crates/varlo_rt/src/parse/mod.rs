//! Parsing a command line against a built command: the parser itself and the matches it
//! produces.

pub(crate) mod matches;
pub(crate) mod parser;
