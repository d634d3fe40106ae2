//! Roff text as the man macros read it: escapes for the characters roff gives a meaning,
//! break points in words too long for a line, and input lines folded to a readable length.

/// Words longer than this (in characters) get break points, so that no word is wider than
/// what is left of a line inside nested indentation.
const LONGEST_WORD: usize = 20;

/// Names typed as they are shown (options, commands, value names) get break points only when
/// longer than this: one of ordinary length (`--generate-completions`) fits any line, and
/// broken at a hyphen it would read as two.
const LONGEST_NAME: usize = 40;

/// Bytes of escaped text between the break points of a long word, so that a word of wide
/// escapes or of non-ASCII text still breaks often enough.
const LONGEST_PIECE: usize = 40;

/// The longest input line written; longer ones are continued on the next line.
const LONGEST_LINE: usize = 80;

/// `text` (one line, no line feeds) escaped for a text line.
///
/// Backslashes become `\e`, every hyphen `\-` (a minus, so that options and commands
/// copied out of the page are what they show), quotes the ASCII ones (`\(aq`, `\(ga`,
/// `\(dq`, which some formatters would otherwise curl), and control characters go. Non-ASCII
/// text stays as it is.
pub(crate) fn escape(text: &str) -> String {
    escape_with(text, true, LONGEST_WORD)
}

/// `text` escaped, with break points in its words longer than `longest` characters.
fn escape_with(text: &str, minus: bool, longest: usize) -> String {
    let mut out = String::with_capacity(text.len() + text.len() / 8);
    for (n, word) in text.split(' ').enumerate() {
        if n > 0 {
            out.push(' ');
        }
        let long = word.chars().count() > longest;
        let (mut chars, mut start) = (0, out.len());
        // The dashes that start an option's name stay together with it.
        let mut leading_dashes = true;
        for c in word.chars() {
            leading_dashes &= c == '-';
            match c {
                '\\' => out.push_str("\\e"),
                '-' if minus => out.push_str("\\-"),
                '\'' => out.push_str("\\(aq"),
                '`' => out.push_str("\\(ga"),
                '"' => out.push_str("\\(dq"),
                '\t' => out.push(' '),
                c if c.is_control() => continue,
                c => out.push(c),
            }
            chars += 1;
            if long
                && !leading_dashes
                && (chars >= LONGEST_WORD || out.len() - start >= LONGEST_PIECE || breaks_after(c))
            {
                out.push_str("\\:");
                (chars, start) = (0, out.len());
            }
        }
    }
    out
}

/// Where a long word (a path, a URL, an option name) reads best broken.
fn breaks_after(c: char) -> bool {
    matches!(c, '/' | '-' | '_' | '.' | ',' | '=' | ':' | '&' | '?' | '|')
}

/// A whole text line: escaped, kept from being read as a request when it starts with a
/// period, and folded.
pub(crate) fn text_line(text: &str) -> String {
    fold(&guard(&escape(text)))
}

/// A macro argument: escaped (its hyphens kept, as dates and titles want them) and quoted.
pub(crate) fn argument(text: &str) -> String {
    format!("\"{}\"", escape_with(text, false, LONGEST_WORD))
}

/// Bold text, for what is typed as it is shown.
pub(crate) fn bold(text: &str) -> String {
    format!("\\fB{}\\fR", escape_with(text, true, LONGEST_NAME))
}

/// Italic text, for what stands for a value.
pub(crate) fn italic(text: &str) -> String {
    format!("\\fI{}\\fR", escape_with(text, true, LONGEST_NAME))
}

/// An input line (a request, or text already [`guard`]ed) no longer than [`LONGEST_LINE`]:
/// a longer one is continued (`\` at the end) on the next, broken after a space or a break
/// point where it can be, never inside an escape.
pub(crate) fn fold(line: &str) -> String {
    let mut out = String::with_capacity(line.len() + 8);
    let mut rest = line.to_owned();
    while rest.len() > LONGEST_LINE {
        let cut = cut_point(&rest);
        out.push_str(&rest[..cut]);
        out.push_str("\\\n");
        rest = guard(&rest[cut..]);
    }
    out.push_str(&rest);
    out
}

/// `\&` before a leading period or apostrophe, which would make a text line a request.
pub(crate) fn guard(text: &str) -> String {
    if text.starts_with('.') || text.starts_with('\'') {
        format!("\\&{}", text)
    } else {
        text.to_owned()
    }
}

/// Where to end a line of `text` that is too long: the last place within the limit (less
/// one byte for the `\`) after a space or a break point, else after the last whole escape or
/// character.
fn cut_point(text: &str) -> usize {
    let limit = LONGEST_LINE - 1;
    let (mut best, mut last) = (0, 0);
    let mut i = 0;
    let bytes = text.as_bytes();
    while i < text.len() {
        let len = unit_len(&text[i..]);
        let end = i + len;
        if end > limit {
            break;
        }
        let unit = &bytes[i..end];
        if unit == b" " || unit == b"\\:" || unit == b"\\ " {
            best = end;
        }
        last = end;
        i = end;
    }
    if best > 0 {
        best
    } else {
        last.max(unit_len(text))
    }
}

/// The length of the character or escape that `text` starts with: `\(xx`, `\fX`, `\X`.
fn unit_len(text: &str) -> usize {
    let mut chars = text.chars();
    match chars.next() {
        Some('\\') => match chars.next() {
            Some('(') => 2 + chars.take(2).map(char::len_utf8).sum::<usize>(),
            Some('f') => 2 + chars.next().map_or(0, char::len_utf8),
            Some(c) => 1 + c.len_utf8(),
            None => 1,
        },
        Some(c) => c.len_utf8(),
        None => 0,
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn special_characters_are_escaped() {
        let cases = [
            ("plain text", "plain text"),
            (r"a\b", r"a\eb"),
            ("--name", r"\-\-name"),
            ("it's `x` \"y\"", r"it\(aqs \(gax\(ga \(dqy\(dq"),
            ("bell\u{7}tab\tend", "belltab end"),
            ("é ü 日本", "é ü 日本"),
        ];
        for (text, want) in cases {
            assert_eq!(escape(text), want, "{text:?}");
        }
        assert_eq!(argument("2024-05-01 \"x\""), r#""2024-05-01 \(dqx\(dq""#);
    }

    #[test]
    fn a_line_starting_with_a_control_character_is_text() {
        assert_eq!(text_line(".SH x"), r"\&.SH x");
        assert_eq!(text_line("'br"), r"\(aqbr");
        assert_eq!(text_line("a.b"), "a.b");
    }

    #[test]
    fn long_words_get_break_points() {
        let url = "https://example.com/a/very/long/path/to/something";
        let escaped = escape(url);
        assert!(escaped.contains(r"example.\:com/\:"), "{escaped}");
        assert_eq!(escaped.replace(r"\:", ""), url);
        let word = "x".repeat(45);
        assert_eq!(escape(&word).matches(r"\:").count(), 2);
        assert_eq!(escape("short-word"), r"short\-word");
        // An option's leading dashes are never parted from it, and a name of ordinary
        // length is never broken.
        assert_eq!(
            escape("--some-rather-long-name"),
            r"\-\-some\-\:rather\-\:long\-\:name"
        );
        assert_eq!(
            bold("--generate-completions"),
            r"\fB\-\-generate\-completions\fR"
        );
        assert!(bold(&format!("--{}", "x".repeat(45))).contains(r"\:"));
        let wide = "日".repeat(30);
        assert!(escape(&wide)
            .split(r"\:")
            .all(|p| p.len() <= LONGEST_PIECE + 2));
    }

    #[test]
    fn long_lines_are_continued_between_escapes() {
        let text = format!("{} .{}", "word ".repeat(30), "\\(aq".repeat(40));
        let folded = fold(&guard(&text));
        for line in folded.lines() {
            assert!(line.len() <= LONGEST_LINE, "{line:?}");
            assert!(!line.starts_with('.'), "{line:?}");
        }
        let joined = folded.replace("\\\n", "").replace("\\&", "");
        assert_eq!(joined, text);
        // No line ends inside an escape.
        assert!(folded
            .lines()
            .all(|l| !l.ends_with("\\(\\") && !l.ends_with("\\(a\\")));
    }
}
