//! A log follower whose -v/-q flags come from a reusable verbosity part, generic over its
//! default level with a defaulted type parameter and a phantom field, as shared helper crates
//! write it; help texts come from the level type, and an optional part is flattened.
use std::marker::PhantomData;
use std::path::PathBuf;

use varlo::{ArgAction, Args, Parser};

#[derive(Debug, Clone, Copy, PartialEq, Eq, PartialOrd, Ord)]
enum Level {
    Error,
    Warn,
    Info,
    Debug,
    Trace,
}

/// What a verbosity part starts from.
trait LogLevel {
    fn default_level() -> Option<Level>;

    fn verbose_help() -> Option<&'static str> {
        Some("Increase logging verbosity")
    }

    fn verbose_long_help() -> Option<&'static str> {
        None
    }

    fn quiet_help() -> Option<&'static str> {
        Some("Decrease logging verbosity")
    }
}

#[derive(Debug, Clone, Copy, Default)]
struct ErrorLevel;

impl LogLevel for ErrorLevel {
    fn default_level() -> Option<Level> {
        Some(Level::Error)
    }
}

#[derive(Debug, Clone, Copy, Default)]
struct InfoLevel;

impl LogLevel for InfoLevel {
    fn default_level() -> Option<Level> {
        Some(Level::Info)
    }

    fn verbose_long_help() -> Option<&'static str> {
        Some("Increase logging verbosity: -v for debug, -vv for trace")
    }
}

#[derive(Args, Debug, Clone, Default)]
#[command(about = None, long_about = None)]
struct Verbosity<L: LogLevel = ErrorLevel> {
    #[arg(
        long,
        short = 'v',
        action = ArgAction::Count,
        global = true,
        help = L::verbose_help(),
        long_help = L::verbose_long_help(),
    )]
    verbose: u8,

    #[arg(
        long,
        short = 'q',
        action = ArgAction::Count,
        global = true,
        help = L::quiet_help(),
        conflicts_with = "verbose",
    )]
    quiet: u8,

    #[arg(skip)]
    phantom: PhantomData<L>,
}

impl<L: LogLevel> Verbosity<L> {
    fn log_level(&self) -> Option<Level> {
        const LEVELS: [Level; 5] = [
            Level::Error,
            Level::Warn,
            Level::Info,
            Level::Debug,
            Level::Trace,
        ];
        let base = match L::default_level() {
            Some(l) => LEVELS.iter().position(|x| *x == l).unwrap_or(0) as i16,
            None => -1,
        };
        let n = base + i16::from(self.verbose) - i16::from(self.quiet);
        if n < 0 {
            None
        } else {
            Some(LEVELS[(n as usize).min(LEVELS.len() - 1)])
        }
    }
}

#[derive(Args, Debug, PartialEq)]
struct Filter {
    /// Only lines matching this
    #[arg(long = "grep", required = false)]
    pattern: String,
    /// Show this many lines around a match
    #[arg(long)]
    context: Option<usize>,
}

/// Follow log files
#[derive(Parser, Debug)]
#[command(name = "logtail", version)]
struct Cli {
    /// Files to follow
    #[arg(required = true)]
    files: Vec<PathBuf>,

    /// Start this many lines from the end
    #[arg(short = 'n', long, default_value_t = 10)]
    lines: usize,

    #[command(flatten)]
    verbosity: Verbosity<InfoLevel>,

    #[command(flatten)]
    filter: Option<Filter>,
}

fn main() {
    let cli = Cli::parse();
    println!(
        "follow {:?} from -{} at {:?} filter={:?}",
        cli.files,
        cli.lines,
        cli.verbosity.log_level(),
        cli.filter
    );
    let quiet: Verbosity = Verbosity::default();
    let _ = quiet.log_level();
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::error::ErrorKind;
    use varlo::CommandFactory;

    fn parse(args: &[&str]) -> Cli {
        Cli::try_parse_from(args).unwrap_or_else(|e| panic!("{args:?}: {e}"))
    }

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    #[test]
    fn levels() {
        let cases: &[(&[&str], Option<Level>)] = &[
            (&["logtail", "a.log"], Some(Level::Info)),
            (&["logtail", "-v", "a.log"], Some(Level::Debug)),
            (&["logtail", "a.log", "-vvvv"], Some(Level::Trace)),
            (&["logtail", "-q", "a.log"], Some(Level::Warn)),
            (&["logtail", "--quiet", "-qq", "a.log"], None),
        ];
        for (args, level) in cases {
            assert_eq!(parse(args).verbosity.log_level(), *level, "{args:?}");
        }
        let default: Verbosity = Verbosity::default();
        assert_eq!(default.log_level(), Some(Level::Error));
    }

    #[test]
    fn optional_filter() {
        let cli = parse(&["logtail", "-n", "50", "x.log", "y.log"]);
        assert_eq!(cli.lines, 50);
        assert_eq!(cli.files.len(), 2);
        assert_eq!(cli.filter, None);
        let cli = parse(&["logtail", "x.log", "--grep", "ERROR", "--context", "2"]);
        assert_eq!(
            cli.filter,
            Some(Filter {
                pattern: "ERROR".into(),
                context: Some(2)
            })
        );
    }

    #[test]
    fn errors_and_help() {
        let err = Cli::try_parse_from(["logtail", "-v", "-q", "a"]).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::ArgumentConflict);
        let err = Cli::try_parse_from(["logtail", "-v"]).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::MissingRequiredArgument);

        let help = Cli::command().render_help().to_string();
        assert!(help.contains("-v, --verbose...  "), "{help}");
        assert!(help.contains("Increase logging verbosity\n"), "{help}");
        assert!(help.contains("-q, --quiet...    "), "{help}");
        assert!(help.contains("Decrease logging verbosity\n"), "{help}");
        assert!(help.starts_with("Follow log files\n"), "{help}");
        let long = Cli::command().render_long_help().to_string();
        assert!(
            long.contains("Increase logging verbosity: -v for debug, -vv for trace"),
            "{long}"
        );
    }
}
