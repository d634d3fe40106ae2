//! A URL fetcher: option groups flattened into one command, hand-written value parsers for
//! headers and durations, a bounded retry count, an environment fallback for the proxy.
use std::path::PathBuf;
use std::time::Duration;

use varlo::{value_parser, ArgAction, Args, Parser, ValueEnum};

/// Fetch a URL and write the body somewhere
#[derive(Debug, Parser)]
#[command(name = "fetchurl", author, version, about)]
struct Cli {
    /// The URL to fetch
    url: String,

    #[command(flatten)]
    request: RequestOpts,

    #[command(flatten)]
    network: NetworkOpts,

    #[command(flatten)]
    output: OutputOpts,
}

#[derive(Debug, Args)]
#[command(next_help_heading = "Request")]
struct RequestOpts {
    /// HTTP method
    #[arg(short = 'X', long, value_enum, ignore_case = true, default_value_t = Method::Get)]
    method: Method,

    /// Extra header, as 'Name: value' (repeatable)
    #[arg(short = 'H', long = "header", value_parser = parse_header, action = ArgAction::Append)]
    headers: Vec<(String, String)>,

    /// Request body
    #[arg(short, long, conflicts_with = "data_file")]
    data: Option<String>,

    /// Read the request body from a file
    #[arg(long, value_name = "FILE")]
    data_file: Option<PathBuf>,
}

#[derive(Debug, Args)]
#[command(next_help_heading = "Network")]
struct NetworkOpts {
    /// How many times to retry a failed request
    #[arg(long, default_value_t = 3, value_parser = value_parser!(u32).range(0..=10))]
    retry: u32,

    /// Give up after this long (e.g. 500ms, 3s, 2m)
    #[arg(long, value_parser = parse_duration, default_value = "30s")]
    timeout: Duration,

    /// Proxy to go through
    #[arg(long, env = "FETCHURL_PROXY")]
    proxy: Option<String>,

    /// Follow redirects
    #[arg(short = 'L', long)]
    location: bool,
}

#[derive(Debug, Args)]
#[command(next_help_heading = "Output")]
struct OutputOpts {
    /// Write to FILE instead of stdout
    #[arg(short, long, value_name = "FILE")]
    output: Option<PathBuf>,

    /// Say nothing
    #[arg(short, long, conflicts_with = "verbose")]
    silent: bool,

    /// Say everything
    #[arg(short, long)]
    verbose: bool,
}

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum Method {
    Get,
    Head,
    Post,
    Put,
    Delete,
}

fn parse_header(s: &str) -> Result<(String, String), String> {
    let (name, value) = s
        .split_once(':')
        .ok_or_else(|| format!("no `:` found in `{s}`"))?;
    let name = name.trim();
    if name.is_empty() {
        return Err("header name is empty".to_string());
    }
    Ok((name.to_string(), value.trim().to_string()))
}

fn parse_duration(s: &str) -> Result<Duration, Box<dyn std::error::Error + Send + Sync + 'static>> {
    let digits = s.trim_end_matches(|c: char| c.is_ascii_alphabetic());
    let unit = &s[digits.len()..];
    let n: u64 = digits.parse()?;
    match unit {
        "ms" => Ok(Duration::from_millis(n)),
        "s" | "" => Ok(Duration::from_secs(n)),
        "m" => Ok(Duration::from_secs(n * 60)),
        other => Err(format!("unknown unit `{other}`").into()),
    }
}

fn main() {
    let cli = Cli::parse();
    println!(
        "{:?} {} headers={:?} body={:?}/{:?} retry={} timeout={:?} proxy={:?} follow={} out={:?} silent={} verbose={}",
        cli.request.method,
        cli.url,
        cli.request.headers,
        cli.request.data,
        cli.request.data_file,
        cli.network.retry,
        cli.network.timeout,
        cli.network.proxy,
        cli.network.location,
        cli.output.output,
        cli.output.silent,
        cli.output.verbose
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
    fn defaults() {
        let cli = Cli::try_parse_from(["fetchurl", "https://example.org"]).unwrap();
        assert_eq!(cli.url, "https://example.org");
        assert_eq!(cli.request.method, Method::Get);
        assert!(cli.request.headers.is_empty());
        assert_eq!(cli.network.retry, 3);
        assert_eq!(cli.network.timeout, Duration::from_secs(30));
        assert!(!cli.network.location && !cli.output.silent && !cli.output.verbose);
    }

    #[test]
    fn full_request() {
        let cli = Cli::try_parse_from([
            "fetchurl",
            "-X",
            "POST",
            "-H",
            "Accept: text/html",
            "--header=X-Trace:  abc ",
            "-d",
            "{}",
            "--retry",
            "10",
            "--timeout",
            "250ms",
            "-L",
            "-o",
            "out.html",
            "-s",
            "http://h/",
        ])
        .unwrap();
        assert_eq!(cli.request.method, Method::Post);
        assert_eq!(
            cli.request.headers,
            vec![
                ("Accept".to_string(), "text/html".to_string()),
                ("X-Trace".to_string(), "abc".to_string())
            ]
        );
        assert_eq!(cli.request.data.as_deref(), Some("{}"));
        assert_eq!(cli.network.retry, 10);
        assert_eq!(cli.network.timeout, Duration::from_millis(250));
        assert!(cli.network.location);
        assert_eq!(cli.output.output, Some(PathBuf::from("out.html")));
        assert!(cli.output.silent);
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["fetchurl", "u", "--retry", "11"],
                ErrorKind::ValueValidation,
                "invalid value '11' for '--retry <RETRY>': 11 is not in 0..=10",
            ),
            (
                &["fetchurl", "u", "-H", "novalue"],
                ErrorKind::ValueValidation,
                "invalid value 'novalue' for '--header <HEADERS>': no `:` found in `novalue`",
            ),
            (
                &["fetchurl", "u", "--timeout", "3h"],
                ErrorKind::ValueValidation,
                "invalid value '3h' for '--timeout <TIMEOUT>': unknown unit `h`",
            ),
            (
                &["fetchurl", "u", "-X", "PATCH"],
                ErrorKind::InvalidValue,
                "[possible values: get, head, post, put, delete]",
            ),
            (
                &["fetchurl", "u", "-s", "-v"],
                ErrorKind::ArgumentConflict,
                "the argument '--silent' cannot be used with '--verbose'",
            ),
            (
                &["fetchurl", "u", "-d", "x", "--data-file", "f"],
                ErrorKind::ArgumentConflict,
                "cannot be used with",
            ),
            (
                &["fetchurl"],
                ErrorKind::MissingRequiredArgument,
                "the following required arguments were not provided:\n  <URL>",
            ),
        ];
        for (args, kind, snippet) in cases {
            let err = Cli::try_parse_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert_eq!(err.exit_code(), 2);
            assert!(err.to_string().contains(snippet), "{args:?}: {err}");
        }
    }

    #[test]
    fn help_groups_options_under_headings() {
        let help = Cli::command().render_help().to_string();
        let request = help.find("Request:").expect("Request heading");
        let network = help.find("Network:").expect("Network heading");
        let output = help.find("Output:").expect("Output heading");
        assert!(request < network && network < output, "{help}");
        assert!(help.contains("[default: get]"), "{help}");
        assert!(help.contains("[env: FETCHURL_PROXY=]"), "{help}");
        assert!(help.contains("[default: 30s]"), "{help}");
        assert!(help.contains("Usage: fetchurl [OPTIONS] <URL>"), "{help}");
    }
}
