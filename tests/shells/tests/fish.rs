//! The fish script, sourced into real fish and asked with `complete -C`.
mod common;

use std::process::Command;

use common::{fixture, have, run_table, script_file, Got, CASES};

/// `text` in fish's single quotes.
fn sq(text: &str) -> String {
    format!("'{}'", text.replace('\\', r"\\").replace('\'', r"\'"))
}

#[test]
fn fish_completes_every_case() {
    if !have("fish") {
        return;
    }
    let dir = fixture("fish");
    let script = script_file("fish", "fish");
    let mut driver = format!("source {}\n", sq(script.to_str().unwrap()));
    for case in CASES {
        driver.push_str(&format!("complete -C {}\necho '<end>'\n", sq(case.line)));
    }
    let out = Command::new("fish")
        .args(["--no-config", "-c", &driver])
        .current_dir(&dir)
        .output()
        .expect("fish runs");
    assert!(
        out.status.success() && out.stderr.is_empty(),
        "fish failed: {}",
        String::from_utf8_lossy(&out.stderr)
    );
    let text = String::from_utf8(out.stdout).unwrap();
    let mut blocks = text.split("<end>\n").map(|block| {
        block
            .lines()
            .map(|line| match line.split_once('\t') {
                Some((value, help)) => Got {
                    value: value.to_owned(),
                    help: Some(help.to_owned()),
                },
                None => Got {
                    value: line.to_owned(),
                    help: None,
                },
            })
            .collect::<Vec<_>>()
    });
    run_table("fish", true, |_| blocks.next().expect("fish stopped early"));
}
