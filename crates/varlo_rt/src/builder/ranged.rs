//! Integer value parsers limited to a range: what `value_parser!` gives the integer types,
//! narrowed further with `.range(..)`.
use std::ffi::OsStr;
use std::marker::PhantomData;
use std::ops::{Bound, RangeBounds};

use crate::builder::value_parser::{utf8, validation_error, TypedValueParser};
use crate::error::Error;
use crate::{Arg, Command};

/// The range as users write it: `1..=200`, `1..`, `..10`.
fn show<N: std::fmt::Display>(start: &Bound<N>, end: &Bound<N>) -> String {
    let mut out = match start {
        Bound::Included(n) => n.to_string(),
        // Excluded starts cannot be written as a range; shown as the excluded number.
        Bound::Excluded(n) => format!("{}<", n),
        Bound::Unbounded => String::new(),
    };
    out.push_str("..");
    match end {
        Bound::Included(n) => {
            out.push('=');
            out.push_str(&n.to_string());
        }
        Bound::Excluded(n) => out.push_str(&n.to_string()),
        Bound::Unbounded => {}
    }
    out
}

fn contains<N: PartialOrd>(bounds: &(Bound<N>, Bound<N>), n: &N) -> bool {
    (bounds.0.as_ref(), bounds.1.as_ref()).contains(n)
}

fn owned<N: Copy>(range: &impl RangeBounds<N>) -> (Bound<N>, Bound<N>) {
    (range.start_bound().cloned(), range.end_bound().cloned())
}

macro_rules! ranged_parser {
    ($(#[$doc:meta])* $name:ident, $base:ty) => {
        $(#[$doc])*
        pub struct $name<T = $base> {
            /// The range given with `range`, named in errors.
            bounds: (Bound<$base>, Bound<$base>),
            /// The range of `T` itself, when known.
            limits: (Bound<$base>, Bound<$base>),
            target: PhantomData<fn() -> T>,
        }

        impl<T> Clone for $name<T> {
            fn clone(&self) -> Self {
                *self
            }
        }
        impl<T> Copy for $name<T> {}

        impl<T> std::fmt::Debug for $name<T> {
            fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
                f.debug_struct(stringify!($name))
                    .field("bounds", &self.bounds)
                    .finish()
            }
        }

        impl<T: TryFrom<$base> + Clone + Send + Sync + 'static> $name<T> {
            /// Accepts every value of `T`.
            pub fn new() -> Self {
                $name {
                    bounds: (Bound::Unbounded, Bound::Unbounded),
                    limits: (Bound::Unbounded, Bound::Unbounded),
                    target: PhantomData,
                }
            }

            /// Accepts only the values in `range` (within those of `T`).
            pub fn range<B: RangeBounds<$base>>(mut self, range: B) -> Self {
                self.bounds = owned(&range);
                self
            }

            /// The parser of a type whose values are `limits`.
            pub(crate) fn within(limits: impl RangeBounds<$base>) -> Self {
                let limits = owned(&limits);
                $name {
                    bounds: limits,
                    limits,
                    target: PhantomData,
                }
            }
        }

        impl<T: TryFrom<$base> + Clone + Send + Sync + 'static> Default for $name<T> {
            fn default() -> Self {
                Self::new()
            }
        }

        impl<T> TypedValueParser for $name<T>
        where
            T: TryFrom<$base> + Clone + Send + Sync + 'static,
            T::Error: Into<Box<dyn std::error::Error + Send + Sync + 'static>>,
        {
            type Value = T;
            fn parse_ref(&self, cmd: &Command, arg: Option<&Arg>, value: &OsStr) -> Result<T, Error> {
                let text = utf8(cmd, value)?;
                let n: $base = text
                    .parse()
                    .map_err(|e: std::num::ParseIntError| validation_error(cmd, arg, text, e.into()))?;
                for range in [&self.bounds, &self.limits] {
                    if !contains(range, &n) {
                        let why = format!("{} is not in {}", n, show(&range.0, &range.1));
                        return Err(validation_error(cmd, arg, text, why.into()));
                    }
                }
                T::try_from(n).map_err(|e| validation_error(cmd, arg, text, e.into()))
            }
        }
    };
}

ranged_parser!(
    /// Parses a signed integer, checked against a range, into `T`: the parser of `i8` to
    /// `i64`, `isize` and `u8` to `u32`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::RangedI64ValueParser;
    /// let port = varlo::value_parser!(u16).range(1..=200);
    /// let level = RangedI64ValueParser::<i8>::new().range(-3..=3);
    /// let arg = varlo::Arg::new("port").long("port").value_parser(port);
    /// # let _ = (arg, level);
    /// ```
    RangedI64ValueParser,
    i64
);

ranged_parser!(
    /// Parses an unsigned integer, checked against a range, into `T`: the parser of `u64`
    /// and `usize`, whose values reach past `i64`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let size = varlo::value_parser!(u64).range(1..=u64::MAX);
    /// let arg = varlo::Arg::new("size").long("size").value_parser(size);
    /// # let _ = arg;
    /// ```
    RangedU64ValueParser,
    u64
);
