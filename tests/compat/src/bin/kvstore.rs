//! A key-value store client: shared connection options flattened and global, an optional
//! subcommand (no subcommand opens a shell), a socket address from the environment, and a key
//! type of its own read through `FromStr`.
use std::fmt;
use std::net::SocketAddr;
use std::str::FromStr;

use varlo::{Args, Parser, Subcommand, ValueEnum};

#[derive(Debug, Parser)]
#[command(name = "kv", version, about = "Talk to a key-value server")]
#[command(args_conflicts_with_subcommands = false)]
struct Cli {
    #[command(flatten)]
    conn: Connection,

    #[command(subcommand)]
    command: Option<Command>,
}

#[derive(Debug, Args)]
struct Connection {
    /// Server address
    #[arg(long, global = true, env = "KV_ADDR", default_value = "127.0.0.1:7000")]
    addr: SocketAddr,

    /// Output format
    #[arg(short, long, global = true, value_enum, default_value_t = Format::Text)]
    format: Format,

    /// Connection timeout in seconds
    #[arg(long, global = true, hide = true, default_value_t = 5)]
    timeout: u64,
}

#[derive(Debug, Subcommand)]
enum Command {
    /// Read a key
    Get { key: Key },
    /// Write a key
    Set {
        key: Key,
        value: String,
        /// Expire after this many seconds
        #[arg(long)]
        ttl: Option<u32>,
    },
    /// Delete keys
    #[command(visible_alias = "del", alias = "rm")]
    Delete {
        #[arg(required = true)]
        keys: Vec<Key>,
    },
    /// List keys under a prefix
    #[command(name = "ls")]
    List { prefix: Option<Key> },
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum Format {
    Text,
    #[value(name = "json", alias = "JSON")]
    Json,
    /// Tab-separated
    Tsv,
}

/// A key is one or more non-empty segments separated by '/'.
#[derive(Debug, Clone, PartialEq, Eq)]
struct Key(Vec<String>);

impl FromStr for Key {
    type Err = String;
    fn from_str(s: &str) -> Result<Self, Self::Err> {
        if s.is_empty() || s.split('/').any(str::is_empty) {
            return Err(format!("`{s}` has an empty segment"));
        }
        Ok(Key(s.split('/').map(str::to_owned).collect()))
    }
}

impl fmt::Display for Key {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(&self.0.join("/"))
    }
}

fn render(cli: &Cli) -> String {
    let what = match &cli.command {
        None => "shell".to_string(),
        Some(Command::Get { key }) => format!("get {key}"),
        Some(Command::Set { key, value, ttl }) => format!("set {key}={value} ttl={ttl:?}"),
        Some(Command::Delete { keys }) => {
            let keys: Vec<String> = keys.iter().map(Key::to_string).collect();
            format!("delete {}", keys.join(" "))
        }
        Some(Command::List { prefix }) => match prefix {
            Some(p) => format!("ls {p}"),
            None => "ls".to_string(),
        },
    };
    format!(
        "{} {:?} t={}: {what}",
        cli.conn.addr, cli.conn.format, cli.conn.timeout
    )
}

fn main() {
    println!("{}", render(&Cli::parse()));
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::error::ErrorKind;
    use varlo::CommandFactory;

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    #[test]
    fn command_lines() {
        let cases: &[(&[&str], &str)] = &[
            (&["kv"], "127.0.0.1:7000 Text t=5: shell"),
            (&["kv", "-f", "json"], "127.0.0.1:7000 Json t=5: shell"),
            (
                &["kv", "get", "users/42", "--format", "JSON"],
                "127.0.0.1:7000 Json t=5: get users/42",
            ),
            (
                &[
                    "kv",
                    "--addr",
                    "10.0.0.2:9000",
                    "set",
                    "a/b",
                    "1",
                    "--ttl",
                    "60",
                ],
                "10.0.0.2:9000 Text t=5: set a/b=1 ttl=Some(60)",
            ),
            (
                &["kv", "del", "a", "b/c", "--timeout=1"],
                "127.0.0.1:7000 Text t=1: delete a b/c",
            ),
            (&["kv", "rm", "a"], "127.0.0.1:7000 Text t=5: delete a"),
            (&["kv", "ls", "-f", "tsv"], "127.0.0.1:7000 Tsv t=5: ls"),
            (&["kv", "ls", "logs"], "127.0.0.1:7000 Text t=5: ls logs"),
        ];
        for (args, expected) in cases {
            let cli = Cli::try_parse_from(*args).unwrap_or_else(|e| panic!("{args:?}: {e}"));
            assert_eq!(render(&cli), *expected, "{args:?}");
        }
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["kv", "get", "a//b"],
                ErrorKind::ValueValidation,
                "invalid value 'a//b' for '<KEY>': `a//b` has an empty segment",
            ),
            (
                &["kv", "--addr", "localhost", "get", "a"],
                ErrorKind::ValueValidation,
                "invalid value 'localhost' for '--addr <ADDR>': invalid socket address syntax",
            ),
            (
                &["kv", "delete"],
                ErrorKind::MissingRequiredArgument,
                "<KEYS>...",
            ),
            (
                &["kv", "list"],
                ErrorKind::InvalidSubcommand,
                "unrecognized subcommand 'list'",
            ),
            (
                &["kv", "get", "a", "b"],
                ErrorKind::UnknownArgument,
                "unexpected argument 'b' found",
            ),
        ];
        for (args, kind, snippet) in cases {
            let err = Cli::try_parse_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert!(err.to_string().contains(snippet), "{args:?}: {err}");
        }
    }

    #[test]
    fn help() {
        let help = Cli::command().render_help().to_string();
        assert!(help.contains("Usage: kv [OPTIONS] [COMMAND]"), "{help}");
        assert!(
            help.contains("  delete  Delete keys [aliases: del]"),
            "{help}"
        );
        assert!(
            help.contains("  ls      List keys under a prefix"),
            "{help}"
        );
        assert!(help.contains("[default: 127.0.0.1:7000]"), "{help}");
        assert!(help.contains("[env: KV_ADDR="), "{help}");
        assert!(!help.contains("--timeout"), "{help}");
        let long = Cli::command().render_long_help().to_string();
        assert!(long.contains("- tsv:  Tab-separated"), "{long}");

        let mut cmd = Cli::command();
        let sub_help = cmd
            .find_subcommand_mut("set")
            .expect("set")
            .render_help()
            .to_string();
        assert!(sub_help.contains("Write a key"), "{sub_help}");
        assert!(sub_help.contains("--ttl <TTL>"), "{sub_help}");
    }
}
