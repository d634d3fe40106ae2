//! The macros programs call: `value_parser!`, `arg!` (an argument from a usage-like line),
//! and the package macros (`crate_name!`, `crate_version!`, `crate_authors!`,
//! `crate_description!`, `command!`), which read the program's Cargo metadata where they are
//! expanded, at the program's compile time.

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

/// Builds an [`Arg`](crate::Arg) from a short usage-like description:
/// `arg!(-c --config <FILE> "Sets a config file")`.
///
/// The pieces, in order, all optional: `name:` (the id), `-s` (a short flag), `--long` or
/// `--"long-with-dashes"` (a long flag; also the id when none is given), `<VALUE>` (a value; a
/// positional without flags is then required) or `[VALUE]` (an optional value, or an optional
/// positional), `...` (repeatable: values append, a flag counts), and a help string.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::{arg, ArgAction};
/// let config = arg!(-c --config <FILE> "Sets a config file");
/// assert_eq!(config.get_id(), "config");
/// assert_eq!(config.get_short(), Some('c'));
/// let verbose = arg!(-v --verbose ... "More output");
/// assert!(matches!(verbose.get_action(), ArgAction::Count));
/// let input = arg!(<INPUT> "The file to read");
/// assert!(input.is_required_set());
/// ```
#[macro_export]
macro_rules! arg {
    ($name:ident: $($tail:tt)+) => {{
        let arg = $crate::Arg::new(::core::stringify!($name));
        $crate::__arg_impl! { @arg (arg) $($tail)+ }
    }};
    ($($tail:tt)+) => {{
        let arg = $crate::__arg_impl! { @arg ($crate::Arg::default()) $($tail)+ };
        ::core::debug_assert_ne!(
            arg.get_id(),
            "",
            "Without a value or long flag, the `name:` prefix is required"
        );
        arg
    }};
}

#[doc(hidden)]
#[macro_export]
macro_rules! __arg_impl {
    (@string $v:ident) => { ::core::stringify!($v) };
    (@string $v:literal) => { $v };
    (@char $v:ident) => {{
        let s = ::core::stringify!($v);
        ::core::debug_assert_eq!(s.chars().count(), 1, "a short flag is one character");
        s.chars().next().unwrap_or_default()
    }};
    // `-'1'`: a character that is not an identifier, written as a literal.
    (@char $v:literal) => {{
        let s: &str = &::std::string::ToString::to_string(&$v);
        s.chars().next().unwrap_or_default()
    }};

    (@arg ($arg:expr) --$long:ident $($tail:tt)*) => {
        $crate::__arg_impl! { @arg ({
            let arg = $arg;
            let long = $crate::__arg_impl!(@string $long);
            let arg = if arg.get_id() == "" { arg.id(long) } else { arg };
            arg.long(long).action($crate::ArgAction::SetTrue)
        }) $($tail)* }
    };
    (@arg ($arg:expr) --$long:literal $($tail:tt)*) => {
        $crate::__arg_impl! { @arg ({
            let arg = $arg;
            let long: &'static str = $long;
            let arg = if arg.get_id() == "" { arg.id(long) } else { arg };
            arg.long(long).action($crate::ArgAction::SetTrue)
        }) $($tail)* }
    };
    (@arg ($arg:expr) -$short:ident $($tail:tt)*) => {
        $crate::__arg_impl! { @arg ({
            $arg.short($crate::__arg_impl!(@char $short)).action($crate::ArgAction::SetTrue)
        }) $($tail)* }
    };
    (@arg ($arg:expr) -$short:literal $($tail:tt)*) => {
        $crate::__arg_impl! { @arg ({
            $arg.short($crate::__arg_impl!(@char $short)).action($crate::ArgAction::SetTrue)
        }) $($tail)* }
    };
    (@arg ($arg:expr) <$value:ident> $($tail:tt)*) => {
        $crate::__arg_impl! { @arg ({
            $crate::__arg_impl!(@value $arg, $crate::__arg_impl!(@string $value), true)
        }) $($tail)* }
    };
    (@arg ($arg:expr) <$value:literal> $($tail:tt)*) => {
        $crate::__arg_impl! { @arg ({
            $crate::__arg_impl!(@value $arg, $value, true)
        }) $($tail)* }
    };
    (@arg ($arg:expr) [$value:ident] $($tail:tt)*) => {
        $crate::__arg_impl! { @arg ({
            $crate::__arg_impl!(@value $arg, $crate::__arg_impl!(@string $value), false)
        }) $($tail)* }
    };
    (@arg ($arg:expr) [$value:literal] $($tail:tt)*) => {
        $crate::__arg_impl! { @arg ({
            $crate::__arg_impl!(@value $arg, $value, false)
        }) $($tail)* }
    };
    (@arg ($arg:expr) ... $($tail:tt)*) => {
        $crate::__arg_impl! { @arg ({
            let arg = $arg;
            let flag = arg.get_long().is_some() || arg.get_short().is_some();
            match arg.get_action() {
                $crate::ArgAction::Set if !flag => {
                    // Positional lists also collect values given between flags.
                    arg.num_args(1..).action($crate::ArgAction::Append)
                }
                $crate::ArgAction::Set => arg.action($crate::ArgAction::Append),
                $crate::ArgAction::SetTrue | $crate::ArgAction::Help | $crate::ArgAction::Version => {
                    arg.action($crate::ArgAction::Count)
                }
                action => ::core::panic!("`...` does not apply to an argument with action {action:?}"),
            }
        }) $($tail)* }
    };
    (@arg ($arg:expr) $help:literal) => {
        $arg.help($help)
    };
    (@arg ($arg:expr)) => {
        $arg
    };

    // A value: `required` says whether it was written `<VALUE>`. On a flag it decides whether
    // the value may be left off; a positional it makes required.
    (@value $arg:expr, $name:expr, $required:expr) => {{
        let arg = $arg;
        let name: &'static str = $name;
        let positional = arg.get_long().is_none() && arg.get_short().is_none();
        let arg = if positional {
            arg.required($required)
        } else if $required {
            arg
        } else {
            arg.num_args(0..=1)
        };
        let arg = if arg.get_id() == "" { arg.id(name) } else { arg };
        arg.value_name(name).action($crate::ArgAction::Set)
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
