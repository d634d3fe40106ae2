//! Display width: how many terminal columns text takes. East Asian wide characters take two,
//! combining marks and escape sequences none.
use super::width_table::{WIDE, ZERO};
use crate::builder::styled_str::escape_len;

fn in_table(table: &[(u32, u32)], c: u32) -> bool {
    table
        .binary_search_by(|&(lo, hi)| {
            if hi < c {
                std::cmp::Ordering::Less
            } else if lo > c {
                std::cmp::Ordering::Greater
            } else {
                std::cmp::Ordering::Equal
            }
        })
        .is_ok()
}

/// The columns one character takes.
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
pub(crate) fn display_width(text: &str) -> usize {
    let mut width = 0;
    let mut rest = text;
    while let Some(i) = rest.find('\x1b') {
        width += rest[..i].chars().map(char_width).sum::<usize>();
        rest = &rest[i + escape_len(&rest[i..]).min(rest.len() - i)..];
    }
    width + rest.chars().map(char_width).sum::<usize>()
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
        ];
        for (text, width) in cases {
            assert_eq!(display_width(text), width, "{:?}", text);
        }
    }
}
