//! An HTTP client whose completions and manual come from flags on the main command rather
//! than subcommands: `--generate-completions <SHELL>` takes a `Shell` as a plain field type,
//! and the URL is required only when neither is asked for.
use std::io;
use std::path::PathBuf;

use varlo::{CommandFactory, Parser, ValueEnum, ValueHint};
use varlo_complete::{generate, Shell};

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum Method {
    Get,
    Head,
    Post,
    Put,
    Delete,
}

/// Send an HTTP request and print the response
#[derive(Debug, Parser)]
#[command(name = "reqo", version, author)]
struct Cli {
    /// The request method
    #[arg(short = 'X', long, value_enum, default_value_t = Method::Get, ignore_case = true)]
    method: Method,

    /// The address to send the request to
    #[arg(value_hint = ValueHint::Url, required_unless_present_any = ["generate_completions", "generate_man"])]
    url: Option<String>,

    /// Extra headers, as NAME:VALUE
    #[arg(short = 'H', long = "header", value_name = "NAME:VALUE")]
    headers: Vec<String>,

    /// Send the body read from <FILE>
    #[arg(short, long, value_name = "FILE", value_hint = ValueHint::FilePath)]
    data: Option<PathBuf>,

    /// Connect through a proxy
    #[arg(long, env = "REQO_PROXY", value_hint = ValueHint::Url)]
    proxy: Option<String>,

    /// Print the completion script for <SHELL> and exit
    #[arg(long, value_name = "SHELL", exclusive = true)]
    generate_completions: Option<Shell>,

    /// Print the manual page and exit
    #[arg(long, exclusive = true, hide = true)]
    generate_man: bool,
}

fn main() -> io::Result<()> {
    let cli = Cli::parse();
    if let Some(shell) = cli.generate_completions {
        let mut cmd = Cli::command();
        let name = cmd.get_name().to_string();
        generate(shell, &mut cmd, name, &mut io::stdout());
        return Ok(());
    }
    if cli.generate_man {
        return varlo_mangen::Man::new(Cli::command()).render(&mut io::stdout());
    }
    println!(
        "{:?} {} headers={:?}",
        cli.method,
        cli.url.unwrap_or_default(),
        cli.headers
    );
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
        let cli = Cli::try_parse_from(["reqo", "--generate-completions", "fish"]).unwrap();
        assert_eq!(cli.generate_completions, Some(Shell::Fish));
        let cli = Cli::try_parse_from(["reqo", "-X", "POST", "http://x/"]).unwrap();
        assert_eq!(cli.method, Method::Post);
        assert!(Cli::try_parse_from(["reqo"]).is_err());
        assert!(
            Cli::try_parse_from(["reqo", "--generate-completions", "bash", "http://x/"]).is_err()
        );
        assert!(Cli::try_parse_from(["reqo", "--generate-completions", "sh"]).is_err());
    }
}
