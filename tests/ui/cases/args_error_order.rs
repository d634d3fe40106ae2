// With two subcommand fields, one of an invalid shape, the shape is reported: construction is
// generated before registration.
#![allow(dead_code)]
use varlo::{Args, Subcommand};

#[derive(Subcommand)]
enum Sub {
    Go,
}

#[derive(Args)]
struct Both {
    #[command(subcommand)]
    first: Sub,
    #[command(subcommand)]
    second: Vec<Sub>,
}
