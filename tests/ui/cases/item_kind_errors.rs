// Kind keywords in combinations the item model refuses, reported at the keyword.
#![allow(dead_code)]
use varlo::{Args, Subcommand};

#[derive(Args)]
struct ExternalOnField {
    #[command(external_subcommand)]
    rest: Vec<String>,
}

#[derive(Args)]
struct FromGlobalWithValue {
    #[arg(from_global = x)]
    name: String,
}

#[derive(Args)]
struct FlattenThenSubcommand {
    #[command(flatten, subcommand)]
    inner: Inner,
}

#[derive(Args)]
struct Inner {
    a: u8,
}

#[derive(Subcommand)]
enum FromGlobalVariant {
    #[arg(from_global)]
    A,
}
