//! A grep-like tool: flags, a required pattern, any number of files, value enums.
use std::path::PathBuf;

use varlo::{Parser, ValueEnum};

/// Search for a pattern in files
#[derive(Debug, Parser)]
#[command(name = "greplike", version)]
struct Cli {
    /// The pattern to look for
    pattern: String,

    /// Files to search; standard input when none are given
    files: Vec<PathBuf>,

    /// Match regardless of case
    #[arg(short, long)]
    ignore_case: bool,

    /// Print the lines that do not match
    #[arg(short = 'v', long)]
    invert_match: bool,

    /// Print line numbers
    #[arg(short = 'n', long)]
    line_number: bool,

    /// Stop after this many matches
    #[arg(short, long, value_name = "NUM")]
    max_count: Option<usize>,

    /// Lines of context around each match
    #[arg(short = 'C', long, default_value_t = 0)]
    context: usize,

    /// When to colour the output
    #[arg(long, value_enum, default_value_t = When::Auto)]
    color: When,

    /// What to print for each file
    #[arg(long, value_enum, ignore_case = true)]
    output: Option<Output>,
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum When {
    Always,
    Never,
    Auto,
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum Output {
    /// The matching lines
    Lines,
    /// Only the names of matching files
    FilesWithMatches,
    /// The number of matches per file
    Count,
}

fn main() {
    let cli = Cli::parse();
    println!("{:#?}", cli);
}

#[cfg(test)]
mod tests {
    use varlo::CommandFactory;

    #[test]
    fn the_command_is_consistent() {
        super::Cli::command().debug_assert();
    }

    #[test]
    fn the_man_page_renders_cleanly() {
        let pages = crate::roff::check_all_pages(super::Cli::command(), "greplike");
        assert_eq!(pages, ["greplike.1"]);
    }
}

// The checks of the man pages, shared with the man page crate's own tests.
#[cfg(test)]
#[path = "../crates/varlo_mangen/tests/roff/mod.rs"]
mod roff;
