//! A directory lister: its own help layout and colours, an option whose value may be left off,
//! sort keys with aliases, and a file list that defaults to the current directory.
use std::path::PathBuf;

use varlo::builder::styling::{AnsiColor, Effects, Style};
use varlo::builder::Styles;
use varlo::{value_parser, ArgAction, Parser, ValueEnum};

const STYLES: Styles = Styles::styled()
    .header(AnsiColor::Yellow.on_default().effects(Effects::BOLD))
    .usage(AnsiColor::Yellow.on_default().effects(Effects::BOLD))
    .literal(AnsiColor::Green.on_default())
    .placeholder(Style::new().italic());

const TEMPLATE: &str = "\
{before-help}{name} {version}
{about-with-newline}
{usage-heading} {usage}

{all-args}{after-help}";

/// List directory contents
#[derive(Debug, Parser)]
#[command(name = "lsx", version = "2.4.1", styles = STYLES, help_template = TEMPLATE)]
#[command(after_help = "Exit status is 1 when a file could not be read.")]
struct Cli {
    /// Files or directories to list
    #[arg(default_value = ".", value_name = "FILE")]
    paths: Vec<PathBuf>,

    /// Include entries starting with '.'
    #[arg(short, long)]
    all: bool,

    /// One entry per line with details
    #[arg(short = 'l', long = "long")]
    long_format: bool,

    /// Human-readable sizes (with -l)
    #[arg(short = 'H', long, requires = "long_format")]
    human: bool,

    /// Sort by this key
    #[arg(long, value_enum, default_value_t = SortKey::Name)]
    sort: SortKey,

    /// Reverse the sort order
    #[arg(short, long, action = ArgAction::SetTrue)]
    reverse: bool,

    /// Colourise the output; '--color' alone means 'always'
    #[arg(
        long,
        value_name = "WHEN",
        num_args = 0..=1,
        require_equals = true,
        default_value_t = When::Auto,
        default_missing_value = "always",
        value_enum
    )]
    color: When,

    /// Assume the screen is this many columns wide
    #[arg(short, long, value_parser = value_parser!(u16).range(1..))]
    width: Option<u16>,
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum SortKey {
    /// Alphabetically
    Name,
    /// Largest first
    Size,
    /// Newest first
    #[value(alias = "mtime", alias = "modified")]
    Time,
    /// By file extension
    #[value(name = "ext")]
    Extension,
    #[value(skip)]
    Unsorted,
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum When {
    Auto,
    Always,
    Never,
}

fn main() {
    let cli = Cli::parse();
    let order = if cli.sort == SortKey::Unsorted {
        "as found".to_string()
    } else {
        format!(
            "{:?}{}",
            cli.sort,
            if cli.reverse { " reversed" } else { "" }
        )
    };
    println!(
        "{:?} all={} long={} human={} order={} color={:?} width={:?}",
        cli.paths, cli.all, cli.long_format, cli.human, order, cli.color, cli.width
    );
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
        let cli = Cli::try_parse_from(["lsx"]).unwrap();
        assert_eq!(cli.paths, vec![PathBuf::from(".")]);
        assert_eq!(
            (cli.sort, cli.color, cli.width),
            (SortKey::Name, When::Auto, None)
        );

        let cli =
            Cli::try_parse_from(["lsx", "-alH", "--sort", "mtime", "-r", "src", "docs"]).unwrap();
        assert!(cli.all && cli.long_format && cli.human && cli.reverse);
        assert_eq!(cli.sort, SortKey::Time);
        assert_eq!(cli.paths, vec![PathBuf::from("src"), PathBuf::from("docs")]);

        let cases: &[(&[&str], When)] = &[
            (&["lsx", "--color"], When::Always),
            (&["lsx", "--color=never"], When::Never),
            (&["lsx", "--color", "x"], When::Always),
        ];
        for (args, when) in cases {
            assert_eq!(Cli::try_parse_from(*args).unwrap().color, *when, "{args:?}");
        }
        // With `require_equals`, the word after a bare `--color` is a path.
        let cli = Cli::try_parse_from(["lsx", "--color", "x"]).unwrap();
        assert_eq!(cli.paths, vec![PathBuf::from("x")]);

        assert_eq!(
            Cli::try_parse_from(["lsx", "--sort=ext", "-w", "80"])
                .unwrap()
                .sort,
            SortKey::Extension
        );
        assert_eq!(
            Cli::try_parse_from(["lsx", "-w80"]).unwrap().width,
            Some(80)
        );
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["lsx", "-H"],
                ErrorKind::MissingRequiredArgument,
                "the following required arguments were not provided:\n  --long",
            ),
            (
                &["lsx", "-w", "0"],
                ErrorKind::ValueValidation,
                "invalid value '0' for '--width <WIDTH>': 0 is not in 1..=65535",
            ),
            (
                &["lsx", "--sort", "unsorted"],
                ErrorKind::InvalidValue,
                "[possible values: name, size, time, ext]",
            ),
            (
                &["lsx", "--colour"],
                ErrorKind::UnknownArgument,
                "tip: a similar argument exists: '--color'",
            ),
        ];
        for (args, kind, snippet) in cases {
            let err = Cli::try_parse_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert!(err.to_string().contains(snippet), "{args:?}: {err}");
        }
    }

    #[test]
    fn help_follows_the_template() {
        let help = Cli::command().render_help().to_string();
        assert!(
            help.starts_with(
                "lsx 2.4.1\nList directory contents\n\nUsage: lsx [OPTIONS] [FILE]...\n"
            ),
            "{help}"
        );
        assert!(
            help.contains("Arguments:\n  [FILE]...  Files or directories to list [default: .]\n"),
            "{help}"
        );
        assert!(help.contains("--sort <SORT>"), "{help}");
        assert!(
            help.contains("[possible values: name, size, time, ext]"),
            "{help}"
        );
        assert!(help.contains("--color[=<WHEN>]"), "{help}");
        assert!(
            help.trim_end()
                .ends_with("Exit status is 1 when a file could not be read."),
            "{help}"
        );

        let long = Cli::command().render_long_help().to_string();
        assert!(long.contains("- time: Newest first"), "{long}");
        assert!(!long.contains("unsorted"), "{long}");
    }

    #[test]
    fn styles_colour_the_help() {
        let mut cmd = Cli::command();
        let styled = cmd.render_help();
        let ansi = styled.ansi().to_string();
        assert!(
            ansi.contains("\x1b[1m\x1b[33mUsage:\x1b[0m") || ansi.contains("\x1b[1;33mUsage:"),
            "{ansi:?}"
        );
        assert!(!styled.to_string().contains('\x1b'));
    }
}
