//! A package manager: the top level is an enum of subcommands, the source of a package is one
//! of a required group, features come comma-separated, and the job count may come from the
//! environment. Colours follow the look of the usual build tools.
use std::path::PathBuf;

use varlo::builder::styling::{AnsiColor, Effects};
use varlo::builder::Styles;
use varlo::{ArgGroup, Args, Parser};

pub const STYLES: Styles = Styles::styled()
    .header(AnsiColor::Green.on_default().effects(Effects::BOLD))
    .usage(AnsiColor::Green.on_default().effects(Effects::BOLD))
    .literal(AnsiColor::Cyan.on_default().effects(Effects::BOLD))
    .placeholder(AnsiColor::Cyan.on_default())
    .error(AnsiColor::Red.on_default().effects(Effects::BOLD))
    .valid(AnsiColor::Cyan.on_default().effects(Effects::BOLD))
    .invalid(AnsiColor::Yellow.on_default().effects(Effects::BOLD));

#[derive(Debug, Parser)]
#[command(name = "pkgman", bin_name = "pkgman", styles = STYLES)]
#[command(version, about = "Install and manage packages")]
enum Cli {
    /// Install a package
    Install(InstallArgs),
    /// Remove installed packages
    #[command(visible_alias = "rm")]
    Uninstall {
        /// Packages to remove
        #[arg(required = true, num_args = 1..)]
        names: Vec<String>,
    },
    /// Search the registry
    Search {
        query: String,
        /// Show at most this many results
        #[arg(long, default_value_t = 10)]
        limit: usize,
    },
}

#[derive(Debug, Args)]
#[command(group(
    ArgGroup::new("source")
        .required(true)
        .args(["name", "path", "git"]),
))]
struct InstallArgs {
    /// Package name from the registry
    name: Option<String>,

    /// Install from a local directory
    #[arg(long, value_name = "DIR")]
    path: Option<PathBuf>,

    /// Install from a git repository
    #[arg(long, value_name = "URL")]
    git: Option<String>,

    /// Branch to use with --git
    #[arg(long, requires = "git")]
    branch: Option<String>,

    /// Features to enable, comma-separated
    #[arg(short = 'F', long, value_delimiter = ',')]
    features: Vec<String>,

    /// Parallel jobs
    #[arg(short, long, env = "PKGMAN_JOBS")]
    jobs: Option<usize>,

    /// Build without optimisations
    #[arg(long)]
    debug: bool,

    /// Overwrite an existing install
    #[arg(short, long)]
    force: bool,
}

fn main() {
    match Cli::parse() {
        Cli::Install(args) => {
            let source = match (&args.name, &args.path, &args.git) {
                (Some(name), _, _) => format!("registry:{name}"),
                (_, Some(path), _) => format!("path:{}", path.display()),
                (_, _, Some(git)) => {
                    format!("git:{git}@{}", args.branch.as_deref().unwrap_or("HEAD"))
                }
                _ => unreachable!("the source group is required"),
            };
            println!(
                "install {source} features={:?} jobs={:?} debug={} force={}",
                args.features, args.jobs, args.debug, args.force
            );
        }
        Cli::Uninstall { names } => println!("uninstall {}", names.join(" ")),
        Cli::Search { query, limit } => println!("search {query:?} (first {limit})"),
    }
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

    fn install(args: &[&str]) -> InstallArgs {
        match Cli::try_parse_from(args).unwrap_or_else(|e| panic!("{args:?}: {e}")) {
            Cli::Install(a) => a,
            other => panic!("{other:?}"),
        }
    }

    #[test]
    fn install_sources() {
        let a = install(&[
            "pkgman",
            "install",
            "ripple",
            "-F",
            "tls,zstd",
            "--features",
            "gui",
            "-j4",
        ]);
        assert_eq!(a.name.as_deref(), Some("ripple"));
        assert_eq!(a.features, ["tls", "zstd", "gui"]);
        assert_eq!(a.jobs, Some(4));

        let a = install(&[
            "pkgman",
            "install",
            "--git",
            "https://example.org/x",
            "--branch",
            "dev",
            "-f",
        ]);
        assert_eq!(a.git.as_deref(), Some("https://example.org/x"));
        assert_eq!(a.branch.as_deref(), Some("dev"));
        assert!(a.force && !a.debug);

        let a = install(&["pkgman", "install", "--path", "../local"]);
        assert_eq!(a.path, Some(PathBuf::from("../local")));
    }

    #[test]
    fn other_subcommands() {
        match Cli::try_parse_from(["pkgman", "rm", "a", "b"]).unwrap() {
            Cli::Uninstall { names } => assert_eq!(names, ["a", "b"]),
            other => panic!("{other:?}"),
        }
        match Cli::try_parse_from(["pkgman", "search", "--limit=3", "json"]).unwrap() {
            Cli::Search { query, limit } => assert_eq!((query.as_str(), limit), ("json", 3)),
            other => panic!("{other:?}"),
        }
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["pkgman", "install"],
                ErrorKind::MissingRequiredArgument,
                "the following required arguments were not provided:\n  <NAME|--path <DIR>|--git <URL>>",
            ),
            (
                &["pkgman", "install", "x", "--path", "p"],
                ErrorKind::ArgumentConflict,
                "cannot be used with '--path <DIR>'",
            ),
            (
                &["pkgman", "install", "--path", "p", "--branch", "b"],
                ErrorKind::MissingRequiredArgument,
                "  --git <URL>",
            ),
            (
                &["pkgman", "install", "x", "-j", "many"],
                ErrorKind::ValueValidation,
                "invalid value 'many' for '--jobs <JOBS>': invalid digit found in string",
            ),
            (&["pkgman", "uninstall"], ErrorKind::MissingRequiredArgument, "<NAMES>..."),
            (
                &["pkgman", "serch", "x"],
                ErrorKind::InvalidSubcommand,
                "unrecognized subcommand 'serch'",
            ),
            (
                &["pkgman"],
                ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand,
                "Usage: pkgman <COMMAND>",
            ),
        ];
        for (args, kind, snippet) in cases {
            let err = Cli::try_parse_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert!(err.to_string().contains(snippet), "{args:?}: {err}");
        }
        // Asking for the help of a misspelt subcommand gets the same tip.
        for args in [&["pkgman", "serch", "x"][..], &["pkgman", "help", "serch"]] {
            let err = Cli::try_parse_from(args).unwrap_err();
            assert_eq!(err.kind(), ErrorKind::InvalidSubcommand, "{args:?}");
            assert!(
                err.to_string()
                    .contains("tip: a similar subcommand exists: 'search'"),
                "{args:?}: {err}"
            );
        }
    }

    #[test]
    fn errors_are_coloured_by_the_styles() {
        let err = Cli::try_parse_from(["pkgman", "install", "x", "-j", "many"]).unwrap_err();
        let ansi = err.render().ansi().to_string();
        assert!(ansi.contains("\x1b[1m\x1b[31merror:\x1b[0m"), "{ansi:?}");
        assert!(ansi.contains("\x1b[1m\x1b[33mmany\x1b[0m"), "{ansi:?}");
    }

    #[test]
    fn help_shows_the_alias() {
        let help = Cli::command().render_help().to_string();
        assert!(
            help.contains("  uninstall  Remove installed packages [aliases: rm]"),
            "{help}"
        );
        assert!(help.contains("Usage: pkgman <COMMAND>"), "{help}");
    }
}
