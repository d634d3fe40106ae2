use std::path::PathBuf;

use varlo::Parser;

/// Reads a few numbers and paths, and prints them
#[derive(Debug, Parser)]
struct Args {
    /// A required number
    #[arg(long)]
    number: u32,

    /// An optional number
    #[arg(long)]
    opt_number: Option<u32>,

    /// The width, at least 1
    #[arg(long, default_value_t = 10, value_parser = parse_width)]
    width: usize,

    /// The paths to read
    input: Vec<PathBuf>,
}

fn parse_width(s: &str) -> Result<usize, String> {
    let w = s.parse::<usize>().map_err(|e| e.to_string())?;
    if w == 0 {
        Err("width must be positive".to_owned())
    } else {
        Ok(w)
    }
}

fn main() {
    let args = Args::parse();
    println!("{args:#?}");
}
