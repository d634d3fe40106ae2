//! A log shipper written with the builder: the command comes from `cli()`, completions are
//! asked for with `--generate <SHELL>` read back as a `Shell`, the hook takes `cli` itself as
//! its factory, and a destination's candidates are attached with `Arg::add`.
use std::ffi::OsStr;
use std::io;
use std::path::PathBuf;

use varlo::{value_parser, Arg, ArgAction, Command, ValueHint};
use varlo_complete::{
    generate, ArgValueCompleter, CompleteEnv, CompletionCandidate, Generator, Shell,
};

fn cli() -> Command {
    Command::new("logship")
        .version("2.4.1")
        .about("Ship log files to a collector")
        .arg_required_else_help(true)
        .arg(
            Arg::new("generator")
                .long("generate")
                .value_name("SHELL")
                .help("Print the completion script for SHELL")
                .action(ArgAction::Set)
                .value_parser(value_parser!(Shell)),
        )
        .arg(
            Arg::new("config")
                .short('c')
                .long("config")
                .global(true)
                .value_hint(ValueHint::FilePath)
                .value_parser(value_parser!(PathBuf))
                .help("The configuration file"),
        )
        .subcommand(
            Command::new("send")
                .about("Send files now")
                .visible_alias("s")
                .arg(
                    Arg::new("to")
                        .long("to")
                        .required(true)
                        .help("The collector to send to")
                        .add(ArgValueCompleter::new(collectors)),
                )
                .arg(
                    Arg::new("files")
                        .num_args(1..)
                        .required(true)
                        .value_hint(ValueHint::FilePath)
                        .value_parser(value_parser!(PathBuf)),
                ),
        )
        .subcommand(
            Command::new("tail")
                .about("Follow files and send new lines")
                .arg(
                    Arg::new("interval")
                        .long("interval")
                        .default_value("5")
                        .value_parser(value_parser!(u64).range(1..3600))
                        .help("Seconds between sends"),
                ),
        )
}

/// The collectors of the configuration file; fixed here.
fn collectors(current: &OsStr) -> Vec<CompletionCandidate> {
    let current = current.to_string_lossy();
    ["collector-eu.example.org", "collector-us.example.org"]
        .into_iter()
        .filter(|c| c.starts_with(current.as_ref()))
        .map(CompletionCandidate::new)
        .collect()
}

fn print_completions<G: Generator>(generator: G, cmd: &mut Command) {
    generate(
        generator,
        cmd,
        cmd.get_name().to_string(),
        &mut io::stdout(),
    );
}

fn main() {
    CompleteEnv::with_factory(cli).complete();

    let matches = cli().get_matches();
    if let Some(generator) = matches.get_one::<Shell>("generator").copied() {
        let mut cmd = cli();
        eprintln!("Generating completion file for {generator}...");
        print_completions(generator, &mut cmd);
        return;
    }
    match matches.subcommand() {
        Some(("send", sub)) => {
            let to = sub.get_one::<String>("to").expect("required");
            let files: Vec<&PathBuf> = sub.get_many("files").expect("required").collect();
            println!("send {files:?} to {to}");
        }
        Some(("tail", sub)) => println!("tail every {}s", sub.get_one::<u64>("interval").unwrap()),
        _ => {}
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn verify_cli() {
        cli().debug_assert();
    }

    #[test]
    fn command_lines() {
        let m = cli()
            .try_get_matches_from(["logship", "--generate", "zsh"])
            .unwrap();
        assert_eq!(m.get_one::<Shell>("generator"), Some(&Shell::Zsh));
        let m = cli()
            .try_get_matches_from(["logship", "s", "--to", "x", "a.log", "-c", "c.toml"])
            .unwrap();
        let (_, sub) = m.subcommand().unwrap();
        assert_eq!(
            sub.get_one::<PathBuf>("config"),
            Some(&PathBuf::from("c.toml"))
        );
    }
}
