//! A package tool whose operations are subcommands spelled as flags (`-S`, `--sync`, `-Q`), as
//! the classic system package managers do; written with the builder, with argument groups and
//! conflicts between operations' options.
use varlo::{Arg, ArgAction, ArgGroup, ArgMatches, Command};

fn cli() -> Command {
    Command::new("pacbox")
        .about("Package manager utility")
        .version("5.2.1")
        .subcommand_required(true)
        .arg_required_else_help(true)
        .subcommand(
            Command::new("query")
                .short_flag('Q')
                .long_flag("query")
                .about("Query the package database")
                .arg(
                    Arg::new("search")
                        .short('s')
                        .long("search")
                        .help("search locally installed packages for matching strings")
                        .conflicts_with("info")
                        .action(ArgAction::Set)
                        .num_args(1..),
                )
                .arg(
                    Arg::new("info")
                        .long("info")
                        .short('i')
                        .conflicts_with("search")
                        .help("view package information")
                        .action(ArgAction::Set)
                        .num_args(1..),
                ),
        )
        .subcommand(
            Command::new("sync")
                .short_flag('S')
                .long_flag("sync")
                .short_flag_alias('s')
                .about("Synchronize packages")
                .arg(
                    Arg::new("search")
                        .short('s')
                        .long("search")
                        .conflicts_with_all(["info", "package"])
                        .action(ArgAction::Set)
                        .num_args(1..)
                        .help("search remote repositories for matching strings"),
                )
                .arg(
                    Arg::new("info")
                        .long("info")
                        .short('i')
                        .conflicts_with("search")
                        .action(ArgAction::SetTrue)
                        .help("view package information"),
                )
                .arg(
                    Arg::new("refresh")
                        .short('y')
                        .long("refresh")
                        .action(ArgAction::Count)
                        .help("download fresh package databases"),
                )
                .arg(
                    Arg::new("upgrade")
                        .short('u')
                        .long("sysupgrade")
                        .action(ArgAction::SetTrue)
                        .help("upgrade installed packages"),
                )
                .arg(
                    Arg::new("package")
                        .help("packages")
                        .required_unless_present_any(["search", "refresh", "upgrade"])
                        .action(ArgAction::Set)
                        .num_args(1..),
                )
                .group(
                    ArgGroup::new("maintenance")
                        .args(["refresh", "upgrade"])
                        .multiple(true),
                ),
        )
        .subcommand(
            Command::new("remove")
                .short_flag('R')
                .long_flag("remove")
                .long_flag_alias("rm")
                .about("Remove packages")
                .arg(
                    Arg::new("recursive")
                        .short('s')
                        .long("recursive")
                        .action(ArgAction::SetTrue)
                        .help("remove unneeded dependencies too"),
                )
                .arg(
                    Arg::new("package")
                        .required(true)
                        .num_args(1..)
                        .action(ArgAction::Set),
                ),
        )
}

fn strings(m: &ArgMatches, id: &str) -> Vec<String> {
    m.get_many::<String>(id)
        .map(|v| v.cloned().collect())
        .unwrap_or_default()
}

fn plan(m: &ArgMatches) -> String {
    match m.subcommand() {
        Some(("query", q)) => {
            if q.contains_id("search") {
                format!("query search {:?}", strings(q, "search"))
            } else if q.contains_id("info") {
                format!("query info {:?}", strings(q, "info"))
            } else {
                "query all".to_string()
            }
        }
        Some(("sync", s)) => {
            let mut steps = Vec::new();
            match s.get_count("refresh") {
                0 => {}
                1 => steps.push("refresh".to_string()),
                _ => steps.push("force-refresh".to_string()),
            }
            if s.get_flag("upgrade") {
                steps.push("upgrade".to_string());
            }
            if let Some(terms) = s.get_many::<String>("search") {
                steps.push(format!("search {:?}", terms.collect::<Vec<_>>()));
            }
            let packages = strings(s, "package");
            if !packages.is_empty() {
                let verb = if s.get_flag("info") {
                    "info"
                } else {
                    "install"
                };
                steps.push(format!("{verb} {packages:?}"));
            }
            format!("sync: {}", steps.join(", "))
        }
        Some(("remove", r)) => format!(
            "remove {:?} recursive={}",
            strings(r, "package"),
            r.get_flag("recursive")
        ),
        _ => unreachable!("a subcommand is required"),
    }
}

fn main() {
    println!("{}", plan(&cli().get_matches()));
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
    fn operations() {
        let cases: &[(&[&str], &str)] = &[
            (&["pacbox", "-Syu"], "sync: refresh, upgrade"),
            (&["pacbox", "-Syyu"], "sync: force-refresh, upgrade"),
            (
                &["pacbox", "-S", "vim", "git"],
                "sync: install [\"vim\", \"git\"]",
            ),
            (
                &["pacbox", "--sync", "--info", "vim"],
                "sync: info [\"vim\"]",
            ),
            (
                &["pacbox", "-Ss", "editor", "mode"],
                "sync: search [\"editor\", \"mode\"]",
            ),
            (&["pacbox", "-ss", "editor"], "sync: search [\"editor\"]"),
            (&["pacbox", "-Q"], "query all"),
            (&["pacbox", "-Qi", "bash"], "query info [\"bash\"]"),
            (
                &["pacbox", "query", "--search", "lib"],
                "query search [\"lib\"]",
            ),
            (&["pacbox", "-Rs", "foo"], "remove [\"foo\"] recursive=true"),
            (
                &["pacbox", "--rm", "foo", "bar"],
                "remove [\"foo\", \"bar\"] recursive=false",
            ),
        ];
        for (args, expected) in cases {
            let m = cli()
                .try_get_matches_from(*args)
                .unwrap_or_else(|e| panic!("{args:?}: {e}"));
            assert_eq!(plan(&m), *expected, "{args:?}");
        }
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["pacbox", "-Qs", "a", "-i", "b"],
                ErrorKind::ArgumentConflict,
                "the argument '--search <search>...' cannot be used with '--info <info>...'",
            ),
            (
                &["pacbox", "-S", "vim", "-s", "x"],
                ErrorKind::ArgumentConflict,
                "cannot be used with",
            ),
            (
                &["pacbox", "-S"],
                ErrorKind::MissingRequiredArgument,
                "the following required arguments were not provided:\n  <package>...",
            ),
            (
                &["pacbox", "-R"],
                ErrorKind::MissingRequiredArgument,
                "<package>...",
            ),
            (
                &["pacbox", "-X"],
                ErrorKind::UnknownArgument,
                "unexpected argument '-X' found",
            ),
            (
                &["pacbox"],
                ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand,
                "Usage: pacbox <COMMAND>",
            ),
        ];
        for (args, kind, snippet) in cases {
            let err = cli().try_get_matches_from(*args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert!(err.to_string().contains(snippet), "{args:?}: {err}");
        }
    }

    #[test]
    fn help_shows_flag_forms() {
        let help = cli().render_help().to_string();
        assert!(
            help.contains("  query, -Q, --query    Query the package database"),
            "{help}"
        );
        assert!(
            help.contains("  sync, -S, --sync      Synchronize packages"),
            "{help}"
        );
        let mut cmd = cli();
        let sync = cmd.find_subcommand_mut("sync").expect("sync");
        let sync_help = sync.render_help().to_string();
        assert!(sync_help.contains("-y, --refresh..."), "{sync_help}");
        assert!(sync_help.contains("[package]..."), "{sync_help}");
    }
}
