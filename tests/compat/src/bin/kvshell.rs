//! An interactive shell: each line read is parsed as a command line of its own, with no program
//! name in front, by a derived enum; errors and help are printed and the shell goes on.
use std::collections::BTreeMap;
use std::io::{BufRead, Write};

use varlo::error::ErrorKind;
use varlo::{Parser, Subcommand};

const LINE_TEMPLATE: &str = "\
{all-args}
";

#[derive(Debug, Parser)]
#[command(multicall = true, help_template = LINE_TEMPLATE)]
#[command(
    subcommand_value_name = "COMMAND",
    subcommand_help_heading = "Commands"
)]
struct Line {
    #[command(subcommand)]
    command: Op,
}

#[derive(Debug, Subcommand, PartialEq)]
enum Op {
    /// Store a value
    Put {
        key: String,
        /// The words of the value
        #[arg(required = true, num_args = 1..)]
        value: Vec<String>,
    },
    /// Show a value
    Get { key: String },
    /// Remove keys
    #[command(visible_alias = "rm")]
    Del {
        #[arg(required = true)]
        keys: Vec<String>,
    },
    /// List the keys
    Keys {
        /// Only keys starting with this
        #[arg(long)]
        prefix: Option<String>,
    },
    /// Leave the shell
    #[command(alias = "exit")]
    Quit,
}

/// Split a line into words, honouring double quotes.
fn words(line: &str) -> Vec<String> {
    let mut out = Vec::new();
    let mut cur = String::new();
    let mut quoted = false;
    let mut any = false;
    for c in line.chars() {
        match c {
            '"' => {
                quoted = !quoted;
                any = true;
            }
            c if c.is_whitespace() && !quoted => {
                if any {
                    out.push(std::mem::take(&mut cur));
                    any = false;
                }
            }
            c => {
                cur.push(c);
                any = true;
            }
        }
    }
    if any {
        out.push(cur);
    }
    out
}

/// Runs one line; returns what to print, and false when the shell should stop.
fn respond(store: &mut BTreeMap<String, String>, line: &str) -> (String, bool) {
    let args = words(line);
    if args.is_empty() {
        return (String::new(), true);
    }
    let parsed = match Line::try_parse_from(args) {
        Ok(parsed) => parsed,
        Err(e) if e.kind() == ErrorKind::DisplayHelp => return (e.to_string(), true),
        Err(e) => return (e.render().to_string(), true),
    };
    let out = match parsed.command {
        Op::Put { key, value } => {
            store.insert(key, value.join(" "));
            "ok\n".to_string()
        }
        Op::Get { key } => match store.get(&key) {
            Some(v) => format!("{v}\n"),
            None => format!("no such key: {key}\n"),
        },
        Op::Del { keys } => {
            let n = keys.iter().filter(|k| store.remove(*k).is_some()).count();
            format!("removed {n}\n")
        }
        Op::Keys { prefix } => {
            let p = prefix.unwrap_or_default();
            let keys: Vec<&str> = store
                .keys()
                .filter(|k| k.starts_with(&p))
                .map(String::as_str)
                .collect();
            format!("{}\n", keys.join(" "))
        }
        Op::Quit => return ("bye\n".to_string(), false),
    };
    (out, true)
}

fn main() {
    let mut store = BTreeMap::new();
    let stdin = std::io::stdin();
    let mut stdout = std::io::stdout();
    loop {
        let _ = write!(stdout, "kv> ");
        let _ = stdout.flush();
        let mut line = String::new();
        if stdin.lock().read_line(&mut line).unwrap_or(0) == 0 {
            break;
        }
        let (out, go_on) = respond(&mut store, &line);
        let _ = write!(stdout, "{out}");
        if !go_on {
            break;
        }
    }
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::CommandFactory;

    #[test]
    fn verify_cli() {
        Line::command().debug_assert();
    }

    #[test]
    fn a_session() {
        let mut store = BTreeMap::new();
        let session: &[(&str, &str, bool)] = &[
            ("put colour \"deep blue\"", "ok\n", true),
            ("put size big and round", "ok\n", true),
            ("get colour", "deep blue\n", true),
            ("get size", "big and round\n", true),
            ("keys --prefix s", "size\n", true),
            ("rm size nothing", "removed 1\n", true),
            ("keys", "colour\n", true),
            ("", "", true),
            ("exit", "bye\n", false),
        ];
        for (line, out, go_on) in session {
            assert_eq!(
                respond(&mut store, line),
                (out.to_string(), *go_on),
                "{line:?}"
            );
        }
    }

    #[test]
    fn mistakes_are_reported_and_the_shell_goes_on() {
        let mut store = BTreeMap::new();
        let cases: &[(&str, &str)] = &[
            ("frob", "error: unrecognized subcommand 'frob'"),
            (
                "get",
                "the following required arguments were not provided:\n  <KEY>",
            ),
            ("put k", "  <VALUE>..."),
            ("get a b", "unexpected argument 'b' found"),
            (
                "keys --prefx a",
                "tip: a similar argument exists: '--prefix'",
            ),
        ];
        for (line, snippet) in cases {
            let (out, go_on) = respond(&mut store, line);
            assert!(go_on, "{line:?}");
            assert!(out.contains(snippet), "{line:?}: {out}");
        }
        let (help, _) = respond(&mut store, "help");
        assert!(help.contains("Commands:\n"), "{help}");
        assert!(help.contains("  put   Store a value"), "{help}");
        assert!(help.contains("  del   Remove keys [aliases: rm]"), "{help}");
        let (help, _) = respond(&mut store, "put --help");
        assert!(help.contains("Usage: put <KEY> <VALUE>..."), "{help}");
    }

    #[test]
    fn words_split_like_a_shell() {
        assert_eq!(words("  a \"b c\"  d\"\" \"\" "), ["a", "b c", "d", ""]);
    }
}
