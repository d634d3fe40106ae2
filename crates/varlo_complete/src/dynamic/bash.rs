//! bash: a `complete -F` function filling `COMPREPLY` from the program's answer, one value a
//! line (read in a loop rather than by `mapfile`, which the bash of older systems lacks).
//!
//! bash hands over the words as typed, split also at the characters of `COMP_WORDBREAKS`
//! (`--out=file` arrives as `--out`, `=`, `file`), quotes and all; readline then replaces
//! only what follows the last such character. The program joins the pieces back (the line
//! tells which touch), unquotes them, and answers with the part readline replaces, quoted as
//! bash reads it.
use std::ffi::OsString;
use std::io::{self, Write};

use varlo::Command;

use super::{identifier, posix_quote, printable, EnvShell, Registration, INDEX_VAR};

pub(crate) struct Bash;

const LINE_VAR: &str = "_VARLO_COMPLETE_LINE";
const BREAKS_VAR: &str = "_VARLO_COMPLETE_WORDBREAKS";
/// bash's own default, for a caller that does not say.
const DEFAULT_BREAKS: &str = "\"'><=;|&(:";

impl EnvShell for Bash {
    fn name(&self) -> &'static str {
        "bash"
    }

    fn write_registration(&self, reg: &Registration<'_>, out: &mut dyn Write) -> io::Result<()> {
        let func = format!("_varlo_complete_{}", identifier(reg.bin));
        write!(
            out,
            r#"{func}() {{
    local line
    COMPREPLY=()
    while IFS= read -r line; do
        COMPREPLY+=("$line")
    done < <({var}=bash {INDEX_VAR}="$COMP_CWORD" {LINE_VAR}="$COMP_LINE" \
        {BREAKS_VAR}="$COMP_WORDBREAKS" {completer} -- "${{COMP_WORDS[@]}}" 2>/dev/null)
    if [[ ${{#COMPREPLY[@]}} -eq 1 && ${{COMPREPLY[0]}} == *[/=] ]]; then
        compopt -o nospace 2>/dev/null
    fi
}}
complete -F {func} -- {bin}
"#,
            var = reg.var,
            completer = posix_quote(reg.completer),
            bin = posix_quote(reg.bin),
        )
    }

    fn write_complete(
        &self,
        cmd: &mut Command,
        words: Vec<OsString>,
        index: usize,
        out: &mut dyn Write,
    ) -> io::Result<()> {
        let line = std::env::var(LINE_VAR).ok();
        let breaks = std::env::var(BREAKS_VAR).unwrap_or_else(|_| DEFAULT_BREAKS.to_owned());
        let words: Vec<String> = words
            .into_iter()
            .map(|w| w.to_string_lossy().into_owned())
            .collect();
        let joined = join(&words, index, line.as_deref(), &breaks);
        let unquoted: Vec<OsString> = joined.words.iter().map(|w| unquote(w).into()).collect();
        let current = unquoted
            .get(joined.index)
            .and_then(|w| w.to_str())
            .unwrap_or_default()
            .to_owned();
        // What readline replaces: the last piece, after an opening quote; nothing of a piece
        // that is a word break itself.
        let piece = joined.piece.as_str();
        let quoted = piece.starts_with(['\'', '"']);
        let replaced = if is_break(piece, &breaks) {
            String::new()
        } else {
            unquote(piece)
        };
        let kept = current.len().saturating_sub(replaced.len());
        let head = current.get(..kept).unwrap_or_default();
        for c in super::candidates(cmd, &unquoted, joined.index) {
            let Some(value) = printable(&c) else { continue };
            let Some(rest) = value.strip_prefix(head) else {
                continue;
            };
            if quoted {
                writeln!(out, "{rest}")?;
            } else {
                writeln!(out, "{}", escape(rest))?;
            }
        }
        Ok(())
    }
}

/// The words as the user sees them, the cursor's index among them, and the last piece of the
/// word at the cursor.
#[derive(Debug, PartialEq)]
struct Joined {
    words: Vec<String>,
    index: usize,
    piece: String,
}

/// Joins the pieces bash split at word-break characters: a piece made of `=` or `:` (the
/// breaks found inside arguments) joins the pieces it touches. Which pieces touch is read
/// from the line; without it, a break piece is taken to touch both neighbours.
fn join(words: &[String], index: usize, line: Option<&str>, breaks: &str) -> Joined {
    let touches = touching(words, line);
    let mut out: Vec<String> = Vec::new();
    let mut new_index = None;
    let mut piece = String::new();
    for (i, word) in words.iter().enumerate() {
        if i > index {
            break;
        }
        let glue = i > 0
            && touches[i]
            && !out.is_empty()
            && (is_break(word, breaks) || is_break(&words[i - 1], breaks));
        if glue {
            out.last_mut().expect("not empty").push_str(word);
        } else {
            out.push(word.clone());
        }
        if i == index {
            new_index = Some(out.len() - 1);
            piece = word.clone();
        }
    }
    // Past the last word: a new word after them.
    let index = new_index.unwrap_or(out.len());
    Joined {
        words: out,
        index,
        piece,
    }
}

/// For each word, whether it starts where the one before it ends on the line.
fn touching(words: &[String], line: Option<&str>) -> Vec<bool> {
    let Some(line) = line else {
        return vec![true; words.len()];
    };
    let mut at = 0;
    let mut previous_end = None;
    let mut out = Vec::with_capacity(words.len());
    for word in words {
        match line.get(at..).and_then(|rest| rest.find(word.as_str())) {
            Some(offset) if !word.is_empty() => {
                let start = at + offset;
                out.push(previous_end == Some(start));
                at = start + word.len();
                previous_end = Some(at);
            }
            _ => {
                // The empty word at the cursor touches only when the line ends at a break.
                out.push(previous_end == Some(line.len()));
                previous_end = None;
            }
        }
    }
    out
}

fn is_break(word: &str, breaks: &str) -> bool {
    !word.is_empty()
        && word
            .chars()
            .all(|c| matches!(c, '=' | ':') && breaks.contains(c))
}

/// The word as bash reads it: quotes removed, backslashes taken; an unclosed quote runs to
/// the end, as it does while the user is still typing.
fn unquote(word: &str) -> String {
    let mut out = String::with_capacity(word.len());
    let mut chars = word.chars();
    while let Some(c) = chars.next() {
        match c {
            '\'' => out.extend(chars.by_ref().take_while(|&c| c != '\'')),
            '"' => {
                while let Some(c) = chars.next() {
                    match c {
                        '"' => break,
                        '\\' => match chars.next() {
                            Some(n @ ('"' | '\\' | '$' | '`')) => out.push(n),
                            Some(n) => {
                                out.push('\\');
                                out.push(n);
                            }
                            None => out.push('\\'),
                        },
                        c => out.push(c),
                    }
                }
            }
            '\\' => out.extend(chars.next()),
            c => out.push(c),
        }
    }
    out
}

/// `value` as bash reads it back as one word, with a backslash before each special character.
fn escape(value: &str) -> String {
    let mut out = String::with_capacity(value.len());
    for c in value.chars() {
        if " \t\"'\\$`<>;|&()*?[]!#~{}".contains(c) {
            out.push('\\');
        }
        out.push(c);
    }
    out
}

#[cfg(test)]
mod tests {
    use super::*;

    fn strings(words: &[&str]) -> Vec<String> {
        words.iter().map(|w| w.to_string()).collect()
    }

    #[test]
    fn pieces_split_at_breaks_join_back() {
        // (COMP_WORDS, COMP_CWORD, COMP_LINE, joined words, index, last piece)
        type Case<'a> = (&'a [&'a str], usize, &'a str, &'a [&'a str], usize, &'a str);
        #[rustfmt::skip]
        let cases: &[Case] = &[
            (&["p", "--out", "=", "fi"], 3, "p --out=fi", &["p", "--out=fi"], 1, "fi"),
            (&["p", "--out", "="], 2, "p --out=", &["p", "--out="], 1, "="),
            (&["p", "--out", "=", ""], 3, "p --out= ", &["p", "--out=", ""], 2, ""),
            (&["p", "a", ":", "//b"], 3, "p a://b", &["p", "a://b"], 1, "//b"),
            (&["p", "x", "=", "y", "z"], 4, "p x = y z", &["p", "x", "=", "y", "z"], 4, "z"),
            (&["p", ""], 1, "p ", &["p", ""], 1, ""),
        ];
        for &(words, cword, line, want, index, piece) in cases {
            let joined = join(&strings(words), cword, Some(line), DEFAULT_BREAKS);
            let want = Joined {
                words: strings(want),
                index,
                piece: piece.to_owned(),
            };
            assert_eq!(joined, want, "{line:?}");
        }
    }

    #[test]
    fn quoting_both_ways() {
        for (typed, read) in [
            (r#""a b"c"#, "a bc".to_owned()),
            (r"'it'\''s'", "it's".to_owned()),
            (r#""open \"q"#, r#"open "q"#.to_owned()),
            (r"a\ b", "a b".to_owned()),
        ] {
            assert_eq!(unquote(typed), read);
        }
        assert_eq!(escape("a b$(c)"), r"a\ b\$\(c\)");
        assert_eq!(unquote(&escape("it's a $x & ü")), "it's a $x & ü");
    }
}
