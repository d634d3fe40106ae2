//! Several derived items, built by rustc through the proc-macro crate and expanded by
//! varlo-expand; the two must produce the same tokens.
#![allow(dead_code)]

use varlo::{Args, Parser, Subcommand, ValueEnum};

#[derive(ValueEnum, Clone, Copy, Debug)]
#[value(rename_all = "SCREAMING_SNAKE_CASE")]
enum Level {
    /// Only errors.
    Quiet,
    #[value(skip)]
    Hidden,
    LoudAndClear,
}

/// Shared options: "quoted", back\slashed, ünïcødé.
#[derive(Args, Debug)]
#[group(id = "shared")]
struct Shared<T: Clone + Send + Sync + 'static>
where
    T: std::str::FromStr,
    <T as std::str::FromStr>::Err: std::error::Error + Send + Sync + 'static,
{
    /// Value of T.
    #[arg(long)]
    value: Option<T>,
    #[arg(skip = 3u8)]
    skipped: u8,
}

#[derive(Subcommand, Debug)]
enum Command {
    /// Adds files.
    Add {
        #[arg(short, long, env)]
        force: bool,
        paths: Vec<String>,
    },
    Shared(Shared<u32>),
    #[command(external_subcommand)]
    Other(Vec<String>),
}

/// The parity tool.
///
/// It has a long description.
#[derive(Parser)]
#[command(version, author, about, long_about = None)]
#[derive(Debug)]
struct Cli {
    #[arg(short, long, value_enum, default_value_t = Level::Quiet)]
    level: Level,
    #[arg(long, default_values_t = vec![1, 2])]
    numbers: Vec<u32>,
    #[command(subcommand)]
    command: Option<Command>,
}

fn main() {
    println!("{:?}", Cli::parse());
}
