//! A secrets manager written against the per-shell generator types: the shell is taken as a
//! plain string from a fixed list and mapped to `shells::Bash`, `shells::Zsh` and so on.
use std::io;
use std::path::PathBuf;

use varlo::{CommandFactory, Parser, Subcommand, ValueHint};
use varlo_complete::{generate, shells};

/// Store and fetch secrets
#[derive(Debug, Parser)]
#[command(name = "vaultctl", version, about, subcommand_required = true)]
struct Cli {
    /// The vault server
    #[arg(long, global = true, value_hint = ValueHint::Hostname, default_value = "localhost")]
    host: String,

    /// A file with the access token
    #[arg(long, global = true, value_hint = ValueHint::FilePath)]
    token_file: Option<PathBuf>,

    #[command(subcommand)]
    command: Option<Cmd>,
}

#[derive(Debug, Subcommand)]
enum Cmd {
    /// Read a secret
    Get {
        /// Its path in the vault
        path: String,
        /// Print only this field
        #[arg(short, long)]
        field: Option<String>,
    },
    /// Write a secret
    Put {
        path: String,
        /// KEY=VALUE pairs
        #[arg(required = true)]
        pairs: Vec<String>,
    },
    /// Manage access policies
    #[command(subcommand, visible_alias = "pol")]
    Policy(Policy),
    /// Generate a completion script
    Completion {
        #[arg(value_parser = ["bash", "zsh", "fish", "powershell", "elvish"])]
        shell: String,
    },
}

#[derive(Debug, Subcommand)]
enum Policy {
    /// List policies
    List,
    /// Write a policy from a file
    Write {
        name: String,
        #[arg(value_hint = ValueHint::FilePath)]
        file: PathBuf,
    },
}

fn completion(shell: &str) {
    let mut cmd = Cli::command();
    let out = &mut io::stdout();
    match shell {
        "bash" => generate(shells::Bash, &mut cmd, "vaultctl", out),
        "zsh" => generate(shells::Zsh, &mut cmd, "vaultctl", out),
        "fish" => generate(shells::Fish, &mut cmd, "vaultctl", out),
        "powershell" => generate(shells::PowerShell, &mut cmd, "vaultctl", out),
        "elvish" => generate(shells::Elvish, &mut cmd, "vaultctl", out),
        _ => unreachable!("the parser accepts only the shells above"),
    }
}

fn main() {
    let cli = Cli::parse();
    match cli.command.expect("subcommand_required") {
        Cmd::Completion { shell } => completion(&shell),
        Cmd::Get { path, field } => println!("get {path} {field:?} from {}", cli.host),
        Cmd::Put { path, pairs } => println!("put {path} {pairs:?}"),
        Cmd::Policy(p) => println!("policy {p:?}"),
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    /// Each per-shell type writes what the `Shell` of that name writes.
    #[test]
    fn shell_types_match_shell_values() {
        use varlo_complete::{Generator, Shell};
        let pairs: [(&dyn Generator, Shell); 5] = [
            (&shells::Bash, Shell::Bash),
            (&shells::Elvish, Shell::Elvish),
            (&shells::Fish, Shell::Fish),
            (&shells::PowerShell, Shell::PowerShell),
            (&shells::Zsh, Shell::Zsh),
        ];
        for (unit, shell) in pairs {
            assert_eq!(unit.file_name("vaultctl"), shell.file_name("vaultctl"));
            let mut cmd = Cli::command();
            cmd.set_bin_name("vaultctl");
            cmd.build();
            let (mut a, mut b) = (Vec::new(), Vec::new());
            unit.generate(&cmd, &mut a);
            shell.generate(&cmd, &mut b);
            assert_eq!(a, b, "{shell}");
        }
    }
}
