//! `Text`: an optional text argument of a builder method, so `"text"` sets it and `None` clears it.

/// Text given to a builder method, or `None` to clear what was set.
///
/// Only one conversion from an `Option` exists, so a bare `None` needs no annotation.
#[derive(Clone, Debug, Default, PartialEq, Eq)]
pub struct Text(pub(crate) Option<String>);

impl Text {
    pub(crate) fn into_inner(self) -> Option<String> {
        self.0
    }
}

impl From<&str> for Text {
    fn from(s: &str) -> Self {
        Text(Some(s.to_owned()))
    }
}

impl From<String> for Text {
    fn from(s: String) -> Self {
        Text(Some(s))
    }
}

impl From<&String> for Text {
    fn from(s: &String) -> Self {
        Text(Some(s.clone()))
    }
}

impl From<Option<&str>> for Text {
    fn from(s: Option<&str>) -> Self {
        Text(s.map(str::to_owned))
    }
}
