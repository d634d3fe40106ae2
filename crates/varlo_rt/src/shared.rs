//! Generic functions compiled here, once, for the types and arguments the derives' code uses
//! most, so that programs do not compile their own copies in every build.
//!
//! Without optimisation (the dev profile) rustc lets a crate use the instances of generic
//! functions its dependencies already compiled, rather than compile its own. What the derives
//! generate reads each field through `ArgMatches::remove_one::<T>` or `remove_many::<T>`
//! (collected into a `Vec<T>`), chooses a parser with `value_parser!(T)`, and calls a few
//! setters with the same argument types for every program: these are the instances listed
//! here. A program's rebuild after an edit compiles and links only what is not.
//!
//! Optimised builds do not share instances, and do not compile the list (it is compiled with
//! debug assertions, as the dev profile has them).
use std::ffi::OsString;
use std::path::PathBuf;
use std::sync::OnceLock;

use crate::builder::auto::{Auto, ViaFactory};
use crate::builder::ValueParserFactory;
use crate::{Arg, ArgGroup, ArgMatches, Command, Error, Id, Values};

/// Hands `each` a pointer to every instance; never called. Public, since the instances a
/// library compiles are those reachable from what it exports.
#[doc(hidden)]
pub fn instances(each: &mut dyn FnMut(*const ())) {
    // A function pointer of the given type picks the instance.
    macro_rules! instance {
        ($f:expr, $ty:ty) => {{
            let f: $ty = $f;
            each(f as *const ());
        }};
    }
    // A field read as `T`, `Option<T>` or `Vec<T>`: about 1.4 k lines of IR per type, with
    // its parser below.
    macro_rules! read_as {
        ($($t:ty),*) => {$(
            instance!(ArgMatches::remove_one::<$t>, fn(&mut ArgMatches, &str) -> Option<$t>);
            instance!(ArgMatches::remove_many::<$t>, fn(&mut ArgMatches, &str) -> Option<Values<$t>>);
            instance!(<Values<$t> as Iterator>::next, fn(&mut Values<$t>) -> Option<$t>);
        )*};
    }
    read_as!(String, OsString, PathBuf, bool, u8, u16, u32, u64, usize, i32, i64, f64);
    // The `Vec` itself, for the lists most often given as positionals (0.7 k lines each).
    macro_rules! collected_as {
        ($($t:ty),*) => {$(
            instance!(<Values<$t> as Iterator>::size_hint, fn(&Values<$t>) -> (usize, Option<usize>));
            instance!(<Vec<$t> as FromIterator<$t>>::from_iter::<Values<$t>>, fn(Values<$t>) -> Vec<$t>);
        )*};
    }
    collected_as!(String, OsString, PathBuf);

    // The choice of its parser, and the setter taking it (the same for the four types
    // parsed by a `ValueParser`).
    macro_rules! parsed_by {
        ($($t:ty),*) => {$(
            instance!(
                <Auto<$t> as ViaFactory>::value_parser,
                fn(Auto<$t>) -> <$t as ValueParserFactory>::Parser
            );
            instance!(Arg::value_parser, fn(Arg, <$t as ValueParserFactory>::Parser) -> Arg);
        )*};
    }
    parsed_by!(String, OsString, PathBuf, bool, u8, u16, u32, u64, usize, i32, i64, f64);

    // What every derived struct or field calls with the same types: about 5 k lines, which
    // every program would compile again.
    instance!(Arg::long, fn(Arg, &'static str) -> Arg);
    instance!(Arg::short, fn(Arg, char) -> Arg);
    instance!(Arg::long_help, fn(Arg, Option<&'static str>) -> Arg);
    instance!(Arg::default_value, fn(Arg, &'static str) -> Arg);
    instance!(
        Command::long_about,
        fn(Command, Option<&'static str>) -> Command
    );
    instance!(Command::version, fn(Command, &'static str) -> Command);
    instance!(Command::group, fn(Command, ArgGroup) -> Command);
    instance!(ArgGroup::new, fn(&'static str) -> ArgGroup);
    instance!(
        ArgGroup::args,
        fn(ArgGroup, &'static [&'static str]) -> ArgGroup
    );
    instance!(ArgGroup::args, fn(ArgGroup, [Id; 0]) -> ArgGroup);
    instance!(
        Error::raw,
        fn(crate::error::ErrorKind, &'static str) -> Error
    );
    instance!(Error::format, fn(Error, &mut Command) -> Error);
    // `default_value_t`'s text, made once.
    type MakeText = fn() -> String;
    instance!(
        OnceLock::<String>::get_or_init::<MakeText>,
        fn(&OnceLock<String>, MakeText) -> &String
    );
}
