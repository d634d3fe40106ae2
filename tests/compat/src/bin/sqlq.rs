//! A database client with a generator of its own beside the shells': `complete-words` writes
//! a flat word list that an editor plugin reads, through the same `Generator` trait and the
//! generator utilities.
use std::io::{self, Write};
use std::path::PathBuf;

use varlo::{Command, CommandFactory, Parser, Subcommand, ValueHint};
use varlo_complete::generator::utils;
use varlo_complete::{generate, Generator, Shell};

/// Query SQL databases from the terminal
#[derive(Debug, Parser)]
#[command(name = "sqlq", version, about)]
struct Cli {
    /// The database to connect to
    #[arg(short, long, global = true, env = "SQLQ_URL", value_hint = ValueHint::Url)]
    url: Option<String>,

    #[command(subcommand)]
    command: Commands,
}

#[derive(Debug, Subcommand)]
enum Commands {
    /// Run a query
    #[command(visible_alias = "q")]
    Query {
        /// The SQL text, or `-` to read it from stdin
        sql: String,
        /// How to print rows
        #[arg(long, value_parser = ["table", "csv", "json"], default_value = "table")]
        format: String,
    },
    /// Run the statements of a file
    Exec {
        #[arg(value_hint = ValueHint::FilePath)]
        file: PathBuf,
    },
    /// Print the completion script for <SHELL>
    Completions { shell: Shell },
    /// Print every subcommand and option, one per line, for editor plugins
    #[command(hide = true)]
    CompleteWords,
}

/// One line per command path: its name, then its options and subcommands.
struct Words;

impl Words {
    fn walk(cmd: &Command, path: &str, out: &mut dyn Write) {
        let mut words: Vec<String> = utils::longs_and_visible_aliases(cmd)
            .into_iter()
            .map(|l| format!("--{l}"))
            .collect();
        words.extend(utils::subcommands(cmd).into_iter().map(|(name, _)| name));
        writeln!(out, "{path}: {}", words.join(" ")).expect("the word list is written");
        for sub in cmd.get_subcommands().filter(|s| !s.is_hide_set()) {
            Self::walk(sub, &format!("{path} {}", sub.get_name()), out);
        }
    }
}

impl Generator for Words {
    fn file_name(&self, name: &str) -> String {
        format!("{name}.words")
    }

    fn generate(&self, cmd: &Command, buf: &mut dyn Write) {
        let name = cmd.get_bin_name().unwrap_or_else(|| cmd.get_name());
        Self::walk(cmd, name, buf);
    }
}

fn print_completions<G: Generator>(gen: G, cmd: &mut Command) {
    generate(gen, cmd, cmd.get_name().to_string(), &mut io::stdout());
}

fn main() {
    let cli = Cli::parse();
    let mut cmd = Cli::command();
    match cli.command {
        Commands::Completions { shell } => print_completions(shell, &mut cmd),
        Commands::CompleteWords => print_completions(Words, &mut cmd),
        Commands::Query { sql, format } => println!("{format}: {sql} on {:?}", cli.url),
        Commands::Exec { file } => println!("exec {}", file.display()),
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    /// Both kinds of generator are usable boxed or by reference, as when chosen at run time.
    #[test]
    fn generators_as_trait_objects() {
        let generators: Vec<(Box<dyn Generator>, &str)> = vec![
            (Box::new(Shell::Fish), "sqlq.fish"),
            (Box::new(Words), "sqlq.words"),
        ];
        for (gen, file) in generators {
            assert_eq!(gen.file_name("sqlq"), file);
            let mut by_ref = Vec::new();
            generate(&*gen, &mut Cli::command(), "sqlq", &mut by_ref);
            let mut boxed = Vec::new();
            generate(gen, &mut Cli::command(), "sqlq", &mut boxed);
            assert!(!boxed.is_empty());
            assert_eq!(by_ref, boxed);
        }
    }

    /// A script written to a pipe that was closed is a failure to report, not a panic.
    #[test]
    fn failed_writes_are_returned() {
        struct Closed;
        impl Write for Closed {
            fn write(&mut self, _: &[u8]) -> io::Result<usize> {
                Err(io::ErrorKind::BrokenPipe.into())
            }
            fn flush(&mut self) -> io::Result<()> {
                Ok(())
            }
        }
        let mut cmd = Cli::command();
        cmd.build();
        for shell in [Shell::Bash, Shell::Zsh] {
            let err = shell.try_generate(&cmd, &mut Closed).unwrap_err();
            assert_eq!(err.kind(), io::ErrorKind::BrokenPipe);
        }
    }

    #[test]
    fn word_list() {
        let mut out = Vec::new();
        generate::<Words, &str>(Words, &mut Cli::command(), "sqlq", &mut out);
        let out = String::from_utf8(out).unwrap();
        assert!(out.contains("sqlq query: --format --url"), "{out}");
        assert!(out.contains(" query q exec "), "{out}");
        assert!(!out.contains("complete-words"), "{out}");
    }
}
