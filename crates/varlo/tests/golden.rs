// Whole outputs (help at several widths, usage, version, errors, colours) compared with the
// files in tests/golden/, one per command line. Each file holds the command line and width,
// the text, then the stream and exit status; escape codes are written as `␛` so that colours
// read in review. `VARLO_GOLDEN_BLESS=1` rewrites the files instead (review the diff).
use std::path::PathBuf;

use varlo::builder::styling::{AnsiColor, Effects};
use varlo::builder::{ArgPredicate, Styles};
use varlo::{value_parser, Arg, ArgAction, ArgGroup, Command, Parser, Subcommand, ValueEnum};

/// A version control tool: nested subcommands, global options, aliases, the help subcommand.
fn vcs() -> Command {
    Command::new("vcs")
        .version("2.1.0")
        .about("A version control system")
        .subcommand_required(true)
        .arg(
            Arg::new("dir")
                .short('C')
                .value_name("DIR")
                .global(true)
                .help("Run as if started in <DIR>"),
        )
        .arg(
            Arg::new("verbose")
                .short('v')
                .long("verbose")
                .action(ArgAction::Count)
                .global(true)
                .help("More output; repeat for even more"),
        )
        .subcommand(
            Command::new("clone")
                .about("Clone a repository into a new directory")
                .arg(
                    Arg::new("repo")
                        .required(true)
                        .help("The repository to clone"),
                )
                .arg(Arg::new("dest").help("Where to put it (the repository's name by default)"))
                .arg(
                    Arg::new("depth")
                        .long("depth")
                        .value_parser(value_parser!(u32))
                        .help("Only the last <DEPTH> commits of history"),
                ),
        )
        .subcommand(
            Command::new("commit")
                .about("Record changes to the repository")
                .visible_alias("ci")
                .arg(
                    Arg::new("message")
                        .short('m')
                        .long("message")
                        .required(true)
                        .help("The commit message"),
                )
                .arg(
                    Arg::new("all")
                        .short('a')
                        .long("all")
                        .action(ArgAction::SetTrue)
                        .help("Stage every modified file first"),
                ),
        )
        .subcommand(
            Command::new("remote")
                .about("Manage the set of tracked repositories")
                .subcommand_required(true)
                .subcommand(
                    Command::new("add")
                        .about("Add a remote")
                        .arg(Arg::new("name").required(true))
                        .arg(Arg::new("url").required(true)),
                )
                .subcommand(
                    Command::new("remove")
                        .about("Remove a remote")
                        .visible_alias("rm"),
                ),
        )
        .subcommand(Command::new("internal").hide(true))
}

#[derive(Clone, Copy, Debug, PartialEq, Eq, ValueEnum)]
enum When {
    /// Colour whatever the output is, even a file or a pipe
    Always,
    /// Never colour
    Never,
    /// Colour a terminal only
    Auto,
}

/// Search for a pattern in files.
///
/// Reads every file given, or standard input when there is none, and prints the lines that
/// match. The exit status is 0 when something matched, 1 otherwise.
#[derive(Parser, Debug)]
#[command(
    name = "search",
    version = "0.3.0",
    after_help = "See the manual for more."
)]
struct Search {
    /// The pattern to look for
    pattern: String,
    /// Files to search
    files: Vec<PathBuf>,
    /// Match regardless of case
    #[arg(short, long)]
    ignore_case: bool,
    /// Stop after this many matches
    #[arg(short, long, value_name = "NUM", env = "GOLDEN_SEARCH_MAX")]
    max_count: Option<usize>,
    /// Lines of context around each match
    #[arg(
        short = 'C',
        long,
        default_value_t = 2,
        visible_alias = "ctx",
        visible_short_alias = 'x'
    )]
    context: usize,
    /// When to colour the output
    #[arg(long, value_enum, default_value_t = When::Auto)]
    color: When,
    /// What to print for each file
    #[arg(long, value_parser = ["lines", "names", "count"], hide_possible_values = false)]
    output: Option<String>,
    /// Only search files of this type
    #[arg(long = "type", value_name = "TYPE", help_heading = "Filters")]
    kind: Vec<String>,
    /// Skip hidden files and directories
    #[arg(
        long,
        help_heading = "Filters",
        long_help = "Skip hidden files and directories.\n\nA file is hidden when its name begins with a dot."
    )]
    no_hidden: bool,
    #[arg(long, hide = true)]
    debug_internals: bool,
}

#[derive(Subcommand, Debug)]
enum Action {
    /// Build the project
    Build {
        /// Build with optimisations
        #[arg(long)]
        release: bool,
    },
    /// Run the tests
    Test {
        /// Only tests whose name contains this
        filter: Option<String>,
    },
}

/// A command whose help shows its subcommands' arguments.
#[derive(Parser, Debug)]
#[command(name = "proj", flatten_help = true)]
struct Proj {
    /// Where the project is
    #[arg(long, global = true)]
    root: Option<PathBuf>,
    #[command(subcommand)]
    action: Action,
}

/// Layout corners: wide characters, next-line help, display order, groups, a last
/// positional, two usage forms, hidden help in one form only.
fn corners() -> Command {
    Command::new("corners")
        .about("コマンドラインの例: 幅の広い文字はふたつの桁を使います")
        .before_help("Before the help.")
        .after_long_help("After the long help.")
        .subcommand_negates_reqs(true)
        .arg(Arg::new("input").required(true).help("入力ファイル"))
        .arg(Arg::new("rest").last(true).num_args(1..).help("Passed on as they are"))
        // Room before the options for one ordered first.
        .next_display_order(1)
        .arg(
            Arg::new("json")
                .long("json")
                .action(ArgAction::SetTrue)
                .group("format")
                .help("Print JSON"),
        )
        .arg(
            Arg::new("yaml")
                .long("yaml")
                .action(ArgAction::SetTrue)
                .group("format")
                .help("Print YAML"),
        )
        .group(ArgGroup::new("format").required(true))
        .arg(
            Arg::new("zeta")
                .long("zeta")
                .display_order(0)
                .help("Shown first, though added late"),
        )
        .arg(
            Arg::new("level")
                .long("level")
                .value_parser(["low", "high"])
                .default_value("low")
                .default_value_if("json", ArgPredicate::IsPresent, "high")
                .help("How much detail; a help long enough to need wrapping at any ordinary width of a terminal"),
        )
        .arg(
            Arg::new("short-only")
                .long("short-only")
                .action(ArgAction::SetTrue)
                .hide_long_help(true)
                .help("Only in the short help"),
        )
        .arg(
            Arg::new("pair")
                .long("pair")
                .value_names(["KEY", "VALUE"])
                .next_line_help(true)
                .help("A key and its value"),
        )
        .subcommand(Command::new("init").about("Make a new configuration"))
}

/// Templates and replaced parts.
fn templated() -> Command {
    Command::new("tpl")
        .version("1.0")
        .author("A. Author <a@example.com>")
        .about("Short about")
        .help_template(
            "{name} {version}\n{author-with-newline}{about-section}\n{usage-heading} {usage}\n\nARGS:\n{positionals}\n\nOPTIONS:\n{options}\n\nCOMMANDS:\n{subcommands}{tab}(end){unknown}",
        )
        .arg(Arg::new("file").help("A file"))
        .arg(Arg::new("fast").long("fast").action(ArgAction::SetTrue).help("Go fast"))
        .subcommand(Command::new("sub").about("A subcommand"))
}

/// The styles of a program that picked its own colours.
const CUSTOM: Styles = Styles::styled()
    .header(AnsiColor::Green.on_default().effects(Effects::BOLD))
    .usage(AnsiColor::Green.on_default().effects(Effects::BOLD))
    .literal(AnsiColor::Cyan.on_default().effects(Effects::BOLD))
    .placeholder(AnsiColor::Cyan.on_default());

enum Source {
    Builder(fn() -> Command),
    Search,
    Proj,
}

impl Source {
    fn command(&self) -> Command {
        match self {
            Source::Builder(f) => f(),
            Source::Search => <Search as varlo::CommandFactory>::command(),
            Source::Proj => <Proj as varlo::CommandFactory>::command(),
        }
    }
}

struct Case {
    file: &'static str,
    source: Source,
    args: &'static [&'static str],
    width: usize,
    color: bool,
    styles: Option<Styles>,
}

fn case(file: &'static str, source: Source, args: &'static [&'static str], width: usize) -> Case {
    Case {
        file,
        source,
        args,
        width,
        color: false,
        styles: None,
    }
}

fn cases() -> Vec<Case> {
    use Source::*;
    let mut all = vec![
        case("vcs_help_100", Builder(vcs), &["-h"], 100),
        case("vcs_help_40", Builder(vcs), &["--help"], 40),
        case(
            "vcs_help_subcommand",
            Builder(vcs),
            &["help", "remote", "add"],
            80,
        ),
        case("vcs_commit_help", Builder(vcs), &["commit", "--help"], 80),
        case("vcs_version", Builder(vcs), &["--version"], 80),
        case("vcs_missing_subcommand", Builder(vcs), &["remote"], 80),
        case("vcs_unknown_subcommand", Builder(vcs), &["comit"], 80),
        case("vcs_help_unknown", Builder(vcs), &["help", "nope"], 80),
        case("vcs_missing_required", Builder(vcs), &["commit"], 80),
        case(
            "vcs_missing_required_given",
            Builder(vcs),
            &["commit", "-a"],
            80,
        ),
        case("search_help_100", Search, &["-h"], 100),
        case("search_help_60", Search, &["-h"], 60),
        case("search_long_help_100", Search, &["--help"], 100),
        case("search_long_help_60", Search, &["--help"], 60),
        case(
            "search_invalid_value",
            Search,
            &["x", "--color", "sometimes"],
            80,
        ),
        case("search_unknown_argument", Search, &["x", "--colour"], 80),
        case("search_missing_pattern", Search, &[], 80),
        case("corners_help_100", Builder(corners), &["-h"], 100),
        case("corners_help_50", Builder(corners), &["-h"], 50),
        case("corners_long_help_80", Builder(corners), &["--help"], 80),
        case(
            "corners_conflict",
            Builder(corners),
            &["in", "--json", "--yaml"],
            80,
        ),
        case("proj_flattened_help", Proj, &["--help"], 80),
        case("templated_help", Builder(templated), &["--help"], 80),
    ];
    let mut colored = vec![
        case("color_vcs_help", Builder(vcs), &["-h"], 100),
        case(
            "color_search_invalid_value",
            Search,
            &["x", "--color", "sometimes"],
            80,
        ),
        case("color_search_long_help", Search, &["--help"], 100),
        case("color_custom_styles", Builder(vcs), &["commit", "-h"], 100),
        case("color_plain_styles", Builder(vcs), &["commit", "-h"], 100),
    ];
    for c in &mut colored {
        c.color = true;
    }
    colored[3].styles = Some(CUSTOM);
    colored[4].styles = Some(Styles::plain());
    all.extend(colored);
    all
}

fn golden_dir() -> PathBuf {
    PathBuf::from(env!("CARGO_MANIFEST_DIR")).join("tests/golden")
}

/// The whole output of one command line, as the golden file holds it.
fn run(c: &Case) -> String {
    let mut cmd = c.source.command().term_width(c.width);
    if let Some(styles) = c.styles {
        cmd = cmd.styles(styles);
    }
    let name = cmd.get_name().to_owned();
    let argv: Vec<&str> = std::iter::once(name.as_str())
        .chain(c.args.iter().copied())
        .collect();
    let mut out = format!(
        "$ {}    (width {}{})\n",
        argv.join(" "),
        c.width,
        if c.color { ", colour" } else { "" }
    );
    match cmd.try_get_matches_from(&argv) {
        Ok(_) => out.push_str("(parsed)\n"),
        Err(e) => {
            let text = e.render();
            let shown = if c.color {
                text.ansi().to_string().replace('\x1b', "␛")
            } else {
                let plain = text.to_string();
                assert!(
                    !plain.contains('\x1b'),
                    "{}: escape code in plain text",
                    c.file
                );
                plain
            };
            out.push_str(&shown);
            let stream = if e.use_stderr() { "stderr" } else { "stdout" };
            out.push_str(&format!("[{}, exit {}]\n", stream, e.exit_code()));
        }
    }
    out
}

#[test]
fn outputs_match_the_golden_files() {
    // The one environment variable the help reads; unset so the files do not depend on it.
    std::env::remove_var("GOLDEN_SEARCH_MAX");
    let bless = std::env::var_os("VARLO_GOLDEN_BLESS").is_some_and(|v| v == "1");
    let dir = golden_dir();
    let mut failures = Vec::new();
    for c in cases() {
        let actual = run(&c);
        for line in actual.lines().skip(1) {
            let width = line.replace('␛', "\x1b");
            let columns = varlo_width(&width);
            // Every line fits, except where a single word is wider than the line.
            if columns > c.width && line.contains(' ') && !c.file.starts_with("templated") {
                let words_fit = line.split(' ').all(|w| varlo_width(w) <= c.width);
                assert!(
                    !words_fit,
                    "{}: line wider than {}: {:?}",
                    c.file, c.width, line
                );
            }
        }
        let path = dir.join(format!("{}.txt", c.file));
        if bless {
            std::fs::create_dir_all(&dir).unwrap();
            std::fs::write(&path, &actual).unwrap();
            continue;
        }
        match std::fs::read_to_string(&path) {
            Ok(expected) if expected == actual => {}
            Ok(expected) => failures.push(format!(
                "{}:\n--- expected\n{}--- actual\n{}",
                path.display(),
                expected,
                actual
            )),
            Err(_) => failures.push(format!("{}: missing; actual:\n{}", path.display(), actual)),
        }
    }
    assert!(
        failures.is_empty(),
        "{}\n(VARLO_GOLDEN_BLESS=1 rewrites the golden files)",
        failures.join("\n")
    );
}

/// Columns of a line for the width check: wide characters two, escape codes none.
fn varlo_width(line: &str) -> usize {
    let mut width = 0;
    let mut in_escape = false;
    for c in line.chars() {
        if in_escape {
            in_escape = !c.is_ascii_alphabetic();
            continue;
        }
        if c == '\x1b' {
            in_escape = true;
            continue;
        }
        width += match c as u32 {
            0x1100..=0x115F
            | 0x2E80..=0xA4CF
            | 0xAC00..=0xD7A3
            | 0xF900..=0xFAFF
            | 0xFF00..=0xFF60 => 2,
            _ => 1,
        };
    }
    width
}
