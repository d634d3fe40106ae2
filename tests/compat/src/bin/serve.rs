//! A static file server: typed defaults for addresses and ports, a port from the environment,
//! TLS files that need each other, a flag that turns a default off, the help and version flags
//! spelled its own way, and plain uncoloured output at a fixed width.
use std::net::{IpAddr, Ipv4Addr};
use std::path::PathBuf;

use varlo::builder::{PossibleValuesParser, TypedValueParser};
use varlo::{value_parser, ArgAction, ColorChoice, Parser, ValueHint};

#[derive(Debug, Clone, Copy, PartialEq, Eq, PartialOrd, Ord)]
enum Level {
    Error,
    Warn,
    Info,
    Debug,
}

/// Serve a directory over HTTP
#[derive(Debug, Parser)]
#[command(name = "serve", version, about, long_about = None)]
#[command(disable_version_flag = true, disable_help_flag = true)]
#[command(color = ColorChoice::Never, term_width = 80, max_term_width = 100)]
struct Cli {
    /// Directory to serve
    #[arg(default_value = ".", value_hint = ValueHint::DirPath)]
    root: PathBuf,

    /// Port to listen on
    #[arg(short, long, env = "SERVE_PORT", default_value_t = 8080, value_parser = value_parser!(u16).range(1..))]
    port: u16,

    /// Address to bind
    #[arg(short, long, default_value_t = IpAddr::V4(Ipv4Addr::LOCALHOST))]
    bind: IpAddr,

    /// TLS certificate (needs --key)
    #[arg(long, requires = "key", value_hint = ValueHint::FilePath)]
    cert: Option<PathBuf>,

    /// TLS private key (needs --cert)
    #[arg(long, requires = "cert", value_hint = ValueHint::FilePath)]
    key: Option<PathBuf>,

    /// Do not send caching headers
    #[arg(long = "no-cache", action = ArgAction::SetFalse)]
    cache: bool,

    /// Show directory listings
    #[arg(long, action = ArgAction::Set, default_value_t = true)]
    listing: bool,

    /// Log level
    #[arg(
        long,
        default_value = "info",
        value_parser = PossibleValuesParser::new(["error", "warn", "info", "debug"])
            .map(|s| match s.as_str() {
                "error" => Level::Error,
                "warn" => Level::Warn,
                "debug" => Level::Debug,
                _ => Level::Info,
            })
    )]
    log_level: Level,

    /// Print version
    #[arg(short = 'v', long, action = ArgAction::Version)]
    version: (),

    /// Print help
    #[arg(long, action = ArgAction::Help)]
    help: Option<bool>,
}

fn main() {
    let cli = Cli::parse();
    let scheme = if cli.cert.is_some() { "https" } else { "http" };
    println!(
        "{scheme}://{}:{}/ from {} cache={} listing={} log={:?} key={:?}",
        cli.bind,
        cli.port,
        cli.root.display(),
        cli.cache,
        cli.listing,
        cli.log_level,
        cli.key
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
        // The only test that sets SERVE_PORT, and only to valid ports: the others still parse.
        std::env::remove_var("SERVE_PORT");
        let cli = parse(&["serve"]);
        assert_eq!(cli.root, PathBuf::from("."));
        assert_eq!(cli.port, 8080);
        assert_eq!(cli.bind, IpAddr::V4(Ipv4Addr::LOCALHOST));
        assert!(cli.cache && cli.listing);
        assert_eq!(cli.log_level, Level::Info);

        let cli = parse(&[
            "serve",
            "public",
            "-p",
            "443",
            "-b",
            "::",
            "--cert",
            "c.pem",
            "--key",
            "k.pem",
            "--no-cache",
            "--listing",
            "false",
            "--log-level",
            "debug",
        ]);
        assert_eq!(cli.root, PathBuf::from("public"));
        assert_eq!(cli.port, 443);
        assert_eq!(cli.bind, "::".parse::<IpAddr>().unwrap());
        assert_eq!(cli.cert, Some(PathBuf::from("c.pem")));
        assert!(!cli.cache && !cli.listing);
        assert_eq!(cli.log_level, Level::Debug);

        std::env::set_var("SERVE_PORT", "9000");
        assert_eq!(parse(&["serve"]).port, 9000);
        assert_eq!(parse(&["serve", "-p1"]).port, 1);
        std::env::remove_var("SERVE_PORT");
    }

    #[test]
    fn errors_and_own_flags() {
        let cases: &[(&[&str], ErrorKind, i32, &str)] = &[
            (
                &["serve", "--cert", "c.pem"],
                ErrorKind::MissingRequiredArgument,
                2,
                "  --key <KEY>",
            ),
            (
                &["serve", "-p", "70000"],
                ErrorKind::ValueValidation,
                2,
                "70000 is not in 1..=65535",
            ),
            (
                &["serve", "-b", "localhost"],
                ErrorKind::ValueValidation,
                2,
                "invalid value 'localhost' for '--bind <BIND>': invalid IP address syntax",
            ),
            (
                &["serve", "--listing"],
                ErrorKind::InvalidValue,
                2,
                "a value is required for '--listing <LISTING>'",
            ),
            (
                &["serve", "--log-level", "trace"],
                ErrorKind::InvalidValue,
                2,
                "[possible values: error, warn, info, debug]",
            ),
            (
                &["serve", "-h"],
                ErrorKind::UnknownArgument,
                2,
                "unexpected argument '-h' found",
            ),
            (
                &["serve", "-v"],
                ErrorKind::DisplayVersion,
                0,
                "serve 0.1.0",
            ),
            (
                &["serve", "-V"],
                ErrorKind::UnknownArgument,
                2,
                "unexpected argument '-V' found",
            ),
            (
                &["serve", "--help"],
                ErrorKind::DisplayHelp,
                0,
                "Usage: serve [OPTIONS] [ROOT]",
            ),
        ];
        for (args, kind, code, snippet) in cases {
            let err = Cli::try_parse_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert_eq!(err.exit_code(), *code, "{args:?}");
            assert_eq!(err.use_stderr(), *code != 0, "{args:?}");
            assert!(err.to_string().contains(snippet), "{args:?}: {err}");
        }
    }

    #[test]
    fn help_is_plain_and_fits() {
        let mut cmd = Cli::command();
        let help = cmd.render_help();
        // The colour choice applies where the help is printed; the text itself is plain.
        let text = help.to_string();
        assert!(!text.contains('\x1b'), "{text:?}");
        assert!(text.lines().all(|l| l.chars().count() <= 80), "{text}");
        assert!(text.contains("[default: 127.0.0.1]"), "{text}");
        assert!(text.contains("8080]"), "{text}");
        assert!(text.contains("[env: SERVE_PORT"), "{text}");
        assert!(text.contains("-v, --version"), "{text}");
        assert!(text.contains("      --help"), "{text}");
        assert!(text.contains("--no-cache"), "{text}");
        assert_eq!(cmd.get_color(), ColorChoice::Never);
    }
}
