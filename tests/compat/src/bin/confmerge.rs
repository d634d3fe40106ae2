//! A service launcher that layers its settings: built-in defaults, then a config file, then
//! the environment, then the command line, telling them apart by each value's source; the
//! config file's path and the colour choice are read first by a forgiving pre-parse.
use std::collections::BTreeMap;
use std::path::PathBuf;

use varlo::parser::ValueSource;
use varlo::{value_parser, Arg, ArgAction, ArgMatches, ColorChoice, Command};

fn cli() -> Command {
    Command::new("launch")
        .version("0.9.0")
        .about("Start the service with layered settings")
        .arg(
            Arg::new("config")
                .short('c')
                .long("config")
                .value_name("FILE")
                .value_parser(value_parser!(PathBuf))
                .default_value("launch.conf"),
        )
        .arg(
            Arg::new("color")
                .long("color")
                .value_name("WHEN")
                .value_parser(value_parser!(ColorChoice))
                .default_value("auto"),
        )
        .arg(
            Arg::new("port")
                .short('p')
                .long("port")
                .env("LAUNCH_PORT")
                .value_parser(value_parser!(u16))
                .default_value("8000"),
        )
        .arg(
            Arg::new("workers")
                .short('w')
                .long("workers")
                .value_parser(value_parser!(usize))
                .default_value("4"),
        )
        .arg(Arg::new("debug").long("debug").action(ArgAction::SetTrue))
        .arg(Arg::new("name").required(true))
}

/// What the forgiving first pass finds, whatever else is wrong with the command line.
fn pre_parse(args: &[&str]) -> (PathBuf, ColorChoice) {
    let m = cli()
        .ignore_errors(true)
        .try_get_matches_from(args)
        .unwrap_or_default();
    (
        m.get_one::<PathBuf>("config")
            .cloned()
            .unwrap_or_else(|| PathBuf::from("launch.conf")),
        m.get_one::<ColorChoice>("color")
            .copied()
            .unwrap_or_default(),
    )
}

#[derive(Debug, PartialEq)]
struct Settings {
    port: (u16, &'static str),
    workers: (usize, &'static str),
    debug: bool,
}

fn origin(m: &ArgMatches, id: &str) -> &'static str {
    match m.value_source(id) {
        Some(ValueSource::CommandLine) => "command line",
        Some(ValueSource::EnvVariable) => "environment",
        Some(ValueSource::DefaultValue) => "default",
        _ => "unknown",
    }
}

/// The command line and environment win over the file, which wins over the defaults.
fn settings(m: &ArgMatches, file: &BTreeMap<&str, &str>) -> Settings {
    let pick = |id: &str| -> Option<&'static str> {
        if m.value_source(id) == Some(ValueSource::DefaultValue) && file.contains_key(id) {
            Some("config file")
        } else {
            None
        }
    };
    let port = match pick("port") {
        Some(o) => (file["port"].parse().unwrap_or(8000), o),
        None => (
            *m.get_one::<u16>("port").expect("defaulted"),
            origin(m, "port"),
        ),
    };
    let workers = match pick("workers") {
        Some(o) => (file["workers"].parse().unwrap_or(4), o),
        None => (
            *m.get_one::<usize>("workers").expect("defaulted"),
            origin(m, "workers"),
        ),
    };
    Settings {
        port,
        workers,
        debug: m.get_flag("debug"),
    }
}

fn given(m: &ArgMatches) -> Vec<String> {
    m.ids()
        .filter(|id| m.value_source(id.as_str()) == Some(ValueSource::CommandLine))
        .map(|id| id.to_string())
        .collect()
}

fn main() {
    let args: Vec<String> = std::env::args().collect();
    let args: Vec<&str> = args.iter().map(String::as_str).collect();
    let (config, color) = pre_parse(&args);
    let m = cli().color(color).get_matches_from(&args);
    let file = BTreeMap::from([("workers", "8")]);
    println!(
        "{:?} from {} given {:?}",
        settings(&m, &file),
        config.display(),
        given(&m)
    );
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::error::ErrorKind;

    #[test]
    fn verify_cli() {
        cli().debug_assert();
    }

    #[test]
    fn forgiving_pre_parse() {
        let cases: &[(&[&str], &str, ColorChoice)] = &[
            (&["launch"], "launch.conf", ColorChoice::Auto),
            (
                &["launch", "-c", "x.conf", "--bogus", "--port", "many"],
                "x.conf",
                ColorChoice::Auto,
            ),
            (
                &["launch", "--color=never", "--workers"],
                "launch.conf",
                ColorChoice::Never,
            ),
        ];
        for (args, config, color) in cases {
            assert_eq!(pre_parse(args), (PathBuf::from(config), *color), "{args:?}");
        }
    }

    #[test]
    fn layers() {
        std::env::remove_var("LAUNCH_PORT");
        let file = BTreeMap::from([("workers", "8"), ("port", "9000")]);
        let m = cli().try_get_matches_from(["launch", "svc"]).unwrap();
        assert_eq!(
            settings(&m, &file),
            Settings {
                port: (9000, "config file"),
                workers: (8, "config file"),
                debug: false
            }
        );
        assert_eq!(given(&m), ["name"]);

        let m = cli()
            .try_get_matches_from(["launch", "-w", "2", "svc", "--debug"])
            .unwrap();
        assert_eq!(
            settings(&m, &BTreeMap::new()),
            Settings {
                port: (8000, "default"),
                workers: (2, "command line"),
                debug: true
            }
        );
        assert_eq!(given(&m), ["workers", "name", "debug"]);

        std::env::set_var("LAUNCH_PORT", "7001");
        let m = cli().try_get_matches_from(["launch", "svc"]).unwrap();
        assert_eq!(settings(&m, &file).port, (7001, "environment"));
        std::env::remove_var("LAUNCH_PORT");
    }

    #[test]
    fn strict_parse_still_refuses() {
        let err = cli()
            .try_get_matches_from(["launch", "--bogus", "svc"])
            .unwrap_err();
        assert_eq!(err.kind(), ErrorKind::UnknownArgument);
        let err = cli()
            .try_get_matches_from(["launch", "svc", "--color", "sometimes"])
            .unwrap_err();
        assert_eq!(err.kind(), ErrorKind::InvalidValue);
        assert!(
            err.to_string()
                .contains("[possible values: auto, always, never]"),
            "{err}"
        );
    }
}
