// Man pages through the real formatters: every page lints clean under mandoc and renders
// without a warning under groff, and what it says arrives in the rendered text intact.
mod roff;

use std::fmt::Write;

use varlo::builder::styling::Style;
use varlo::builder::{PossibleValue, StyledStr};
use varlo::{Arg, ArgAction, Command};
use varlo_mangen::Man;

use roff::{mandoc_text, one_line, render_checked};

const DATE: &str = "2024-05-01";

fn page(man: Man) -> Vec<u8> {
    let mut out = Vec::new();
    man.render(&mut out).expect("the page renders");
    out
}

/// A small tool with something in every section, for the golden page.
fn remote_tool() -> Command {
    Command::new("rt")
        .version("2.0.1")
        .author("Ann Example <ann@example.com>")
        .about("Manage remote things")
        .long_about("Manage remote things.\n\nEach remote is a name and a URL; see rt-add(1).")
        .after_long_help("Examples:\n  rt add origin https://example.com/repo\n  rt -v list")
        .arg(
            Arg::new("verbose")
                .short('v')
                .long("verbose")
                .action(ArgAction::Count)
                .global(true)
                .help("Say more; repeat for even more"),
        )
        .arg(
            Arg::new("color")
                .long("color")
                .visible_alias("colour")
                .value_name("WHEN")
                .default_value("auto")
                .env("RT_COLOR")
                .value_parser([
                    PossibleValue::new("auto").help("When the output is a terminal"),
                    PossibleValue::new("always"),
                    PossibleValue::new("never").help("Not even then"),
                ])
                .help("When to colour the output"),
        )
        .arg(
            Arg::new("timeout")
                .long("timeout")
                .value_name("SECONDS")
                .help_heading("Network")
                .help("Give up after this long"),
        )
        .subcommand(
            Command::new("add")
                .about("Add a remote")
                .arg(Arg::new("name").required(true).help("The remote's name"))
                .arg(Arg::new("url").required(true).help("Where it is")),
        )
        .subcommand(
            Command::new("list")
                .visible_alias("ls")
                .about("List the remotes"),
        )
}

#[test]
fn the_page_of_a_small_tool_is_as_reviewed() {
    let page = page(Man::new(remote_tool()).date(DATE).manual("RT Manual"));
    let page = String::from_utf8(page).unwrap();
    let path = std::path::Path::new(env!("CARGO_MANIFEST_DIR")).join("tests/golden/rt.1");
    if std::env::var_os("VARLO_GOLDEN_BLESS").is_some() {
        std::fs::write(&path, &page).unwrap();
    }
    let want = std::fs::read_to_string(&path).expect("tests/golden/rt.1");
    assert_eq!(page, want, "VARLO_GOLDEN_BLESS=1 rewrites the golden page");
    let text = one_line(&render_checked("rt.1", page.as_bytes()));
    for shown in [
        "rt - Manage remote things",
        "rt [-v|--verbose]... [--color <WHEN>] [--timeout <SECONDS>] [-h|--help] [-V|--version] \
         [COMMAND]",
        "-V, --version Print version Network --timeout <SECONDS> Give up after this long",
        "Each remote is a name and a URL; see rt-add(1).",
        "--color, --colour <WHEN> When to colour the output [default: auto] [env: RT_COLOR] \
         Possible values: • auto: When the output is a terminal • always • never: Not even then",
        "add Add a remote list, ls List the remotes",
        "EXTRA Examples: rt add origin https://example.com/repo rt -v list",
        "VERSION 2.0.1 AUTHORS Ann Example <ann@example.com>",
    ] {
        assert!(text.contains(shown), "{shown:?} in:\n{text}");
    }
}

/// Texts made to trip a roff writer: requests at the start of lines, escapes, quotes,
/// hyphens, non-ASCII text, lines and words longer than any page.
fn hostile() -> Command {
    let long_line = "All work and no play makes a long line. ".repeat(12);
    let long_word = format!("https://example.com/{}", "very-long-path/".repeat(8));
    Command::new("hostile")
        .version("1.0-beta\"'\\")
        .author("Zoë \"Z\" O'Neil <z@example.com>\n.B Second Author")
        .about(".SH NOT A SECTION")
        .long_about(format!(
            ".TH FAKE 9\n'br stays text\nback\\slash \\fB not bold \\\\ \\e \\- \\(aq\n\
             --double -single a - b\n\"double\" 'single' `back`\n\n\
             Zoë, façade, 日本語 ≥ —\n\n{long_line}\n\n{long_word}"
        ))
        .after_help(". a lone dot\n'\n\\")
        .arg(
            Arg::new("dot")
                .long("dot-name")
                .help(".ignored request\n'also ignored\n\nsecond paragraph"),
        )
        .arg(
            Arg::new("value")
                .short('x')
                .long("with-value")
                .value_name("V\\AL")
                .default_value("a b")
                .env("HOSTILE_ENV")
                .value_parser([
                    PossibleValue::new(".two").help("'leading apostrophe"),
                    PossibleValue::new("thr'ee").help("back\\slash"),
                    PossibleValue::new("a b"),
                ]),
        )
        .arg(
            Arg::new("long")
                .long("a-very-long-option-name-that-goes-on-and-on-and-on-and-on-and-on")
                .action(ArgAction::SetTrue)
                .help(long_word.clone()),
        )
        .arg(
            Arg::new("input")
                .value_name(".IN'PUT")
                .help("Ünïcödé input"),
        )
        .arg(Arg::new("styled").long("styled").help(styled()))
        .subcommand(
            Command::new("sub")
                .about("'quoted about")
                .visible_alias("s-alias"),
        )
}

/// Help with styles of its own, as a program writes it for the terminal.
fn styled() -> StyledStr {
    let bold = Style::new().bold();
    let mut text = StyledStr::new();
    write!(text, "plain then {bold}bold{bold:#} then plain").unwrap();
    text
}

#[test]
fn hostile_texts_arrive_in_the_rendered_page_as_written() {
    let page = page(
        Man::new(hostile())
            .date(DATE)
            .source("hostile \"1.0\" \\ 'x'")
            .manual(".Manual - of 'things'"),
    );
    let groff = render_checked("hostile.1", &page);
    let mandoc = mandoc_text(&page);
    let long_word = format!("https://example.com/{}", "very-long-path/".repeat(8));
    let long_line = "All work and no play makes a long line. ".repeat(12);
    for (formatter, text) in [("groff", &groff), ("mandoc", &mandoc)] {
        let flat = one_line(text);
        for shown in [
            "hostile - .SH NOT A SECTION",
            ".TH FAKE 9 'br stays text back\\slash \\fB not bold \\\\ \\e \\- \\(aq \
             --double -single a - b \"double\" 'single' `back`",
            "Zoë, façade, 日本語 ≥ —",
            long_line.trim_end(),
            "--dot-name <dot> .ignored request 'also ignored second paragraph",
            "-x, --with-value <V\\AL>",
            "[default: \"a b\"] [env: HOSTILE_ENV]",
            "• .two: 'leading apostrophe • thr'ee: back\\slash • a b",
            "[.IN'PUT] Ünïcödé input",
            "--styled <styled> plain then bold then plain",
            "sub, s-alias 'quoted about",
            "EXTRA . a lone dot ' \\",
            "VERSION 1.0-beta\"'\\ AUTHORS Zoë \"Z\" O'Neil <z@example.com> .B Second Author",
        ] {
            assert!(flat.contains(shown), "{formatter}: {shown:?} in:\n{text}");
        }
        // Long words are broken without hyphens, never cut short.
        let bare: String = text.split_whitespace().collect();
        assert!(
            bare.contains(&long_word),
            "{formatter}: {long_word}\n{text}"
        );
        assert!(
            bare.contains("--a-very-long-option-name-that-goes-on-and-on-and-on-and-on-and-on"),
            "{formatter}:\n{text}"
        );
        // The header and footer carry the title, source and manual.
        for shown in [
            "HOSTILE(1)",
            ".Manual - of 'things'",
            "hostile \"1.0\" \\ 'x'",
        ] {
            assert!(text.contains(shown), "{formatter}: {shown:?} in:\n{text}");
        }
    }
}

#[test]
fn forms_of_arguments_in_the_synopsis_and_the_options() {
    let cmd = Command::new("forms")
        .arg(
            Arg::new("count")
                .short('c')
                .long("count")
                .action(ArgAction::Count),
        )
        .arg(Arg::new("opt").short('o').long("opt").num_args(0..=1))
        .arg(Arg::new("eq").long("eq").require_equals(true))
        .arg(Arg::new("pair").short('p').value_names(["A", "B"]))
        .arg(Arg::new("list").short('l').action(ArgAction::Append))
        .arg(Arg::new("req").long("req").required(true))
        .arg(Arg::new("input").required(true))
        .arg(Arg::new("rest").num_args(1..))
        .arg(Arg::new("last").last(true).num_args(1..))
        .arg(Arg::new("secret").long("secret").hide(true));
    let text = one_line(&render_checked("forms.1", &page(Man::new(cmd).date(DATE))));
    // In the help's order: as the arguments were added, the generated help last.
    let synopsis = "forms [-c|--count]... [-o|--opt [<opt>]] [--eq=<eq>] [-p <A> <B>] \
                    [-l <list>]... --req <req> [-h|--help] <input> [rest]... [-- <last>...]";
    assert!(text.contains(synopsis), "{synopsis}\nin:\n{text}");
    for entry in [
        "-c, --count...",
        "-o, --opt [<opt>]",
        "--eq=<eq>",
        "-p <A> <B>",
        "-l <list>",
        "--req <req>",
        "<input>",
        "[rest]...",
        "[last]...",
    ] {
        assert!(
            text.contains(&format!(" {entry} ")),
            "{entry:?} in:\n{text}"
        );
    }
    assert!(!text.contains("secret"), "{text}");
}

#[test]
fn hidden_things_stay_off_the_page_and_empty_sections_are_left_out() {
    let cmd = Command::new("bare")
        .disable_help_flag(true)
        .disable_help_subcommand(true)
        .arg(Arg::new("input").help("What to read"))
        .arg(Arg::new("hidden").long("hidden").hide(true))
        .arg(
            Arg::new("quiet")
                .long("mode")
                .default_value("fast")
                .hide_default_value(true)
                .env("BARE_MODE")
                .hide_env(true)
                .value_parser([
                    PossibleValue::new("fast"),
                    PossibleValue::new("ghost").hide(true),
                ])
                .hide_possible_values(true),
        )
        .arg(Arg::new("kind").long("kind").value_parser([
            PossibleValue::new("a"),
            PossibleValue::new("gone").hide(true),
        ]))
        .subcommand(Command::new("secret").hide(true));
    let raw = page(Man::new(cmd).date(DATE));
    let text = render_checked("bare.1", &raw);
    let flat = one_line(&text);
    assert!(
        flat.contains("--kind <kind> [possible values: a]"),
        "{text}"
    );
    for absent in [
        "hidden",
        "fast",
        "BARE_MODE",
        "ghost",
        "gone",
        "secret",
        "DESCRIPTION",
        "SUBCOMMANDS",
        "EXTRA",
        "VERSION",
        "AUTHORS",
    ] {
        assert!(!flat.contains(absent), "{absent:?} in:\n{text}");
    }
    assert!(String::from_utf8(raw).unwrap().contains(".SH NAME\nbare\n"));
}

#[test]
fn a_usage_of_the_programs_own_is_the_synopsis() {
    let cmd = Command::new("cp2")
        .override_usage("cp2 [OPTIONS] <FROM> <TO>\n       cp2 [OPTIONS] <FROM>... <DIR>")
        .arg(Arg::new("from").required(true));
    let text = render_checked("cp2.1", &page(Man::new(cmd).date(DATE)));
    let lines: Vec<&str> = text.lines().map(str::trim).collect();
    let at = lines
        .iter()
        .position(|l| *l == "SYNOPSIS")
        .expect("a synopsis");
    assert_eq!(
        lines[at + 1..at + 3],
        ["cp2 [OPTIONS] <FROM> <TO>", "cp2 [OPTIONS] <FROM>... <DIR>"],
        "{text}"
    );
}

#[test]
fn sections_make_pages_of_their_own_with_sections_between() {
    let man = Man::new(remote_tool()).date(DATE);
    let mut page = Vec::new();
    man.render_title(&mut page).unwrap();
    man.render_name_section(&mut page).unwrap();
    man.render_synopsis_section(&mut page).unwrap();
    page.extend_from_slice(b".SH FILES\n.I ~/.config/rt\nis read first.\n");
    man.render_options_section(&mut page).unwrap();
    man.render_authors_section(&mut page).unwrap();
    let text = one_line(&render_checked("rt-custom.1", &page));
    assert!(
        text.contains("FILES ~/.config/rt is read first. OPTIONS -v, --verbose..."),
        "{text}"
    );
    assert!(!text.contains("EXTRA"), "{text}");
}

#[test]
fn every_subcommand_shown_gets_a_page_that_renders_cleanly() {
    let cmd = remote_tool()
        .subcommand(Command::new("hidden").hide(true))
        .mut_subcommand("add", |add| {
            add.subcommand(Command::new("mirror").about("Add a mirror"))
        });
    let pages = roff::check_all_pages(cmd, "rt");
    assert_eq!(pages, ["rt.1", "rt-add.1", "rt-add-mirror.1", "rt-list.1"]);

    let dir = roff::scratch_dir("rt-section");
    let written = Man::new(remote_tool())
        .section("8")
        .date(DATE)
        .generate_to(&dir)
        .unwrap();
    let names: Vec<_> = written
        .iter()
        .map(|p| p.file_name().unwrap().to_owned())
        .collect();
    assert_eq!(names, ["rt.8", "rt-add.8", "rt-list.8"]);
    let add = std::fs::read_to_string(dir.join("rt-add.8")).unwrap();
    assert!(
        add.contains(".TH \"RT-ADD\" \"8\" \"2024-05-01\" \"rt 2.0.1\""),
        "{add}"
    );
    // A global option is on its subcommands' pages too.
    assert!(add.contains("\\fB\\-\\-verbose\\fR"), "{add}");
    let _ = std::fs::remove_dir_all(&dir);
}
