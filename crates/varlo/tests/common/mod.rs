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

/// The message `f` panics with in the checks of a command's definition, if it does; those
/// expected panics print nothing, every other panic is reported as usual.
pub fn definition_panic(f: impl FnOnce()) -> Option<String> {
    static QUIET: std::sync::Once = std::sync::Once::new();
    QUIET.call_once(|| {
        let report = std::panic::take_hook();
        std::panic::set_hook(Box::new(move |info| {
            let expected = info
                .location()
                .is_some_and(|l| l.file().ends_with("debug_asserts.rs"));
            if !expected {
                report(info);
            }
        }));
    });
    let result = std::panic::catch_unwind(std::panic::AssertUnwindSafe(f));
    let payload = result.err()?;
    Some(match payload.downcast::<String>() {
        Ok(s) => *s,
        Err(p) => p.downcast_ref::<&str>().unwrap_or(&"?").to_string(),
    })
}
