// The type of a `#[command(subcommand)]` or `#[command(flatten)]` field that does not derive what
// the setting needs is reported at the type, naming the trait to derive, the other setting in a
// note; a type that derives neither is also told that it cannot be built from parsed arguments.
#![allow(dead_code)]
use varlo::{Args, Parser, Subcommand};

#[derive(Args)]
struct BuildArgs {
    #[arg(long)]
    release: bool,
}

#[derive(Parser)]
struct SubcommandOfArgs {
    #[command(subcommand)]
    build: BuildArgs,
}

mod cli {
    #[derive(varlo::Args)]
    pub struct TestArgs {
        #[arg(long)]
        pub all: bool,
    }
}

#[derive(Parser)]
struct OptionalSubcommandOfArgsByPath {
    #[command(subcommand)]
    test: Option<cli::TestArgs>,
}

#[derive(Subcommand)]
enum Cmd {
    Run,
}

#[derive(Parser)]
struct FlattenSubcommand {
    #[command(flatten)]
    cmd: Cmd,
}

struct Common {
    verbose: bool,
}

#[derive(Parser)]
struct FlattenPlain {
    #[command(flatten)]
    common: Common,
}

struct Extra {
    level: u8,
}

#[derive(Parser)]
struct FlattenOptionalPlain {
    #[command(flatten)]
    extra: Option<Extra>,
}

#[derive(Parser)]
struct SubcommandPlain {
    #[command(subcommand)]
    extra: Extra,
}
