//! The bash script, sourced into real bash with `COMP_WORDS` and `COMP_CWORD` set as readline
//! sets them, alone and under the bash-completion package.
mod common;

use std::process::Command;

use common::{fixture, have, run_table, script_file, words, Got, CASES};

const BASH_COMPLETION: &str = "/usr/share/bash-completion/bash_completion";

/// `text` in single quotes, for the driver.
fn sq(text: &str) -> String {
    format!("'{}'", text.replace('\'', r"'\''"))
}

/// Whether bash breaks words at `c` (it is in the default `COMP_WORDBREAKS`).
fn breaks(c: char) -> bool {
    "=:".contains(c)
}

/// The words of a line as bash hands them to a completion function: a character that
/// breaks words is a word of its own, so `--name=value` is three words.
fn comp_words(line: &str) -> Vec<String> {
    let mut out = Vec::new();
    for word in words(line) {
        let mut part = String::new();
        let mut any = false;
        for c in word.chars() {
            if breaks(c) {
                if !part.is_empty() {
                    out.push(std::mem::take(&mut part));
                }
                out.push(c.to_string());
                any = true;
            } else {
                part.push(c);
            }
        }
        if !part.is_empty() || !any {
            out.push(part);
        }
    }
    out
}

/// What readline keeps of the word at the cursor before a candidate it inserts: up to its
/// last break character.
fn kept(line: &str) -> &str {
    let word = words(line).pop().unwrap_or_default();
    word.rfind(breaks).map_or("", |i| &word[..=i])
}

/// Completes every case in one bash and returns what each offered.
fn complete_all(name: &str, preamble: &str) -> Vec<Vec<Got>> {
    let dir = fixture(name);
    let script = script_file("bash", name);
    let mut driver = format!(
        r#"{preamble}
source {script}
fn=$(complete -p rich | sed -E 's/.*-F ([^ ]+).*/\1/')
run() {{
    COMP_LINE=$1
    COMP_POINT=${{#COMP_LINE}}
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${{#COMP_WORDS[@]}} - 1))
    COMPREPLY=()
    "$fn" rich "${{COMP_WORDS[COMP_CWORD]}}" "${{COMP_WORDS[COMP_CWORD-1]}}" 2>/dev/null
    local c
    # What readline would put on the line, read back as the program would receive it.
    for c in "${{COMPREPLY[@]}}"; do eval "printf '%s\n' $c"; done
    echo '<end>'
}}
"#,
        script = sq(script.to_str().unwrap()),
    );
    for case in CASES {
        let args: Vec<String> = comp_words(case.line).iter().map(|w| sq(w)).collect();
        driver.push_str(&format!("run {} {}\n", sq(case.line), args.join(" ")));
    }
    let out = Command::new("bash")
        .arg("-c")
        .arg(&driver)
        .current_dir(&dir)
        .output()
        .expect("bash runs");
    assert!(
        out.status.success(),
        "bash failed: {}",
        String::from_utf8_lossy(&out.stderr)
    );
    let text = String::from_utf8(out.stdout).unwrap();
    let mut all: Vec<Vec<Got>> = text
        .split("<end>\n")
        .map(|block| {
            block
                .lines()
                .map(|l| Got {
                    value: l.to_owned(),
                    help: None,
                })
                .collect()
        })
        .collect();
    all.truncate(CASES.len());
    assert_eq!(all.len(), CASES.len(), "bash stopped early:\n{text}");
    all
}

fn check(name: &str, preamble: &str) {
    let mut results = complete_all(name, preamble).into_iter();
    run_table(name, false, |case| {
        let kept = kept(case.line);
        let mut got = results.next().unwrap();
        for g in &mut got {
            g.value.insert_str(0, kept);
        }
        got
    });
}

#[test]
fn plain_bash_completes_every_case() {
    if have("bash") {
        check("bash", "");
    }
}

#[test]
fn bash_with_bash_completion_completes_every_case() {
    if !have("bash") {
        return;
    }
    if !std::path::Path::new(BASH_COMPLETION).exists() {
        eprintln!("note: bash-completion is not installed; skipping its completion tests");
        return;
    }
    check("bash-completion", &format!("source {BASH_COMPLETION}"));
}
