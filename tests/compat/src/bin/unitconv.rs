//! A unit converter that cares how its help reads: a template with an author section,
//! headings and display order chosen by hand, visible aliases, hidden defaults and values, a
//! `help` subcommand, and its own handling of the errors the parser returns.
use varlo::error::ErrorKind;
use varlo::{Args, Error, Parser, Subcommand, ValueEnum};

const TEMPLATE: &str = "\
{before-help}{name} {version}
{author-with-newline}{about-section}
{usage-heading} {usage}

{all-args}{after-help}
";

#[derive(Debug, Parser)]
#[command(
    name = "unitconv",
    version = "1.0.3",
    author = "Ada Quill <ada@example.org>"
)]
#[command(
    about = "Convert between units",
    long_about = "Convert between units.\n\nLengths, masses and temperatures are supported."
)]
#[command(help_template = TEMPLATE, before_help = "unitconv is a toy.", after_long_help = "Report bugs to <bugs@example.org>.")]
struct Cli {
    #[command(subcommand)]
    command: Conversion,

    #[command(flatten)]
    display: Display,
}

#[derive(Debug, Args)]
#[command(next_help_heading = "Display")]
struct Display {
    /// Digits after the decimal point
    #[arg(
        short,
        long,
        default_value_t = 2,
        hide_default_value = true,
        display_order = 2
    )]
    precision: usize,

    /// Print the unit after the number
    #[arg(
        long,
        visible_alias = "units",
        visible_short_alias = 'u',
        display_order = 1
    )]
    with_unit: bool,

    /// Thousands separator
    #[arg(
        long,
        env = "UNITCONV_SEP",
        hide_env_values = true,
        default_value = ","
    )]
    separator: String,
}

#[derive(Debug, Subcommand, PartialEq)]
enum Conversion {
    /// Convert a length
    #[command(visible_alias = "len")]
    Length {
        value: f64,
        #[arg(long, value_enum, hide_possible_values = true)]
        from: Length,
        #[arg(long, value_enum, hide_possible_values = true)]
        to: Length,
    },
    /// Convert a temperature
    Temp {
        #[arg(allow_negative_numbers = true)]
        value: f64,
        /// Source scale
        #[arg(long, value_enum, default_value_t = Scale::Celsius)]
        from: Scale,
        /// Target scale
        #[arg(long, value_enum, default_value_t = Scale::Fahrenheit)]
        to: Scale,
    },
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum Length {
    #[value(name = "m")]
    Metre,
    #[value(name = "ft")]
    Foot,
    #[value(name = "in")]
    Inch,
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum Scale {
    #[value(alias = "c")]
    Celsius,
    #[value(alias = "f")]
    Fahrenheit,
    #[value(alias = "k")]
    Kelvin,
}

fn metres(l: Length) -> f64 {
    match l {
        Length::Metre => 1.0,
        Length::Foot => 0.3048,
        Length::Inch => 0.0254,
    }
}

fn convert(c: &Conversion) -> Result<f64, Error> {
    Ok(match *c {
        Conversion::Length { value, from, to } => value * metres(from) / metres(to),
        Conversion::Temp { value, from, to } => {
            let kelvin = match from {
                Scale::Celsius => value + 273.15,
                Scale::Fahrenheit => (value - 32.0) * 5.0 / 9.0 + 273.15,
                Scale::Kelvin => value,
            };
            if kelvin < 0.0 {
                return Err(Error::raw(
                    ErrorKind::ValueValidation,
                    format!("{value} is below absolute zero\n"),
                ));
            }
            match to {
                Scale::Celsius => kelvin - 273.15,
                Scale::Fahrenheit => (kelvin - 273.15) * 9.0 / 5.0 + 32.0,
                Scale::Kelvin => kelvin,
            }
        }
    })
}

/// Puts `sep` between each group of three digits of the integer part.
fn group_thousands(number: &str, sep: &str) -> String {
    let (sign, rest) = match number.strip_prefix('-') {
        Some(rest) => ("-", rest),
        None => ("", number),
    };
    let (int, frac) = rest.split_at(rest.find('.').unwrap_or(rest.len()));
    let mut out = String::new();
    for (i, c) in int.chars().enumerate() {
        if i > 0 && (int.len() - i) % 3 == 0 {
            out.push_str(sep);
        }
        out.push(c);
    }
    format!("{sign}{out}{frac}")
}

/// What the program prints and the status it exits with.
fn run(args: &[&str]) -> (String, i32) {
    let cli = match Cli::try_parse_from(args) {
        Ok(cli) => cli,
        Err(e) if matches!(e.kind(), ErrorKind::DisplayHelp | ErrorKind::DisplayVersion) => {
            return (e.to_string(), 0)
        }
        Err(e) => return (format!("{}", e.render()), e.exit_code()),
    };
    match convert(&cli.command) {
        Ok(v) => {
            let unit = if cli.display.with_unit {
                " (converted)"
            } else {
                ""
            };
            let text = format!("{:.prec$}", v, prec = cli.display.precision);
            (
                format!("{}{unit}\n", group_thousands(&text, &cli.display.separator)),
                0,
            )
        }
        Err(e) => (e.to_string(), 1),
    }
}

fn main() {
    let args: Vec<String> = std::env::args().collect();
    let args: Vec<&str> = args.iter().map(String::as_str).collect();
    let (out, code) = run(&args);
    if code == 0 {
        print!("{out}");
    } else {
        eprint!("{out}");
    }
    std::process::exit(code);
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::CommandFactory;

    #[test]
    fn verify_cli() {
        Cli::command().debug_assert();
    }

    #[test]
    fn conversions() {
        let cases: &[(&[&str], &str, i32)] = &[
            (
                &["unitconv", "length", "1", "--from", "ft", "--to", "in"],
                "12.00\n",
                0,
            ),
            (
                &[
                    "unitconv", "-p", "0", "len", "100", "--from", "in", "--to", "m",
                ],
                "3\n",
                0,
            ),
            (&["unitconv", "temp", "-40"], "-40.00\n", 0),
            (
                &["unitconv", "-u", "temp", "0", "--to", "k"],
                "273.15 (converted)\n",
                0,
            ),
            (
                &[
                    "unitconv", "--units", "temp", "212", "--from", "f", "--to", "c",
                ],
                "100.00 (converted)\n",
                0,
            ),
            (
                &["unitconv", "temp", "-500"],
                "error: -500 is below absolute zero\n",
                1,
            ),
            (
                &["unitconv", "len", "5000", "--from", "m", "--to", "in"],
                "196,850.39\n",
                0,
            ),
        ];
        for (args, out, code) in cases {
            assert_eq!(run(args), (out.to_string(), *code), "{args:?}");
        }
    }

    #[test]
    fn help_subcommand_and_template() {
        let (top, code) = run(&["unitconv", "help"]);
        assert_eq!(code, 0);
        assert!(top.starts_with("unitconv is a toy.\n\nunitconv 1.0.3\nAda Quill <ada@example.org>\n\nConvert between units.\n\nLengths, masses and temperatures are supported.\n\nUsage: "), "{top}");
        assert!(top.contains("Usage: unitconv [OPTIONS] <COMMAND>"), "{top}");
        assert!(top.contains("Report bugs to <bugs@example.org>."), "{top}");
        // Display order puts --with-unit before --precision; the default of --precision is hidden.
        let with_unit = top.find("--with-unit").expect("with-unit");
        let precision = top.find("--precision").expect("precision");
        assert!(with_unit < precision, "{top}");
        assert!(!top.contains("[default: 2]"), "{top}");
        assert!(top.contains("[env: UNITCONV_SEP]"), "{top}");
        assert!(top.contains("[aliases: --units]"), "{top}");
        assert!(
            top.contains("[short aliases: -u]") || top.contains("[aliases: -u, --units]"),
            "{top}"
        );
        assert!(top.contains("Display:\n"), "{top}");
        assert!(
            top.contains("  length  Convert a length [aliases: len]"),
            "{top}"
        );

        let (short, _) = run(&["unitconv", "-h"]);
        assert!(short.contains("Convert between units\n"), "{short}");
        assert!(!short.contains("Report bugs"), "{short}");

        let (sub, code) = run(&["unitconv", "help", "length"]);
        assert_eq!(code, 0);
        assert!(
            sub.contains("Usage: unitconv length --from <FROM> --to <TO> <VALUE>"),
            "{sub}"
        );
        assert!(!sub.contains("possible values"), "{sub}");

        let (err, code) = run(&["unitconv", "help", "mass"]);
        assert_eq!(code, 2);
        assert!(err.contains("unrecognized subcommand 'mass'"), "{err}");

        let (version, code) = run(&["unitconv", "-V"]);
        assert_eq!((version.as_str(), code), ("unitconv 1.0.3\n", 0));
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], &str)] = &[
            (
                &["unitconv", "length", "1", "--from", "yd", "--to", "m"],
                "invalid value 'yd' for '--from <FROM>'",
            ),
            (&["unitconv", "length", "1", "--to", "m"], "  --from <FROM>"),
            (
                &["unitconv", "temp", "hot"],
                "invalid value 'hot' for '<VALUE>': invalid float literal",
            ),
        ];
        for (args, snippet) in cases {
            let (out, code) = run(args);
            assert_eq!(code, 2, "{args:?}");
            assert!(out.contains(snippet), "{args:?}: {out}");
        }
    }
}
