//! The macros programs call: `value_parser!`, and the package macros (`crate_name!`,
//! `crate_version!`, `crate_authors!`, `crate_description!`, `command!`), which read the
//! program's Cargo metadata where they are expanded, at the program's compile time.

/// The value parser for a type, chosen when the program is compiled.
///
/// Built-in types (`String`, `OsString`, `PathBuf`, `bool`, the integers with
/// range checks, floats, `char`) get their own parsers; then value enums; then
/// any type constructible from `OsString`, `&OsStr`, `String` or `&str`; then any
/// `FromStr` type.
///
/// ```
/// # use varlo_rt as varlo;
/// let parser = varlo::value_parser!(u16).range(1..);
/// let arg = varlo::Arg::new("port").long("port").value_parser(parser);
/// # let _ = arg;
/// ```
#[macro_export]
macro_rules! value_parser {
    ($ty:ty) => {{
        #[allow(unused_imports)]
        use $crate::builder::auto::prelude::*;
        $crate::builder::auto::Auto::<$ty>::NEW.value_parser()
    }};
}

/// The package name, from Cargo at the program's compile time.
///
/// ```
/// # use varlo_rt as varlo;
/// let cmd = varlo::Command::new(varlo::crate_name!());
/// assert_eq!(cmd.get_name(), env!("CARGO_PKG_NAME"));
/// ```
#[macro_export]
macro_rules! crate_name {
    () => {
        ::core::env!("CARGO_PKG_NAME")
    };
}

/// The package version, from Cargo at the program's compile time.
///
/// ```
/// # use varlo_rt as varlo;
/// let cmd = varlo::Command::new("app").version(varlo::crate_version!());
/// assert_eq!(cmd.get_version(), Some(env!("CARGO_PKG_VERSION")));
/// ```
#[macro_export]
macro_rules! crate_version {
    () => {
        ::core::env!("CARGO_PKG_VERSION")
    };
}

/// The package authors, from Cargo at the program's compile time, joined by `sep`
/// (`", "` when not given).
///
/// Cargo lists the authors separated by `:`; a `:` between angle brackets, as in
/// `<mailto:ann@example.com>`, belongs to an author and stays.
///
/// ```
/// # use varlo_rt as varlo;
/// let cmd = varlo::Command::new("app").author(varlo::crate_authors!("\n"));
/// let one_line: &'static str = varlo::crate_authors!();
/// # let _ = (cmd, one_line);
/// ```
#[macro_export]
macro_rules! crate_authors {
    ($sep:expr) => {{
        static AUTHORS: ::std::sync::OnceLock<::std::string::String> = ::std::sync::OnceLock::new();
        AUTHORS
            .get_or_init(|| $crate::__join_authors(::core::env!("CARGO_PKG_AUTHORS"), $sep))
            .as_str()
    }};
    () => {
        $crate::crate_authors!(", ")
    };
}

/// The package description, from Cargo at the program's compile time.
///
/// ```
/// # use varlo_rt as varlo;
/// let cmd = varlo::Command::new("app").about(varlo::crate_description!());
/// # let _ = cmd;
/// ```
#[macro_export]
macro_rules! crate_description {
    () => {
        ::core::env!("CARGO_PKG_DESCRIPTION")
    };
}

/// A [`Command`](crate::Command) named, versioned, described and credited from the package
/// (empty authors and description are left unset); `command!(name)` gives another name.
///
/// ```
/// # use varlo_rt as varlo;
/// let cmd = varlo::command!().arg(varlo::Arg::new("input"));
/// assert_eq!(cmd.get_name(), env!("CARGO_PKG_NAME"));
/// assert_eq!(cmd.get_version(), Some(env!("CARGO_PKG_VERSION")));
/// let other = varlo::command!("other");
/// assert_eq!(other.get_name(), "other");
/// ```
#[macro_export]
macro_rules! command {
    () => {
        $crate::command!($crate::crate_name!())
    };
    ($name:expr) => {{
        let mut cmd = $crate::Command::new($name).version($crate::crate_version!());
        let author: &'static str = $crate::crate_authors!();
        if !author.is_empty() {
            cmd = cmd.author(author);
        }
        let about: &'static str = $crate::crate_description!();
        if !about.is_empty() {
            cmd = cmd.about(about);
        }
        cmd
    }};
}

/// Cargo's `:`-separated author list joined by `sep`; a `:` inside `<...>` is kept.
#[doc(hidden)]
pub fn join_authors(authors: &str, sep: &str) -> String {
    let mut out = String::with_capacity(authors.len());
    let mut depth = 0usize;
    for c in authors.chars() {
        match c {
            '<' => depth += 1,
            '>' => depth = depth.saturating_sub(1),
            ':' if depth == 0 => {
                out.push_str(sep);
                continue;
            }
            _ => {}
        }
        out.push(c);
    }
    out
}
