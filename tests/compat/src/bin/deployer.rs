//! A deployment tool that mixes the derive and the builder: derived option groups added to a
//! hand-built command, read back with `FromArgMatches`; globals read in subcommands with
//! `from_global`; settings loaded from a file and then overridden by the command line.
use std::path::PathBuf;

use varlo::{
    crate_description, crate_name, crate_version, value_parser, Arg, ArgAction, ArgMatches, Args,
    ColorChoice, Command, CommandFactory, FromArgMatches, Parser, Subcommand, ValueEnum,
};

#[derive(Debug, Clone, Copy, PartialEq, Eq, ValueEnum)]
enum Environment {
    Staging,
    #[value(alias = "prod")]
    Production,
}

// Options every deployment needs. (A doc comment here would become the about text of
// every command these are added to.)
#[derive(Debug, Clone, PartialEq, Args)]
struct Target {
    /// Where to deploy
    #[arg(short, long, value_enum, default_value_t = Environment::Staging)]
    env: Environment,

    /// Hosts to deploy to, instead of the environment's own
    #[arg(long = "host", value_name = "HOST")]
    hosts: Vec<String>,

    /// Deploy this many hosts at a time
    #[arg(long, default_value_t = 1, value_parser = value_parser!(u16).range(1..=64))]
    parallel: u16,
}

/// Settings a config file may hold; the command line wins over the file.
#[derive(Debug, Parser, PartialEq)]
#[command(name = "deployer-settings", no_binary_name = true)]
struct Settings {
    #[arg(long)]
    region: Option<String>,
    #[arg(long, default_value_t = 30)]
    timeout: u32,
    #[arg(long)]
    dry_run: bool,
}

#[derive(Debug, Parser)]
#[command(name = "deployer")]
struct Tool {
    /// Ask before every step
    #[arg(short, long, global = true)]
    interactive: bool,

    #[command(subcommand)]
    command: Step,
}

#[derive(Debug, Subcommand, PartialEq)]
enum Step {
    /// Roll back the last release
    Rollback {
        /// Releases to go back
        #[arg(default_value_t = 1)]
        steps: u32,
        #[arg(from_global)]
        interactive: bool,
    },
    /// Show what is deployed
    Status,
}

fn cli() -> Command {
    let cmd = Command::new(crate_name!())
        .version(crate_version!())
        .about(crate_description!())
        .color(ColorChoice::Never)
        .arg(
            Arg::new("config")
                .short('c')
                .long("config")
                .value_parser(value_parser!(PathBuf))
                .help("Read settings from FILE"),
        )
        .arg(
            Arg::new("set")
                .long("set")
                .value_name("SETTING")
                .action(ArgAction::Append)
                .help("Override one setting, as --set=--timeout=60"),
        );
    let cmd = Target::augment_args(cmd);
    cmd.mut_arg("env", |a| a.env("DEPLOYER_ENV"))
}

fn target(m: &ArgMatches) -> Result<Target, varlo::Error> {
    Target::from_arg_matches(m)
}

/// The file's settings, then the overrides given with `--set`.
fn settings(file: &[&str], m: &ArgMatches) -> Result<Settings, varlo::Error> {
    let mut settings = Settings::try_parse_from(file)?;
    let overrides: Vec<&String> = m.get_many::<String>("set").unwrap_or_default().collect();
    settings.try_update_from(overrides)?;
    Ok(settings)
}

fn main() {
    let m = cli().get_matches();
    let t = target(&m).unwrap_or_else(|e| e.exit());
    let s = settings(&["--timeout", "45"], &m).unwrap_or_else(|e| e.exit());
    println!("{t:?} {s:?} config={:?}", m.get_one::<PathBuf>("config"));
    let _ = Tool::command();
}

#[cfg(test)]
mod tests {
    use super::*;
    use varlo::error::ErrorKind;

    #[test]
    fn verify_cli() {
        cli().debug_assert();
        Settings::command().debug_assert();
        Tool::command().debug_assert();
    }

    #[test]
    fn derived_groups_in_a_built_command() {
        std::env::remove_var("DEPLOYER_ENV");
        let m = cli().try_get_matches_from(["deployer"]).unwrap();
        assert_eq!(
            target(&m).unwrap(),
            Target {
                env: Environment::Staging,
                hosts: vec![],
                parallel: 1
            }
        );
        let m = cli()
            .try_get_matches_from([
                "deployer",
                "-e",
                "prod",
                "--host",
                "a",
                "--host",
                "b",
                "--parallel",
                "8",
                "-c",
                "d.toml",
            ])
            .unwrap();
        let t = target(&m).unwrap();
        assert_eq!(t.env, Environment::Production);
        assert_eq!(t.hosts, ["a", "b"]);
        assert_eq!(t.parallel, 8);
        assert_eq!(
            m.get_one::<PathBuf>("config"),
            Some(&PathBuf::from("d.toml"))
        );

        std::env::set_var("DEPLOYER_ENV", "production");
        let m = cli().try_get_matches_from(["deployer"]).unwrap();
        assert_eq!(target(&m).unwrap().env, Environment::Production);
        std::env::remove_var("DEPLOYER_ENV");
    }

    #[test]
    fn settings_are_updated_in_place() {
        let m = cli()
            .try_get_matches_from(["deployer", "--set=--dry-run", "--set=--region=eu-1"])
            .unwrap();
        assert_eq!(
            settings(&["--timeout", "45"], &m).unwrap(),
            Settings {
                region: Some("eu-1".into()),
                timeout: 45,
                dry_run: true
            }
        );
        let m = cli()
            .try_get_matches_from(["deployer", "--set=--timeout=x"])
            .unwrap();
        let err = settings(&[], &m).unwrap_err();
        assert_eq!(err.kind(), ErrorKind::ValueValidation);
    }

    #[test]
    fn from_global() {
        let tool = Tool::try_parse_from(["deployer", "-i", "rollback", "3"]).unwrap();
        assert_eq!(
            tool.command,
            Step::Rollback {
                steps: 3,
                interactive: true
            }
        );
        let tool = Tool::try_parse_from(["deployer", "rollback", "--interactive"]).unwrap();
        assert!(tool.interactive);
        assert_eq!(
            tool.command,
            Step::Rollback {
                steps: 1,
                interactive: true
            }
        );
        let tool = Tool::try_parse_from(["deployer", "status"]).unwrap();
        assert_eq!(tool.command, Step::Status);
    }

    #[test]
    fn value_enums_by_hand() {
        assert_eq!(
            Environment::from_str("PROD", true),
            Ok(Environment::Production)
        );
        assert!(Environment::from_str("PROD", false).is_err());
        let names: Vec<String> = Environment::value_variants()
            .iter()
            .filter_map(ValueEnum::to_possible_value)
            .map(|v| v.get_name().to_string())
            .collect();
        assert_eq!(names, ["staging", "production"]);
    }

    #[test]
    fn errors_and_help() {
        let err = cli()
            .try_get_matches_from(["deployer", "--parallel", "65"])
            .unwrap_err();
        assert_eq!(err.kind(), ErrorKind::ValueValidation);
        assert!(err.to_string().contains("65 is not in 1..=64"), "{err}");

        let err = cli()
            .try_get_matches_from(["deployer", "-e", "dev"])
            .unwrap_err();
        assert_eq!(err.kind(), ErrorKind::InvalidValue);
        assert!(
            err.to_string()
                .contains("[possible values: staging, production]"),
            "{err}"
        );

        let help = cli().render_help().to_string();
        assert!(help.starts_with(env!("CARGO_PKG_DESCRIPTION")), "{help}");
        assert!(help.contains("Usage: varlo-compat [OPTIONS]"), "{help}");
        assert!(help.contains("[env: DEPLOYER_ENV"), "{help}");
        assert!(
            help.contains("Hosts to deploy to, instead of the environment's own"),
            "{help}"
        );
    }
}
