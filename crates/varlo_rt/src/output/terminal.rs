//! The width help is wrapped to: the program's setting, else the terminal's width (the
//! `COLUMNS` variable, then the terminal itself), capped, else 100 columns.
use crate::Command;

/// The width when nothing better is known, and the default cap.
const DEFAULT_WIDTH: usize = 100;

/// The number of columns help may fill; `usize::MAX` for no wrapping.
pub(crate) fn help_width(cmd: &Command) -> usize {
    let columns = std::env::var_os("COLUMNS");
    let columns = match &columns {
        Some(c) => c.to_str(),
        None => None,
    };
    width_from(
        cmd.term_width,
        cmd.max_term_width,
        columns,
        query_terminal_width,
    )
}

fn width_from(
    term_width: Option<usize>,
    max_term_width: Option<usize>,
    columns: Option<&str>,
    query_terminal: fn() -> Option<usize>,
) -> usize {
    match term_width {
        Some(0) => return usize::MAX,
        Some(w) => return w,
        None => {}
    }
    // Matches rather than `Option`'s combinators: each combinator over a closure is a
    // generic instance of its own, whose debug info every program's dev build links.
    let from_columns = match columns {
        Some(c) => c.trim().parse::<usize>().unwrap_or(0),
        None => 0,
    };
    let terminal = match from_columns {
        0 => match query_terminal() {
            Some(w) => w,
            None => DEFAULT_WIDTH,
        },
        c => c,
    };
    let cap = match max_term_width {
        Some(0) => usize::MAX,
        Some(w) => w,
        None => DEFAULT_WIDTH,
    };
    terminal.min(cap)
}

/// The request number of TIOCGWINSZ where the C headers are known, else `None`.
#[cfg(unix)]
fn tiocgwinsz() -> Option<std::ffi::c_ulong> {
    if cfg!(any(target_os = "linux", target_os = "android")) {
        Some(0x5413)
    } else if cfg!(any(
        target_os = "macos",
        target_os = "ios",
        target_os = "freebsd",
        target_os = "openbsd",
        target_os = "netbsd",
        target_os = "dragonfly"
    )) {
        Some(0x4008_7468)
    } else {
        None
    }
}

/// The columns of the terminal on standard output, error or input, whichever is one.
#[cfg(unix)]
#[allow(unsafe_code)]
fn query_terminal_width() -> Option<usize> {
    // The layout of `struct winsize` as the C headers give it; std links the C library that
    // provides `ioctl`.
    #[repr(C)]
    #[derive(Default)]
    struct WinSize {
        rows: u16,
        cols: u16,
        x_pixels: u16,
        y_pixels: u16,
    }
    extern "C" {
        fn ioctl(fd: std::ffi::c_int, request: std::ffi::c_ulong, ...) -> std::ffi::c_int;
    }
    let request = tiocgwinsz()?;
    for &fd in &[1, 2, 0] {
        let mut size = WinSize::default();
        // SAFETY: TIOCGWINSZ writes one `struct winsize` through the pointer, which points at a
        // live value of that layout; on a descriptor that is not a terminal it fails and
        // writes nothing.
        let status = unsafe { ioctl(fd, request, &mut size as *mut WinSize) };
        if status == 0 && size.cols > 0 {
            return Some(usize::from(size.cols));
        }
    }
    None
}

#[cfg(not(unix))]
fn query_terminal_width() -> Option<usize> {
    None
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
                width_from(term, max, columns, || None),
                expected,
                "{:?} {:?} {:?}",
                term,
                max,
                columns
            );
        }
    }

    #[test]
    fn the_terminal_is_asked_only_without_columns_and_is_capped() {
        assert_eq!(width_from(None, None, None, || Some(72)), 72);
        assert_eq!(width_from(None, None, None, || Some(180)), 100);
        assert_eq!(width_from(None, Some(0), None, || Some(180)), 180);
        assert_eq!(width_from(None, None, Some("64"), || panic!("asked")), 64);
        assert_eq!(width_from(Some(50), None, None, || panic!("asked")), 50);
    }
}
