//! `ValueRange`: how many values one occurrence of an argument takes.
use std::ops;

/// The number of values one occurrence of an argument takes: from `start` to `end` inclusive.
///
/// [`Arg::num_args`](crate::Arg::num_args) takes one, written as a number or a range of
/// numbers: `2`, `1..`, `0..=1`, `..=3`. An exclusive end counts as one less (`1..3` is
/// `1..=2`), `..` means any number, and a range whose end is below its start is the single
/// count of its start.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::ValueRange;
/// let range = ValueRange::from(1..=3);
/// assert_eq!((range.min_values(), range.max_values()), (1, 3));
/// assert_eq!(ValueRange::from(2..).max_values(), usize::MAX);
/// assert!(!ValueRange::from(0).takes_values());
/// ```
#[derive(Debug, Clone, Copy, PartialEq, Eq, Hash)]
pub struct ValueRange {
    start: usize,
    end: usize,
}

impl ValueRange {
    /// No values: a flag.
    ///
    /// `num_args(0)` on an option makes it a flag that is set when given.
    pub const EMPTY: ValueRange = ValueRange { start: 0, end: 0 };
    /// Exactly one value: the default of an argument that takes values.
    pub const SINGLE: ValueRange = ValueRange { start: 1, end: 1 };

    /// A range from any form `num_args` takes: `2`, `0..=1`, `1..`, `..3`, `..`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::ValueRange;
    /// let r = ValueRange::new(1..=3);
    /// assert_eq!((r.min_values(), r.max_values()), (1, 3));
    /// assert_eq!(ValueRange::new(2), ValueRange::new(2..=2));
    /// assert_eq!(ValueRange::new(1..).to_string(), "1..");
    /// ```
    pub fn new(range: impl Into<ValueRange>) -> Self {
        range.into()
    }

    /// The range `start..=end`; an empty range becomes the single count `start`.
    fn bounds(start: usize, end: usize) -> Self {
        ValueRange {
            start,
            end: end.max(start),
        }
    }

    /// The fewest values one occurrence accepts; fewer fails the parse.
    pub fn min_values(&self) -> usize {
        self.start
    }

    /// The most values one occurrence accepts (`usize::MAX` for no limit).
    ///
    /// Once an occurrence has this many values, the next word is parsed afresh: it may be a
    /// positional argument or, after too many, an unexpected argument.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::ValueRange;
    /// use varlo::{Arg, Command};
    /// assert_eq!(ValueRange::new(1..3).max_values(), 2);
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("pair").long("pair").num_args(1..=2))
    ///     .arg(Arg::new("rest"));
    /// let m = cmd.try_get_matches_from(["prog", "--pair", "a", "b", "c"]).unwrap();
    /// assert_eq!(m.get_one::<String>("rest").unwrap(), "c");
    /// ```
    pub fn max_values(&self) -> usize {
        self.end
    }

    /// Whether values are taken at all: `false` only for a maximum of 0, as for flags.
    pub fn takes_values(&self) -> bool {
        self.end > 0
    }

    pub(crate) fn is_multiple(&self) -> bool {
        self.end > 1
    }
}

/// [`ValueRange::SINGLE`]: one value, as an argument takes by default.
impl Default for ValueRange {
    fn default() -> Self {
        ValueRange::SINGLE
    }
}

impl From<usize> for ValueRange {
    fn from(n: usize) -> Self {
        ValueRange { start: n, end: n }
    }
}

impl From<ops::Range<usize>> for ValueRange {
    fn from(r: ops::Range<usize>) -> Self {
        ValueRange::bounds(r.start, r.end.saturating_sub(1))
    }
}

impl From<ops::RangeInclusive<usize>> for ValueRange {
    fn from(r: ops::RangeInclusive<usize>) -> Self {
        ValueRange::bounds(*r.start(), *r.end())
    }
}

impl From<ops::RangeFrom<usize>> for ValueRange {
    fn from(r: ops::RangeFrom<usize>) -> Self {
        ValueRange::bounds(r.start, usize::MAX)
    }
}

impl From<ops::RangeTo<usize>> for ValueRange {
    fn from(r: ops::RangeTo<usize>) -> Self {
        ValueRange::bounds(0, r.end.saturating_sub(1))
    }
}

impl From<ops::RangeToInclusive<usize>> for ValueRange {
    fn from(r: ops::RangeToInclusive<usize>) -> Self {
        ValueRange::bounds(0, r.end)
    }
}

impl From<ops::RangeFull> for ValueRange {
    fn from(_: ops::RangeFull) -> Self {
        ValueRange::bounds(0, usize::MAX)
    }
}

/// `start..=end`, or `start..` when there is no upper bound.
impl std::fmt::Display for ValueRange {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        if self.end == usize::MAX {
            write!(f, "{}..", self.start)
        } else {
            write!(f, "{}..={}", self.start, self.end)
        }
    }
}
