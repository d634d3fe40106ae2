//! Integer value parsers limited to a range: what `value_parser!` gives the integer types,
//! narrowed further with `.range(..)`.
use std::ffi::OsStr;
use std::marker::PhantomData;
use std::ops::{Bound, RangeBounds};

use crate::builder::value_parser::{utf8, validation_error, TypedValueParser};
use crate::error::Error;
use crate::{Arg, Command};

fn contains<N: PartialOrd>(bounds: &(Bound<N>, Bound<N>), n: &N) -> bool {
    // Written out: `RangeBounds::contains` over the bounds' references instantiates a chain
    // of small generics for each integer type.
    let after_start = match &bounds.0 {
        Bound::Included(s) => s <= n,
        Bound::Excluded(s) => s < n,
        Bound::Unbounded => true,
    };
    after_start
        && match &bounds.1 {
            Bound::Included(e) => n <= e,
            Bound::Excluded(e) => n < e,
            Bound::Unbounded => true,
        }
}

fn owned<N: Copy>(range: &impl RangeBounds<N>) -> (Bound<N>, Bound<N>) {
    (range.start_bound().cloned(), range.end_bound().cloned())
}

/// The later of two start bounds.
fn tighter_start<N: Copy + PartialOrd>(a: Bound<N>, b: Bound<N>) -> Bound<N> {
    match (a, b) {
        (Bound::Unbounded, x) | (x, Bound::Unbounded) => x,
        (Bound::Included(x) | Bound::Excluded(x), Bound::Included(y) | Bound::Excluded(y)) => {
            if x > y || (x == y && matches!(a, Bound::Excluded(_))) {
                a
            } else {
                b
            }
        }
    }
}

/// The earlier of two end bounds.
fn tighter_end<N: Copy + PartialOrd>(a: Bound<N>, b: Bound<N>) -> Bound<N> {
    match (a, b) {
        (Bound::Unbounded, x) | (x, Bound::Unbounded) => x,
        (Bound::Included(x) | Bound::Excluded(x), Bound::Included(y) | Bound::Excluded(y)) => {
            if x < y || (x == y && matches!(a, Bound::Excluded(_))) {
                a
            } else {
                b
            }
        }
    }
}

macro_rules! ranged_parser {
    ($(#[$doc:meta])* $name:ident, $base:ty, $parse_within:ident) => {
        /// The text of `value` as a number within `bounds`: the part of the parse that does
        /// not depend on the target type, compiled once rather than for each.
        fn $parse_within<'v>(
            bounds: &(Bound<$base>, Bound<$base>),
            cmd: &Command,
            arg: Option<&Arg>,
            value: &'v OsStr,
        ) -> Result<($base, &'v str), Error> {
            let text = utf8(cmd, value)?;
            let n: $base = match text.parse() {
                Ok(n) => n,
                Err(e) => return Err(validation_error(cmd, arg, text, e.into())),
            };
            if !contains(bounds, &n) {
                // The range with both ends written out: `1..=65535`, `0..10`.
                let start = match bounds.0 {
                    Bound::Included(n) => n,
                    Bound::Excluded(n) => n.saturating_add(1),
                    Bound::Unbounded => <$base>::MIN,
                };
                let why = match bounds.1 {
                    Bound::Included(end) => format!("{} is not in {}..={}", n, start, end),
                    Bound::Excluded(end) => format!("{} is not in {}..{}", n, start, end),
                    Bound::Unbounded => format!("{} is not in {}..={}", n, start, <$base>::MAX),
                };
                return Err(validation_error(cmd, arg, text, why.into()));
            }
            Ok((n, text))
        }

        $(#[$doc])*
        pub struct $name<T = $base> {
            /// The accepted range, named in errors.
            bounds: (Bound<$base>, Bound<$base>),
            /// The range of `T` itself, when known: `range` stays within it.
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

            /// Accepts only the values in `range`; an open end keeps the bound it had (the
            /// type's own), so `value_parser!(u8).range(1..)` accepts `1..=255`.
            pub fn range<B: RangeBounds<$base>>(mut self, range: B) -> Self {
                let (start, end) = owned(&range);
                if !matches!(start, Bound::Unbounded) {
                    self.bounds.0 = tighter_start(start, self.limits.0);
                }
                if !matches!(end, Bound::Unbounded) {
                    self.bounds.1 = tighter_end(end, self.limits.1);
                }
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
                match $parse_within(&self.bounds, cmd, arg, value) {
                    Ok((n, text)) => match T::try_from(n) {
                        Ok(v) => Ok(v),
                        Err(e) => Err(validation_error(cmd, arg, text, e.into())),
                    },
                    Err(e) => Err(e),
                }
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
    i64,
    parse_within_i64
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
    u64,
    parse_within_u64
);
