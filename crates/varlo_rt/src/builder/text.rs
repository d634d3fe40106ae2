//! `Text` and `OsText`: optional text arguments of builder methods, so `"text"` sets a
//! setting and `None` clears it.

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

/// A value given to a builder method as text or as an operating-system string, or `None`.
#[derive(Clone, Debug, Default, PartialEq, Eq)]
pub struct OsText(pub(crate) Option<std::ffi::OsString>);

impl OsText {
    pub(crate) fn into_inner(self) -> Option<std::ffi::OsString> {
        self.0
    }
}

impl From<&str> for OsText {
    fn from(s: &str) -> Self {
        OsText(Some(s.into()))
    }
}

impl From<String> for OsText {
    fn from(s: String) -> Self {
        OsText(Some(s.into()))
    }
}

impl From<&String> for OsText {
    fn from(s: &String) -> Self {
        OsText(Some(s.into()))
    }
}

impl From<&std::ffi::OsStr> for OsText {
    fn from(s: &std::ffi::OsStr) -> Self {
        OsText(Some(s.to_owned()))
    }
}

impl From<std::ffi::OsString> for OsText {
    fn from(s: std::ffi::OsString) -> Self {
        OsText(Some(s))
    }
}

impl From<&std::ffi::OsString> for OsText {
    fn from(s: &std::ffi::OsString) -> Self {
        OsText(Some(s.clone()))
    }
}

impl From<Option<&str>> for OsText {
    fn from(s: Option<&str>) -> Self {
        OsText(s.map(Into::into))
    }
}

/// Adds `name` to the other names an argument or a command answers to (`visible`: shown in
/// help), or with `None` forgets them all.
pub(crate) fn push_alias(aliases: &mut Vec<(String, bool)>, name: Text, visible: bool) {
    match name.into_inner() {
        Some(n) => aliases.push((n, visible)),
        None => aliases.clear(),
    }
}
