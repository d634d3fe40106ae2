// Calls recorded on items whose settings belong elsewhere.
#![allow(dead_code)]
use varlo::{Args, Subcommand, ValueEnum};

#[derive(Args)]
struct FlattenWithAbout {
    #[command(flatten, about = "no")]
    inner: Inner,
}

#[derive(Args)]
struct SubcommandWithAbout {
    #[command(subcommand, about = "no")]
    cmd: Cmd,
}

#[derive(Args)]
struct Inner {
    a: u8,
}

#[derive(Subcommand)]
enum Cmd {
    Run,
}

#[derive(Clone, ValueEnum)]
#[value(alias = "c")]
enum Color {
    Red,
}
