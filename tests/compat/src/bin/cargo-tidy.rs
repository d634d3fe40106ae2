//! A cargo subcommand: cargo runs it as `cargo-tidy tidy ...`, so the top level is an enum with
//! the one subcommand, named for cargo; package selection is a group of its own, features
//! come as lists, and the message format is an enum with renamed values.
use std::path::PathBuf;

use varlo::builder::styling::{AnsiColor, Effects};
use varlo::builder::Styles;
use varlo::{ArgAction, Args, Parser, ValueEnum};

const CARGO_STYLES: Styles = Styles::styled()
    .header(AnsiColor::Green.on_default().effects(Effects::BOLD))
    .usage(AnsiColor::Green.on_default().effects(Effects::BOLD))
    .literal(AnsiColor::Cyan.on_default().effects(Effects::BOLD))
    .placeholder(AnsiColor::Cyan.on_default());

#[derive(Debug, Parser)]
#[command(name = "cargo", bin_name = "cargo", styles = CARGO_STYLES)]
enum CargoCli {
    Tidy(TidyArgs),
}

/// Tidy up a cargo workspace
#[derive(Debug, Args)]
#[command(version, author, long_about = None)]
struct TidyArgs {
    /// Path to Cargo.toml
    #[arg(long, value_name = "PATH")]
    manifest_path: Option<PathBuf>,

    #[command(flatten)]
    packages: Packages,

    #[command(flatten)]
    features: Features,

    /// Apply the fixes instead of listing them
    #[arg(long)]
    fix: bool,

    /// Allow fixing with uncommitted changes
    #[arg(long, requires = "fix")]
    allow_dirty: bool,

    /// Output format
    #[arg(long, value_enum, default_value_t = MessageFormat::Human, value_name = "FMT")]
    message_format: MessageFormat,

    /// Use verbose output (-vv very verbose)
    #[arg(short, long, action = ArgAction::Count)]
    verbose: u8,

    /// Do not print cargo log messages
    #[arg(short, long, conflicts_with = "verbose")]
    quiet: bool,
}

#[derive(Debug, Args)]
#[group(multiple = false)]
struct Packages {
    /// Package to tidy (repeatable)
    #[arg(short, long, value_name = "PKGID")]
    package: Vec<String>,

    /// Tidy every package in the workspace
    #[arg(long)]
    workspace: bool,
}

#[derive(Debug, Args)]
struct Features {
    /// Space or comma separated list of features to activate
    #[arg(short = 'F', long, value_delimiter = ',', num_args = 1..)]
    features: Vec<String>,

    /// Activate all available features
    #[arg(long, conflicts_with = "no_default_features")]
    all_features: bool,

    /// Do not activate the `default` feature
    #[arg(long)]
    no_default_features: bool,
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum MessageFormat {
    Human,
    Short,
    Json,
    #[value(name = "json-diagnostic-short")]
    JsonShort,
}

fn main() {
    let CargoCli::Tidy(args) = CargoCli::parse();
    let scope = if args.packages.workspace {
        "workspace".to_string()
    } else if args.packages.package.is_empty() {
        "current package".to_string()
    } else {
        args.packages.package.join(", ")
    };
    println!(
        "tidy {scope} in {:?} features={:?} all={} no-default={} fix={} dirty={} format={:?} v={} q={}",
        args.manifest_path,
        args.features.features,
        args.features.all_features,
        args.features.no_default_features,
        args.fix,
        args.allow_dirty,
        args.message_format,
        args.verbose,
        args.quiet
    );
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::error::ErrorKind;
    use varlo::CommandFactory;

    fn tidy(args: &[&str]) -> TidyArgs {
        let CargoCli::Tidy(t) =
            CargoCli::try_parse_from(args).unwrap_or_else(|e| panic!("{args:?}: {e}"));
        t
    }

    #[test]
    fn verify_cli() {
        CargoCli::command().debug_assert();
    }

    #[test]
    fn as_cargo_calls_it() {
        let t = tidy(&["cargo-tidy", "tidy"]);
        assert!(t.packages.package.is_empty() && !t.packages.workspace);
        assert_eq!(t.message_format, MessageFormat::Human);

        let t = tidy(&[
            "cargo-tidy",
            "tidy",
            "-p",
            "core",
            "--package=cli",
            "-F",
            "serde,tls",
            "--features",
            "gui",
            "--fix",
            "--allow-dirty",
            "-vv",
            "--message-format",
            "json-diagnostic-short",
            "--manifest-path",
            "w/Cargo.toml",
        ]);
        assert_eq!(t.packages.package, ["core", "cli"]);
        assert_eq!(t.features.features, ["serde", "tls", "gui"]);
        assert!(t.fix && t.allow_dirty);
        assert_eq!(t.verbose, 2);
        assert_eq!(t.message_format, MessageFormat::JsonShort);
        assert_eq!(t.manifest_path, Some(PathBuf::from("w/Cargo.toml")));

        let t = tidy(&["cargo", "tidy", "--workspace", "--all-features", "-q"]);
        assert!(t.packages.workspace && t.features.all_features && t.quiet);
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["cargo-tidy", "tidy", "-p", "a", "--workspace"],
                ErrorKind::ArgumentConflict,
                "the argument '--package <PKGID>' cannot be used with '--workspace'",
            ),
            (
                &["cargo-tidy", "tidy", "--allow-dirty"],
                ErrorKind::MissingRequiredArgument,
                "  --fix",
            ),
            (
                &["cargo-tidy", "tidy", "-q", "-v"],
                ErrorKind::ArgumentConflict,
                "cannot be used with",
            ),
            (
                &["cargo-tidy", "tidy", "--message-format", "xml"],
                ErrorKind::InvalidValue,
                "[possible values: human, short, json, json-diagnostic-short]",
            ),
            (
                &["cargo-tidy", "fmt"],
                ErrorKind::InvalidSubcommand,
                "unrecognized subcommand 'fmt'",
            ),
            (
                &[
                    "cargo-tidy",
                    "tidy",
                    "--fix",
                    "--all-features",
                    "--no-default-features",
                ],
                ErrorKind::ArgumentConflict,
                "cannot be used with",
            ),
        ];
        for (args, kind, snippet) in cases {
            let err = CargoCli::try_parse_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert!(err.to_string().contains(snippet), "{args:?}: {err}");
        }
    }

    #[test]
    fn help_and_version_read_as_cargo_tidy() {
        let err = CargoCli::try_parse_from(["cargo-tidy", "tidy", "--help"]).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::DisplayHelp);
        let help = err.to_string();
        assert!(
            help.starts_with("Tidy up a cargo workspace\n\nUsage: cargo tidy [OPTIONS]\n"),
            "{help}"
        );
        assert!(help.contains("  -F, --features <FEATURES>..."), "{help}");
        assert!(help.contains("[default: human]"), "{help}");

        let err = CargoCli::try_parse_from(["cargo-tidy", "tidy", "-V"]).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::DisplayVersion);
        assert_eq!(
            err.to_string(),
            format!("cargo-tidy {}\n", env!("CARGO_PKG_VERSION"))
        );
    }
}
