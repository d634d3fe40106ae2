// The type of a `#[command(subcommand)]` or `#[command(flatten)]` field that does not derive what
// the setting needs is one error at the type, naming what to derive or which setting to use.
#![allow(dead_code)]
use varlo::{Args, Parser};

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
