//! Compile-fail tests: see run.rs.
