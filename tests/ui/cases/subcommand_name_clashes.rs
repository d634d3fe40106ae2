// Two variants of one subcommand enum answering to the same name, alias or flag: refused at
// the second, naming the first (one enum per case: a derive stops at its first error).
#![allow(dead_code)]
use varlo::{Parser, Subcommand};

#[derive(Subcommand)]
enum WrittenName {
    Add,
    #[command(name = "add")]
    Plus,
}

#[derive(Parser)]
enum AliasOfAnother {
    Remove,
    #[command(visible_alias = "remove")]
    Delete,
}

#[derive(Subcommand)]
enum AliasesOfTwo {
    #[command(aliases = ["ls", "dir"])]
    List,
    #[command(alias = "dir")]
    Directory,
}

#[derive(Subcommand)]
enum ShortFlags {
    #[command(short_flag = 'S')]
    Sync,
    #[command(short_flag = 'S')]
    Search,
}

#[derive(Subcommand)]
enum Nested {
    #[command(subcommand)]
    Remote(WrittenName),
    #[command(alias = "remote")]
    Remotes,
}

const NAME: &str = "x";

#[derive(Subcommand)]
enum Other {
    Extra,
}

// Accepted: names given by expressions, a flattened enum's subcommands, alternatives under
// `#[cfg]`, a variant's alias repeating its own name, and a name shared with a long flag.
#[derive(Subcommand)]
enum Valid {
    #[command(name = NAME)]
    First,
    #[command(name = NAME)]
    Second,
    #[command(flatten)]
    Other(Other),
    #[cfg(unix)]
    Open,
    #[cfg(not(unix))]
    #[command(name = "open")]
    OpenElsewhere,
    #[command(alias = "extra", long_flag = "extra")]
    More,
}

pub fn uses() {
    let _ = AliasOfAnother::parse();
}
