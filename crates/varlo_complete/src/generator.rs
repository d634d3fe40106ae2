//! `Generator` and the functions that write a command's completion script with one.
use std::io::{self, Write};
use std::path::{Path, PathBuf};

use varlo::Command;

pub mod utils;

/// A writer of completion scripts for one shell.
///
/// [`Shell`](crate::Shell) implements it for the shells this crate knows; implement it to
/// write scripts for another. Use it through [`generate`] or [`generate_to`], which name and
/// build the command first.
pub trait Generator {
    /// The name of the script file for a program called `name`, as the shell's conventions
    /// want it (`_prog` for zsh, `prog.fish` for fish).
    fn file_name(&self, name: &str) -> String;

    /// Writes the script for the built command `cmd` to `buf`.
    ///
    /// # Panics
    ///
    /// When writing to `buf` fails.
    fn generate(&self, cmd: &Command, buf: &mut dyn Write);

    /// Writes the script for the built command `cmd` to `buf`, returning a failure to write
    /// rather than panicking.
    ///
    /// The provided method calls [`Generator::generate`], which panics when writing fails;
    /// the shells of this crate return the failure.
    fn try_generate(&self, cmd: &Command, buf: &mut dyn Write) -> io::Result<()> {
        self.generate(cmd, buf);
        Ok(())
    }
}

// A generator chosen at run time is often held by reference or boxed as a trait object.
impl<G: Generator + ?Sized> Generator for &G {
    fn file_name(&self, name: &str) -> String {
        (**self).file_name(name)
    }

    fn generate(&self, cmd: &Command, buf: &mut dyn Write) {
        (**self).generate(cmd, buf)
    }

    fn try_generate(&self, cmd: &Command, buf: &mut dyn Write) -> io::Result<()> {
        (**self).try_generate(cmd, buf)
    }
}

impl<G: Generator + ?Sized> Generator for Box<G> {
    fn file_name(&self, name: &str) -> String {
        (**self).file_name(name)
    }

    fn generate(&self, cmd: &Command, buf: &mut dyn Write) {
        (**self).generate(cmd, buf)
    }

    fn try_generate(&self, cmd: &Command, buf: &mut dyn Write) -> io::Result<()> {
        (**self).try_generate(cmd, buf)
    }
}

fn prepare(cmd: &mut Command, bin_name: impl Into<String>) {
    cmd.set_bin_name(bin_name);
    cmd.build();
}

/// Writes the completion script of `cmd` for the program `bin_name` to `buf`.
///
/// The command is built first, so global arguments reach every subcommand.
///
/// ```
/// use varlo::{Arg, Command};
/// use varlo_complete::{generate, Shell};
///
/// let mut cmd = Command::new("prog").arg(Arg::new("level").long("level"));
/// let mut script = Vec::new();
/// generate(Shell::Fish, &mut cmd, "prog", &mut script);
/// let script = String::from_utf8(script).unwrap();
/// assert!(script.contains("complete -c prog"));
/// ```
///
/// A reader that went away (`prog completions bash | head -1`) ends the script quietly, as it
/// ends help: there is nobody left to tell.
///
/// # Panics
///
/// When writing to `buf` fails otherwise (a full disk).
// Named type parameters, not `impl Trait`, so that callers can spell them out:
// `generate::<Shell, _>(..)`.
pub fn generate<G: Generator, S: Into<String>>(
    generator: G,
    cmd: &mut Command,
    bin_name: S,
    buf: &mut dyn Write,
) {
    prepare(cmd, bin_name);
    match generator.try_generate(cmd, buf) {
        Err(e) if e.kind() != io::ErrorKind::BrokenPipe => {
            panic!("failed to write the completion script: {e}")
        }
        _ => {}
    }
}

/// Writes the completion script of `cmd` for the program `bin_name` into the directory
/// `out_dir`, as a build script does, and returns the file written (named by
/// [`Generator::file_name`]).
///
/// ```
/// use varlo::Command;
/// use varlo_complete::{generate_to, Shell};
///
/// let dir = std::env::temp_dir().join(format!("varlo-complete-doc-{}", std::process::id()));
/// std::fs::create_dir_all(&dir).unwrap();
/// let mut cmd = Command::new("prog");
/// let file = generate_to(Shell::Zsh, &mut cmd, "prog", &dir).unwrap();
/// assert_eq!(file, dir.join("_prog"));
/// assert!(std::fs::read_to_string(&file).unwrap().starts_with("#compdef prog"));
/// std::fs::remove_dir_all(&dir).unwrap();
/// ```
pub fn generate_to<G: Generator, S: Into<String>, T: AsRef<Path>>(
    generator: G,
    cmd: &mut Command,
    bin_name: S,
    out_dir: T,
) -> io::Result<PathBuf> {
    let bin_name = bin_name.into();
    prepare(cmd, bin_name.clone());
    let path = out_dir.as_ref().join(generator.file_name(&bin_name));
    let mut script = Vec::new();
    generator.generate(cmd, &mut script);
    std::fs::write(&path, script)?;
    Ok(path)
}
