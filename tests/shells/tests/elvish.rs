//! The elvish script, evaluated in an interactive elvish (on a pseudo-terminal from
//! `script`, as only there the editor and its `arg-completer` exist), whose completer is then
//! called with each case's words.
mod common;

use std::process::{Command, Stdio};

use common::{fixture, have, run_table, script_file, Got, CASES};

const RC: &str = r#"
use str
try {
    eval (slurp < $E:SCRIPT)
    var lines = [(from-lines < $E:IN)]
    for line $lines {
        var words = [(str:split ' ' $line)]
        for c [($edit:completion:arg-completer[rich] $@words)] {
            if (eq (kind-of $c) string) {
                echo $c
            } else {
                echo $c[stem]"\t"(to-string $c[display])
            }
        }
        echo '<end>'
    } > $E:OUT
} catch e {
    echo $e > $E:OUT
}
exit
"#;

/// `text` without the terminal's style codes.
fn plain(text: &str) -> String {
    let mut out = String::new();
    let mut chars = text.chars();
    while let Some(c) = chars.next() {
        if c == '\x1b' {
            for c in chars.by_ref() {
                if c.is_ascii_alphabetic() {
                    break;
                }
            }
        } else {
            out.push(c);
        }
    }
    out
}

#[test]
fn elvish_completes_every_case() {
    if !have("elvish") || !have("script") {
        return;
    }
    let dir = fixture("elvish");
    let script = script_file("elvish", "elvish");
    let home = dir.with_extension("home");
    let _ = std::fs::remove_dir_all(&home);
    std::fs::create_dir_all(home.join("elvish")).unwrap();
    std::fs::write(home.join("elvish").join("rc.elv"), RC).unwrap();
    let input = home.join("lines");
    let lines: String = CASES.iter().map(|c| format!("{}\n", c.line)).collect();
    std::fs::write(&input, lines).unwrap();
    let output = home.join("out");
    let status = Command::new("script")
        .args(["-qec", "elvish", "/dev/null"])
        .current_dir(&dir)
        .env("XDG_CONFIG_HOME", &home)
        .env("XDG_DATA_HOME", &home)
        .env("XDG_STATE_HOME", &home)
        .env("SCRIPT", &script)
        .env("IN", &input)
        .env("OUT", &output)
        .stdin(Stdio::null())
        .stdout(Stdio::null())
        .status()
        .expect("script runs");
    let text = std::fs::read_to_string(&output).unwrap_or_default();
    assert!(
        status.success() && text.ends_with("<end>\n"),
        "elvish failed: {text}"
    );
    let mut blocks = text.split("<end>\n").map(|block| {
        block
            .lines()
            .map(|line| match line.split_once('\t') {
                Some((value, display)) => Got {
                    value: value.to_owned(),
                    help: plain(display)
                        .split_once(" -- ")
                        .map(|(_, help)| help.to_owned()),
                },
                None => Got {
                    value: line.to_owned(),
                    help: None,
                },
            })
            .collect::<Vec<_>>()
    });
    run_table("elvish", true, |_| {
        blocks.next().expect("elvish stopped early")
    });
}
