//! A line searcher: the pattern is a positional unless given with `-e`, matching modes exclude
//! each other through a group, later flags override earlier ones, and context sizes share a
//! default.
use std::path::PathBuf;

use varlo::{ArgAction, ArgGroup, Parser};

/// Print lines that match patterns
#[derive(Debug, Parser)]
#[command(name = "loggrep", version, about, long_about = None)]
#[command(group(ArgGroup::new("mode").args(["fixed_strings", "extended", "perl"])))]
#[command(
    after_long_help = "Patterns are matched line by line; exit status is 1 when nothing matched."
)]
struct Cli {
    /// The pattern to look for
    #[arg(required_unless_present = "regexp", value_name = "PATTERN")]
    pattern: Option<String>,

    /// Files to search ('-' is standard input)
    #[arg(value_name = "FILE")]
    files: Vec<PathBuf>,

    /// Use PATTERN (repeatable); the first positional is then a file
    #[arg(short = 'e', long = "regexp", value_name = "PATTERN", action = ArgAction::Append)]
    regexp: Vec<String>,

    /// Patterns are fixed strings
    #[arg(short = 'F', long)]
    fixed_strings: bool,

    /// Patterns are extended regular expressions
    #[arg(short = 'E', long)]
    extended: bool,

    /// Patterns are Perl regular expressions
    #[arg(short = 'P', long)]
    perl: bool,

    /// Ignore case
    #[arg(short, long, overrides_with = "case_sensitive")]
    ignore_case: bool,

    /// Match case (the default)
    #[arg(short = 's', long, overrides_with = "ignore_case")]
    case_sensitive: bool,

    /// Lines of context after a match
    #[arg(short = 'A', long, value_name = "NUM", default_value_t = 0)]
    after_context: usize,

    /// Lines of context before a match
    #[arg(short = 'B', long, value_name = "NUM", default_value_t = 0)]
    before_context: usize,

    /// Lines of context around a match (sets -A and -B)
    #[arg(short = 'C', long, value_name = "NUM")]
    context: Option<usize>,

    /// Stop after NUM matches
    #[arg(short, long, value_name = "NUM")]
    max_count: Option<u64>,

    /// Print only a count of matching lines
    #[arg(short, long)]
    count: bool,

    /// Print line numbers
    #[arg(short = 'n', long)]
    line_number: bool,

    /// Colour the matches
    #[arg(long, value_name = "WHEN", value_parser = ["auto", "always", "never"], default_value = "auto")]
    color: String,

    /// Search directories recursively
    #[arg(short = 'r', long, hide_short_help = true)]
    recursive: bool,
}

impl Cli {
    /// The patterns and files once `-e` has taken over the positional.
    fn resolved(&self) -> (Vec<String>, Vec<PathBuf>) {
        let mut files = self.files.clone();
        if self.regexp.is_empty() {
            (vec![self.pattern.clone().unwrap_or_default()], files)
        } else {
            if let Some(p) = &self.pattern {
                files.insert(0, PathBuf::from(p));
            }
            (self.regexp.clone(), files)
        }
    }

    fn context(&self) -> (usize, usize) {
        match self.context {
            Some(n) => (n, n),
            None => (self.before_context, self.after_context),
        }
    }
}

fn main() {
    let cli = Cli::parse();
    let (patterns, files) = cli.resolved();
    let mode = if cli.fixed_strings {
        "fixed"
    } else if cli.perl {
        "perl"
    } else if cli.extended {
        "extended"
    } else {
        "basic"
    };
    println!(
        "{mode} {patterns:?} in {files:?} icase={} context={:?} max={:?} count={} n={} color={} r={} cs={}",
        cli.ignore_case,
        cli.context(),
        cli.max_count,
        cli.count,
        cli.line_number,
        cli.color,
        cli.recursive,
        cli.case_sensitive
    );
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
    fn patterns_and_files() {
        let cases: &[(&[&str], &[&str], &[&str])] = &[
            (
                &["loggrep", "err", "a.log", "b.log"],
                &["err"],
                &["a.log", "b.log"],
            ),
            (
                &["loggrep", "-e", "x", "-e", "y", "a.log"],
                &["x", "y"],
                &["a.log"],
            ),
            (&["loggrep", "--regexp=-v", "-"], &["-v"], &["-"]),
            (&["loggrep", "--", "-lit", "f"], &["-lit"], &["f"]),
        ];
        for (args, patterns, files) in cases {
            let (p, f) = parse(args).resolved();
            assert_eq!(p, *patterns, "{args:?}");
            let files: Vec<PathBuf> = files.iter().map(PathBuf::from).collect();
            assert_eq!(f, files, "{args:?}");
        }
    }

    #[test]
    fn flags() {
        let cli = parse(&["loggrep", "-inc", "-C3", "-m", "10", "x"]);
        assert!(cli.ignore_case && cli.line_number && cli.count);
        assert_eq!(cli.context(), (3, 3));
        assert_eq!(cli.max_count, Some(10));

        let cli = parse(&["loggrep", "-A", "2", "x"]);
        assert_eq!(cli.context(), (0, 2));

        // The last of -i/-s wins.
        let cli = parse(&["loggrep", "-i", "-s", "x"]);
        assert!(!cli.ignore_case && cli.case_sensitive);
        let cli = parse(&["loggrep", "-s", "-i", "x"]);
        assert!(cli.ignore_case && !cli.case_sensitive);

        assert_eq!(parse(&["loggrep", "--color", "never", "x"]).color, "never");
        assert!(parse(&["loggrep", "-rF", "x"]).recursive);
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["loggrep"],
                ErrorKind::MissingRequiredArgument,
                "the following required arguments were not provided:\n  <PATTERN>",
            ),
            (
                &["loggrep", "-F", "-E", "x"],
                ErrorKind::ArgumentConflict,
                "the argument '--fixed-strings' cannot be used with '--extended'",
            ),
            (
                &["loggrep", "-A", "many", "x"],
                ErrorKind::ValueValidation,
                "invalid value 'many' for '--after-context <NUM>'",
            ),
            (
                &["loggrep", "--color=sometimes", "x"],
                ErrorKind::InvalidValue,
                "  [possible values: auto, always, never]",
            ),
            (
                &["loggrep", "-A"],
                ErrorKind::InvalidValue,
                "a value is required for '--after-context <NUM>' but none was supplied",
            ),
            (
                &["loggrep", "-x", "pat"],
                ErrorKind::UnknownArgument,
                "unexpected argument '-x' found",
            ),
            (
                &["loggrep", "--ignore-cas", "pat"],
                ErrorKind::UnknownArgument,
                "tip: a similar argument exists: '--ignore-case'",
            ),
        ];
        for (args, kind, snippet) in cases {
            let err = Cli::try_parse_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert!(err.to_string().contains(snippet), "{args:?}: {err}");
        }
        let err = Cli::try_parse_from(["loggrep", "-x", "pat"]).unwrap_err();
        assert!(
            err.to_string()
                .contains("tip: to pass '-x' as a value, use '-- -x'"),
            "{err}"
        );
    }

    #[test]
    fn short_and_long_help_differ() {
        let short = Cli::command().render_help().to_string();
        let long = Cli::command().render_long_help().to_string();
        assert!(!short.contains("--recursive"), "{short}");
        assert!(long.contains("-r, --recursive"), "{long}");
        assert!(
            short.contains("Print help (see more with '--help')"),
            "{short}"
        );
        assert!(
            long.contains("Print help (see a summary with '-h')"),
            "{long}"
        );
        assert!(
            long.contains("exit status is 1 when nothing matched."),
            "{long}"
        );
        assert!(
            short.contains("Usage: loggrep [OPTIONS] [PATTERN] [FILE]..."),
            "{short}"
        );
    }
}
