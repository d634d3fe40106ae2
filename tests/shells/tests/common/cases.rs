//! What completing `rich` must offer, whatever the shell and whether the script is static or
//! asks the program at run time.
//!
//! Each line ends at the cursor: its last word (empty after a trailing space) is the word being
//! completed. Candidates are compared as the program would receive them, unquoted, with a
//! trailing `/` of a directory dropped. Tests run in a directory holding `alpha.txt` and the
//! directory `beta`, so file and directory hints have something to find.

/// What a line must complete to.
pub enum Expect {
    /// Exactly these candidates, in any order.
    Exactly(&'static [&'static str]),
    /// At least these: the rest comes from the system (users, hosts, programs).
    Includes(&'static [&'static str]),
}

/// One command line and what completing its last word offers.
pub struct Case {
    /// The command line, up to the cursor.
    pub line: &'static str,
    /// The candidates.
    pub expect: Expect,
    /// Candidates whose description is checked where the shell shows descriptions.
    pub described: &'static [(&'static str, &'static str)],
}

use Expect::{Exactly, Includes};

const fn case(line: &'static str, expect: Expect) -> Case {
    Case {
        line,
        expect,
        described: &[],
    }
}

const ROOT_LONGS: &[&str] = &[
    "--color",
    "--colour",
    "--config",
    "--help",
    "--sync",
    "--synchronise",
    "--verbose",
    "--version",
];
/// The long options of `sync`, whose `--format` takes its value only after `=`.
const SYNC_LONGS: &[&str] = &[
    "--color",
    "--colour",
    "--dry-run",
    "--events",
    "--format=",
    "--help",
    "--quiet",
    "--verbose",
];
const FILES: &[&str] = &["alpha.txt", "beta"];

/// The table every shell runs.
pub const CASES: &[Case] = &[
    // Subcommands: visible names and visible aliases; the hidden one is not offered.
    Case {
        line: "rich ",
        expect: Exactly(&[
            "build",
            "completions",
            "help",
            "rem",
            "remote",
            "run",
            "sync",
        ]),
        described: &[("run", "Run a program — 'somewhere' \"else\": $PATH \\ [x]")],
    },
    case("rich re", Exactly(&["rem", "remote"])),
    Case {
        line: "rich remote ",
        expect: Exactly(&["add", "help", "list", "remove", "rm"]),
        described: &[("add", "Add a remote"), ("rm", "Remove a remote")],
    },
    // A hidden alias and a hidden subcommand are still understood.
    case(
        "rich rmt ",
        Exactly(&["add", "help", "list", "remove", "rm"]),
    ),
    case(
        "rich secret-cmd --",
        Exactly(&["--color", "--colour", "--force", "--help", "--verbose"]),
    ),
    // Globals reach every depth; the version flag does not propagate.
    case(
        "rich remote add --",
        Exactly(&["--color", "--colour", "--help", "--verbose"]),
    ),
    // Option values: possible values with their help, by any name of the option.
    Case {
        line: "rich --color ",
        expect: Exactly(&["always", "auto", "never"]),
        described: &[
            ("always", "Always, even when \"piped\" — $HOME\\x"),
            ("never", "Never [ever]"),
        ],
    },
    case("rich --colr a", Exactly(&["always", "auto"])),
    case("rich build --colour n", Exactly(&["never"])),
    // Values that need quoting; the hidden one is not offered.
    Case {
        line: "rich build --tag ",
        expect: Exactly(&["a$b", "back\\slash", "it's", "naïve", "plain", "two words"]),
        described: &[("naïve", "Not ASCII: ünïcödé")],
    },
    // A value in the option's own word.
    case(
        "rich --color=a",
        Exactly(&["--color=always", "--color=auto"]),
    ),
    case("rich build --tag=t", Exactly(&["--tag=two words"])),
    case(
        "rich --config=",
        Exactly(&["--config=alpha.txt", "--config=beta"]),
    ),
    case("rich --color=never re", Exactly(&["rem", "remote"])),
    // A value holding a character some shells break words at is still one value.
    case("rich build --target x:y f", Exactly(&["fast"])),
    // Option values are skipped, hidden options' values too.
    case("rich -c alpha.txt re", Exactly(&["rem", "remote"])),
    case("rich --secret x re", Exactly(&["rem", "remote"])),
    case("rich -v build -j 4 ", Exactly(&["fast", "slow"])),
    // Positionals in order, then nothing.
    Case {
        line: "rich build ",
        expect: Exactly(&["fast", "slow"]),
        described: &[("slow", "Slow but `careful`")],
    },
    case("rich build fast ", Exactly(FILES)),
    case("rich build fast alpha.txt ", Exactly(&[])),
    case(
        "rich build fast alpha.txt --t",
        Exactly(&["--tag", "--target"]),
    ),
    case(
        "rich completions ",
        Exactly(&["bash", "elvish", "fish", "powershell", "zsh"]),
    ),
    case("rich completions zsh ", Exactly(&[])),
    // Value hints.
    case("rich --config ", Exactly(FILES)),
    case("rich -vc ", Exactly(FILES)),
    case("rich build -vj 2 f", Exactly(&["fast"])),
    case("rich build --target ", Exactly(&["beta"])),
    case("rich remote rm ", Exactly(FILES)),
    case("rich run --user roo", Includes(&["root"])),
    case("rich run --exec bas", Includes(&["bash"])),
    // `--` ends the options.
    case("rich build -- ", Exactly(&["fast", "slow"])),
    case("rich build -- --", Exactly(&[])),
    // A positional that comes only after `--`.
    case("rich run b", Exactly(&[])),
    case("rich run -- bas", Includes(&["bash"])),
    // `help` takes subcommand names, at every depth.
    case(
        "rich help ",
        Exactly(&["build", "completions", "rem", "remote", "run", "sync"]),
    ),
    case(
        "rich help remote ",
        Exactly(&["add", "list", "remove", "rm"]),
    ),
    case("rich help remote add ", Exactly(&[])),
    // A flag that counts is offered again.
    case("rich -v -v --v", Exactly(&["--verbose", "--version"])),
    case("rich sync --format=j", Exactly(&["--format=json"])),
    // A short option's value in its own word is skipped.
    case("rich build -j4 f", Exactly(&["fast"])),
    // Options: long and short names with visible aliases; hidden ones never.
    Case {
        line: "rich --",
        expect: Exactly(ROOT_LONGS),
        described: &[
            ("--config", "Read settings from <FILE>"),
            (
                "--color",
                "When to colour: it's \"up\" to $you \\ naïve [x]: y",
            ),
        ],
    },
    case(
        "rich -",
        Exactly(&[
            "--color",
            "--colour",
            "--config",
            "--help",
            "--sync",
            "--synchronise",
            "--verbose",
            "--version",
            "-S",
            "-V",
            "-c",
            "-h",
            "-v",
        ]),
    ),
    // An option given is not offered again unless it may be repeated (`-v` counts), by any
    // of its names; nor is one it conflicts with, nor an exclusive one, nor any after that.
    case("rich -c alpha.txt --c", Exactly(&["--color", "--colour"])),
    case("rich --colr auto --co", Exactly(&["--config"])),
    case(
        "rich sync -q --",
        Exactly(&["--color", "--colour", "--events", "--format=", "--help"]),
    ),
    case(
        "rich sync -v -",
        Exactly(&[
            "--color",
            "--colour",
            "--events",
            "--format=",
            "--help",
            "--verbose",
            "-h",
            "-v",
            "-y",
        ]),
    ),
    case("rich sync --dry-run -", Exactly(&[])),
    case(
        "rich sync -yq -",
        Exactly(&[
            "--color",
            "--colour",
            "--events",
            "--format=",
            "--help",
            "-h",
        ]),
    ),
    // A subcommand selected by a flag: offered with the options, walked into from a cluster.
    Case {
        line: "rich --s",
        expect: Exactly(&["--sync", "--synchronise"]),
        described: &[("--sync", "Bring everything in line")],
    },
    case("rich -S --", Exactly(SYNC_LONGS)),
    case("rich --synchronise --", Exactly(SYNC_LONGS)),
    case(
        "rich --sync --events ",
        Exactly(&["create", "remove", "rename"]),
    ),
    case(
        "rich -vS -",
        Exactly(&[
            "--color",
            "--colour",
            "--dry-run",
            "--events",
            "--format=",
            "--help",
            "--quiet",
            "--verbose",
            "-h",
            "-q",
            "-v",
            "-y",
        ]),
    ),
    case(
        "rich -Sq -",
        Exactly(&[
            "--color",
            "--colour",
            "--events",
            "--format=",
            "--help",
            "-h",
            "-y",
        ]),
    ),
    // A value only after `=`: offered as `--name=`, and nothing for a word after it.
    case("rich sync --f", Exactly(&["--format="])),
    case("rich sync --format ", Exactly(&[])),
    // A list of values: the element after the last delimiter.
    case(
        "rich sync --events create,re",
        Exactly(&["create,remove", "create,rename"]),
    ),
    case(
        "rich sync --events=remove,c",
        Exactly(&["--events=remove,create"]),
    ),
    // A value in the word of its short option.
    case("rich -calp", Exactly(&["-calpha.txt"])),
    case("rich -vcb", Exactly(&["-vcbeta"])),
];

/// What only completion at run time offers: the candidates of `--profile`'s own completer,
/// which no static script can know.
pub const RUN_TIME_CASES: &[Case] = &[
    Case {
        line: "rich run --profile ",
        expect: Exactly(&["debug", "fast lane", "release"]),
        described: &[
            ("debug", "Checks on, no optimisation"),
            ("release", "It's \"fast\": $CFLAGS"),
        ],
    },
    case("rich run --profile de", Exactly(&["debug"])),
    // Inline after `=`, which bash splits into a word of its own.
    case(
        "rich run --profile=",
        Exactly(&[
            "--profile=debug",
            "--profile=fast lane",
            "--profile=release",
        ]),
    ),
    case("rich run --profile=r", Exactly(&["--profile=release"])),
    // A hidden candidate comes only when nothing visible fits.
    case("rich run --profile st", Exactly(&["stealth"])),
    case("rich run --profile x", Exactly(&[])),
    // A completer of a list sees the items typed before the one completed.
    case(
        "rich run --features fast,s",
        Exactly(&["fast,safe", "fast,small"]),
    ),
    case(
        "rich run --features=small,",
        Exactly(&["--features=small,fast", "--features=small,safe"]),
    ),
    // Arguments without a completer offer what the scripts offer.
    case("rich run --host localh", Includes(&["localhost"])),
    case("rich build --target b", Exactly(&["beta"])),
    case("rich --config beta/", Exactly(&["beta/inner.txt"])),
];
