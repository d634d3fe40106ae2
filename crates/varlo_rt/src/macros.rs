//! The macros programs call: `value_parser!`.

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
        let auto = $crate::builder::auto::Auto::<$ty>::new();
        (&&&&&&auto).value_parser()
    }};
}
