//! Man pages and Markdown reference pages for [`varlo`] commands.
//!
//! A program's pages are written from the same [`Command`] its parser runs, so that they
//! list every option, value and subcommand the program takes, with the help it gives:
//!
//! - [`Man`] writes the man page of one command, in roff with the man macros, with the
//!   sections NAME, SYNOPSIS, DESCRIPTION, OPTIONS, SUBCOMMANDS, EXTRA (the text after the
//!   help), VERSION and AUTHORS, each left out when it would be empty. Each section has a
//!   `render_*` method of its own, for pages that add sections between them.
//! - [`generate_to`] writes a page for the program and one for each of its subcommands at
//!   every depth: `prog.1`, `prog-remote.1`, `prog-remote-add.1`; [`Man::generate_to`]
//!   does the same and returns the files written.
//! - [`Markdown`] writes the same reference as one Markdown document, a section per
//!   subcommand, for a project's website.
//!
//! Text is escaped for roff: a line starting with `.` or `'` stays text, backslashes and
//! hyphens are printed as they are typed, and non-ASCII text is written as UTF-8 (the page
//! says so in its first line, which `man` reads; give `groff` its `-k` option). Styled help
//! is written as plain text, its paragraphs and line breaks kept. A page is dated by
//! [`Man::date`], else by `SOURCE_DATE_EPOCH` (for reproducible builds), else today.
//!
//! # Writing the pages
//!
//! In a build script (into `OUT_DIR`), a small tool of the project or a test:
//!
//! ```
//! use varlo::{Arg, ArgAction, Command};
//!
//! let cmd = Command::new("prog")
//!     .version("1.2.0")
//!     .about("Do things")
//!     .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::Count)
//!         .help("Say more"))
//!     .subcommand(Command::new("remote").about("Manage remotes")
//!         .subcommand(Command::new("add").about("Add a remote")));
//!
//! let dir = std::env::temp_dir().join(format!("varlo-mangen-doc-{}", std::process::id()));
//! std::fs::create_dir_all(&dir)?;
//! varlo_mangen::generate_to(cmd.clone(), &dir)?;
//! assert!(dir.join("prog-remote-add.1").exists());
//!
//! // The same pages, and the list of them.
//! let written = varlo_mangen::Man::new(cmd).generate_to(&dir)?;
//! let names: Vec<_> = written.iter().map(|p| p.file_name().unwrap().to_owned()).collect();
//! assert_eq!(names, ["prog.1", "prog-remote.1", "prog-remote-add.1"]);
//! # std::fs::remove_dir_all(&dir)?;
//! # Ok::<(), std::io::Error>(())
//! ```
//!
//! With the derives, the command is `Cli::command()` (from [`varlo::CommandFactory`]). For
//! one page with a header of your own:
//!
//! ```
//! use varlo::{CommandFactory, Parser};
//! use varlo_mangen::Man;
//!
//! /// Count the lines of files
//! #[derive(Parser)]
//! #[command(name = "lines", version = "0.3.0")]
//! struct Cli {
//!     /// Files to read
//!     files: Vec<std::path::PathBuf>,
//! }
//!
//! let mut page = Vec::new();
//! Man::new(Cli::command())
//!     .date("2024-05-01")
//!     .manual("Example Manual")
//!     .render(&mut page)?;
//! let page = String::from_utf8(page).unwrap();
//! assert!(page.contains(".TH \"LINES\" \"1\" \"2024-05-01\" \"lines 0.3.0\" \"Example Manual\""));
//! assert!(page.contains("\n.SH OPTIONS\n"));
//! # Ok::<(), std::io::Error>(())
//! ```
//!
//! Sections of a program's own go between the generated ones, written with [`roff`]:
//!
//! ```
//! use varlo::Command;
//! use varlo_mangen::roff::{bold, roman, Roff};
//! use varlo_mangen::Man;
//!
//! let man = Man::new(Command::new("lines").about("Count the lines of files"));
//! let mut page = Vec::new();
//! man.render_title(&mut page)?;
//! man.render_name_section(&mut page)?;
//! man.render_synopsis_section(&mut page)?;
//! Roff::new()
//!     .control("SH", ["EXAMPLES"])
//!     .control("TP", [])
//!     .text([bold("lines -w notes.txt")])
//!     .text([roman("Count the words of notes.txt.")])
//!     .to_writer(&mut page)?;
//! let page = String::from_utf8(page).unwrap();
//! assert!(page.contains(".SH \"EXAMPLES\"\n.TP\n\\fBlines \\-w notes.txt\\fR\n"));
//! # Ok::<(), std::io::Error>(())
//! ```
//!
//! The crate's example writes the pages of a small program:
//! `cargo run -p varlo_mangen --example pages -- <DIR>`.
#![warn(missing_docs)]

use std::io;
use std::path::Path;

use varlo::Command;

mod content;
mod date;
mod escape;
mod man;
mod markdown;
pub mod roff;

pub use man::Man;
pub use markdown::Markdown;

/// Writes the man page of `cmd` and of each subcommand shown in help, at every depth, into
/// `out_dir` (which must exist), in section 1.
///
/// The pages are named by the commands' names joined by hyphens (`prog.1`,
/// `prog-remote.1`, `prog-remote-add.1`); the generated `help` subcommand gets none. It
/// returns nothing on success, so that a build script can end with it; for the list of files
/// written, or another section or date, use [`Man::generate_to`].
pub fn generate_to(cmd: impl Into<Command>, out_dir: impl AsRef<Path>) -> io::Result<()> {
    Man::new(cmd).generate_to(out_dir).map(drop)
}
