//! What every shell's test shares: the table of cases, the program's scripts and a directory
//! to complete in.
#![allow(dead_code)] // Each test file uses its own part.

pub mod cases;

use std::path::{Path, PathBuf};
use std::process::Command;

pub use cases::{Case, Expect, CASES};

/// The `rich` program.
pub const RICH: &str = env!("CARGO_BIN_EXE_rich");

/// Whether `program` runs; prints why a test is skipped when it does not.
pub fn have(program: &str) -> bool {
    let found = Command::new(program)
        .arg("--version")
        .output()
        .is_ok_and(|o| o.status.success());
    if !found {
        eprintln!("note: {program} is not installed; skipping its completion tests");
    }
    found
}

/// Writes the static completion script of `rich` for `shell` beside the test directories and
/// returns its path.
pub fn script_file(shell: &str, name: &str) -> PathBuf {
    let path = Path::new(env!("CARGO_TARGET_TMPDIR")).join(format!("shells-{name}.script"));
    std::fs::write(&path, script(shell)).unwrap();
    path
}

/// The script `COMPLETE=<shell> rich` prints to register completion at run time.
pub fn registration(shell: &str) -> String {
    let out = Command::new(RICH)
        .env("COMPLETE", shell)
        .output()
        .expect("rich runs");
    assert!(
        out.status.success(),
        "{}",
        String::from_utf8_lossy(&out.stderr)
    );
    String::from_utf8(out.stdout).expect("the script is UTF-8")
}

/// Writes the registration script of `rich` for `shell` and returns its path.
pub fn registration_file(shell: &str, name: &str) -> PathBuf {
    let path = Path::new(env!("CARGO_TARGET_TMPDIR")).join(format!("shells-{name}.register"));
    std::fs::write(&path, registration(shell)).unwrap();
    path
}

/// The static completion script `rich` prints for `shell`.
pub fn script(shell: &str) -> String {
    let out = Command::new(RICH)
        .args(["completions", shell])
        .output()
        .expect("rich runs");
    assert!(
        out.status.success(),
        "{}",
        String::from_utf8_lossy(&out.stderr)
    );
    String::from_utf8(out.stdout).expect("the script is UTF-8")
}

/// A fresh directory holding `alpha.txt` and the directory `beta`, for one test.
pub fn fixture(name: &str) -> PathBuf {
    let dir = Path::new(env!("CARGO_TARGET_TMPDIR")).join(format!("shells-{name}"));
    let _ = std::fs::remove_dir_all(&dir);
    std::fs::create_dir_all(dir.join("beta")).unwrap();
    std::fs::write(dir.join("alpha.txt"), "").unwrap();
    std::fs::write(dir.join("beta").join("inner.txt"), "").unwrap();
    dir
}

/// The words of a line, the last one being the word at the cursor (empty after a space).
pub fn words(line: &str) -> Vec<&str> {
    line.split(' ').collect()
}

/// One candidate a shell offered: the word, and its description when the shell shows one.
#[derive(Debug, Clone)]
pub struct Got {
    pub value: String,
    pub help: Option<String>,
}

/// Checks what a shell offered for `case`; returns a description of the fault, if any.
/// `helps` says whether the shell reports descriptions.
pub fn check(case: &Case, got: &[Got], helps: bool) -> Option<String> {
    let mut values: Vec<String> = got
        .iter()
        .map(|g| g.value.strip_suffix('/').unwrap_or(&g.value).to_owned())
        .collect();
    values.sort();
    values.dedup();
    let ok = match &case.expect {
        Expect::Exactly(want) => {
            let mut want: Vec<&str> = want.to_vec();
            want.sort();
            values == want
        }
        Expect::Includes(want) => want.iter().all(|w| values.iter().any(|v| v == w)),
    };
    let mut faults = Vec::new();
    if !ok {
        faults.push(format!("offered {values:?}"));
    }
    if helps {
        for (value, help) in case.described {
            // A shell may report a match twice, once without its description.
            let found = got
                .iter()
                .filter(|g| g.value == *value)
                .find_map(|g| g.help.as_deref());
            match found {
                Some(h) if h == *help => {}
                other => faults.push(format!("{value:?} described as {other:?}, not {help:?}")),
            }
        }
    }
    (!faults.is_empty()).then(|| format!("`{}`: {}", case.line, faults.join("; ")))
}

/// Runs every case through `complete` and fails with every fault found.
pub fn run_table(shell: &str, helps: bool, complete: impl FnMut(&Case) -> Vec<Got>) {
    run_cases(shell, helps, CASES, complete);
}

/// Runs `cases` through `complete` and fails with every fault found.
pub fn run_cases(
    shell: &str,
    helps: bool,
    cases: &[Case],
    mut complete: impl FnMut(&Case) -> Vec<Got>,
) {
    let faults: Vec<String> = cases
        .iter()
        .filter_map(|case| check(case, &complete(case), helps))
        .collect();
    assert!(
        faults.is_empty(),
        "{shell} completes {} of {} lines wrongly:\n{}",
        faults.len(),
        cases.len(),
        faults.join("\n")
    );
}
