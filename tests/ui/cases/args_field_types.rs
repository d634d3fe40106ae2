// Subcommand and flattened fields of shapes that cannot hold them, and a second subcommand.
#![allow(dead_code)]
use varlo::{Args, Subcommand};

#[derive(Subcommand)]
enum Sub {
    Go,
}

#[derive(Args)]
struct Common {
    #[arg(long)]
    c: Option<String>,
}

#[derive(Args)]
struct ManySubcommands {
    #[command(subcommand)]
    subs: Vec<Sub>,
}

#[derive(Args)]
struct NestedOptionSubcommand {
    #[command(subcommand)]
    sub: Option<Option<Sub>>,
}

#[derive(Args)]
struct ManyFlattened {
    #[command(flatten)]
    commons: Vec<Common>,
}

#[derive(Args)]
struct UnitFlattened {
    #[command(flatten)]
    nothing: (),
}

#[derive(Args)]
struct TwoSubcommands {
    #[command(subcommand)]
    first: Option<Sub>,
    #[command(subcommand)]
    second: Sub,
}
