// Arbitrary command lines given to the example programs: each run must end by itself with
// status 0 (parsed, or help and version shown) or 2 (a usage error), never in a panic.
use std::ffi::OsString;
use std::fs::File;
use std::io::Read;
use std::path::{Path, PathBuf};
use std::process::{Command, Stdio};
use std::time::{Duration, Instant};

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
}

const ODD: &[&str] = &[
    "",
    "-",
    "--",
    "---",
    "=",
    "-=",
    "--=",
    "-1",
    "-1.5",
    "é",
    "-é",
    "--é",
    "a b",
    "x",
    "0",
    "4294967296",
    "-h",
    "--help",
    "-V",
    "--version",
];

const GITLIKE: &[&str] = &[
    "-C",
    "-Cdir",
    "-v",
    "-vv",
    "--verbose",
    "clone",
    "status",
    "commit",
    "remote",
    "add",
    "remove",
    "rm",
    "list",
    "gc",
    "fsck",
    "completions",
    "zsh",
    "--depth",
    "--depth=3",
    "--short",
    "-s",
    "--untracked-files",
    "--untracked-files=all",
    "no",
    "normal",
    "al",
    "-m",
    "--message",
    "-am",
    "-a",
    "--all",
    "--aggressive",
    "frob",
    "clon",
    "stat",
];

const GREPLIKE: &[&str] = &[
    "pat",
    "file",
    "-i",
    "--ignore-case",
    "-v",
    "--invert-match",
    "-n",
    "--line-number",
    "-m",
    "-m5",
    "--max-count",
    "--max-count=-1",
    "-C",
    "-C2",
    "--context",
    "--color",
    "--color=always",
    "never",
    "auto",
    "--output",
    "--output=COUNT",
    "lines",
    "files-with-matches",
    "-inv",
    "--colr",
];

#[cfg(unix)]
fn bytes(rng: &mut Rng) -> OsString {
    use std::os::unix::ffi::OsStringExt;
    let heads: [&[u8]; 5] = [b"", b"-", b"--", b"--message=", b"-C"];
    let mut v = heads[rng.below(heads.len())].to_vec();
    for _ in 0..rng.below(6) {
        // A process argument cannot hold a NUL byte.
        v.push(((rng.next() & 0xff) as u8).max(1));
    }
    OsString::from_vec(v)
}

#[cfg(not(unix))]
fn bytes(rng: &mut Rng) -> OsString {
    OsString::from(format!("-{}", rng.next()))
}

fn word(rng: &mut Rng, own: &[&str]) -> OsString {
    let pick = |rng: &mut Rng| -> &str {
        if rng.below(3) == 0 {
            ODD[rng.below(ODD.len())]
        } else {
            own[rng.below(own.len())]
        }
    };
    match rng.below(16) {
        0 => bytes(rng),
        1 => format!("-{}", "v".repeat(1 + rng.below(400))).into(),
        2 => "y".repeat(rng.below(5000)).into(),
        3 => format!("{}={}", pick(rng), pick(rng)).into(),
        4 => format!("{}{}", pick(rng), pick(rng)).into(),
        _ => pick(rng).into(),
    }
}

fn command_line(rng: &mut Rng, own: &[&str]) -> Vec<OsString> {
    let len = match rng.below(40) {
        0 => 500 + rng.below(3000),
        _ => rng.below(8),
    };
    (0..len).map(|_| word(rng, own)).collect()
}

/// Runs `program` with `args`; its status code, and its standard error.
fn run(program: &Path, args: &[OsString], stderr_file: &Path) -> (Option<i32>, String) {
    let err = File::create(stderr_file).expect("a file for standard error");
    // Standard error goes to a file, so that a long message cannot fill a pipe and stall it.
    let mut child = Command::new(program)
        .args(args)
        .stdin(Stdio::null())
        .stdout(Stdio::null())
        .stderr(err)
        .spawn()
        .expect("the example starts");
    let start = Instant::now();
    let status = loop {
        if let Some(status) = child.try_wait().expect("waiting for the example") {
            break status;
        }
        if start.elapsed() > Duration::from_secs(60) {
            let _ = child.kill();
            let _ = child.wait();
            panic!("{} hangs on {:?}", program.display(), shorten(args));
        }
        std::thread::sleep(Duration::from_millis(2));
    };
    let mut text = String::new();
    if let Ok(mut f) = File::open(stderr_file) {
        let _ = f.read_to_string(&mut text);
    }
    (status.code(), text)
}

fn shorten(args: &[OsString]) -> Vec<String> {
    args.iter()
        .take(30)
        .map(|w| w.to_string_lossy().chars().take(30).collect())
        .collect()
}

fn throw_at(program: &str, own: &[&str], cases: usize, seed: u64) {
    let path = PathBuf::from(program);
    let stderr_file = std::env::temp_dir().join(format!(
        "varlo-random-{}-{}.stderr",
        std::process::id(),
        path.file_name().map_or("x".into(), |n| n.to_string_lossy())
    ));
    let mut rng = Rng(seed);
    let mut seen = [0usize; 2];
    for _ in 0..cases {
        let args = command_line(&mut rng, own);
        let (code, stderr) = run(&path, &args, &stderr_file);
        match code {
            Some(0) => seen[0] += 1,
            Some(2) => {
                // An error, or the help shown in place of a missing subcommand.
                let shown = stderr.starts_with("error: ") || stderr.contains("Usage:");
                assert!(shown, "{:?}: {}", shorten(&args), stderr);
                seen[1] += 1;
            }
            other => panic!("{:?} ends with {:?}: {}", shorten(&args), other, stderr),
        }
        assert!(
            !stderr.contains("panicked"),
            "{:?}: {}",
            shorten(&args),
            stderr
        );
    }
    let _ = std::fs::remove_file(&stderr_file);
    // Both outcomes occur, so the lines reach past the first word.
    assert!(seen[0] > 0 && seen[1] > 0, "{:?}", seen);
}

#[test]
fn gitlike_survives_arbitrary_command_lines() {
    throw_at(
        env!("CARGO_BIN_EXE_gitlike"),
        GITLIKE,
        300,
        0x51_7cc1_b727_220a,
    );
}

#[test]
fn greplike_survives_arbitrary_command_lines() {
    throw_at(
        env!("CARGO_BIN_EXE_greplike"),
        GREPLIKE,
        300,
        0x2545_f491_4f6c_dd1d,
    );
}
