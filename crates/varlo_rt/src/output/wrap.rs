//! Wrapping text to a width: greedy filling by display width, words kept whole (East Asian
//! text breaks between its characters), an indented line continued at its indentation, a
//! style that spans a break closed at the end of the line and opened again on the next, so
//! indentation is never styled.
use super::width::char_width;
use crate::builder::styled_str::escape_len;
use crate::builder::styling::RESET;
use crate::builder::StyledStr;

/// Splits `text` (which may carry escape codes) into lines of at most `first` columns for the
/// first line and `rest` for the others, and hands each line to `line` with its number. Line
/// feeds in the text are kept; a word wider than the line stands alone on its line. Width 0
/// means no wrapping.
///
/// The lines go to a callback rather than into a list: each caller writes them straight into
/// its output, with its own indentation.
pub(crate) fn wrap(text: &str, first: usize, rest: usize, line: &mut dyn FnMut(usize, &str)) {
    let mut state = Lines {
        first,
        rest,
        count: 0,
        current: StyledStr::new(),
        active: StyledStr::new(),
        line,
    };
    let mut start = 0;
    loop {
        let end = find_byte(text, start, b'\n');
        state.source_line(&text[start..end]);
        if end == text.len() {
            break;
        }
        start = end + 1;
    }
}

struct Lines<'l> {
    first: usize,
    rest: usize,
    /// Lines handed out so far.
    count: usize,
    /// The line being filled.
    current: StyledStr,
    /// The escape codes of the styles open at the end of the text so far.
    active: StyledStr,
    line: &'l mut dyn FnMut(usize, &str),
}

impl Lines<'_> {
    fn source_line(&mut self, line: &str) {
        // The line's own indentation belongs to its first word, and starts each line it
        // continues on, so that an indented paragraph stays indented.
        let mut indent = 0;
        while line.as_bytes().get(indent) == Some(&b' ') {
            indent += 1;
        }
        let (lead, body) = line.split_at(indent);
        self.current.clear();
        self.current.push_str(lead);
        self.current.push_styled_str(&self.active);
        let mut width = lead.len();
        // The spaces since the last piece: a run between two words is kept as it is, the
        // pieces of one word join without.
        let mut spaces = 0;
        let mut start = true;
        let mut previous_wide = None;
        let mut i = 0;
        while i < body.len() {
            if body.as_bytes()[i] == b' ' {
                spaces += 1;
                previous_wide = None;
                i += 1;
                continue;
            }
            let (end, w) = piece(body, i, &mut previous_wide);
            let piece = &body[i..end];
            let max = if self.count == 0 {
                self.first
            } else {
                self.rest
            };
            if !start && max != 0 && width + spaces + w > max {
                self.finish(lead);
                width = lead.len();
            } else {
                self.current.push_spaces(spaces);
                width += spaces;
            }
            self.current.push_str(piece);
            track(piece, &mut self.active);
            width += w;
            start = false;
            spaces = 0;
            i = end;
        }
        self.finish("");
    }

    /// Hands out the current line, closing a style still open, and starts the next with
    /// `lead` and that style.
    fn finish(&mut self, lead: &str) {
        if !self.active.is_empty() {
            self.current.push_str(RESET);
        }
        (self.line)(self.count, self.current.as_raw());
        self.count += 1;
        self.current.clear();
        self.current.push_str(lead);
        self.current.push_styled_str(&self.active);
    }
}

/// The first `byte` in `text` from `from`, or the end.
fn find_byte(text: &str, from: usize, byte: u8) -> usize {
    let bytes = text.as_bytes();
    let mut i = from;
    while i < bytes.len() && bytes[i] != byte {
        i += 1;
    }
    i
}

/// The end and the width of the piece of `text` starting at `start`: up to a space outside an
/// escape sequence, or to where a line may break inside a word. East Asian wide characters
/// break on either side (their scripts put no spaces between words); escape codes stay with
/// their text. `previous_wide` follows the last character with a width across the pieces of
/// one word.
fn piece(text: &str, start: usize, previous_wide: &mut Option<bool>) -> (usize, usize) {
    let mut i = start;
    let mut width = 0;
    while i < text.len() {
        match text.as_bytes()[i] {
            0x1b => {
                i += escape_len(&text[i..]).min(text.len() - i);
                continue;
            }
            b' ' => break,
            _ => {}
        }
        let Some(c) = text[i..].chars().next() else {
            break;
        };
        let w = char_width(c);
        let wide = w == 2;
        if i > start && previous_wide.is_some_and(|p| p || wide) {
            break;
        }
        if w > 0 {
            *previous_wide = Some(wide);
        }
        width += w;
        i += c.len_utf8();
    }
    (i, width)
}

/// Follows the escape codes of `word`: a reset closes every style, others add to it.
fn track(word: &str, active: &mut StyledStr) {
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

    fn lines(text: &str, first: usize, rest: usize) -> Vec<String> {
        let mut out = Vec::new();
        wrap(text, first, rest, &mut |n, line| {
            assert_eq!(n, out.len());
            out.push(line.to_owned());
        });
        out
    }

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
        for (text, first, rest, expected) in cases {
            assert_eq!(lines(text, *first, *rest), *expected, "{:?}", text);
        }
    }

    #[test]
    fn a_style_across_a_break_is_closed_and_reopened() {
        let text = "\x1b[1mbold words here\x1b[0m plain";
        assert_eq!(
            lines(text, 10, 10),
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
                let wrapped = lines(&text, width, width);
                assert_eq!(
                    kept(&wrapped.join("\n")),
                    kept(&text),
                    "{:?} at {}",
                    text,
                    width
                );
            }
        }
    }
}
