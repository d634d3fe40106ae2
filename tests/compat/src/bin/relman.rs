//! A release tool whose packaging step writes every completion script and manual page into a
//! directory, as its build script would into `OUT_DIR`: `generate_to` for every shell, the man
//! pages of the program and its subcommands, and a Markdown reference for the website.
use std::fs::File;
use std::io::{self, BufWriter};
use std::path::{Path, PathBuf};

use varlo::{ArgAction, Args, CommandFactory, Parser, Subcommand, ValueEnum, ValueHint};
use varlo_complete::{generate_to, Shell};

/// Cut, sign and publish releases
///
/// relman reads the project's manifest, bumps its version, writes the changelog entry,
/// tags the commit and uploads the artifacts.
///
/// Every step can be run on its own.
#[derive(Debug, Parser)]
#[command(name = "relman", version, author, about, long_about)]
#[command(after_long_help = "Report bugs at https://example.org/relman/issues.")]
struct Cli {
    /// Path to the project's manifest
    #[arg(long, global = true, value_name = "FILE", value_hint = ValueHint::FilePath)]
    manifest: Option<PathBuf>,

    #[command(flatten)]
    output: OutputArgs,

    #[command(subcommand)]
    command: Command,
}

#[derive(Debug, Args)]
#[command(next_help_heading = "Output")]
struct OutputArgs {
    /// Say less
    #[arg(short, long, action = ArgAction::Count, global = true)]
    quiet: u8,
    /// When to colour the output
    #[arg(long, value_enum, default_value_t = When::Auto, global = true)]
    color: When,
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum When {
    /// Colour if the output is a terminal
    Auto,
    /// Always colour
    Always,
    /// Never colour
    Never,
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum Level {
    /// 1.2.3 -> 2.0.0
    Major,
    /// 1.2.3 -> 1.3.0
    Minor,
    /// 1.2.3 -> 1.2.4
    Patch,
}

#[derive(Debug, Subcommand)]
enum Command {
    /// Bump the version and tag the release
    Cut {
        /// Which part of the version to bump
        #[arg(value_enum)]
        level: Level,
        /// Sign the tag with this key
        #[arg(long, env = "RELMAN_SIGNING_KEY")]
        sign: Option<String>,
        /// Don't push the tag
        #[arg(long)]
        no_push: bool,
    },
    /// Upload artifacts to a registry
    Publish {
        /// The registry to upload to
        #[arg(long, value_hint = ValueHint::Url, default_value = "https://registry.example.org")]
        registry: String,
        /// The artifacts
        #[arg(required = true, value_hint = ValueHint::FilePath)]
        artifacts: Vec<PathBuf>,
    },
    /// Work with the changelog
    #[command(subcommand)]
    Changelog(Changelog),
    /// Write completions and manual pages into <OUT_DIR>
    #[command(hide = true)]
    GenAssets {
        #[arg(value_hint = ValueHint::DirPath)]
        out_dir: PathBuf,
    },
}

#[derive(Debug, Subcommand)]
enum Changelog {
    /// Add an entry
    Add {
        /// What changed
        message: String,
        /// The kind of change
        #[arg(short, long, value_parser = ["added", "changed", "fixed", "removed"])]
        kind: Option<String>,
    },
    /// Print the entries since the last release
    Show,
}

fn write_man_pages(cmd: varlo::Command, out_dir: &Path) -> io::Result<()> {
    varlo_mangen::generate_to(cmd, out_dir)
}

/// What a packaging step (or `build.rs`, into `OUT_DIR`) writes for distributions.
fn generate_assets(out_dir: &Path) -> io::Result<Vec<PathBuf>> {
    let mut cmd = Cli::command();
    let name = cmd.get_name().to_string();
    let mut written = Vec::new();
    for &shell in Shell::value_variants() {
        let path = generate_to(shell, &mut cmd, &name, out_dir)?;
        written.push(path);
    }
    write_man_pages(cmd.clone(), out_dir)?;
    let md = out_dir.join(format!("{name}.md"));
    let mut file = BufWriter::new(File::create(&md)?);
    varlo_mangen::Markdown::new(cmd).render(&mut file)?;
    written.push(md);
    Ok(written)
}

fn main() -> io::Result<()> {
    let cli = Cli::parse();
    match cli.command {
        Command::GenAssets { out_dir } => {
            std::fs::create_dir_all(&out_dir)?;
            for path in generate_assets(&out_dir)? {
                println!("{}", path.display());
            }
        }
        Command::Cut { level, .. } => println!("cut {level:?} quiet={}", cli.output.quiet),
        Command::Publish { registry, .. } => println!("publish to {registry}"),
        Command::Changelog(c) => println!("changelog {c:?}"),
    }
    Ok(())
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    #[test]
    fn command_lines() {
        let cli =
            Cli::try_parse_from(["relman", "cut", "minor", "-qq", "--color", "never"]).unwrap();
        assert_eq!(cli.output.quiet, 2);
        assert_eq!(cli.output.color, When::Never);
        assert!(matches!(
            cli.command,
            Command::Cut {
                level: Level::Minor,
                ..
            }
        ));
        let cli = Cli::try_parse_from(["relman", "changelog", "add", "-k", "fixed", "x"]).unwrap();
        assert!(matches!(
            cli.command,
            Command::Changelog(Changelog::Add { .. })
        ));
    }
}
