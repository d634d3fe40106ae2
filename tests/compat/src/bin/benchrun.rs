//! A command benchmarker: commands are a list of positionals, options take fixed and variable
//! value counts, repeated groups of values keep their grouping, and a float is checked by a
//! function of its own.
use std::path::PathBuf;

use varlo::{value_parser, ArgAction, Parser, ValueEnum};

fn probability(s: &str) -> Result<f64, String> {
    let v: f64 = s.parse().map_err(|e| format!("{e}"))?;
    if (0.0..=1.0).contains(&v) {
        Ok(v)
    } else {
        Err(format!("{v} is not between 0 and 1"))
    }
}

/// Benchmark shell commands
#[derive(Debug, Parser)]
#[command(version, about, arg_required_else_help = true)]
#[command(next_line_help = false)]
struct Cli {
    /// The commands to benchmark
    #[arg(required = true, num_args = 1.., value_name = "COMMAND")]
    commands: Vec<String>,

    /// Runs before timing starts
    #[arg(short, long, default_value_t = 3, value_name = "NUM")]
    warmup: u32,

    /// Exact number of timed runs
    #[arg(short, long, value_parser = value_parser!(u64).range(2..), conflicts_with_all = ["min_runs", "max_runs"])]
    runs: Option<u64>,

    /// At least this many runs
    #[arg(long, value_name = "NUM")]
    min_runs: Option<u64>,

    /// At most this many runs
    #[arg(long, value_name = "NUM")]
    max_runs: Option<u64>,

    /// Run each benchmark for every value of VAR from MIN to MAX
    #[arg(short = 'P', long, num_args = 3, value_names = ["VAR", "MIN", "MAX"])]
    parameter_scan: Vec<String>,

    /// Run each benchmark for a variable and a comma-separated list of values (repeatable)
    #[arg(short = 'L', long, num_args = 2, value_names = ["VAR", "VALUES"], action = ArgAction::Append)]
    parameter_list: Vec<Vec<String>>,

    /// The shell that runs the commands
    #[arg(short = 'S', long, default_value = "sh")]
    shell: String,

    /// Run commands without a shell
    #[arg(short = 'N', conflicts_with = "shell")]
    no_shell: bool,

    /// Export the results as JSON
    #[arg(long, value_name = "FILE")]
    export_json: Option<PathBuf>,

    /// Outlier threshold as a probability
    #[arg(long, value_parser = probability, default_value = "0.05")]
    outlier_threshold: f64,

    /// Output style
    #[arg(long, value_enum, default_value_t)]
    style: OutputStyle,

    /// Arguments passed to every command, up to ';'
    #[arg(long, num_args = 1.., value_terminator = ";", allow_hyphen_values = true)]
    args: Option<Vec<String>>,
}

#[derive(Debug, Clone, Copy, Default, PartialEq, Eq, ValueEnum)]
enum OutputStyle {
    #[default]
    Full,
    Basic,
    #[value(name = "nocolor")]
    NoColor,
    None,
}

fn main() {
    let cli = Cli::parse();
    let shell = if cli.no_shell {
        "(none)"
    } else {
        cli.shell.as_str()
    };
    println!(
        "{:?} warmup={} runs={:?}/{:?}..{:?} scan={:?} lists={:?} shell={shell} json={:?} outliers={} style={:?} args={:?}",
        cli.commands,
        cli.warmup,
        cli.runs,
        cli.min_runs,
        cli.max_runs,
        cli.parameter_scan,
        cli.parameter_list,
        cli.export_json,
        cli.outlier_threshold,
        cli.style,
        cli.args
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
    fn command_lines() {
        let cli = parse(&["benchrun", "sleep 0.1", "sleep 0.2"]);
        assert_eq!(cli.commands, ["sleep 0.1", "sleep 0.2"]);
        assert_eq!((cli.warmup, cli.runs, cli.shell.as_str()), (3, None, "sh"));
        assert_eq!(cli.outlier_threshold, 0.05);
        assert_eq!(cli.style, OutputStyle::Full);
        assert_eq!(cli.args, None);

        let cli = parse(&[
            "benchrun",
            "-w",
            "0",
            "-r",
            "10",
            "-P",
            "n",
            "1",
            "5",
            "-L",
            "cc",
            "gcc,clang",
            "-L",
            "opt",
            "0,2",
            "--style",
            "nocolor",
            "-N",
            "--export-json",
            "r.json",
            "make -j{n}",
        ]);
        assert_eq!(cli.warmup, 0);
        assert_eq!(cli.runs, Some(10));
        assert_eq!(cli.parameter_scan, ["n", "1", "5"]);
        assert_eq!(
            cli.parameter_list,
            vec![vec!["cc", "gcc,clang"], vec!["opt", "0,2"]]
        );
        assert_eq!(cli.style, OutputStyle::NoColor);
        assert!(cli.no_shell);
        assert_eq!(cli.export_json, Some(PathBuf::from("r.json")));
        assert_eq!(cli.commands, ["make -j{n}"]);

        let cli = parse(&[
            "benchrun",
            "--args",
            "-v",
            "--fast",
            ";",
            "true",
            "--outlier-threshold",
            "1",
        ]);
        assert_eq!(
            cli.args.as_deref(),
            Some(&["-v".to_string(), "--fast".to_string()][..])
        );
        assert_eq!(cli.commands, ["true"]);
        assert_eq!(cli.outlier_threshold, 1.0);
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["benchrun", "-P", "n", "1", "true"],
                ErrorKind::MissingRequiredArgument,
                "<COMMAND>...",
            ),
            (
                &["benchrun", "x", "-P", "n", "1"],
                ErrorKind::WrongNumberOfValues,
                "3 values required for '--parameter-scan <VAR> <MIN> <MAX>' but 2 were provided",
            ),
            (
                &["benchrun", "x", "-r", "1"],
                ErrorKind::ValueValidation,
                "1 is not in 2..=18446744073709551615",
            ),
            (
                &["benchrun", "x", "-r", "5", "--min-runs", "2"],
                ErrorKind::ArgumentConflict,
                "the argument '--runs <RUNS>' cannot be used with '--min-runs <NUM>'",
            ),
            (
                &["benchrun", "x", "-N", "-S", "bash"],
                ErrorKind::ArgumentConflict,
                "cannot be used with",
            ),
            (
                &["benchrun", "x", "--outlier-threshold", "2"],
                ErrorKind::ValueValidation,
                "invalid value '2' for '--outlier-threshold <OUTLIER_THRESHOLD>': 2 is not between 0 and 1",
            ),
            (
                &["benchrun", "x", "--style", "fancy"],
                ErrorKind::InvalidValue,
                "[possible values: full, basic, nocolor, none]",
            ),
            (
                &["benchrun"],
                ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand,
                "Usage: benchrun [OPTIONS] <COMMAND>...",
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
        assert!(
            help.contains("-P, --parameter-scan <VAR> <MIN> <MAX>"),
            "{help}"
        );
        assert!(
            help.contains("-L, --parameter-list <VAR> <VALUES>"),
            "{help}"
        );
        assert!(help.contains("--args <ARGS>..."), "{help}");
        assert!(help.contains("[default: full]"), "{help}");
        assert!(help.contains("[default: 0.05]"), "{help}");
    }
}
