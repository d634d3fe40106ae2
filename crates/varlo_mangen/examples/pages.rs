//! Writes the man pages and the Markdown reference of a small program.
//!
//! `cargo run -p varlo_mangen --example pages -- <DIR>` writes `notes.1`, `notes-add.1`, ...
//! and `notes.md` into `<DIR>` (created when missing); without `<DIR>`, the program's page
//! goes to standard output, ready for `man -l -`.
use std::path::PathBuf;

use varlo::{CommandFactory, Parser, Subcommand, ValueEnum};
use varlo_mangen::{Man, Markdown};

/// Keep short notes
///
/// Notes live in one file per notebook. Every command reads and writes the notebook given
/// with `--book`, or the default one.
#[derive(Parser)]
#[command(
    name = "notes",
    version = "1.0.0",
    author = "A. Writer <writer@example.com>"
)]
#[command(after_long_help = "Examples:\n  notes add 'Buy milk'\n  notes list --format=json")]
struct Cli {
    /// The notebook to use
    #[arg(short, long, global = true, env = "NOTES_BOOK", value_name = "FILE")]
    book: Option<PathBuf>,

    #[command(subcommand)]
    command: Commands,
}

#[derive(Subcommand)]
enum Commands {
    /// Add a note
    Add {
        /// The text of the note
        text: String,
        /// Tags to file the note under
        #[arg(short, long = "tag", visible_alias = "label")]
        tags: Vec<String>,
    },
    /// List the notes
    #[command(visible_alias = "ls")]
    List {
        /// How to print them
        #[arg(long, value_enum, default_value_t = Format::Text)]
        format: Format,
    },
}

#[derive(Clone, Copy, ValueEnum)]
enum Format {
    /// One note a line
    Text,
    /// A JSON array
    Json,
}

fn main() -> std::io::Result<()> {
    let Some(dir) = std::env::args_os().nth(1).map(PathBuf::from) else {
        return Man::new(Cli::command()).render(&mut std::io::stdout().lock());
    };
    std::fs::create_dir_all(&dir)?;
    for page in Man::new(Cli::command()).generate_to(&dir)? {
        println!("{}", page.display());
    }
    let markdown = dir.join("notes.md");
    let mut file = std::fs::File::create(&markdown)?;
    Markdown::new(Cli::command()).render(&mut file)?;
    println!("{}", markdown.display());
    Ok(())
}
