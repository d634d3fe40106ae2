//! Command-line programs written in the idioms their authors use with parsers of this family,
//! each with the command lines its users type and what they expect back. The programs are the
//! binaries of this crate; this library is empty.
