// Help and version output: layout, sections, defaults, possible values, long help.
use varlo::builder::PossibleValue;
use varlo::error::ErrorKind;
use varlo::{value_parser, Arg, ArgAction, Command, ValueEnum};

#[derive(Clone, Copy)]
enum Mode {
    Fast,
    Slow,
}

impl ValueEnum for Mode {
    fn value_variants<'a>() -> &'a [Self] {
        &[Self::Fast, Self::Slow]
    }
    fn to_possible_value<'a>(&self) -> Option<PossibleValue> {
        match self {
            Self::Fast => Some(PossibleValue::new("fast").help("Go quickly")),
            Self::Slow => Some(PossibleValue::new("slow")),
        }
    }
}

fn tool() -> Command {
    Command::new("tool")
        .version("1.2.3")
        .about("Greets people")
        .long_about("Greets people.\n\nAt length.")
        .arg(Arg::new("name").required(true).help("Who to greet"))
        .arg(Arg::new("extra").num_args(1..).help("More people"))
        .arg(
            Arg::new("count")
                .short('c')
                .long("count")
                .default_value("1")
                .value_parser(value_parser!(u8))
                .help("How often"),
        )
        .arg(
            Arg::new("mode")
                .long("mode")
                .value_parser(value_parser!(Mode))
                .help("Speed")
                .long_help("How fast to greet"),
        )
        .arg(
            Arg::new("loud")
                .short('l')
                .long("loud")
                .action(ArgAction::SetTrue)
                .help("Shout"),
        )
        .arg(Arg::new("secret").long("secret").hide(true))
        .next_help_heading("Output")
        .arg(
            Arg::new("color")
                .long("color")
                .visible_alias("colour")
                .help("Colourise"),
        )
        .subcommand(
            Command::new("list")
                .about("List greetings")
                .visible_alias("ls"),
        )
        .subcommand(Command::new("hidden").hide(true))
}

fn output(args: &[&str]) -> varlo::Error {
    tool().try_get_matches_from(args).unwrap_err()
}

#[test]
fn short_help() {
    let e = output(&["tool", "-h"]);
    assert_eq!(e.kind(), ErrorKind::DisplayHelp);
    assert_eq!(
        e.render().to_string(),
        "\
Greets people

Usage: tool [OPTIONS] <NAME> [EXTRA]... [COMMAND]

Commands:
  list                 List greetings [aliases: ls]

Arguments:
  <NAME>               Who to greet
  [EXTRA]...           More people

Options:
  -c, --count <COUNT>  How often [default: 1]
      --mode <MODE>    Speed [possible values: fast, slow]
  -l, --loud           Shout
  -h, --help           Print help (see more with '--help')
  -V, --version        Print version

Output:
      --color <COLOR>  Colourise [aliases: --colour]
"
    );
}

#[test]
fn long_help() {
    let e = output(&["tool", "--help"]);
    assert_eq!(e.kind(), ErrorKind::DisplayHelp);
    assert_eq!(
        e.render().to_string(),
        "\
Greets people.

At length.

Usage: tool [OPTIONS] <NAME> [EXTRA]... [COMMAND]

Commands:
  list                 List greetings [aliases: ls]

Arguments:
  <NAME>
          Who to greet

  [EXTRA]...
          More people

Options:
  -c, --count <COUNT>
          How often [default: 1]

      --mode <MODE>
          How fast to greet

          Possible values:
          - fast: Go quickly
          - slow

  -l, --loud
          Shout

  -h, --help
          Print help (see a summary with '-h')

  -V, --version
          Print version

Output:
      --color <COLOR>
          Colourise [aliases: --colour]
"
    );
}

#[test]
fn subcommand_help_and_version() {
    let cases: &[(&[&str], ErrorKind, &str)] = &[
        (&["tool", "-V"], ErrorKind::DisplayVersion, "tool 1.2.3\n"),
        (
            &["tool", "--version"],
            ErrorKind::DisplayVersion,
            "tool 1.2.3\n",
        ),
        (
            &["tool", "list", "--help"],
            ErrorKind::DisplayHelp,
            "List greetings\n\nUsage: tool list [OPTIONS]\n\nOptions:\n  -h, --help  Print help\n",
        ),
        // Help wins over a missing required argument, wherever it stands.
        (&["tool", "x", "-h"], ErrorKind::DisplayHelp, ""),
    ];
    for (args, kind, text) in cases {
        let e = output(args);
        assert_eq!(e.kind(), *kind, "{:?}", args);
        assert_eq!(e.exit_code(), 0);
        if !text.is_empty() {
            assert_eq!(e.render().to_string(), *text, "{:?}", args);
        }
    }
    // No version, no version flag; a propagated version reaches subcommands.
    let e = output(&["tool", "list", "-V"]);
    assert_eq!(e.kind(), ErrorKind::UnknownArgument);
    let e = tool()
        .propagate_version(true)
        .try_get_matches_from(["tool", "list", "-V"])
        .unwrap_err();
    assert_eq!(e.render().to_string(), "list 1.2.3\n");
}

#[test]
fn usage_forms() {
    let mut cmd = Command::new("x")
        .arg(Arg::new("req").long("req").required(true))
        .arg(Arg::new("opt").long("opt").num_args(0..=1))
        .arg(Arg::new("pair").long("pair").value_names(["K", "V"]))
        .subcommand_required(true)
        .subcommand(Command::new("s"));
    assert_eq!(
        cmd.render_usage(),
        "Usage: x [OPTIONS] --req <REQ> <COMMAND>"
    );
    let help = cmd.render_help();
    assert!(help.contains("--opt [<OPT>]"), "{}", help);
    assert!(help.contains("--pair <K> <V>"), "{}", help);
    let mut eq = Command::new("eq")
        .arg(
            Arg::new("color")
                .long("color")
                .num_args(0..=1)
                .require_equals(true),
        )
        .arg(Arg::new("out").long("out").require_equals(true));
    let help = eq.render_help();
    assert!(help.contains("  --color[=<COLOR>]\n"), "{}", help);
    assert!(help.contains("  --out=<OUT>\n"), "{}", help);
    let mut bare = Command::new("bare").disable_help_flag(true);
    assert_eq!(bare.render_usage(), "Usage: bare");
}
