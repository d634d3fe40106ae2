// Arbitrary command lines thrown at a command that uses every parse setting: no command
// line may make the parser panic or hang, and every outcome must be a sane one.
use std::ffi::OsString;
use std::sync::mpsc;
use std::time::Duration;

use varlo::builder::ArgPredicate;
use varlo::error::ErrorKind;
use varlo::{value_parser, Arg, ArgAction, ArgGroup, ArgMatches, Command};

/// A small deterministic generator (xorshift64*), so that a failure can be replayed.
struct Rng(u64);

impl Rng {
    fn next(&mut self) -> u64 {
        self.0 ^= self.0 >> 12;
        self.0 ^= self.0 << 25;
        self.0 ^= self.0 >> 27;
        self.0.wrapping_mul(0x2545_f491_4f6c_dd1d)
    }

    fn below(&mut self, n: usize) -> usize {
        (self.next() % n as u64) as usize
    }

    fn pick<'a>(&mut self, items: &[&'a str]) -> &'a str {
        items[self.below(items.len())]
    }
}

fn everything() -> Command {
    Command::new("all")
        .version("1.0")
        .args_override_self(true)
        .infer_long_args(true)
        .infer_subcommands(true)
        .subcommand_precedence_over_arg(true)
        .allow_missing_positional(true)
        .dont_delimit_trailing_values(true)
        .arg(
            Arg::new("verbose")
                .short('v')
                .long("verbose")
                .action(ArgAction::Count),
        )
        .arg(Arg::new("one").short('1').action(ArgAction::SetTrue))
        .arg(
            Arg::new("quiet")
                .short('q')
                .long("quiet")
                .action(ArgAction::SetTrue)
                .global(true),
        )
        .arg(
            Arg::new("name")
                .short('n')
                .long("name")
                .alias("nom")
                .requires_if("x", "mode"),
        )
        .arg(
            Arg::new("mode")
                .long("mode")
                .value_parser(["fast", "slow", "x"])
                .ignore_case(true),
        )
        .arg(
            Arg::new("level")
                .long("level")
                .value_parser(value_parser!(u8).range(1..=9))
                .default_value("1")
                .default_value_if("mode", "fast", Some("9"))
                .default_value_ifs([("quiet", ArgPredicate::IsPresent, None::<&str>)]),
        )
        .arg(
            Arg::new("num")
                .long("num")
                .allow_negative_numbers(true)
                .number_of_values(2),
        )
        .arg(
            Arg::new("exec")
                .long("exec")
                .num_args(1..)
                .value_terminator(";")
                .allow_hyphen_values(true),
        )
        .arg(
            Arg::new("list")
                .long("list")
                .value_delimiter(',')
                .action(ArgAction::Append),
        )
        .arg(
            Arg::new("when")
                .long("when")
                .num_args(0..=1)
                .default_missing_value("always"),
        )
        .arg(Arg::new("eq").long("eq").require_equals(true))
        .arg(Arg::new("config").long("config").exclusive(true))
        .arg(Arg::new("user").long("user").requires_all(["host", "auth"]))
        .arg(Arg::new("host").long("host").required_if_eq("mode", "slow"))
        .arg(Arg::new("token").long("token"))
        .arg(
            Arg::new("password")
                .long("password")
                .conflicts_with("token"),
        )
        .group(
            ArgGroup::new("auth")
                .args(["token", "password"])
                .conflicts_with_all(["config"]),
        )
        .arg(
            Arg::new("port")
                .long("port")
                .value_parser(value_parser!(u16))
                .required_unless_present_any(["auth", "config", "host"])
                .required_if_eq_any([("mode", "x")])
                .required_if_eq_all([("mode", "fast"), ("verbose", "3")]),
        )
        .arg(
            Arg::new("fmt")
                .long("fmt")
                .requires("token")
                .requires_ifs([("csv", "host"), ("tsv", "auth")])
                .conflicts_with_all(["eq", "when"])
                .overrides_with("out"),
        )
        .arg(Arg::new("out").long("out").overrides_with("auth"))
        .group(
            ArgGroup::new("shape")
                .args(["fmt", "eq"])
                .multiple(true)
                .requires_all(["list", "auth"]),
        )
        .arg(
            Arg::new("os")
                .long("os")
                .value_parser(value_parser!(OsString)),
        )
        .arg(Arg::new("input").value_parser(value_parser!(std::path::PathBuf)))
        .arg(Arg::new("output"))
        .arg(Arg::new("rest").raw(true))
        .subcommand(
            Command::new("sync")
                .short_flag('S')
                .long_flag("sync")
                .short_flag_alias('Y')
                .long_flag_alias("synchronize")
                .visible_short_flag_alias('Z')
                .visible_long_flag_aliases(["up", "upd"])
                .ignore_errors(true)
                .arg(Arg::new("refresh").short('y').action(ArgAction::SetTrue))
                .arg(
                    Arg::new("pkgs")
                        .num_args(0..)
                        .trailing_var_arg(true)
                        .allow_hyphen_values(true),
                ),
        )
        .subcommand(
            Command::new("status")
                .alias("st")
                .arg(Arg::new("short").short('s').action(ArgAction::SetTrue))
                .arg(Arg::new("paths").num_args(1..).last(true)),
        )
        .subcommand(
            Command::new("stash")
                .arg(Arg::new("all").long("all").action(ArgAction::SetTrue))
                .arg(Arg::new("keep").long("keep"))
                .arg(
                    Arg::new("msg")
                        .long("msg")
                        .required_unless_present("all")
                        .required_unless_present_all(["keep", "quiet"]),
                )
                .subcommand(Command::new("pop"))
                .subcommand_negates_reqs(true),
        )
        .allow_external_subcommands(true)
}

/// Words worth combining: the command's own names, their prefixes and near misses, and the
/// odd shapes a command line can take.
const WORDS: &[&str] = &[
    "",
    "-",
    "--",
    "---",
    "=",
    "-=",
    "--=",
    "==",
    "-v",
    "-vvv",
    "-1",
    "-5",
    "-1.5",
    "-1e9",
    "-q",
    "-qv",
    "-n",
    "-nx",
    "-n=",
    "-n=x",
    "--name",
    "--name=",
    "--name=a=b",
    "--nom",
    "--na",
    "--n",
    "--mode",
    "--mode=FAST",
    "--mo",
    "fast",
    "slow",
    "x",
    "X",
    "--level",
    "--level=0",
    "--level=10",
    "--level=9",
    "--num",
    "--num=-1",
    "--exec",
    ";",
    "ls",
    "--list",
    "a,b,c",
    ",",
    ",,",
    "--when",
    "--when=",
    "--eq",
    "--eq=1",
    "--config",
    "--user",
    "--host",
    "--token",
    "--password",
    "--port",
    "--port=65536",
    "--port=-1",
    "--os",
    "--v",
    "--ver",
    "--verbose",
    "--quiet",
    "--qu",
    "--help",
    "-h",
    "-V",
    "--version",
    "sync",
    "sy",
    "s",
    "st",
    "sta",
    "stash",
    "pop",
    "status",
    "-S",
    "-Syu",
    "-Sy",
    "-Y",
    "--sync",
    "--synch",
    "--synchronize",
    "-y",
    "-s",
    "ext",
    "é",
    "-é",
    "--é",
    "--é=é",
    "a b",
    "\t",
    "\0",
    "-\0",
    "--name=\0",
    "3",
    "0",
    "65535",
];

/// Arbitrary bytes, including ones that are not UTF-8.
#[cfg(unix)]
fn bytes(rng: &mut Rng) -> OsString {
    use std::os::unix::ffi::OsStringExt;
    let heads: [&[u8]; 6] = [b"", b"-", b"--", b"--os=", b"--name=", b"-n"];
    let mut v = heads[rng.below(heads.len())].to_vec();
    for _ in 0..rng.below(6) {
        v.push((rng.next() & 0xff) as u8);
    }
    OsString::from_vec(v)
}

#[cfg(not(unix))]
fn bytes(rng: &mut Rng) -> OsString {
    OsString::from(format!("-{}", rng.next()))
}

fn word(rng: &mut Rng) -> OsString {
    match rng.below(20) {
        0 => bytes(rng),
        // Huge counts and very long words.
        1 => format!("-{}", "v".repeat(1 + rng.below(600))).into(),
        2 => format!("--{}", "n".repeat(1 + rng.below(2000))).into(),
        3 => "x".repeat(rng.below(20_000)).into(),
        4 => format!("{}{}", rng.pick(WORDS), rng.pick(WORDS)).into(),
        5 => format!("{}={}", rng.pick(WORDS), rng.pick(WORDS)).into(),
        _ => rng.pick(WORDS).into(),
    }
}

fn command_line(rng: &mut Rng) -> Vec<OsString> {
    let len = match rng.below(50) {
        0 => 1000 + rng.below(20_000),
        1..=5 => rng.below(60),
        _ => rng.below(10),
    };
    let first = match rng.below(4) {
        0 => "/usr/bin/sync",
        1 => "st",
        _ => "all",
    };
    let mut line = vec![OsString::from(first)];
    line.extend((0..len).map(|_| word(rng)));
    line
}

/// Reads everything the matches hold, as a program would.
fn walk(m: &ArgMatches) -> usize {
    let mut n = 0;
    for id in m.ids() {
        n += m.get_raw(id.as_str()).map_or(0, |r| r.count());
        let _ = m.value_source(id.as_str());
    }
    n + m.subcommand().map_or(0, |(_, sub)| walk(sub))
}

/// Whether the outcome is one a parse may have.
fn sane(cmd: &Command, line: &[OsString]) -> Result<(), String> {
    match cmd.clone().try_get_matches_from(line) {
        Ok(m) => {
            walk(&m);
            Ok(())
        }
        Err(e) => {
            let text = e.to_string();
            let display = matches!(e.kind(), ErrorKind::DisplayHelp | ErrorKind::DisplayVersion);
            let code = if display { 0 } else { 2 };
            if e.exit_code() != code || e.use_stderr() == display {
                return Err(format!("{:?} exits with {}", e.kind(), e.exit_code()));
            }
            if !display && !text.starts_with("error: ") {
                return Err(format!("error text: {}", text));
            }
            Ok(())
        }
    }
}

/// The command line of case `k` from `seed`, to show a failure.
fn replay(seed: u64, k: usize) -> Vec<String> {
    let mut rng = Rng(seed);
    let mut line = Vec::new();
    for _ in 0..=k {
        line = command_line(&mut rng);
    }
    shorten(&line)
}

/// Runs `cases` random command lines against each of `cmds` on a worker thread, failing
/// if one panics, gives an insane outcome, or makes no progress for a long while.
fn run_all(cmds: Vec<Command>, cases: usize, seed: u64) {
    let (tx, rx) = mpsc::channel::<(usize, Option<String>)>();
    let worker = std::thread::spawn(move || {
        let mut rng = Rng(seed);
        for k in 0..cases {
            let line = command_line(&mut rng);
            // Announced first, so that a panic or a hang names its command line.
            let _ = tx.send((k, None));
            for cmd in &cmds {
                if let Err(why) = sane(cmd, &line) {
                    let _ = tx.send((k, Some(why)));
                    return;
                }
            }
        }
    });
    let mut last = None;
    loop {
        match rx.recv_timeout(Duration::from_secs(60)) {
            Ok((k, None)) => last = Some(k),
            Ok((k, Some(why))) => panic!("case {}: {:?}: {}", k, replay(seed, k), why),
            Err(mpsc::RecvTimeoutError::Disconnected) => break,
            Err(mpsc::RecvTimeoutError::Timeout) => {
                panic!("no progress after {:?}", last.map(|k| (k, replay(seed, k))))
            }
        }
    }
    if worker.join().is_err() {
        panic!("panicked on {:?}", last.map(|k| (k, replay(seed, k))));
    }
}

/// A command line as shown in a failure: long words cut.
fn shorten(line: &[OsString]) -> Vec<String> {
    line.iter()
        .take(40)
        .map(|w| w.to_string_lossy().chars().take(40).collect())
        .collect()
}

#[test]
fn arbitrary_command_lines_against_every_setting() {
    let cmd = everything();
    let lenient = everything().ignore_errors(true);
    let plain = everything()
        .args_override_self(false)
        .infer_long_args(false)
        .infer_subcommands(false)
        .subcommand_precedence_over_arg(false)
        .allow_missing_positional(false)
        .dont_delimit_trailing_values(false);
    let wide = everything()
        .allow_hyphen_values(true)
        .allow_negative_numbers(true)
        .trailing_var_arg(true);
    // The first word names the subcommand: "all" is none, so most lines fail early, the
    // rest reach the subcommands through their names.
    let multicall = everything().multicall(true);
    run_all(
        vec![cmd, lenient, plain, wide, multicall],
        1200,
        0x9e37_79b9_7f4a_7c15,
    );
}

#[test]
fn the_everything_command_parses() {
    // The command the random lines go to is itself sound: a few lines it must accept.
    let ok: &[&[&str]] = &[
        &["all", "--token", "t"],
        &[
            "all", "--port", "1", "-vv", "--verb", "--mode", "FAST", "in", "out", "--", "-r",
        ],
        &["all", "--config", "c"],
        &["all", "--port", "1", "-Syu", "a", "-b"],
        &["all", "--port", "1", "st", "--", "p"],
        &["all", "--port", "1", "--exec", "ls", "-l", ";", "in"],
        &["all", "--port", "1", "--num", "-1", "-2", "ext", "x"],
    ];
    for line in ok {
        let m = everything()
            .try_get_matches_from(*line)
            .unwrap_or_else(|e| panic!("{:?}: {}", line, e));
        walk(&m);
    }
}
