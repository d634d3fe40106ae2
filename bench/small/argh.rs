use std::path::PathBuf;

use argh::FromArgs;

/// Reads a few numbers and paths, and prints them
#[derive(Debug, FromArgs)]
struct Args {
    /// a required number
    #[argh(option)]
    number: u32,

    /// an optional number
    #[argh(option)]
    opt_number: Option<u32>,

    /// the width, at least 1
    #[argh(option, default = "10", from_str_fn(parse_width))]
    width: usize,

    /// the paths to read
    #[argh(positional)]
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
    let args: Args = argh::from_env();
    println!("{args:#?}");
}
