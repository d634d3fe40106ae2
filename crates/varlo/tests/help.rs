// Help, usage and version behaviour beyond the golden layouts: usage forms, the help
// subcommand, versions, templates and replaced parts, the `hide_*` settings, styled text.
use varlo::builder::styling::AnsiColor;
use varlo::builder::Styles;
use varlo::error::ErrorKind;
use varlo::{Arg, ArgAction, ArgGroup, Command};

fn usage(mut cmd: Command) -> String {
    cmd.render_usage().to_string()
}

#[test]
fn usage_forms() {
    let sub = || Command::new("s");
    let cases: Vec<(Command, &str)> = vec![
        (Command::new("bare"), "Usage: bare"),
        (Command::new("v").version("1"), "Usage: v"),
        (
            Command::new("x")
                .arg(Arg::new("req").long("req").required(true))
                .arg(Arg::new("opt").long("opt"))
                .subcommand_required(true)
                .subcommand(sub()),
            "Usage: x [OPTIONS] --req <req> <COMMAND>",
        ),
        (
            Command::new("p")
                .arg(Arg::new("a").required(true))
                .arg(Arg::new("b").num_args(1..))
                .subcommand(sub()),
            "Usage: p <a> [b]... [COMMAND]",
        ),
        (
            Command::new("g")
                .arg(Arg::new("x").long("x").action(ArgAction::SetTrue))
                .arg(Arg::new("y").long("y").value_name("Y"))
                .group(ArgGroup::new("one").args(["x", "y"]).required(true)),
            "Usage: g <--x|--y <Y>>",
        ),
        (
            Command::new("m")
                .arg(Arg::new("xy").long("xy").num_args(2).required(true))
                .arg(Arg::new("kv").value_names(["K", "V"]))
                .arg(Arg::new("more").num_args(2..)),
            "Usage: m --xy <xy> <xy> [K] [V] [more] [more]...",
        ),
        (
            Command::new("l").arg(Arg::new("rest").last(true).num_args(1..)),
            "Usage: l [-- <rest>...]",
        ),
        (
            Command::new("r").arg(Arg::new("rest").last(true).num_args(1..).required(true)),
            "Usage: r -- <rest>...",
        ),
        (
            Command::new("n")
                .arg(Arg::new("file").required(true))
                .subcommand_negates_reqs(true)
                .subcommand(sub()),
            "Usage: n <file>\n       n [file] <COMMAND>",
        ),
        (
            Command::new("c")
                .subcommand_value_name("TOOL")
                .subcommand(sub()),
            "Usage: c [TOOL]",
        ),
        (
            Command::new("o")
                .override_usage("o [FLAGS] <IN>\n       o --list")
                .arg(Arg::new("in")),
            "Usage: o [FLAGS] <IN>\n       o --list",
        ),
        (
            Command::new("wrapped")
                .term_width(30)
                .arg(Arg::new("first").long("first").required(true))
                .arg(Arg::new("second").long("second").required(true)),
            "Usage: wrapped --first <first>\n               --second <second>",
        ),
    ];
    for (cmd, expected) in cases {
        assert_eq!(usage(cmd), expected);
    }
    // A subcommand that flags select is named with them.
    let e = Command::new("pac")
        .subcommand(
            Command::new("sync")
                .long_flag("sync")
                .short_flag('S')
                .arg(Arg::new("pkg").required(true)),
        )
        .try_get_matches_from(["pac", "-S"])
        .unwrap_err();
    assert!(
        e.to_string()
            .contains("\n\nUsage: pac {sync|--sync|-S} <pkg>\n"),
        "{}",
        e
    );
    let mut eq = Command::new("eq")
        .arg(
            Arg::new("color")
                .long("color")
                .num_args(0..=1)
                .require_equals(true),
        )
        .arg(Arg::new("out").long("out").require_equals(true))
        .arg(Arg::new("pair").long("pair").value_names(["K", "V"]))
        .arg(Arg::new("opt").long("opt").num_args(0..=1));
    let help = eq.render_help().to_string();
    for form in [
        "  --color[=<color>]\n",
        "  --out=<out>\n",
        "--pair <K> <V>",
        "--opt [<opt>]",
    ] {
        assert!(help.contains(form), "{:?} in\n{}", form, help);
    }
}

fn tool() -> Command {
    Command::new("tool")
        .version("1.2.3")
        .long_version("1.2.3 (built today)")
        .about("Does things")
        .arg(Arg::new("name").required(true))
        .subcommand(
            Command::new("list")
                .about("List things")
                .subcommand(Command::new("all").about("Everything")),
        )
}

fn shown(cmd: Command, args: &[&str]) -> (ErrorKind, String, bool) {
    let e = cmd.try_get_matches_from(args).unwrap_err();
    (e.kind(), e.render().to_string(), e.use_stderr())
}

#[test]
fn the_help_subcommand() {
    let long = tool().render_long_help().to_string();
    let cases: &[(&[&str], ErrorKind, &str)] = &[
        // Help wins over a missing required argument.
        (&["tool", "help"], ErrorKind::DisplayHelp, &long),
        (
            &["tool", "help", "list", "all"],
            ErrorKind::DisplayHelp,
            "Everything\n\nUsage: tool list all\n",
        ),
        (
            &["tool", "list", "help", "all"],
            ErrorKind::DisplayHelp,
            "Everything\n\nUsage: tool list all\n",
        ),
        (
            &["tool", "help", "help"],
            ErrorKind::DisplayHelp,
            "Print this message",
        ),
        (
            &["tool", "help", "lsit"],
            ErrorKind::InvalidSubcommand,
            "error: unrecognized subcommand 'lsit'",
        ),
        (
            &["tool", "help", "list", "none"],
            ErrorKind::InvalidSubcommand,
            "Usage: tool list [COMMAND]",
        ),
    ];
    for (args, kind, text) in cases {
        let (k, out, stderr) = shown(tool(), args);
        assert_eq!(k, *kind, "{:?}", args);
        assert_eq!(stderr, *kind != ErrorKind::DisplayHelp, "{:?}", args);
        assert!(out.contains(text), "{:?}:\n{}", args, out);
    }
    // Listed last; gone when disabled, and then `help` is an ordinary word.
    let help = tool().render_help().to_string();
    assert!(
        help.contains("  list  List things\n  help  Print this message"),
        "{}",
        help
    );
    let mut no_help = tool().disable_help_subcommand(true);
    assert!(!no_help.render_help().to_string().contains("  help "));
    let m = tool()
        .disable_help_subcommand(true)
        .try_get_matches_from(["tool", "help"])
        .unwrap();
    assert_eq!(
        m.get_one::<String>("name").map(String::as_str),
        Some("help")
    );
    // A command without subcommands has none.
    assert!(!Command::new("leaf")
        .render_help()
        .to_string()
        .contains("Commands:"));
}

#[test]
fn versions_and_the_help_shown_for_nothing() {
    let cases: &[(Command, &[&str], &str)] = &[
        (tool(), &["tool", "-V"], "tool 1.2.3\n"),
        (tool(), &["tool", "--version"], "tool 1.2.3 (built today)\n"),
        (
            tool().propagate_version(true),
            &["tool", "list", "-V"],
            "tool-list 1.2.3\n",
        ),
        (tool().display_name("Tool"), &["tool", "-V"], "Tool 1.2.3\n"),
    ];
    for (cmd, args, text) in cases {
        let e = cmd.clone().try_get_matches_from(*args).unwrap_err();
        assert_eq!(e.kind(), ErrorKind::DisplayVersion);
        assert_eq!(
            (e.render().to_string().as_str(), e.exit_code()),
            (*text, 0),
            "{:?}",
            args
        );
    }
    let (kind, _, _) = shown(tool(), &["tool", "list", "-V"]);
    assert_eq!(kind, ErrorKind::UnknownArgument);
    // Help asked for by giving nothing is an error: standard error, status 2.
    let e = tool()
        .arg_required_else_help(true)
        .try_get_matches_from(["tool"])
        .unwrap_err();
    assert_eq!(
        e.kind(),
        ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand
    );
    assert_eq!((e.use_stderr(), e.exit_code()), (true, 2));
    assert!(e.to_string().starts_with("Does things\n\nUsage: tool"));
}

#[test]
fn templates_and_replaced_help() {
    let base = || {
        Command::new("t")
            .bin_name("t-bin")
            .version("9")
            .author("Ann")
            .about("About t")
            .before_help("BEFORE")
            .after_help("AFTER")
            .arg(Arg::new("in").help("Input"))
            .arg(Arg::new("fast").long("fast").action(ArgAction::SetTrue))
    };
    let cases: &[(&str, &str)] = &[
        ("{name}|{bin}|{version}|{author}", "t|t-bin|9|Ann\n"),
        (
            "{author-with-newline}{about-with-newline}x",
            "Ann\nAbout t\nx\n",
        ),
        (
            "a{author-section}{about-section}b",
            "a\nAnn\n\nAbout t\nb\n",
        ),
        ("{usage-heading} {usage}", "Usage: t-bin [OPTIONS] [in]\n"),
        ("{positionals}", "  [in]  Input\n"),
        ("{tab}{before-help}{after-help}", "  BEFORE\n\n\n\nAFTER\n"),
        ("{nope} {", "{nope} {\n"),
    ];
    for (template, expected) in cases {
        let mut cmd = base().help_template(*template);
        assert_eq!(cmd.render_help().to_string(), *expected, "{:?}", template);
    }
    let mut options = base().help_template("{options}");
    assert_eq!(
        options.render_help().to_string(),
        "      --fast\n  -h, --help     Print help\n  -V, --version  Print version\n"
    );
    let mut replaced = base().override_help("all of it");
    assert_eq!(replaced.render_help().to_string(), "all of it\n");
}

#[test]
fn hide_settings_remove_their_part() {
    std::env::set_var("VARLO_HELP_TEST_ENV", "secret");
    let arg = || {
        Arg::new("mode")
            .long("mode")
            .env("VARLO_HELP_TEST_ENV")
            .default_value("fast")
            .value_parser(["fast", "slow"])
            .help("Mode")
    };
    let cases: &[(Arg, &str)] = &[
        (
            arg(),
            "Mode [env: VARLO_HELP_TEST_ENV=secret] [default: fast] [possible values: fast, slow]",
        ),
        (
            arg().hide_env_values(true),
            "Mode [env: VARLO_HELP_TEST_ENV] [default: fast] [possible values: fast, slow]",
        ),
        (
            arg().hide_env(true),
            "Mode [default: fast] [possible values: fast, slow]",
        ),
        (
            arg().hide_default_value(true),
            "Mode [env: VARLO_HELP_TEST_ENV=secret] [possible values: fast, slow]",
        ),
        (
            arg().hide_possible_values(true),
            "Mode [env: VARLO_HELP_TEST_ENV=secret] [default: fast]",
        ),
    ];
    for (a, expected) in cases {
        let mut cmd = Command::new("h").term_width(0).arg(a.clone());
        let help = cmd.render_help().to_string();
        let line = help.lines().find(|l| l.contains("--mode")).unwrap();
        assert_eq!(
            line.trim_start()
                .strip_prefix("--mode <mode>")
                .map(str::trim),
            Some(*expected)
        );
    }
    let mut cmd = Command::new("h")
        .hide_possible_values(true)
        .arg(Arg::new("m").long("m").value_parser(["a", "b"]));
    assert!(!cmd.render_help().to_string().contains("possible values"));
    let mut hidden = Command::new("h")
        .arg(Arg::new("short").long("short").hide_long_help(true))
        .arg(Arg::new("long").long("long").hide_short_help(true))
        .arg(Arg::new("never").long("never").hide(true));
    let short = hidden.render_help().to_string();
    let long = hidden.render_long_help().to_string();
    assert!(short.contains("--short") && !short.contains("--long") && !short.contains("--never"));
    assert!(long.contains("--long") && !long.contains("--short") && !long.contains("--never"));
}

#[test]
fn styled_text_is_plain_when_displayed() {
    let styles = Styles::styled().literal(AnsiColor::Cyan.on_default());
    let mut cmd = tool().styles(styles);
    let help = cmd.render_help();
    let ansi = help.ansi().to_string();
    assert!(ansi.contains("\x1b[36mlist\x1b[0m"), "{:?}", ansi);
    assert!(!help.to_string().contains('\x1b'));
    let mut plain = tool().styles(Styles::plain());
    let help = plain.render_help();
    assert_eq!(help.ansi().to_string(), help.to_string());
    let usage = tool().render_usage();
    assert_eq!(
        usage.ansi().to_string(),
        "\x1b[1m\x1b[4mUsage:\x1b[0m \x1b[1mtool\x1b[0m <name> [COMMAND]"
    );
}

#[test]
fn any_width_lays_out_without_losing_text() {
    let cmd = || {
        tool()
            .arg(
                Arg::new("mode")
                    .long("mode")
                    .value_parser(["fast", "slow"])
                    .help("日本語の説明と a rather long explanation of the mode"),
            )
            .after_long_help("After.")
    };
    for width in 0..=45 {
        let mut c = cmd().term_width(width);
        for text in [
            c.render_help().to_string(),
            c.render_long_help().to_string(),
        ] {
            let words = |s: &str| s.split_whitespace().collect::<String>();
            assert!(
                words(&text).contains(&words("a rather long explanation")),
                "{}",
                text
            );
            assert!(text.ends_with('\n') && !text.contains(" \n"), "{:?}", text);
        }
    }
}

#[test]
fn short_and_long_help_differ_as_users_expect() {
    // The short help shows only the short about; a long one alone is for `--help`.
    let mut cmd = Command::new("la").long_about("Only the long about.");
    let (short, long) = (
        cmd.render_help().to_string(),
        cmd.render_long_help().to_string(),
    );
    assert!(!short.contains("Only the long about."), "{}", short);
    assert!(short.contains("Print help (see more with '--help')"));
    assert!(long.starts_with("Only the long about.\n"), "{}", long);
    // A hidden argument's long help makes no long form.
    let mut cmd = Command::new("hl").arg(Arg::new("x").long("x").long_help("More").hide(true));
    assert!(cmd
        .render_help()
        .to_string()
        .contains("  -h, --help  Print help\n"));
    assert_eq!(
        cmd.render_help().to_string(),
        cmd.render_long_help().to_string()
    );
}

#[test]
fn help_goes_below_only_when_it_does_not_fit_beside() {
    // Beside the entries the help has 15 columns; the space before the notes does not count.
    let layout = |help: &str| {
        let mut cmd = Command::new("w").term_width(30).arg(
            Arg::new("a")
                .long("a")
                .default_value("x")
                .help(help.to_owned()),
        );
        cmd.render_help().to_string()
    };
    assert!(
        layout("abc").contains("      --a <a>  abc [default:\n               x]\n"),
        "{}",
        layout("abc")
    );
    assert!(
        layout("abcd").contains("      --a <a>\n          abcd [default: x]\n"),
        "{}",
        layout("abcd")
    );
}

#[test]
fn literal_parts_of_a_value_are_styled_as_literals() {
    let mut cmd = Command::new("s")
        .arg(Arg::new("v").short('v').action(ArgAction::Count))
        .arg(
            Arg::new("eq")
                .long("eq")
                .require_equals(true)
                .required(true),
        );
    let usage = cmd.render_usage().ansi().to_string();
    assert!(
        usage.ends_with("\x1b[1m--eq\x1b[0m\x1b[1m=\x1b[0m<eq>"),
        "{:?}",
        usage
    );
    let help = cmd.render_help().ansi().to_string();
    assert!(
        help.contains("  \x1b[1m-v\x1b[0m\x1b[1m...\x1b[0m"),
        "{:?}",
        help
    );
}

#[test]
fn an_indented_line_continues_at_its_indentation() {
    let mut cmd = Command::new("i")
        .term_width(30)
        .about("Lists:\n  - an item long enough to wrap\n  - short");
    let help = cmd.render_help().to_string();
    assert!(
        help.starts_with("Lists:\n  - an item long enough to\n  wrap\n  - short\n"),
        "{}",
        help
    );
}

#[test]
fn display_order_counts_options_and_subcommands_and_sorts_ties_by_name() {
    let flag = |id: &'static str| Arg::new(id).action(ArgAction::SetTrue);
    let entries = |mut cmd: Command, section: &str| -> Vec<String> {
        let help = cmd.render_help().to_string();
        let start = help.find(&format!("{}:\n", section)).unwrap();
        help[start..]
            .lines()
            .skip(1)
            .take_while(|l| !l.is_empty())
            .map(|l| {
                l.split_whitespace()
                    .next()
                    .unwrap()
                    .trim_end_matches(',')
                    .to_owned()
            })
            .collect()
    };
    let cases: Vec<(Command, &str, &[&str])> = vec![
        // Declaration order, the generated flags last.
        (
            Command::new("p")
                .version("1")
                .arg(flag("z").long("zed"))
                .arg(flag("a").long("alpha")),
            "Options",
            &["--zed", "--alpha", "-h", "-V"],
        ),
        // An order of its own ties with the one counted there: by name then, short
        // letters as their lower case, a lower case first.
        (
            Command::new("p")
                .arg(flag("z").long("zed"))
                .arg(flag("a").long("alpha").display_order(0)),
            "Options",
            &["--alpha", "--zed", "-h"],
        ),
        (
            Command::new("p")
                .next_display_order(None)
                .arg(flag("c").long("c"))
                .arg(flag("B").short('B'))
                .arg(flag("b").short('b'))
                .arg(flag("x").short('x').long("able")),
            "Options",
            &["-b", "-B", "--c", "-h", "-x"],
        ),
        // Subcommands count on the same order as options.
        (
            Command::new("p")
                .subcommand(Command::new("zip"))
                .arg(flag("v").long("v"))
                .subcommand(Command::new("add").display_order(0)),
            "Commands",
            &["add", "zip", "help"],
        ),
        (
            Command::new("p")
                .next_display_order(None)
                .subcommand(Command::new("zip"))
                .subcommand(Command::new("add")),
            "Commands",
            &["add", "help", "zip"],
        ),
        // Under a heading of their own, positionals sort by their ids after the names.
        (
            Command::new("p")
                .next_display_order(None)
                .arg(Arg::new("file").help_heading("Extra"))
                .arg(flag("z").long("zebra").help_heading("Extra"))
                .arg(flag("a").short('a').help_heading("Extra"))
                .arg(Arg::new("dir").help_heading("Extra")),
            "Extra",
            &["-a", "--zebra", "[dir]", "[file]"],
        ),
        // Positionals keep their positions.
        (
            Command::new("p")
                .arg(Arg::new("first").display_order(9))
                .arg(Arg::new("second").display_order(1)),
            "Arguments",
            &["[first]", "[second]"],
        ),
    ];
    for (cmd, section, want) in cases {
        assert_eq!(entries(cmd, section), want);
    }
}

#[test]
fn help_layout_settings_reach_subcommands() {
    let mut cmd = Command::new("p")
        .next_line_help(true)
        .hide_possible_values(true)
        .subcommand(
            Command::new("s").arg(
                Arg::new("mode")
                    .long("mode")
                    .value_parser(["a", "b"])
                    .help("Mode"),
            ),
        );
    cmd.build();
    let sub = cmd.find_subcommand_mut("s").unwrap();
    let help = sub.render_help().to_string();
    assert!(
        help.contains("      --mode <mode>\n          Mode\n"),
        "{}",
        help
    );
}

#[test]
fn the_older_line_break_mark_breaks_lines() {
    let mut cmd = Command::new("n")
        .about("First{n}Second")
        .arg(Arg::new("x").long("x").help("one{n}two"));
    let help = cmd.render_help().to_string();
    assert!(help.starts_with("First\nSecond\n"), "{}", help);
    assert!(
        help.contains("      --x <x>  one\n               two\n"),
        "{}",
        help
    );
}
