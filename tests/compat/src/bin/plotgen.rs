//! A plot generator: negative numbers as values, pairs of values, comma-separated lists,
//! defaults and requirements that depend on another argument, an option whose value is
//! optional, abbreviated subcommands, and repeated options where the last one wins.
use std::path::PathBuf;

use varlo::builder::ArgPredicate;
use varlo::{Args, Parser, Subcommand, ValueEnum};

#[derive(Debug, Parser)]
#[command(name = "plotgen", version, about = "Draw simple plots")]
#[command(infer_subcommands = true, args_override_self = true)]
struct Cli {
    /// Title printed above the plot
    #[arg(long, global = true)]
    title: Option<String>,

    #[command(subcommand)]
    command: Plot,
}

#[derive(Debug, Subcommand)]
enum Plot {
    /// Plot a function over an interval
    Function(FunctionArgs),
    /// Plot points given on the command line
    Scatter {
        /// Points as x,y pairs (repeatable)
        #[arg(short, long = "point", num_args = 2, value_names = ["X", "Y"], allow_negative_numbers = true, action = varlo::ArgAction::Append)]
        points: Vec<f64>,
    },
    /// Plot a histogram
    Histogram {
        /// Values, comma-separated
        #[arg(value_delimiter = ',', allow_negative_numbers = true, required = true)]
        values: Vec<i64>,
        /// Number of bins
        #[arg(long, default_value_t = 10)]
        bins: usize,
    },
}

#[derive(Debug, Args)]
struct FunctionArgs {
    /// The expression in x
    expr: String,

    /// Interval start
    #[arg(long, allow_negative_numbers = true, default_value_t = -1.0)]
    from: f64,

    /// Interval end
    #[arg(long, allow_negative_numbers = true, default_value_t = 1.0)]
    to: f64,

    /// Output format
    #[arg(short, long, value_enum, default_value_t = Format::Ascii)]
    format: Format,

    /// File to write (needed for images)
    #[arg(short, long, required_if_eq_any([("format", "png"), ("format", "svg")]))]
    output: Option<PathBuf>,

    /// Resolution for image output
    #[arg(
        long,
        default_value_if("format", "png", "300"),
        default_value_if("format", ArgPredicate::Equals("svg".into()), "96")
    )]
    dpi: Option<u32>,

    /// Draw a grid; --grid alone uses the default spacing
    #[arg(long, value_name = "SPACING")]
    grid: Option<Option<f64>>,

    /// Where the legend goes; 'file' writes it beside the output
    #[arg(long, requires_if("file", "output"))]
    legend: Option<String>,
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum Format {
    Ascii,
    Png,
    Svg,
}

fn main() {
    let cli = Cli::parse();
    if let Some(title) = &cli.title {
        println!("# {title}");
    }
    match cli.command {
        Plot::Function(f) => println!(
            "f(x) = {} on [{}, {}] as {:?} to {:?} dpi={:?} grid={:?} legend={:?}",
            f.expr, f.from, f.to, f.format, f.output, f.dpi, f.grid, f.legend
        ),
        Plot::Scatter { points } => {
            for p in points.chunks(2) {
                println!("({}, {})", p[0], p[1]);
            }
        }
        Plot::Histogram { values, bins } => println!("{} values in {bins} bins", values.len()),
    }
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::error::ErrorKind;
    use varlo::CommandFactory;

    fn function(args: &[&str]) -> FunctionArgs {
        match Cli::try_parse_from(args)
            .unwrap_or_else(|e| panic!("{args:?}: {e}"))
            .command
        {
            Plot::Function(f) => f,
            other => panic!("{other:?}"),
        }
    }

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    #[test]
    fn functions() {
        let f = function(&["plotgen", "function", "x^2"]);
        assert_eq!((f.from, f.to, f.format), (-1.0, 1.0, Format::Ascii));
        assert_eq!((f.output, f.dpi, f.grid), (None, None, None));

        let f = function(&[
            "plotgen", "func", "sin(x)", "--from", "-2.5", "--to=2.5", "-f", "png", "-o", "s.png",
        ]);
        assert_eq!((f.from, f.to), (-2.5, 2.5));
        assert_eq!(f.dpi, Some(300));
        assert_eq!(f.output, Some(PathBuf::from("s.png")));

        let f = function(&["plotgen", "fu", "x", "-f", "svg", "-o", "a.svg", "--grid"]);
        assert_eq!(f.dpi, Some(96));
        assert_eq!(f.grid, Some(None));

        let f = function(&[
            "plotgen", "function", "x", "--grid", "0.5", "--dpi", "72", "-f", "png", "-o", "p",
        ]);
        assert_eq!(f.grid, Some(Some(0.5)));
        assert_eq!(f.dpi, Some(72));

        assert_eq!(
            function(&["plotgen", "function", "x", "--legend", "top"])
                .legend
                .as_deref(),
            Some("top")
        );

        // Repeating an option keeps the last value.
        let f = function(&["plotgen", "function", "x", "--from", "0", "--from", "2"]);
        assert_eq!(f.from, 2.0);
        let cli = Cli::try_parse_from(["plotgen", "--title", "a", "function", "x", "--title", "b"])
            .unwrap();
        assert_eq!(cli.title.as_deref(), Some("b"));
    }

    #[test]
    fn other_plots() {
        match Cli::try_parse_from(["plotgen", "s", "-p", "1", "-2", "--point", "-3.5", "4"])
            .unwrap()
            .command
        {
            Plot::Scatter { points } => assert_eq!(points, [1.0, -2.0, -3.5, 4.0]),
            other => panic!("{other:?}"),
        }
        match Cli::try_parse_from(["plotgen", "histogram", "3,-1,4", "1,5", "--bins", "4"])
            .unwrap()
            .command
        {
            Plot::Histogram { values, bins } => {
                assert_eq!(values, [3, -1, 4, 1, 5]);
                assert_eq!(bins, 4);
            }
            other => panic!("{other:?}"),
        }
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["plotgen", "function", "x", "-f", "png"],
                ErrorKind::MissingRequiredArgument,
                "  --output <OUTPUT>",
            ),
            (
                &["plotgen", "function", "x", "--legend", "file"],
                ErrorKind::MissingRequiredArgument,
                "the following required arguments were not provided:\n  --output <OUTPUT>",
            ),
            (
                &["plotgen", "scatter", "-p", "1"],
                ErrorKind::WrongNumberOfValues,
                "2 values required for '--point <X> <Y>' but 1 was provided",
            ),
            (
                &["plotgen", "hist", "1,x"],
                ErrorKind::ValueValidation,
                "invalid value 'x' for '<VALUES>...': invalid digit found in string",
            ),
            (
                &["plotgen", "draw"],
                ErrorKind::InvalidSubcommand,
                "unrecognized subcommand 'draw'",
            ),
        ];
        for (args, kind, snippet) in cases {
            let err = Cli::try_parse_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert!(err.to_string().contains(snippet), "{args:?}: {err}");
        }
    }
}
