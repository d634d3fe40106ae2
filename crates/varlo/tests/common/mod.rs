// Shared by the test files: a compact text form of matches, for tables of expected results.
#![allow(dead_code)]
use varlo::{ArgMatches, ValueSource};

/// `id=a|b` per id in sorted order (`~` instead of `=` for defaults, `$` for the environment),
/// then `> sub [ ... ]` for the subcommand.
pub fn render(m: &ArgMatches) -> String {
    let mut ids: Vec<&str> = m.ids().map(|i| i.as_str()).collect();
    ids.sort();
    let mut parts: Vec<String> = ids
        .iter()
        .map(|id| {
            let sep = match m.value_source(id) {
                Some(ValueSource::DefaultValue) => "~",
                Some(ValueSource::EnvVariable) => "$",
                _ => "=",
            };
            let vals: Vec<String> = match m.get_raw(id) {
                Some(raw) => raw.map(|v| v.to_string_lossy().into_owned()).collect(),
                None => Vec::new(),
            };
            format!("{}{}{}", id, sep, vals.join("|"))
        })
        .collect();
    if let Some((name, sub)) = m.subcommand() {
        parts.push(format!("> {} [{}]", name, render(sub)));
    }
    parts.join(" ")
}

pub fn argv<'a>(words: &[&'a str]) -> Vec<&'a str> {
    let mut v = vec!["prog"];
    v.extend_from_slice(words);
    v
}
