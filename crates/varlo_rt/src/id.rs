//! `Id`: the name under which an argument, group or value is stored and looked up.
use std::fmt;

/// The identifier of an argument or group.
#[derive(Clone, Default, PartialEq, Eq, PartialOrd, Ord, Hash)]
pub struct Id(String);

impl Id {
    /// The identifier as text.
    pub fn as_str(&self) -> &str {
        &self.0
    }
}

// Out of line: a program converts each of its ids, and the copy inlined is an allocation
// and a copy at each.
impl From<&str> for Id {
    #[inline(never)]
    fn from(s: &str) -> Self {
        Id(s.to_owned())
    }
}

impl From<&&str> for Id {
    fn from(s: &&str) -> Self {
        Id::from(*s)
    }
}

impl From<String> for Id {
    fn from(s: String) -> Self {
        Id(s)
    }
}

impl From<&String> for Id {
    fn from(s: &String) -> Self {
        Id(s.clone())
    }
}

impl From<&Id> for Id {
    fn from(id: &Id) -> Self {
        id.clone()
    }
}

impl AsRef<str> for Id {
    fn as_ref(&self) -> &str {
        &self.0
    }
}

impl std::borrow::Borrow<str> for Id {
    fn borrow(&self) -> &str {
        &self.0
    }
}

impl PartialEq<str> for Id {
    fn eq(&self, other: &str) -> bool {
        self.0 == other
    }
}

impl PartialEq<&str> for Id {
    fn eq(&self, other: &&str) -> bool {
        self.0 == *other
    }
}

impl fmt::Display for Id {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str(&self.0)
    }
}

impl fmt::Debug for Id {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        fmt::Debug::fmt(&self.0, f)
    }
}

impl From<crate::builder::Str> for Id {
    fn from(s: crate::builder::Str) -> Self {
        Id(s.into())
    }
}

impl From<&crate::builder::Str> for Id {
    fn from(s: &crate::builder::Str) -> Self {
        Id(s.as_str().to_owned())
    }
}
