//! Display width: how many terminal columns text takes. East Asian wide characters take two,
//! combining marks and escape sequences none.
use super::width_table::{WIDE, ZERO};
use crate::builder::styled_str::escape_len;

/// Whether `c` is in one of the ranges of `table`, read from its start (the encoding is the
/// table module's: a quarter of the bytes of pairs of u32s, for a few hundred steps per
/// character outside ASCII).
fn in_table(table: &[u8], c: u32) -> bool {
    let mut i = 0;
    // The first code point after the range before.
    let mut after = 0;
    while i < table.len() {
        let lo = after + number(table, &mut i);
        if c < lo {
            return false;
        }
        let hi = lo + number(table, &mut i);
        if c <= hi {
            return true;
        }
        after = hi + 1;
    }
    false
}

/// The number at `i` in 7-bit groups, low first; `i` moves past it.
fn number(table: &[u8], i: &mut usize) -> u32 {
    let mut n = 0;
    let mut shift = 0;
    while let Some(&b) = table.get(*i) {
        *i += 1;
        n |= u32::from(b & 0x7f) << shift;
        if b < 0x80 {
            break;
        }
        shift += 7;
    }
    n
}

/// The columns one character takes.
#[inline(never)]
pub(crate) fn char_width(c: char) -> usize {
    let cp = c as u32;
    if cp < 0x7f {
        return usize::from(cp >= 0x20);
    }
    if cp < 0xa0 || in_table(&ZERO, cp) {
        0
    } else if in_table(&WIDE, cp) {
        2
    } else {
        1
    }
}

/// The columns `text` takes, not counting escape sequences.
#[inline(never)]
pub(crate) fn display_width(text: &str) -> usize {
    let mut width = 0;
    let mut i = 0;
    while i < text.len() {
        if text.as_bytes()[i] == 0x1b {
            i += escape_len(&text[i..]).min(text.len() - i);
            continue;
        }
        let Some(c) = text[i..].chars().next() else {
            break;
        };
        width += char_width(c);
        i += c.len_utf8();
    }
    width
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn widths_count_columns() {
        let cases = [
            ("", 0),
            ("plain", 5),
            ("日本語", 6),
            ("ｆｕｌｌ", 8),
            ("e\u{301}", 1),
            ("\u{1F600}", 2),
            ("a\u{200B}b", 2),
            ("\u{AD}", 1),
            ("한국어", 6),
            ("\x1b[1mbold\x1b[0m", 4),
            ("tab\t", 3),
            // The ends of ranges, and where a long range continues in its next entry.
            ("\u{1100}\u{115F}\u{1160}\u{11FF}\u{1200}", 5),
            ("\u{4E00}\u{55FF}\u{5600}\u{A48C}\u{A48D}", 9),
            ("\u{20000}\u{2FFFD}\u{2FFFE}\u{3FFFD}\u{3FFFE}", 8),
            ("\u{E0100}\u{E01EF}\u{E01F0}\u{10FFFF}", 2),
        ];
        for (text, width) in cases {
            assert_eq!(display_width(text), width, "{:?}", text);
        }
    }
}
