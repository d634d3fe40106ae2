//! `ArgPredicate`: a condition on another argument, for conditional defaults and requirements.
use crate::builder::OsStr;

/// What must hold of an argument for a conditional setting to apply.
///
/// Any text converts into [`ArgPredicate::Equals`], so `"fast"` may be written where a
/// predicate is expected.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::ArgPredicate;
/// let p: ArgPredicate = "fast".into();
/// assert_eq!(p, ArgPredicate::Equals("fast".into()));
/// ```
#[derive(Clone, Debug, PartialEq, Eq)]
#[non_exhaustive]
pub enum ArgPredicate {
    /// The argument was given (on the command line or through its environment variable).
    IsPresent,
    /// The argument was given with this value.
    Equals(OsStr),
}

impl<S: Into<OsStr>> From<S> for ArgPredicate {
    fn from(value: S) -> Self {
        ArgPredicate::Equals(value.into())
    }
}
