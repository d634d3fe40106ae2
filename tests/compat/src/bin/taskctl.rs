//! A to-do list manager written with the builder: subcommands matched by name, a closure as a
//! value parser, repeated tags, and a check of its own reported through the command's error.
use varlo::error::ErrorKind;
use varlo::{command, value_parser, Arg, ArgAction, ArgMatches, Command, Error};

fn priority(s: &str) -> Result<u8, String> {
    match s {
        "low" => Ok(1),
        "normal" => Ok(2),
        "high" => Ok(3),
        other => other
            .parse::<u8>()
            .ok()
            .filter(|n| (1..=3).contains(n))
            .ok_or_else(|| format!("`{other}` is not low, normal, high or 1-3")),
    }
}

fn cli() -> Command {
    command!()
        .name("taskctl")
        .about("Keep track of things to do")
        .subcommand_required(true)
        .arg_required_else_help(true)
        .arg(
            Arg::new("file")
                .long("file")
                .global(true)
                .value_name("PATH")
                .env("TASKCTL_FILE")
                .help("The task list to use"),
        )
        .subcommand(
            Command::new("add")
                .about("Add a task")
                .visible_alias("a")
                .arg(
                    Arg::new("title")
                        .required(true)
                        .num_args(1..)
                        .help("What to do"),
                )
                .arg(
                    Arg::new("priority")
                        .short('p')
                        .long("priority")
                        .value_parser(priority)
                        .default_value("normal"),
                )
                .arg(
                    Arg::new("tag")
                        .short('t')
                        .long("tag")
                        .action(ArgAction::Append)
                        .value_parser(|s: &str| -> Result<String, String> {
                            if s.chars().all(|c| c.is_alphanumeric() || c == '-') {
                                Ok(s.to_lowercase())
                            } else {
                                Err(String::from("tags are letters, digits and '-'"))
                            }
                        }),
                )
                .arg(
                    Arg::new("due")
                        .long("due")
                        .value_name("DAYS")
                        .value_parser(value_parser!(i64)),
                ),
        )
        .subcommand(
            Command::new("done").about("Mark tasks as done").arg(
                Arg::new("ids")
                    .required(true)
                    .action(ArgAction::Append)
                    .value_parser(value_parser!(u32)),
            ),
        )
        .subcommand(
            Command::new("list")
                .about("List tasks")
                .alias("ls")
                .arg(
                    Arg::new("all")
                        .short('a')
                        .long("all")
                        .action(ArgAction::SetTrue),
                )
                .arg(
                    Arg::new("tag")
                        .short('t')
                        .long("tag")
                        .action(ArgAction::Append),
                ),
        )
}

#[derive(Debug, PartialEq)]
enum Action {
    Add {
        title: String,
        priority: u8,
        tags: Vec<String>,
        due: Option<i64>,
    },
    Done(Vec<u32>),
    List {
        all: bool,
        tags: Vec<String>,
    },
}

fn action(cmd: &mut Command, m: &ArgMatches) -> Result<(Option<String>, Action), Error> {
    let file = m.get_one::<String>("file").cloned();
    let action = match m.subcommand() {
        Some(("add", sub)) => {
            let title: Vec<&str> = sub
                .get_many::<String>("title")
                .expect("required")
                .map(String::as_str)
                .collect();
            let due = sub.get_one::<i64>("due").copied();
            if matches!(due, Some(d) if d < 0) {
                return Err(cmd.error(
                    ErrorKind::ValueValidation,
                    "a task cannot be due in the past",
                ));
            }
            Action::Add {
                title: title.join(" "),
                priority: *sub.get_one::<u8>("priority").expect("defaulted"),
                tags: sub
                    .get_many::<String>("tag")
                    .map(|tags| tags.cloned().collect())
                    .unwrap_or_default(),
                due,
            }
        }
        Some(("done", sub)) => Action::Done(
            sub.get_many::<u32>("ids")
                .expect("required")
                .copied()
                .collect(),
        ),
        Some(("list", sub)) => Action::List {
            all: sub.get_flag("all"),
            tags: sub
                .get_many::<String>("tag")
                .unwrap_or_default()
                .cloned()
                .collect(),
        },
        _ => unreachable!("a subcommand is required"),
    };
    Ok((file, action))
}

fn main() {
    let mut cmd = cli();
    let matches = cmd.get_matches_mut();
    match action(&mut cmd, &matches) {
        Ok(a) => println!("{a:?}"),
        Err(e) => e.exit(),
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    fn run(args: &[&str]) -> Result<(Option<String>, Action), Error> {
        let mut cmd = cli();
        let m = cmd.try_get_matches_from_mut(args)?;
        action(&mut cmd, &m)
    }

    #[test]
    fn verify_cli() {
        cli().debug_assert();
    }

    #[test]
    fn command_lines() {
        let cases: &[(&[&str], Option<&str>, Action)] = &[
            (
                &[
                    "taskctl", "add", "buy", "milk", "-p", "high", "-t", "Shop", "--tag", "food",
                ],
                None,
                Action::Add {
                    title: "buy milk".into(),
                    priority: 3,
                    tags: vec!["shop".into(), "food".into()],
                    due: None,
                },
            ),
            (
                &["taskctl", "a", "call", "--due", "2", "--file", "t.txt"],
                Some("t.txt"),
                Action::Add {
                    title: "call".into(),
                    priority: 2,
                    tags: vec![],
                    due: Some(2),
                },
            ),
            (
                &["taskctl", "--file=x", "done", "3", "7"],
                Some("x"),
                Action::Done(vec![3, 7]),
            ),
            (
                &["taskctl", "ls", "-a"],
                None,
                Action::List {
                    all: true,
                    tags: vec![],
                },
            ),
        ];
        for (args, file, expected) in cases {
            let (f, a) = run(args).unwrap_or_else(|e| panic!("{args:?}: {e}"));
            assert_eq!(f.as_deref(), *file, "{args:?}");
            assert_eq!(&a, expected, "{args:?}");
        }
    }

    #[test]
    fn errors() {
        let cases: &[(&[&str], ErrorKind, &str)] = &[
            (
                &["taskctl", "add", "x", "-p", "urgent"],
                ErrorKind::ValueValidation,
                "invalid value 'urgent' for '--priority <priority>': `urgent` is not low, normal, high or 1-3",
            ),
            (
                &["taskctl", "add", "x", "-t", "a b"],
                ErrorKind::ValueValidation,
                "tags are letters, digits and '-'",
            ),
            (
                &["taskctl", "add", "x", "--due=-3"],
                ErrorKind::ValueValidation,
                "error: a task cannot be due in the past\n\nUsage: taskctl [OPTIONS] <COMMAND>",
            ),
            (
                &["taskctl", "done", "one"],
                ErrorKind::ValueValidation,
                "invalid value 'one' for '<ids>...': invalid digit found in string",
            ),
            (
                &["taskctl", "add", "--due=-3"],
                ErrorKind::MissingRequiredArgument,
                "<title>...",
            ),
            (
                &["taskctl", "remove"],
                ErrorKind::InvalidSubcommand,
                "error: unrecognized subcommand 'remove'",
            ),
            (
                &["taskctl"],
                ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand,
                "Keep track of things to do",
            ),
        ];
        for (args, kind, snippet) in cases {
            let err = run(args).unwrap_err();
            assert_eq!(err.kind(), *kind, "{args:?}");
            assert_eq!(err.exit_code(), 2, "{args:?}");
            assert!(err.to_string().contains(snippet), "{args:?}: {err}");
        }
    }

    #[test]
    fn package_metadata() {
        let cmd = cli();
        assert_eq!(cmd.get_version(), Some(env!("CARGO_PKG_VERSION")));
        assert_eq!(cmd.get_name(), "taskctl");
        let help = cli().render_help().to_string();
        assert!(help.contains("  add   Add a task [aliases: a]"), "{help}");
        assert!(!help.contains("ls]"), "{help}");
    }
}
