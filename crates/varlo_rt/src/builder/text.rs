//! `Str`: the text type of builder settings. Names and literals written in a program are
//! `&'static str`; keeping them borrowed means a command is built without copying its text.
use std::borrow::Borrow;
use std::ffi::OsStr as StdOsStr;
use std::fmt;
use std::ops::Deref;
use std::path::Path;

/// Text given to a builder setting: a borrowed `&'static str` or an owned string.
///
/// Converts from `&'static str` without allocating, and from `String` and `&String`.
/// It dereferences to `str`, so every `str` method applies.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::Str;
/// let fixed: Str = "fixed".into();
/// let made: Str = format!("made-{}", 1).into();
/// assert_eq!(fixed, "fixed");
/// assert_eq!(made.as_str(), "made-1");
/// ```
#[derive(Clone)]
pub struct Str(Inner);

#[derive(Clone)]
enum Inner {
    Static(&'static str),
    Owned(Box<str>),
}

impl Str {
    /// Text borrowed from a `&'static str`, usable in `const` items.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// const NAME: varlo::builder::Str = varlo::builder::Str::from_static("name");
    /// assert_eq!(NAME, "name");
    /// ```
    pub const fn from_static(s: &'static str) -> Self {
        Str(Inner::Static(s))
    }

    /// The text as a `str`.
    pub fn as_str(&self) -> &str {
        match &self.0 {
            Inner::Static(s) => s,
            Inner::Owned(s) => s,
        }
    }
}

impl Default for Str {
    fn default() -> Self {
        Str::from_static("")
    }
}

impl From<&'static str> for Str {
    fn from(s: &'static str) -> Self {
        Str::from_static(s)
    }
}

impl From<&&'static str> for Str {
    fn from(s: &&'static str) -> Self {
        Str::from_static(s)
    }
}

impl From<String> for Str {
    fn from(s: String) -> Self {
        Str(Inner::Owned(s.into_boxed_str()))
    }
}

impl From<&String> for Str {
    fn from(s: &String) -> Self {
        Str::from(s.clone())
    }
}

impl From<&Str> for Str {
    fn from(s: &Str) -> Self {
        s.clone()
    }
}

impl From<Box<str>> for Str {
    fn from(s: Box<str>) -> Self {
        Str(Inner::Owned(s))
    }
}

impl From<std::borrow::Cow<'static, str>> for Str {
    fn from(s: std::borrow::Cow<'static, str>) -> Self {
        match s {
            std::borrow::Cow::Borrowed(s) => Str::from_static(s),
            std::borrow::Cow::Owned(s) => Str::from(s),
        }
    }
}

impl From<crate::Id> for Str {
    fn from(id: crate::Id) -> Self {
        Str::from(id.as_str().to_owned())
    }
}

impl From<&crate::Id> for Str {
    fn from(id: &crate::Id) -> Self {
        Str::from(id.as_str().to_owned())
    }
}

impl From<Str> for String {
    fn from(s: Str) -> Self {
        match s.0 {
            Inner::Static(s) => s.to_owned(),
            Inner::Owned(s) => s.into_string(),
        }
    }
}

impl From<&Str> for String {
    fn from(s: &Str) -> Self {
        s.as_str().to_owned()
    }
}

impl From<Str> for std::ffi::OsString {
    fn from(s: Str) -> Self {
        String::from(s).into()
    }
}

impl From<Str> for std::path::PathBuf {
    fn from(s: Str) -> Self {
        String::from(s).into()
    }
}

impl Deref for Str {
    type Target = str;
    fn deref(&self) -> &str {
        self.as_str()
    }
}

impl AsRef<str> for Str {
    fn as_ref(&self) -> &str {
        self.as_str()
    }
}

impl AsRef<[u8]> for Str {
    fn as_ref(&self) -> &[u8] {
        self.as_str().as_bytes()
    }
}

impl AsRef<StdOsStr> for Str {
    fn as_ref(&self) -> &StdOsStr {
        StdOsStr::new(self.as_str())
    }
}

impl AsRef<Path> for Str {
    fn as_ref(&self) -> &Path {
        Path::new(self.as_str())
    }
}

impl Borrow<str> for Str {
    fn borrow(&self) -> &str {
        self.as_str()
    }
}

impl fmt::Display for Str {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        fmt::Display::fmt(self.as_str(), f)
    }
}

impl fmt::Debug for Str {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        fmt::Debug::fmt(self.as_str(), f)
    }
}

impl PartialEq for Str {
    fn eq(&self, other: &Str) -> bool {
        self.as_str() == other.as_str()
    }
}

impl Eq for Str {}

impl PartialOrd for Str {
    fn partial_cmp(&self, other: &Str) -> Option<std::cmp::Ordering> {
        Some(self.cmp(other))
    }
}

impl Ord for Str {
    fn cmp(&self, other: &Str) -> std::cmp::Ordering {
        self.as_str().cmp(other.as_str())
    }
}

impl std::hash::Hash for Str {
    fn hash<H: std::hash::Hasher>(&self, state: &mut H) {
        self.as_str().hash(state)
    }
}

macro_rules! str_eq {
    ($($other:ty),*) => {$(
        impl PartialEq<$other> for Str {
            fn eq(&self, other: &$other) -> bool {
                self.as_str() == AsRef::<str>::as_ref(other)
            }
        }
        impl PartialEq<Str> for $other {
            fn eq(&self, other: &Str) -> bool {
                AsRef::<str>::as_ref(self) == other.as_str()
            }
        }
    )*};
}

str_eq!(str, &str, String);

impl PartialEq<StdOsStr> for Str {
    fn eq(&self, other: &StdOsStr) -> bool {
        StdOsStr::new(self.as_str()) == other
    }
}

impl PartialEq<Str> for StdOsStr {
    fn eq(&self, other: &Str) -> bool {
        self == StdOsStr::new(other.as_str())
    }
}
