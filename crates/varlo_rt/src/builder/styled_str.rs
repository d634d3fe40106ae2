//! `StyledStr`: text with its styles, kept as the text with escape codes inline, so that text
//! a program styled itself keeps its styles too. Printing decides whether the codes go out.
use std::fmt;

use crate::builder::styling::Style;

/// Where text written in pieces in one style began: see [`StyledStr::open`].
#[derive(Copy, Clone)]
pub(crate) struct Opened {
    before: usize,
    after: usize,
}

/// Text with styles.
///
/// `Display` (and [`StyledStr::to_string`](ToString::to_string)) gives the plain text;
/// [`StyledStr::ansi`] gives the text with its escape codes. Styled text is written with
/// `write!`, through [`std::fmt::Write`]:
///
/// ```
/// # use varlo_rt as varlo;
/// use std::fmt::Write;
/// use varlo::builder::{styling::Style, StyledStr};
/// let bold = Style::new().bold();
/// let mut text = StyledStr::new();
/// text.push_str("see ");
/// write!(text, "{bold}--help{bold:#}").unwrap();
/// assert_eq!(text.to_string(), "see --help");
/// assert_eq!(text.ansi().to_string(), "see \x1b[1m--help\x1b[0m");
/// ```
#[derive(Clone, Default, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct StyledStr(String);

#[allow(dead_code)] // The crate-internal helpers serve the help renderer.
impl StyledStr {
    /// Empty text.
    pub const fn new() -> Self {
        StyledStr(String::new())
    }

    /// The text with its escape codes, for writing to a terminal.
    pub fn ansi(&self) -> impl fmt::Display + '_ {
        Ansi(&self.0)
    }

    /// Appends text (which may carry its own escape codes).
    #[inline(never)]
    pub fn push_str(&mut self, text: &str) {
        self.0.push_str(text);
    }

    /// Appends owned text.
    pub fn push_string(&mut self, text: String) {
        if self.0.is_empty() {
            self.0 = text;
        } else {
            self.0.push_str(&text);
        }
    }

    /// Appends styled text.
    #[inline(never)]
    pub(crate) fn push_styled(&mut self, style: &Style, text: &str) {
        let open = self.open(style);
        self.0.push_str(text);
        self.close(style, open);
    }

    /// Starts text in `style` that is written in pieces, up to [`StyledStr::close`]; like
    /// [`StyledStr::push_styled`], text left empty gets no escape codes. Writing the pieces
    /// straight in spares building each text first.
    #[inline(never)]
    pub(crate) fn open(&mut self, style: &Style) -> Opened {
        let before = self.0.len();
        let _ = style.write_start(&mut self.0);
        Opened {
            before,
            after: self.0.len(),
        }
    }

    /// Ends text started with [`StyledStr::open`].
    #[inline(never)]
    pub(crate) fn close(&mut self, style: &Style, open: Opened) {
        if self.0.len() == open.after {
            self.0.truncate(open.before);
        } else if !style.is_plain() {
            self.0.push_str(crate::builder::styling::RESET);
        }
    }

    /// Appends one character.
    #[inline(never)]
    pub(crate) fn push_char(&mut self, c: char) {
        self.push_str(c.encode_utf8(&mut [0; 4]));
    }

    /// Appends `n` spaces.
    #[inline(never)]
    pub(crate) fn push_spaces(&mut self, n: usize) {
        for _ in 0..n {
            self.0.push(' ');
        }
    }

    /// The length in bytes, escape codes included.
    pub(crate) fn len(&self) -> usize {
        self.0.len()
    }

    /// Removes all text.
    pub(crate) fn clear(&mut self) {
        self.0.clear();
    }

    /// Drops the blank lines at the start and the white space at the end, and ends the text
    /// with one line feed: how a help text is given out.
    pub(crate) fn finish_text(&mut self) {
        let mut start = 0;
        while self.0.as_bytes().get(start) == Some(&b'\n') {
            start += 1;
        }
        self.0.drain(..start);
        self.trim_end();
        self.0.push('\n');
    }

    /// Appends other styled text.
    #[inline(never)]
    pub(crate) fn push_styled_str(&mut self, other: &StyledStr) {
        self.0.push_str(&other.0);
    }

    /// Whether there is no text at all.
    pub fn is_empty(&self) -> bool {
        self.0.is_empty()
    }

    /// The text with escape codes.
    pub(crate) fn as_raw(&self) -> &str {
        &self.0
    }

    /// The plain text.
    pub(crate) fn plain(&self) -> String {
        strip(&self.0).collect()
    }

    /// Cuts the text back to a length [`StyledStr::len`] gave earlier.
    pub(crate) fn truncate(&mut self, len: usize) {
        self.0.truncate(len);
    }

    /// Removes trailing white space (but keeps a trailing reset code).
    pub(crate) fn trim_end(&mut self) {
        let mut keep_reset = false;
        loop {
            let before = self.0.len();
            self.0.truncate(self.0.trim_end().len());
            if self.0.ends_with(crate::builder::styling::RESET) {
                self.0
                    .truncate(self.0.len() - crate::builder::styling::RESET.len());
                keep_reset = true;
            }
            if self.0.len() == before {
                break;
            }
        }
        if keep_reset {
            self.0.push_str(crate::builder::styling::RESET);
        }
    }
}

/// The pieces of `text` outside escape sequences.
pub(crate) fn strip(text: &str) -> impl Iterator<Item = &str> {
    let mut rest = text;
    std::iter::from_fn(move || loop {
        if rest.is_empty() {
            return None;
        }
        match rest.find('\x1b') {
            Some(0) => rest = &rest[escape_len(rest)..],
            Some(i) => {
                let (piece, tail) = rest.split_at(i);
                rest = tail;
                return Some(piece);
            }
            None => {
                let piece = rest;
                rest = "";
                return Some(piece);
            }
        }
    })
}

/// The length of the escape sequence at the start of `s` (which starts with ESC): a CSI
/// sequence up to its final byte, an OSC sequence up to its terminator, ESC and one final
/// character, or a lone ESC.
#[inline(never)]
pub(crate) fn escape_len(s: &str) -> usize {
    let bytes = s.as_bytes();
    match bytes.get(1) {
        Some(b'[') => {
            // Parameters and intermediates up to the final byte; a byte that cannot be in
            // the sequence ends it early.
            for (i, b) in bytes.iter().enumerate().skip(2) {
                match b {
                    0x40..=0x7e => return i + 1,
                    0x20..=0x3f => {}
                    _ => return i,
                }
            }
            bytes.len()
        }
        Some(b']') => {
            let mut i = 2;
            while i < bytes.len() {
                if bytes[i] == 0x07 {
                    return i + 1;
                }
                if bytes[i] == 0x1b && bytes.get(i + 1) == Some(&b'\\') {
                    return i + 2;
                }
                i += 1;
            }
            bytes.len()
        }
        // A two-character sequence (`ESC 7`, `ESC c`); anything else leaves ESC alone.
        Some(0x30..=0x7e) => 2,
        _ => 1,
    }
}

struct Ansi<'a>(&'a str);

impl fmt::Display for Ansi<'_> {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(self.0)
    }
}

impl fmt::Display for StyledStr {
    /// The plain text, without escape codes.
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        for piece in strip(&self.0) {
            f.write_str(piece)?;
        }
        Ok(())
    }
}

impl fmt::Debug for StyledStr {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        fmt::Debug::fmt(&self.0, f)
    }
}

impl fmt::Write for StyledStr {
    fn write_str(&mut self, s: &str) -> fmt::Result {
        self.push_str(s);
        Ok(())
    }

    fn write_char(&mut self, c: char) -> fmt::Result {
        self.push_char(c);
        Ok(())
    }
}

impl From<String> for StyledStr {
    fn from(s: String) -> Self {
        StyledStr(s)
    }
}

impl From<&String> for StyledStr {
    fn from(s: &String) -> Self {
        StyledStr(s.clone())
    }
}

// Out of line: each help text a program gives is converted, and the copy inlined is an
// allocation and a copy at each.
impl From<&str> for StyledStr {
    #[inline(never)]
    fn from(s: &str) -> Self {
        StyledStr(s.to_owned())
    }
}

impl From<&&'static str> for StyledStr {
    fn from(s: &&'static str) -> Self {
        StyledStr((*s).to_owned())
    }
}

impl From<&StyledStr> for StyledStr {
    fn from(s: &StyledStr) -> Self {
        s.clone()
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn plain_text_drops_every_escape_sequence() {
        let cases = [
            ("plain", "plain"),
            ("\x1b[1mbold\x1b[0m text", "bold text"),
            ("a\x1b[38;5;208mb\x1b[0m", "ab"),
            ("\x1b]8;;http://x\x1b\\link\x1b]8;;\x07!", "link!"),
            ("cut \x1b[1", "cut "),
            ("lone \x1b", "lone "),
        ];
        for (raw, plain) in cases {
            assert_eq!(StyledStr::from(raw).to_string(), plain, "{:?}", raw);
        }
    }

    #[test]
    fn trim_end_keeps_the_closing_reset() {
        let mut s = StyledStr::from("\x1b[1mhi  \x1b[0m \n");
        s.trim_end();
        assert_eq!(s.as_raw(), "\x1b[1mhi\x1b[0m");
    }
}
