//! The width help is wrapped to: the program's setting, else the terminal's width as the
//! `COLUMNS` variable gives it, capped, else 100 columns.
//!
//! The terminal itself is not asked: with no unsafe code and no crates there is no way to
//! query its size, so a terminal that does not export `COLUMNS` counts as 100 wide.
use crate::Command;

/// The width when nothing better is known, and the default cap.
const DEFAULT_WIDTH: usize = 100;

/// The number of columns help may fill; `usize::MAX` for no wrapping.
pub(crate) fn help_width(cmd: &Command) -> usize {
    width_from(
        cmd.term_width,
        cmd.max_term_width,
        std::env::var("COLUMNS").ok().as_deref(),
    )
}

fn width_from(
    term_width: Option<usize>,
    max_term_width: Option<usize>,
    columns: Option<&str>,
) -> usize {
    match term_width {
        Some(0) => return usize::MAX,
        Some(w) => return w,
        None => {}
    }
    let terminal = columns
        .and_then(|c| c.trim().parse::<usize>().ok())
        .filter(|&c| c > 0)
        .unwrap_or(DEFAULT_WIDTH);
    let cap = match max_term_width {
        Some(0) => usize::MAX,
        Some(w) => w,
        None => DEFAULT_WIDTH,
    };
    terminal.min(cap)
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn the_setting_then_columns_capped_then_the_default() {
        let cases = [
            (Some(60), None, Some("200"), 60),
            (Some(300), Some(80), None, 300),
            (Some(0), None, None, usize::MAX),
            (None, None, Some("80"), 80),
            (None, None, Some("200"), 100),
            (None, Some(150), Some("200"), 150),
            (None, Some(0), Some("200"), 200),
            (None, None, Some("wide"), 100),
            (None, None, Some("0"), 100),
            (None, None, None, 100),
            (None, Some(40), None, 40),
        ];
        for (term, max, columns, expected) in cases {
            assert_eq!(
                width_from(term, max, columns),
                expected,
                "{:?} {:?} {:?}",
                term,
                max,
                columns
            );
        }
    }
}
