//! Wrapping text to a width: greedy filling by display width, words kept whole (East Asian
//! text breaks between its characters), an indented line continued at its indentation, a
//! style that spans a break closed at the end of the line and opened again on the next, so
//! indentation is never styled.
use super::width::{char_width, display_width};
use crate::builder::styled_str::escape_len;
use crate::builder::styling::RESET;

/// Splits `text` (which may carry escape codes) into lines of at most `first` columns for the
/// first line and `rest` for the others. Line feeds in the text are kept; a word wider than the
/// line stands alone on its line. Width 0 means no wrapping.
pub(crate) fn wrap(text: &str, first: usize, rest: usize) -> Vec<String> {
    let mut out = Vec::new();
    let mut active = String::new();
    for source_line in text.split('\n') {
        wrap_line(source_line, first, rest, &mut out, &mut active);
    }
    out
}

fn wrap_line(line: &str, first: usize, rest: usize, out: &mut Vec<String>, active: &mut String) {
    let limit = |n: usize| if n == 0 { first } else { rest };
    let mut current = active.clone();
    let mut width = 0;
    let mut pending_space = 0;
    let mut start = true;
    // The line's own indentation belongs to its first word, and starts each line it
    // continues on, so that an indented paragraph stays indented.
    let indent = line.len() - line.trim_start_matches(' ').len();
    let (lead, body) = line.split_at(indent);
    current.insert_str(0, lead);
    width += lead.len();
    for word in split_spaces(body) {
        if word.is_empty() {
            pending_space += 1;
            continue;
        }
        for (k, piece) in pieces(word).into_iter().enumerate() {
            let w = display_width(piece);
            let max = limit(out.len());
            // `n` empty pieces between two words stand for `n + 1` spaces; the pieces of
            // one word join without.
            let space = if start || k > 0 { 0 } else { pending_space + 1 };
            if !start && max != 0 && width + space + w > max {
                finish(&mut current, lead, active, out);
                width = lead.len();
            } else {
                current.extend(std::iter::repeat_n(' ', space));
                width += space;
            }
            current.push_str(piece);
            track(piece, active);
            width += w;
            start = false;
        }
        pending_space = 0;
    }
    finish(&mut current, "", active, out);
}

/// `text.split(' ')`, but a space inside an escape sequence belongs to the sequence.
fn split_spaces(text: &str) -> Vec<&str> {
    let mut out = Vec::new();
    let (mut start, mut i) = (0, 0);
    let bytes = text.as_bytes();
    while i < bytes.len() {
        match bytes[i] {
            0x1b => i += escape_len(&text[i..]).min(text.len() - i),
            b' ' => {
                out.push(&text[start..i]);
                i += 1;
                start = i;
            }
            _ => i += 1,
        }
    }
    out.push(&text[start..]);
    out
}

/// The parts of a word a line may end between: East Asian wide characters break on either
/// side (their scripts put no spaces between words); escape codes stay with their text.
fn pieces(word: &str) -> Vec<&str> {
    let mut out = Vec::new();
    let mut start = 0;
    let mut previous_wide: Option<bool> = None;
    let mut i = 0;
    while i < word.len() {
        if word.as_bytes()[i] == 0x1b {
            i += escape_len(&word[i..]).min(word.len() - i);
            continue;
        }
        let Some(c) = word[i..].chars().next() else {
            break;
        };
        let wide = char_width(c) == 2;
        if previous_wide.is_some_and(|p| p || wide) && i > start {
            out.push(&word[start..i]);
            start = i;
        }
        if char_width(c) > 0 {
            previous_wide = Some(wide);
        }
        i += c.len_utf8();
    }
    out.push(&word[start..]);
    out
}

/// Ends the current line, closing a style still open, and starts the next with `lead` and
/// that style.
fn finish(current: &mut String, lead: &str, active: &str, out: &mut Vec<String>) {
    let mut line = std::mem::take(current);
    if !active.is_empty() {
        line.push_str(RESET);
    }
    out.push(line);
    current.push_str(lead);
    current.push_str(active);
}

/// Follows the escape codes of `word`: a reset closes every style, others add to it.
fn track(word: &str, active: &mut String) {
    let mut rest = word;
    while let Some(i) = rest.find('\x1b') {
        let len = escape_len(&rest[i..]).min(rest.len() - i);
        let code = &rest[i..i + len];
        if code == RESET || code == "\x1b[m" {
            active.clear();
        } else if code.starts_with("\x1b[") && code.ends_with('m') {
            active.push_str(code);
        }
        rest = &rest[i + len..];
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn lines_fit_and_words_stay_whole() {
        let cases: &[(&str, usize, usize, &[&str])] = &[
            ("a b c d", 3, 3, &["a b", "c d"]),
            ("one two three", 7, 5, &["one two", "three"]),
            (
                "averyveryverylongword x",
                5,
                5,
                &["averyveryverylongword", "x"],
            ),
            ("kept\n\nlines", 10, 10, &["kept", "", "lines"]),
            (
                "  indented list item",
                10,
                10,
                &["  indented", "  list", "  item"],
            ),
            ("  - a list item", 8, 8, &["  - a", "  list", "  item"]),
            ("no wrap at zero", 0, 0, &["no wrap at zero"]),
            ("two  spaces kept", 20, 20, &["two  spaces kept"]),
            ("日本語 日本語", 8, 8, &["日本語", "日本語"]),
            ("日本語の文章です", 6, 6, &["日本語", "の文章", "です"]),
            ("mixed日本text", 8, 8, &["mixed日", "本text"]),
            ("", 5, 5, &[""]),
        ];
        for (text, first, rest, lines) in cases {
            assert_eq!(wrap(text, *first, *rest), *lines, "{:?}", text);
        }
    }

    #[test]
    fn a_style_across_a_break_is_closed_and_reopened() {
        let text = "\x1b[1mbold words here\x1b[0m plain";
        assert_eq!(
            wrap(text, 10, 10),
            ["\x1b[1mbold words\x1b[0m", "\x1b[1mhere\x1b[0m plain"]
        );
    }

    #[test]
    fn any_text_wraps_without_losing_characters() {
        let alphabet = [
            "a", " ", "日", "\x1b[1m", "\x1b", "\x1b[", "e\u{301}", "\n", "\x1b[0m",
        ];
        let n = alphabet.len();
        for code in 0..n.pow(4) {
            let mut text = String::new();
            let mut c = code;
            for _ in 0..4 {
                text.push_str(alphabet[c % n]);
                c /= n;
            }
            let kept = |s: &str| -> String {
                crate::builder::styled_str::strip(s)
                    .flat_map(str::chars)
                    .filter(|c| !c.is_whitespace())
                    .collect()
            };
            for width in 0..6 {
                let lines = wrap(&text, width, width);
                assert_eq!(
                    kept(&lines.join("\n")),
                    kept(&text),
                    "{:?} at {}",
                    text,
                    width
                );
            }
        }
    }
}
