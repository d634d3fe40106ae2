// A bare setting that needs a value is most often a misspelt one: the message names the nearest
// known setting of that attribute, bare when it may be written bare, and a field's command
// attribute the keyword it was meant to be. No suggestion for a name far from every known one,
// or for a known one written without its value.
#![allow(dead_code)]
use varlo::{Args, Parser, Subcommand, ValueEnum};

#[derive(Args)]
struct ArgTypo {
    #[arg(short, lnog)]
    force: bool,
}

#[derive(Args)]
struct ArgTypoNeedingValue {
    #[arg(requird)]
    force: bool,
}

#[derive(Parser)]
#[command(vesion)]
struct CommandTypo {}

#[derive(Args)]
#[group(multple)]
struct GroupTypo {}

#[derive(ValueEnum, Clone)]
enum ValueTypo {
    #[value(hid)]
    Red,
}

#[derive(Subcommand)]
enum LegacyTypo {
    #[varlo(abuot)]
    Run,
}

#[derive(Args)]
struct LegacyOnField {
    #[varlo(shrot)]
    force: bool,
}

#[derive(Args)]
struct FlattenTypo {
    #[command(flaten)]
    inner: ArgTypo,
}

#[derive(Args)]
struct FarFromAll {
    #[arg(frobnicate)]
    force: bool,
}

#[derive(Args)]
struct KnownWithoutValue {
    #[arg(help)]
    force: bool,
}
