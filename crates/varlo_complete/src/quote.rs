//! Each shell's quoting of a word, in its own single quotes, shared by the static scripts and
//! the registration scripts of completion at run time.

/// In POSIX single quotes (bash, zsh), where a quote ends the string, is escaped and begins a
/// new one.
pub(crate) fn posix(text: &str) -> String {
    format!("'{}'", text.replace('\'', r"'\''"))
}

/// In fish's single quotes, where only `\` and `'` are escaped.
pub(crate) fn fish(text: &str) -> String {
    format!("'{}'", text.replace('\\', r"\\").replace('\'', r"\'"))
}

/// As an elvish string: single quotes, where only `'` is special (doubled).
pub(crate) fn elvish(text: &str) -> String {
    format!("'{}'", text.replace('\'', "''"))
}

/// As a PowerShell verbatim string: single quotes, where each kind of single quote
/// (PowerShell also reads the typographic ones as quotes) is doubled.
pub(crate) fn powershell(text: &str) -> String {
    let mut out = String::from("'");
    for c in text.chars() {
        if matches!(c, '\'' | '\u{2018}' | '\u{2019}' | '\u{201A}' | '\u{201B}') {
            out.push(c);
        }
        out.push(c);
    }
    out.push('\'');
    out
}
