//! Reading the builder's text settings as text with escape codes, whichever text type a
//! setting is stored as.
use crate::builder::StyledStr;

/// Text as it is stored, escape codes included.
pub(crate) trait AsRaw {
    fn raw(&self) -> &str;
}

impl AsRaw for String {
    fn raw(&self) -> &str {
        self
    }
}

impl AsRaw for str {
    fn raw(&self) -> &str {
        self
    }
}

impl AsRaw for StyledStr {
    fn raw(&self) -> &str {
        self.as_raw()
    }
}

impl AsRaw for crate::builder::Str {
    fn raw(&self) -> &str {
        self.as_str()
    }
}
