// Shapes the Parser derive refuses; an error in a field passes through unchanged.
#![allow(dead_code)]
use varlo::{Parser, Subcommand};

#[derive(Subcommand)]
enum Sub {
    Go,
}

#[derive(Parser)]
struct Tuple(String);

#[derive(Parser)]
union NotAStruct {
    a: u32,
}

#[derive(Parser)]
struct BadField {
    #[command(subcommand)]
    subs: Vec<Sub>,
}
