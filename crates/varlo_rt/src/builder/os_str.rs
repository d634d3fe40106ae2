//! `OsStr`: the operating-system string type of builder settings (defaults, environment
//! variable names), borrowed from `'static` data where the program gives it so.
use std::borrow::Borrow;
use std::ffi::{OsStr as StdOsStr, OsString};
use std::fmt;
use std::ops::Deref;
use std::path::Path;

use crate::builder::Str;

/// An operating-system string given to a builder setting, such as a default value.
///
/// Converts from `&'static str` and `&'static std::ffi::OsStr` without allocating, and from
/// `String`, `&String`, `OsString`, `&OsString` and [`Str`]. It dereferences to
/// `std::ffi::OsStr`.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::OsStr;
/// let text: OsStr = "auto".into();
/// let os: OsStr = std::ffi::OsString::from("never").into();
/// assert_eq!(text, "auto");
/// assert_eq!(os.to_str(), Some("never"));
/// ```
#[derive(Clone)]
pub struct OsStr(Inner);

#[derive(Clone)]
enum Inner {
    Static(&'static StdOsStr),
    Owned(Box<StdOsStr>),
}

impl OsStr {
    /// The string as a `std::ffi::OsStr`.
    pub fn as_os_str(&self) -> &StdOsStr {
        match &self.0 {
            Inner::Static(s) => s,
            Inner::Owned(s) => s,
        }
    }

    /// The string as UTF-8, if it is valid UTF-8.
    pub fn to_str(&self) -> Option<&str> {
        self.as_os_str().to_str()
    }

    /// The string as UTF-8, invalid sequences replaced by `U+FFFD`.
    pub fn to_string_lossy(&self) -> std::borrow::Cow<'_, str> {
        self.as_os_str().to_string_lossy()
    }
}

impl Default for OsStr {
    fn default() -> Self {
        OsStr::from("")
    }
}

impl From<&'static str> for OsStr {
    fn from(s: &'static str) -> Self {
        OsStr(Inner::Static(StdOsStr::new(s)))
    }
}

impl From<&&'static str> for OsStr {
    fn from(s: &&'static str) -> Self {
        OsStr::from(*s)
    }
}

impl From<&'static StdOsStr> for OsStr {
    fn from(s: &'static StdOsStr) -> Self {
        OsStr(Inner::Static(s))
    }
}

impl From<&&'static StdOsStr> for OsStr {
    fn from(s: &&'static StdOsStr) -> Self {
        OsStr(Inner::Static(s))
    }
}

impl From<String> for OsStr {
    fn from(s: String) -> Self {
        OsStr::from(OsString::from(s))
    }
}

impl From<&String> for OsStr {
    fn from(s: &String) -> Self {
        OsStr::from(OsString::from(s))
    }
}

impl From<OsString> for OsStr {
    fn from(s: OsString) -> Self {
        OsStr(Inner::Owned(s.into_boxed_os_str()))
    }
}

impl From<&OsString> for OsStr {
    fn from(s: &OsString) -> Self {
        OsStr::from(s.clone())
    }
}

impl From<Str> for OsStr {
    fn from(s: Str) -> Self {
        OsStr::from(String::from(s))
    }
}

impl From<&Str> for OsStr {
    fn from(s: &Str) -> Self {
        OsStr::from(String::from(s))
    }
}

impl From<&OsStr> for OsStr {
    fn from(s: &OsStr) -> Self {
        s.clone()
    }
}

impl From<OsStr> for OsString {
    fn from(s: OsStr) -> Self {
        match s.0 {
            Inner::Static(s) => s.to_owned(),
            Inner::Owned(s) => s.into_os_string(),
        }
    }
}

impl From<OsStr> for std::path::PathBuf {
    fn from(s: OsStr) -> Self {
        OsString::from(s).into()
    }
}

impl Deref for OsStr {
    type Target = StdOsStr;
    fn deref(&self) -> &StdOsStr {
        self.as_os_str()
    }
}

impl AsRef<StdOsStr> for OsStr {
    fn as_ref(&self) -> &StdOsStr {
        self.as_os_str()
    }
}

impl AsRef<Path> for OsStr {
    fn as_ref(&self) -> &Path {
        Path::new(self.as_os_str())
    }
}

impl Borrow<StdOsStr> for OsStr {
    fn borrow(&self) -> &StdOsStr {
        self.as_os_str()
    }
}

impl fmt::Debug for OsStr {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        fmt::Debug::fmt(self.as_os_str(), f)
    }
}

impl PartialEq for OsStr {
    fn eq(&self, other: &OsStr) -> bool {
        self.as_os_str() == other.as_os_str()
    }
}

impl Eq for OsStr {}

impl PartialOrd for OsStr {
    fn partial_cmp(&self, other: &OsStr) -> Option<std::cmp::Ordering> {
        Some(self.cmp(other))
    }
}

impl Ord for OsStr {
    fn cmp(&self, other: &OsStr) -> std::cmp::Ordering {
        self.as_os_str().cmp(other.as_os_str())
    }
}

impl std::hash::Hash for OsStr {
    fn hash<H: std::hash::Hasher>(&self, state: &mut H) {
        self.as_os_str().hash(state)
    }
}

macro_rules! os_str_eq {
    ($($other:ty),*) => {$(
        impl PartialEq<$other> for OsStr {
            fn eq(&self, other: &$other) -> bool {
                self.as_os_str() == AsRef::<StdOsStr>::as_ref(other)
            }
        }
        impl PartialEq<OsStr> for $other {
            fn eq(&self, other: &OsStr) -> bool {
                AsRef::<StdOsStr>::as_ref(self) == other.as_os_str()
            }
        }
    )*};
}

os_str_eq!(str, &str, String, StdOsStr, &StdOsStr, OsString);
