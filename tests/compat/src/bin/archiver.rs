//! An archiver that writes its own manual page by walking its command: the getters of
//! commands, arguments and possible values, and a derive that uses a generic flattened part,
//! a group declared on a struct, typed lists of defaults, skipped fields and renamed values.
use std::fmt::Write as _;
use std::path::PathBuf;

use varlo::{ArgAction, Args, Command, CommandFactory, Parser, Subcommand, ValueEnum};

#[derive(Debug, Parser)]
#[command(name = "archiver", version = "3.1.0", author = "Bo Renn")]
#[command(
    about = "Pack and unpack archives",
    after_help = "See archiver(5) for the format."
)]
struct Cli<C: Args> {
    #[command(flatten)]
    common: C,

    #[command(subcommand)]
    command: Action,
}

/// Options shared by every action
#[derive(Debug, Args)]
struct Common {
    /// Working directory
    #[arg(short = 'C', long, default_value_os_t = PathBuf::from("."))]
    directory: PathBuf,

    /// Be chatty
    #[arg(short, long, action = ArgAction::Count)]
    verbose: u8,

    /// Not a command-line setting: filled in after parsing
    #[arg(skip)]
    started_at: Option<u64>,
}

#[derive(Debug, Subcommand)]
#[command(rename_all = "kebab-case")]
enum Action {
    /// Create an archive
    #[command(visible_alias = "c")]
    Create(CreateArgs),
    /// Extract an archive
    #[command(visible_alias = "x")]
    Extract {
        archive: PathBuf,
        /// Only these members
        #[arg(long = "member", value_name = "NAME")]
        members: Vec<String>,
    },
    /// Write the manual page
    #[command(hide = true)]
    GenMan,
}

#[derive(Debug, Args)]
#[group(id = "input", required = true, multiple = true)]
struct Inputs {
    /// Files to add
    files: Vec<PathBuf>,
    /// Read the file list from FILE
    #[arg(short = 'T', long, value_name = "FILE")]
    files_from: Option<PathBuf>,
}

#[derive(Debug, Args)]
struct CreateArgs {
    /// Archive to write
    #[arg(short, long)]
    output: PathBuf,

    #[command(flatten)]
    inputs: Inputs,

    /// Compression levels to try, best first
    #[arg(long, value_delimiter = ',', default_values_t = [9u8, 6])]
    levels: Vec<u8>,

    /// Compression method
    #[arg(short, long, value_enum, default_value_t = Method::Zstd)]
    method: Method,

    /// Patterns to leave out
    #[arg(long, default_values = ["*.tmp", ".git"], env = "ARCHIVER_EXCLUDE", hide_env = true)]
    exclude: Vec<String>,
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
#[value(rename_all = "UPPER")]
enum Method {
    /// Fast and good
    Zstd,
    /// Everywhere
    Gzip,
    #[value(hide = true)]
    Store,
}

fn roff_escape(s: &str) -> String {
    s.replace('\\', "\\\\").replace('-', "\\-")
}

/// A manual page in roff, from the command alone.
fn render_man(cmd: &Command) -> String {
    let mut out = String::new();
    let name = cmd.get_name();
    let _ = writeln!(
        out,
        ".TH {} 1 \"{}\"",
        name.to_uppercase(),
        cmd.get_version().unwrap_or("")
    );
    let _ = writeln!(
        out,
        ".SH NAME\n{} \\- {}",
        name,
        cmd.get_about().map(|a| a.to_string()).unwrap_or_default()
    );
    if let Some(author) = cmd.get_author() {
        let _ = writeln!(out, ".SH AUTHOR\n{author}");
    }
    let _ = writeln!(out, ".SH OPTIONS");
    for arg in cmd.get_arguments().filter(|a| !a.is_hide_set()) {
        let mut head = Vec::new();
        if let Some(s) = arg.get_short() {
            head.push(format!("\\-{s}"));
        }
        if let Some(l) = arg.get_long() {
            head.push(format!("\\-\\-{}", roff_escape(l)));
        }
        if arg.is_positional() {
            head.push(arg.get_id().as_str().to_uppercase());
        }
        let takes_value = matches!(arg.get_action(), ArgAction::Set | ArgAction::Append);
        if takes_value && !arg.is_positional() {
            if let Some(names) = arg.get_value_names() {
                let names: Vec<String> = names.iter().map(|n| format!("<{n}>")).collect();
                head.push(names.join(" "));
            }
        }
        let _ = writeln!(out, ".TP\n{}", head.join(", "));
        if let Some(help) = arg.get_long_help().or_else(|| arg.get_help()) {
            let _ = writeln!(out, "{}", roff_escape(&help.to_string()));
        }
        let defaults: Vec<String> = arg
            .get_default_values()
            .iter()
            .map(|v| v.to_string_lossy().into_owned())
            .collect();
        if !defaults.is_empty() {
            let _ = writeln!(out, "[default: {}]", defaults.join(", "));
        }
        let values: Vec<String> = arg
            .get_possible_values()
            .iter()
            .filter(|v| !v.is_hide_set())
            .map(|v| v.get_name().to_string())
            .collect();
        if !values.is_empty() {
            let _ = writeln!(out, "[possible values: {}]", values.join(", "));
        }
        if arg.is_required_set() {
            let _ = writeln!(out, "(required)");
        }
    }
    let subs: Vec<&Command> = cmd.get_subcommands().filter(|s| !s.is_hide_set()).collect();
    if !subs.is_empty() {
        let _ = writeln!(out, ".SH COMMANDS");
        for sub in subs {
            let aliases: Vec<&str> = sub.get_visible_aliases().collect();
            let _ = writeln!(
                out,
                ".TP\n{}{}\n{}",
                sub.get_name(),
                if aliases.is_empty() {
                    String::new()
                } else {
                    format!(" ({})", aliases.join(", "))
                },
                sub.get_about().map(|a| a.to_string()).unwrap_or_default()
            );
        }
    }
    if let Some(after) = cmd.get_after_help() {
        let _ = writeln!(out, ".SH SEE ALSO\n{after}");
    }
    out
}

fn describe(action: &Action) -> String {
    match action {
        Action::Create(c) => format!(
            "create {} from {:?}/{:?} levels={:?} method={:?} exclude={:?}",
            c.output.display(),
            c.inputs.files,
            c.inputs.files_from,
            c.levels,
            c.method,
            c.exclude
        ),
        Action::Extract { archive, members } => {
            format!("extract {} {members:?}", archive.display())
        }
        Action::GenMan => "gen-man".to_string(),
    }
}

fn main() {
    let mut cli = Cli::<Common>::parse();
    cli.common.started_at = Some(0);
    match &cli.command {
        Action::GenMan => print!("{}", render_man(&Cli::<Common>::command())),
        other => println!(
            "{} in {:?} (verbosity {}, started {:?})",
            describe(other),
            cli.common.directory,
            cli.common.verbose,
            cli.common.started_at
        ),
    }
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::error::ErrorKind;

    type Tool = Cli<Common>;

    #[test]
    fn verify_cli() {
        Tool::command().debug_assert();
    }

    #[test]
    fn create_and_extract() {
        std::env::remove_var("ARCHIVER_EXCLUDE");
        let cli = Tool::try_parse_from(["archiver", "create", "-o", "a.tar", "x", "y"]).unwrap();
        assert_eq!(cli.common.directory, PathBuf::from("."));
        assert_eq!(cli.common.started_at, None);
        match cli.command {
            Action::Create(c) => {
                assert_eq!(c.inputs.files, [PathBuf::from("x"), PathBuf::from("y")]);
                assert_eq!(c.levels, [9, 6]);
                assert_eq!(c.method, Method::Zstd);
                assert_eq!(c.exclude, ["*.tmp", ".git"]);
            }
            other => panic!("{other:?}"),
        }
        let cli = Tool::try_parse_from([
            "archiver",
            "-vv",
            "-C",
            "/src",
            "c",
            "-o",
            "b",
            "-T",
            "list.txt",
            "--levels",
            "3,1",
            "-m",
            "GZIP",
            "--exclude",
            "target",
        ])
        .unwrap();
        assert_eq!(cli.common.verbose, 2);
        match cli.command {
            Action::Create(c) => {
                assert!(c.inputs.files.is_empty());
                assert_eq!(c.inputs.files_from, Some(PathBuf::from("list.txt")));
                assert_eq!(c.levels, [3, 1]);
                assert_eq!(c.method, Method::Gzip);
                assert_eq!(c.exclude, ["target"]);
            }
            other => panic!("{other:?}"),
        }
        match Tool::try_parse_from(["archiver", "x", "a.tar", "--member", "m1", "--member=m2"])
            .unwrap()
            .command
        {
            Action::Extract { archive, members } => {
                assert_eq!(archive, PathBuf::from("a.tar"));
                assert_eq!(members, ["m1", "m2"]);
            }
            other => panic!("{other:?}"),
        }
        assert!(matches!(
            Tool::try_parse_from(["archiver", "gen-man"])
                .unwrap()
                .command,
            Action::GenMan
        ));
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["archiver", "create", "-o", "a"],
                ErrorKind::MissingRequiredArgument,
                "the following required arguments were not provided:\n  <FILES|--files-from <FILE>>",
            ),
            (&["archiver", "create", "-o", "a", "f", "-m", "LZMA"], ErrorKind::InvalidValue, "[possible values: ZSTD, GZIP]"),
            (&["archiver", "create", "-o", "a", "f", "--levels", "9,x"], ErrorKind::ValueValidation, "invalid value 'x' for '--levels <LEVELS>'"),
        ];
        for (args, kind, snippet) in cases {
            let err = Tool::try_parse_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert!(err.to_string().contains(snippet), "{args:?}: {err}");
        }
    }

    #[test]
    fn manual_page() {
        let man = render_man(&Tool::command());
        assert!(man.starts_with(".TH ARCHIVER 1 \"3.1.0\"\n.SH NAME\narchiver \\- Pack and unpack archives\n.SH AUTHOR\nBo Renn\n"), "{man}");
        assert!(
            man.contains(
                ".TP\n\\-C, \\-\\-directory, <DIRECTORY>\nWorking directory\n[default: .]\n"
            ),
            "{man}"
        );
        assert!(
            man.contains(".TP\ncreate (c)\nCreate an archive\n"),
            "{man}"
        );
        assert!(!man.contains("gen-man"), "{man}");
        assert!(
            man.trim_end()
                .ends_with(".SH SEE ALSO\nSee archiver(5) for the format."),
            "{man}"
        );

        let mut cmd = Tool::command();
        let create = cmd.find_subcommand_mut("create").expect("create");
        let man = render_man(create);
        assert!(man.contains("\\-m, \\-\\-method, <METHOD>\nCompression method\n[default: ZSTD]\n[possible values: ZSTD, GZIP]\n"), "{man}");
        assert!(man.contains("[default: 9, 6]"), "{man}");
        assert!(man.contains("FILES\nFiles to add\n"), "{man}");
        assert!(
            man.contains("\\-o, \\-\\-output, <OUTPUT>\nArchive to write\n(required)\n"),
            "{man}"
        );
    }
}
