//! A file synchroniser with the shapes real programs give their users: a required list that a
//! reset flag stands in for, a comma-separated default list of event kinds, directories as
//! positionals beside dashed options, a count that may be negative, a `config` that takes
//! either `KEY [VALUE]` or a subcommand of its own, and a timeout from the environment.
use std::path::PathBuf;

use varlo::{Args, Parser, Subcommand, ValueEnum};

/// Keeps directories in sync with a peer
#[derive(Debug, Parser)]
#[command(name = "syncer", version = "0.4.2")]
struct Cli {
    /// Seconds to wait for the peer
    #[arg(
        long,
        value_name = "SECS",
        env = "SYNCER_TIMEOUT",
        default_value_t = 30
    )]
    timeout: u64,

    /// Print nothing but errors
    #[arg(short, long, global = true)]
    quiet: bool,

    #[command(subcommand)]
    command: Command,
}

#[derive(Debug, Subcommand)]
enum Command {
    /// Watch directories and send their changes
    Watch {
        /// Kinds of events to act on
        #[arg(
            long,
            value_delimiter = ',',
            default_value = "create,remove,rename,modify,metadata"
        )]
        fs_events: Vec<EventKind>,
        /// Tell the peer of these kinds of events as well (creations and removals when
        /// given alone)
        #[arg(
            long,
            value_name = "KINDS",
            value_delimiter = ',',
            num_args = 0..=1,
            require_equals = true,
            default_missing_value = "create,remove"
        )]
        notify: Vec<EventKind>,
        /// Print each change
        #[arg(short, long, conflicts_with = "quiet")]
        verbose: bool,
        /// Leave out paths matching PATTERN
        #[arg(short = 'x', long, value_name = "PATTERN")]
        exclude: Vec<String>,
        /// Directories to watch
        #[arg(required = true)]
        dirs: Vec<PathBuf>,
    },
    /// Unpack a snapshot
    Unpack {
        snapshot: PathBuf,
        /// Leading path components to drop (negative: keep that many trailing ones)
        #[arg(long, value_name = "N", default_value_t = 0)]
        strip_components: i32,
        /// Shift the files' times by these many seconds, one for each layer of the snapshot
        #[arg(long, value_name = "SECS", num_args = 1..)]
        time_shift: Vec<i64>,
    },
    /// Messages to the peers
    #[command(subcommand)]
    Msg(Msg),
    /// Read or change a setting
    #[command(args_conflicts_with_subcommands = true)]
    Config(ConfigArgs),
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum EventKind {
    Create,
    Remove,
    Rename,
    Modify,
    Metadata,
}

#[derive(Debug, Subcommand)]
enum Msg {
    /// Send configuration options to the peers
    Config {
        /// Options as KEY=VALUE
        #[arg(required = true)]
        options: Vec<String>,
        /// Reset the peers' options instead
        #[arg(long, conflicts_with = "options")]
        reset: bool,
    },
}

#[derive(Debug, Args)]
struct ConfigArgs {
    #[command(subcommand)]
    command: Option<ConfigCommand>,
    /// The setting
    key: Option<String>,
    /// Its new value
    value: Option<String>,
    /// The configuration file
    #[arg(long, value_name = "PATH", env = "SYNCER_CONFIG")]
    file: Option<PathBuf>,
}

#[derive(Debug, Subcommand)]
enum ConfigCommand {
    /// Print a setting
    Get { key: String },
    /// Remove a setting
    Unset { key: String },
}

fn main() {
    let cli = Cli::parse();
    println!("timeout {}s: {:?}", cli.timeout, cli.command);
}

#[cfg(test)]
mod tests {
    use std::ffi::OsString;

    use super::*;
    use varlo::error::ErrorKind;
    use varlo::CommandFactory;

    /// Held by every test: one of them sets the timeout's variable, which every parse reads.
    fn environment() -> std::sync::MutexGuard<'static, ()> {
        static ENV: std::sync::Mutex<()> = std::sync::Mutex::new(());
        ENV.lock().unwrap_or_else(|poisoned| poisoned.into_inner())
    }

    /// The command's debug form, or the error kind and its whole text.
    fn run(args: &[&str]) -> Result<String, (ErrorKind, String)> {
        let mut argv = vec!["syncer"];
        argv.extend_from_slice(args);
        Cli::try_parse_from(argv)
            .map(|c| format!("{:?}", c.command))
            .map_err(|e| (e.kind(), e.to_string()))
    }

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    #[test]
    fn command_lines() {
        let _env = environment();
        let cases: &[(&[&str], &str)] = &[
            // The reset flag conflicts with the options, so it stands in for them.
            (&["msg", "config", "--reset"], "Msg(Config { options: [], reset: true })"),
            (&["msg", "config", "a=1", "b=2"], "Msg(Config { options: [\"a=1\", \"b=2\"], reset: false })"),
            // The default list is split like a list on the command line.
            (&["watch", "src"], "Watch { fs_events: [Create, Remove, Rename, Modify, Metadata], notify: [], verbose: false, exclude: [], dirs: [\"src\"] }"),
            (&["watch", "--fs-events", "create,modify", "src"], "Watch { fs_events: [Create, Modify], notify: [], verbose: false, exclude: [], dirs: [\"src\"] }"),
            // The value an option takes when given alone is split as a given one.
            (&["watch", "--notify", "src"], "Watch { fs_events: [Create, Remove, Rename, Modify, Metadata], notify: [Create, Remove], verbose: false, exclude: [], dirs: [\"src\"] }"),
            (&["watch", "--notify=rename,modify", "src"], "Watch { fs_events: [Create, Remove, Rename, Modify, Metadata], notify: [Rename, Modify], verbose: false, exclude: [], dirs: [\"src\"] }"),
            // Following the tip for a negative count works.
            (&["unpack", "s.tar", "--strip-components=-1"], "Unpack { snapshot: \"s.tar\", strip_components: -1, time_shift: [] }"),
            (&["unpack", "s.tar", "--time-shift", "5", "--time-shift=-3"], "Unpack { snapshot: \"s.tar\", strip_components: 0, time_shift: [5, -3] }"),
            // Once the key is given, `get` is its value, not the subcommand.
            (&["config", "user.name", "get"], "Config(ConfigArgs { command: None, key: Some(\"user.name\"), value: Some(\"get\"), file: None })"),
            (&["config", "get", "user.name"], "Config(ConfigArgs { command: Some(Get { key: \"user.name\" }), key: None, value: None, file: None })"),
            // A global option is no argument of `config`'s own: the subcommand still follows.
            (&["config", "-q", "get", "user.name"], "Config(ConfigArgs { command: Some(Get { key: \"user.name\" }), key: None, value: None, file: None })"),
            (&["config", "-q", "user.name", "get"], "Config(ConfigArgs { command: None, key: Some(\"user.name\"), value: Some(\"get\"), file: None })"),
        ];
        for (args, want) in cases {
            assert_eq!(run(args).as_deref(), Ok(*want), "{args:?}");
        }
    }

    #[test]
    fn errors() {
        let _env = environment();
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (&["msg", "config"], ErrorKind::MissingRequiredArgument, "<OPTIONS>..."),
            (&["msg", "config", "a=1", "--reset"], ErrorKind::ArgumentConflict, "the argument '<OPTIONS>...' cannot be used with '--reset'"),
            // A global option conflicts wherever it was given.
            (&["watch", "--quiet", "-v", "src"], ErrorKind::ArgumentConflict, "error: the argument '--quiet' cannot be used with '--verbose'"),
            (&["--quiet", "watch", "-v", "src"], ErrorKind::ArgumentConflict, "error: the argument '--quiet' cannot be used with '--verbose'"),
            (&["watch", "-v", "src", "--notify=hidden"], ErrorKind::InvalidValue, "error: invalid value 'hidden' for '--notify[=<KINDS>]'"),
            // The tip says how to give the option its value, not how to end the options.
            (&["unpack", "s.tar", "--strip-components", "-1"], ErrorKind::UnknownArgument, "error: unexpected argument '-1' found\n\n  tip: to pass '-1' as a value, use '--strip-components=-1'\n"),
            // A number after an option's values is one more of them, another occurrence away.
            (&["unpack", "--time-shift", "5", "-3", "s.tar"], ErrorKind::UnknownArgument, "error: unexpected argument '-3' found\n\n  tip: to pass '-3' as a value, use '--time-shift=-3'\n\nUsage: syncer unpack"),
            // Help and version take no value, as no flag does.
            (&["--help=yes"], ErrorKind::TooManyValues, "error: unexpected value 'yes' for '--help' found; no more were expected"),
            (&["-h=1"], ErrorKind::TooManyValues, "error: unexpected value '1' for '--help' found; no more were expected"),
            (&["--version=1"], ErrorKind::TooManyValues, "error: unexpected value '1' for '--version' found; no more were expected"),
            (&["watch", "--help=no"], ErrorKind::TooManyValues, "unexpected value 'no' for '--help' found"),
            // `help NAME` gets the tip `NAME` gets.
            (&["help", "wach"], ErrorKind::InvalidSubcommand, "error: unrecognized subcommand 'wach'\n\n  tip: a similar subcommand exists: 'watch'\n"),
            (&["wach"], ErrorKind::InvalidSubcommand, "tip: a similar subcommand exists: 'watch'"),
        ];
        for (args, kind, snippet) in cases {
            match run(args) {
                Err((k, text)) => {
                    assert_eq!(k, *kind, "{args:?}: {text}");
                    assert!(text.contains(snippet), "{args:?}: {text}");
                }
                Ok(parsed) => panic!("{args:?} parsed: {parsed}"),
            }
        }
    }

    #[cfg(unix)]
    #[test]
    fn words_that_are_not_utf8() {
        let _env = environment();
        use std::os::unix::ffi::OsStringExt;
        let bad = |bytes: &[u8]| OsString::from_vec(bytes.to_vec());
        let parse = |args: Vec<OsString>| {
            let mut argv = vec![OsString::from("syncer"), OsString::from("watch")];
            argv.extend(args);
            Cli::try_parse_from(argv)
        };
        // A dashed word names an option whatever its bytes; after `--` it is a directory.
        let e = parse(vec!["-x".into(), "tmp".into(), bad(b"--ex\xff")]).unwrap_err();
        assert_eq!(e.kind(), ErrorKind::UnknownArgument, "{e}");
        assert!(
            e.to_string()
                .starts_with("error: unexpected argument '--ex\u{FFFD}' found"),
            "{e}"
        );
        // Named as the same word in UTF-8 would be: a long name without its value, a cluster
        // by the flag it stopped at.
        let unknown: [(&[u8], &str); 4] = [
            (b"-\xffx", "-\u{FFFD}"),
            (b"-v\xff", "-\u{FFFD}"),
            (b"--\xff=src", "--\u{FFFD}"),
            (b"--ex\xff=src", "--ex\u{FFFD}"),
        ];
        for (word, name) in unknown {
            let e = parse(vec![bad(word), "src".into()]).unwrap_err();
            assert_eq!(e.kind(), ErrorKind::UnknownArgument, "{e}");
            let want = format!("error: unexpected argument '{name}' found");
            assert!(e.to_string().starts_with(&want), "{e}");
        }
        // A cluster's flags are read until one takes the rest as its value.
        for word in [&b"-vx\xff"[..], b"-vx=\xff"] {
            let e = parse(vec![bad(word), "src".into()]).unwrap_err();
            assert_eq!(e.kind(), ErrorKind::InvalidUtf8, "{e}");
            assert!(e.to_string().contains("'--exclude <PATTERN>'"), "{e}");
        }
        // Nor is it a pattern: `-x` is left without its value.
        let e = parse(vec!["-x".into(), bad(b"--ex\xff"), "src".into()]).unwrap_err();
        assert!(
            e.to_string().starts_with(
                "error: a value is required for '--exclude <PATTERN>' but none was supplied"
            ),
            "{e}"
        );
        let cli = parse(vec!["--".into(), bad(b"--ex\xff")]).unwrap();
        match cli.command {
            Command::Watch { dirs, .. } => assert_eq!(dirs, [PathBuf::from(bad(b"--ex\xff"))]),
            other => panic!("{other:?}"),
        }
        // A pattern must be text: the error names the option.
        let e = parse(vec!["-x".into(), bad(b"*.\xff"), "src".into()]).unwrap_err();
        assert_eq!(e.kind(), ErrorKind::InvalidUtf8);
        assert!(
            e.to_string().starts_with(
                "error: invalid UTF-8 was detected in the value of '--exclude <PATTERN>'"
            ),
            "{e}"
        );
    }

    #[test]
    fn a_file_from_the_environment_leaves_the_subcommands() {
        let _env = environment();
        std::env::set_var("SYNCER_CONFIG", "/etc/syncer.toml");
        let got = run(&["config", "get", "user.name"]);
        std::env::remove_var("SYNCER_CONFIG");
        assert_eq!(
            got.as_deref(),
            Ok("Config(ConfigArgs { command: Some(Get { key: \"user.name\" }), key: None, value: None, file: Some(\"/etc/syncer.toml\") })")
        );
    }

    #[test]
    fn timeout_from_the_environment() {
        let _env = environment();
        std::env::set_var("SYNCER_TIMEOUT", "abc");
        let e = Cli::try_parse_from(["syncer", "watch", "src"]).unwrap_err();
        assert_eq!(e.kind(), ErrorKind::ValueValidation);
        assert!(
            e.to_string().starts_with("error: invalid value 'abc' for '--timeout <SECS>' (from the environment variable SYNCER_TIMEOUT): invalid digit found in string\n"),
            "{e}"
        );
        // Given on the command line, the variable is not read.
        let cli = Cli::try_parse_from(["syncer", "--timeout", "5", "watch", "src"]).unwrap();
        assert_eq!(cli.timeout, 5);
        #[cfg(unix)]
        {
            use std::os::unix::ffi::OsStringExt;
            std::env::set_var("SYNCER_TIMEOUT", OsString::from_vec(b"1\xff".to_vec()));
            let e = Cli::try_parse_from(["syncer", "watch", "src"]).unwrap_err();
            assert_eq!(e.kind(), ErrorKind::InvalidUtf8);
            assert!(
                e.to_string().starts_with("error: invalid UTF-8 was detected in the value of '--timeout <SECS>' (from the environment variable SYNCER_TIMEOUT)"),
                "{e}"
            );
        }
        std::env::set_var("SYNCER_TIMEOUT", "12");
        assert_eq!(
            Cli::try_parse_from(["syncer", "watch", "src"])
                .unwrap()
                .timeout,
            12
        );
        std::env::remove_var("SYNCER_TIMEOUT");
    }
}
