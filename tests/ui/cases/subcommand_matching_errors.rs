// Each derive stops at its own first error; the fallbacks keep the uses below compiling.
use std::path::PathBuf;
use varlo::Subcommand;

#[derive(Subcommand)]
enum TwoExternals {
    #[command(external_subcommand)]
    First(Vec<String>),
    #[command(external_subcommand)]
    Second(Vec<String>),
}

#[derive(Subcommand)]
enum ExternalNotNewtype {
    #[command(external_subcommand)]
    Ext(Vec<String>, u8),
}

#[derive(Subcommand)]
enum ExternalOfPaths {
    #[command(external_subcommand)]
    Ext(Vec<PathBuf>),
}

#[derive(Subcommand)]
enum ExternalOfString {
    #[command(external_subcommand)]
    Ext(String),
}

#[derive(Subcommand)]
enum TupleVariant {
    Pair(u8, u16),
}

#[derive(Subcommand)]
enum FlattenedFields {
    #[command(flatten)]
    Flat { a: u8 },
}

#[derive(Subcommand)]
enum FlattenedUnit {
    #[command(flatten)]
    Flat,
}

fn main() {
    let _ = TwoExternals::has_subcommand("a");
    let _ = ExternalNotNewtype::has_subcommand("a");
    let _ = ExternalOfPaths::has_subcommand("a");
    let _ = ExternalOfString::has_subcommand("a");
    let _ = TupleVariant::has_subcommand("a");
    let _ = FlattenedFields::has_subcommand("a");
    let _ = FlattenedUnit::has_subcommand("a");
}
