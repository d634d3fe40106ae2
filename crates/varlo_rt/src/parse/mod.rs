//! Parsing a command line against a built command: the parser itself, the environment and
//! defaults, the rules checked after it, the suggestions made on a typo, and the matches it
//! produces.

mod defaults;
pub(crate) mod matches;
pub(crate) mod parser;
pub(crate) mod similar;
pub(crate) mod validate;
