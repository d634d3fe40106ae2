// The derive reference against the links that point into it: every anchor the derives' error
// notes use (and the sections the reference promises) is a heading of `varlo::_derive`, and the
// notes' page is that module's.
use std::collections::BTreeSet;
use std::path::Path;

const REFERENCE: &str = include_str!("../src/_derive.md");

// The sections other documentation and the error notes may link to.
const SECTIONS: &[&str] = &[
    "#arg-attributes",
    "#command-attributes",
    "#group-attributes",
    "#value-attributes",
    "#doc-comments",
    "#arg-types",
];

/// The ids rustdoc gives the headings of the reference: lowercase, spaces as hyphens, other
/// punctuation dropped.
fn heading_ids() -> BTreeSet<String> {
    REFERENCE
        .lines()
        .filter_map(|l| l.strip_prefix('#'))
        .map(|l| l.trim_start_matches('#'))
        .filter(|l| l.starts_with(' '))
        .map(|l| {
            l.trim()
                .to_lowercase()
                .chars()
                .filter_map(|c| match c {
                    ' ' => Some('-'),
                    c if c.is_alphanumeric() || c == '-' || c == '_' => Some(c),
                    _ => None,
                })
                .collect()
        })
        .collect()
}

/// The anchors written in the core's sources: string literals such as "#arg-attributes".
fn anchors_in_core() -> BTreeSet<String> {
    fn walk(dir: &Path, out: &mut BTreeSet<String>) {
        for entry in std::fs::read_dir(dir).unwrap() {
            let path = entry.unwrap().path();
            if path.is_dir() {
                walk(&path, out);
            } else if path.extension().is_some_and(|e| e == "cpp" || e == "h") {
                let text = std::fs::read_to_string(&path).unwrap();
                for piece in text.split("\"#").skip(1) {
                    let Some((word, _)) = piece.split_once('"') else {
                        continue;
                    };
                    if !word.is_empty()
                        && word.chars().all(|c| c.is_ascii_lowercase() || c == '-')
                        && word.contains('-')
                    {
                        out.insert(format!("#{word}"));
                    }
                }
            }
        }
    }
    let mut out = BTreeSet::new();
    walk(
        &Path::new(env!("CARGO_MANIFEST_DIR")).join("../../src"),
        &mut out,
    );
    out
}

#[test]
fn every_linked_section_is_a_heading() {
    let ids = heading_ids();
    let core = anchors_in_core();
    assert!(
        core.contains("#arg-attributes"),
        "anchors found in the core: {core:?}"
    );
    for anchor in core
        .iter()
        .map(String::as_str)
        .chain(SECTIONS.iter().copied())
    {
        assert!(
            ids.contains(&anchor[1..]),
            "{anchor} is linked to but is no heading of the derive reference; headings: {ids:?}"
        );
    }
}

#[test]
fn the_notes_link_to_this_module() {
    let error_h = Path::new(env!("CARGO_MANIFEST_DIR")).join("../../src/utils/error.h");
    let text = std::fs::read_to_string(error_h).unwrap();
    assert!(
        text.contains("\"/varlo/latest/varlo/_derive/index.html\""),
        "the derive-reference path of the error notes is not varlo::_derive's page"
    );
}
