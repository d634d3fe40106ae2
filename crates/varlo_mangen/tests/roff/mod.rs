//! The real formatters as judges of a page: `groff` (the way `man` runs it, `-k` reading the
//! page's UTF-8) and `mandoc`'s lint, each of which must have nothing at all to say.
#![allow(dead_code)] // Each test target uses what it needs.

use std::io::Write;
use std::path::PathBuf;
use std::process::{Command, Stdio};
use std::sync::atomic::{AtomicUsize, Ordering};

/// The page as `groff -man -Tutf8` renders it, with the overstrikes of bold and underline
/// taken out; panics on any warning of groff (all of them on, `-ww`) or of `mandoc -Tlint`
/// (down to its style messages).
pub fn render_checked(name: &str, page: &[u8]) -> String {
    let groff = run(
        "groff",
        &["-k", "-man", "-Tutf8", "-ww", "-P-c"],
        Some(page),
    );
    assert!(
        groff.status.success() && groff.stderr.is_empty(),
        "groff on {name}: {}\n{}",
        groff.status,
        String::from_utf8_lossy(&groff.stderr)
    );
    let dir = scratch_dir(&format!("lint-{name}"));
    let file = dir.join(name);
    std::fs::write(&file, page).expect("the page is written");
    let lint = run("mandoc", &["-Tlint", file.to_str().unwrap()], None);
    let _ = std::fs::remove_dir_all(&dir);
    assert!(
        lint.status.success() && lint.stdout.is_empty() && lint.stderr.is_empty(),
        "mandoc -Tlint on {name}: {}\n{}{}",
        lint.status,
        String::from_utf8_lossy(&lint.stdout),
        String::from_utf8_lossy(&lint.stderr)
    );
    let text = String::from_utf8(groff.stdout).expect("groff writes UTF-8");
    strip_overstrike(&text)
}

/// The page as `mandoc -Tutf8` renders it, overstrikes taken out.
pub fn mandoc_text(page: &[u8]) -> String {
    let out = run("mandoc", &["-man", "-Tutf8"], Some(page));
    assert!(
        out.status.success(),
        "mandoc: {}",
        String::from_utf8_lossy(&out.stderr)
    );
    strip_overstrike(&String::from_utf8(out.stdout).expect("mandoc writes UTF-8"))
}

/// Text with its white space runs made single spaces, so that text wrapped anywhere reads
/// as one line.
pub fn one_line(text: &str) -> String {
    text.split_whitespace().collect::<Vec<_>>().join(" ")
}

/// Text with each character followed by a backspace dropped: `X\bX` (bold) and `_\bX`
/// (underline) both leave `X`.
pub fn strip_overstrike(text: &str) -> String {
    let mut out = String::with_capacity(text.len());
    for c in text.chars() {
        if c == '\u{8}' {
            out.pop();
        } else {
            out.push(c);
        }
    }
    out
}

/// A fresh directory under the system's temporary directory, of this process and this call
/// (tests run at once may check pages of the same name).
pub fn scratch_dir(name: &str) -> PathBuf {
    static CALLS: AtomicUsize = AtomicUsize::new(0);
    let call = CALLS.fetch_add(1, Ordering::Relaxed);
    let dir = std::env::temp_dir().join(format!(
        "varlo-mangen-{}-{}-{}",
        std::process::id(),
        call,
        name
    ));
    let _ = std::fs::remove_dir_all(&dir);
    std::fs::create_dir_all(&dir).expect("a scratch directory");
    dir
}

/// Writes every page of `cmd` into a scratch directory, checks each with both formatters,
/// and checks that each page's text names every option, value name, possible value and
/// subcommand its command shows in help. Returns the file names written, in order.
pub fn check_all_pages(cmd: varlo::Command, name: &str) -> Vec<String> {
    let dir = scratch_dir(name);
    let mut built = cmd.clone();
    built.build();
    let written = varlo_mangen::Man::new(cmd)
        .generate_to(&dir)
        .expect("the pages are written");
    let mut names = Vec::new();
    for path in &written {
        let file = path.file_name().unwrap().to_str().unwrap().to_owned();
        let page = std::fs::read(path).expect("the page is read");
        let text = render_checked(&file, &page);
        let sub = find_page_command(&built, file.trim_end_matches(".1"));
        assert_names_shown(sub, &text, &file);
        names.push(file);
    }
    let _ = std::fs::remove_dir_all(&dir);
    names
}

/// The command whose page is `page` (`prog-remote-add`).
fn find_page_command<'a>(root: &'a varlo::Command, page: &str) -> &'a varlo::Command {
    if root.get_name() == page {
        return root;
    }
    let mut cmd = root;
    let mut rest = page
        .strip_prefix(root.get_name())
        .and_then(|r| r.strip_prefix('-'))
        .unwrap_or_else(|| panic!("{page} is a page of {}", root.get_name()));
    while !rest.is_empty() {
        let sub = cmd
            .get_subcommands()
            .filter(|s| rest == s.get_name() || rest.starts_with(&format!("{}-", s.get_name())))
            .max_by_key(|s| s.get_name().len())
            .unwrap_or_else(|| panic!("no subcommand for {rest} in {page}"));
        rest = rest[sub.get_name().len()..].trim_start_matches('-');
        cmd = sub;
    }
    cmd
}

fn assert_names_shown(cmd: &varlo::Command, text: &str, file: &str) {
    let words: Vec<&str> = text
        .split(|c: char| c.is_whitespace() || matches!(c, ',' | '[' | ']' | '|' | '<' | '>'))
        .collect();
    let shown = |name: &str| words.contains(&name);
    for arg in cmd.get_arguments().filter(|a| !a.is_hide_set()) {
        if let Some(c) = arg.get_short() {
            assert!(shown(&format!("-{c}")), "{file} lacks -{c}:\n{text}");
        }
        if let Some(l) = arg.get_long() {
            assert!(shown(&format!("--{l}")), "{file} lacks --{l}:\n{text}");
        }
        let takes_values =
            arg.get_action().takes_values() && arg.get_num_args().is_some_and(|r| r.takes_values());
        let names = arg.get_value_names().filter(|_| takes_values);
        for name in names.unwrap_or_default() {
            assert!(shown(name), "{file} lacks {name}:\n{text}");
        }
        if takes_values && !arg.is_hide_possible_values_set() && !cmd.is_hide_possible_values_set()
        {
            for value in arg
                .get_possible_values()
                .iter()
                .filter(|v| !v.is_hide_set())
            {
                let name = value.get_name();
                let listed = shown(name) || shown(&format!("{name}:"));
                assert!(listed, "{file} lacks the value {name}:\n{text}");
            }
        }
    }
    for sub in cmd.get_subcommands().filter(|s| !s.is_hide_set()) {
        assert!(
            shown(sub.get_name()),
            "{file} lacks {}:\n{text}",
            sub.get_name()
        );
        for alias in sub.get_visible_aliases() {
            assert!(shown(alias), "{file} lacks {alias}:\n{text}");
        }
    }
}

fn run(program: &str, args: &[&str], input: Option<&[u8]>) -> std::process::Output {
    let mut child = Command::new(program)
        .args(args)
        .env("LC_ALL", "C.UTF-8")
        .stdin(if input.is_some() {
            Stdio::piped()
        } else {
            Stdio::null()
        })
        .stdout(Stdio::piped())
        .stderr(Stdio::piped())
        .spawn()
        .unwrap_or_else(|e| panic!("{program} runs (CI installs it): {e}"));
    if let Some(input) = input {
        let mut stdin = child.stdin.take().unwrap();
        stdin
            .write_all(input)
            .expect("the page goes to the formatter");
    }
    child.wait_with_output().expect("the formatter ends")
}
