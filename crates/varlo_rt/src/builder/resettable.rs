//! `Resettable` and `IntoResettable`: the argument type of builder settings that can be set
//! to a value or reset to their default, so that `.long_help(None)` clears what `.help(..)`
//! or an earlier call set.
use crate::builder::{ArgAction, OsStr, Str, StyledStr, ValueHint, ValueParser, ValueRange};
use crate::Id;

/// A setting's new value, or `Reset` to return it to its default.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::{IntoResettable, Resettable, Str};
/// assert_eq!("x".into_resettable(), Resettable::Value(Str::from("x")));
/// assert_eq!(IntoResettable::<Str>::into_resettable(None), Resettable::Reset);
/// ```
#[derive(Clone, Copy, Debug, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub enum Resettable<T> {
    /// Set the setting to this value.
    Value(T),
    /// Return the setting to its default.
    Reset,
}

impl<T> Resettable<T> {
    /// The value, or `None` for `Reset`.
    pub fn into_option(self) -> Option<T> {
        match self {
            Resettable::Value(v) => Some(v),
            Resettable::Reset => None,
        }
    }
}

impl<T> From<T> for Resettable<T> {
    fn from(v: T) -> Self {
        Resettable::Value(v)
    }
}

impl<T> From<Option<T>> for Resettable<T> {
    fn from(v: Option<T>) -> Self {
        match v {
            Some(v) => Resettable::Value(v),
            None => Resettable::Reset,
        }
    }
}

impl<T> From<Resettable<T>> for Option<T> {
    fn from(r: Resettable<T>) -> Self {
        r.into_option()
    }
}

/// A value a builder setting accepts: the value itself, something that converts into it, or
/// `None` to reset the setting.
///
/// Each target has one `Option` form, so a bare `None` needs no annotation.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::{IntoResettable, Str};
/// use varlo::Arg;
/// // A helper that passes any accepted form on, as the builder's own setters do.
/// fn named(id: &'static str, long: impl IntoResettable<Str>) -> Arg {
///     Arg::new(id).long(long)
/// }
/// assert_eq!(named("a", "all").get_long(), Some("all"));
/// assert_eq!(named("a", format!("a{}", 1)).get_long(), Some("a1"));
/// assert_eq!(named("a", None).get_long(), None);
/// ```
#[diagnostic::on_unimplemented(
    message = "the setting takes `{T}`, not `{Self}`",
    label = "expected `{T}`",
    note = "texts take a string; `action` an `ArgAction`; `value_parser` a parser such as `value_parser!(u8)` or a function `fn(&str) -> Result<T, E>`; `num_args` a count or a range such as `1..`"
)]
pub trait IntoResettable<T> {
    /// The value as a [`Resettable`].
    fn into_resettable(self) -> Resettable<T>;
}

impl<T> IntoResettable<T> for Resettable<T> {
    fn into_resettable(self) -> Resettable<T> {
        self
    }
}

// Text settings: anything convertible, or an optional string literal. The conversions are not
// recommended in diagnostics: a value of the wrong type is reported as not the setting's, rather
// than as a missing `From` of a type the program never named.
macro_rules! text_resettable {
    ($($t:ty),*) => {$(
        impl IntoResettable<$t> for Option<&'static str> {
            fn into_resettable(self) -> Resettable<$t> {
                self.map(<$t>::from).into()
            }
        }
        #[diagnostic::do_not_recommend]
        impl<I: Into<$t>> IntoResettable<$t> for I {
            fn into_resettable(self) -> Resettable<$t> {
                Resettable::Value(self.into())
            }
        }
    )*};
}

text_resettable!(Str, OsStr, StyledStr, Id);

// Owned-string settings (program names): `String` has foreign conversions, so each accepted
// form is listed.
impl IntoResettable<String> for Option<&'static str> {
    fn into_resettable(self) -> Resettable<String> {
        self.map(str::to_owned).into()
    }
}

macro_rules! string_resettable {
    ($($t:ty),*) => {$(
        impl IntoResettable<String> for $t {
            fn into_resettable(self) -> Resettable<String> {
                Resettable::Value(self.into())
            }
        }
    )*};
}

string_resettable!(&str, String, &String, Str, &Str);

// Plain values: the value, or an optional one.
macro_rules! value_resettable {
    ($($t:ty),*) => {$(
        impl IntoResettable<$t> for $t {
            fn into_resettable(self) -> Resettable<$t> {
                Resettable::Value(self)
            }
        }
        impl IntoResettable<$t> for Option<$t> {
            fn into_resettable(self) -> Resettable<$t> {
                self.into()
            }
        }
    )*};
}

value_resettable!(char, usize, ArgAction, ValueHint);

// Settings whose values convert from several types (ranges, parsers).
macro_rules! converted_resettable {
    ($($t:ty),*) => {$(
        #[diagnostic::do_not_recommend]
        impl<I: Into<$t>> IntoResettable<$t> for I {
            fn into_resettable(self) -> Resettable<$t> {
                Resettable::Value(self.into())
            }
        }
        impl IntoResettable<$t> for Option<$t> {
            fn into_resettable(self) -> Resettable<$t> {
                self.into()
            }
        }
    )*};
}

converted_resettable!(ValueRange, ValueParser);

// Out of line, non-generic: the drop of the value a setter replaces would otherwise be code
// at every call of the setter, in every program. The setters' generic part only converts.

/// Stores a text setting's new value (`None` resets it).
#[inline(never)]
pub(crate) fn store_text(slot: &mut Option<StyledStr>, value: Option<StyledStr>) {
    *slot = value;
}

/// Stores a name setting's new value (`None` resets it).
#[inline(never)]
pub(crate) fn store_name(slot: &mut Option<Str>, value: Option<Str>) {
    *slot = value;
}
