//! A service manager for administrators, so its manual is in section 8: one page for the
//! program and one for each subcommand, titled and sectioned by hand, written into a
//! directory by a hidden `manpages` subcommand.
use std::fs;
use std::io;
use std::path::{Path, PathBuf};

use varlo::builder::PossibleValue;
use varlo::{value_parser, Command, CommandFactory, Parser, Subcommand, ValueHint};
use varlo_complete::Shell;
use varlo_mangen::Man;

/// Start, stop and inspect system services
#[derive(Debug, Parser)]
#[command(name = "svcctl", version, about, arg_required_else_help = true)]
#[command(author = "The svcctl developers <dev@example.org>")]
struct Cli {
    /// Talk to the manager of this host instead
    #[arg(short = 'H', long, global = true, value_hint = ValueHint::Hostname)]
    host: Option<String>,

    /// Don't ask for confirmation
    #[arg(long, global = true)]
    no_ask_password: bool,

    #[command(subcommand)]
    command: Option<Cmd>,
}

fn signals() -> [PossibleValue; 4] {
    [
        PossibleValue::new("term").help("Ask the service to stop"),
        PossibleValue::new("kill").help("Stop it at once"),
        PossibleValue::new("hup").help("Ask it to reload its settings"),
        PossibleValue::new("usr1")
            .help("Whatever the service makes of it")
            .alias("SIGUSR1"),
    ]
}

#[derive(Debug, Subcommand)]
enum Cmd {
    /// Start services
    Start {
        #[arg(required = true)]
        units: Vec<String>,
    },
    /// Stop services
    Stop {
        #[arg(required = true)]
        units: Vec<String>,
    },
    /// Send a signal to the processes of a service
    Kill {
        /// The signal to send
        #[arg(short, long, value_parser = signals(), default_value = "term")]
        signal: String,
        unit: String,
    },
    /// Show the log of a service
    #[command(visible_alias = "log")]
    Logs {
        unit: String,
        /// Keep printing new lines
        #[arg(short, long)]
        follow: bool,
        /// Write the log to a file instead
        #[arg(short, long, value_hint = ValueHint::FilePath)]
        output: Option<PathBuf>,
    },
    /// Print a completion script
    Completions {
        #[arg(value_parser = value_parser!(Shell))]
        shell: Shell,
    },
    /// Write the manual pages into a directory
    #[command(hide = true)]
    Manpages {
        #[arg(value_hint = ValueHint::DirPath)]
        dir: PathBuf,
    },
}

fn write_page(cmd: Command, title: &str, dir: &Path) -> io::Result<PathBuf> {
    let man = Man::new(cmd).title(title.to_uppercase()).section("8");
    let mut buffer: Vec<u8> = Vec::new();
    man.render(&mut buffer)?;
    let path = dir.join(man.get_filename());
    fs::write(&path, buffer)?;
    Ok(path)
}

fn manpages(dir: &Path) -> io::Result<()> {
    // Built, so that each subcommand's page lists the global options it accepts too.
    let mut cmd = Cli::command();
    cmd.build();
    let name = cmd.get_name().to_string();
    println!("{}", write_page(cmd.clone(), &name, dir)?.display());
    for sub in cmd
        .get_subcommands()
        .filter(|s| !s.is_hide_set() && s.get_name() != "help")
    {
        let title = format!("{name}-{}", sub.get_name());
        let sub = sub.clone().name(title.clone());
        println!("{}", write_page(sub, &title, dir)?.display());
    }
    Ok(())
}

fn main() -> io::Result<()> {
    let cli = Cli::parse();
    let Some(command) = cli.command else {
        return Ok(());
    };
    match command {
        Cmd::Manpages { dir } => manpages(&dir)?,
        // Named after the package, as a program whose package and binary share a name does.
        Cmd::Completions { shell } => varlo_complete::generate(
            shell,
            &mut Cli::command(),
            env!("CARGO_PKG_NAME"),
            &mut io::stdout(),
        ),
        Cmd::Start { units } => println!("start {units:?} on {:?}", cli.host),
        Cmd::Stop { units } => println!("stop {units:?}"),
        Cmd::Kill { signal, unit } => println!("kill -{signal} {unit}"),
        Cmd::Logs { unit, follow, .. } => println!("logs {unit} follow={follow}"),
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
        let cli = Cli::try_parse_from(["svcctl", "kill", "-s", "SIGUSR1", "nginx"]).unwrap();
        assert!(matches!(cli.command, Some(Cmd::Kill { ref signal, .. }) if signal == "usr1"));
        let cli = Cli::try_parse_from(["svcctl", "log", "-f", "nginx", "-H", "db1"]).unwrap();
        assert_eq!(cli.host.as_deref(), Some("db1"));
    }
}
