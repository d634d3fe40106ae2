//! `PossibleValue`: one accepted value of an argument, with its help and aliases.

/// One value an argument accepts.
#[derive(Debug, Clone, Default, PartialEq, Eq)]
pub struct PossibleValue {
    name: String,
    help: Option<String>,
    aliases: Vec<String>,
    hide: bool,
}

impl PossibleValue {
    /// A possible value named `name`.
    pub fn new(name: impl Into<String>) -> Self {
        PossibleValue {
            name: name.into(),
            ..Default::default()
        }
    }

    /// The help shown beside the value.
    pub fn help(mut self, help: impl Into<crate::builder::Text>) -> Self {
        self.help = help.into().into_inner();
        self
    }

    /// Leaves the value out of help and error listings; it is still accepted.
    pub fn hide(mut self, yes: bool) -> Self {
        self.hide = yes;
        self
    }

    /// Another name that selects this value.
    pub fn alias(mut self, name: impl Into<crate::builder::Text>) -> Self {
        match name.into().into_inner() {
            Some(n) => self.aliases.push(n),
            None => self.aliases.clear(),
        }
        self
    }

    /// Several other names that select this value.
    pub fn aliases(mut self, names: impl IntoIterator<Item = impl Into<String>>) -> Self {
        self.aliases.extend(names.into_iter().map(Into::into));
        self
    }

    /// The name of the value.
    pub fn get_name(&self) -> &str {
        &self.name
    }

    /// The help of the value.
    pub fn get_help(&self) -> Option<&str> {
        self.help.as_deref()
    }

    /// Whether the value is hidden.
    pub fn is_hide_set(&self) -> bool {
        self.hide
    }

    /// The name followed by the aliases.
    pub fn get_name_and_aliases(&self) -> impl Iterator<Item = &str> + '_ {
        std::iter::once(self.name.as_str()).chain(self.aliases.iter().map(String::as_str))
    }

    /// Whether `value` is the name or an alias, ignoring ASCII case when asked.
    pub fn matches(&self, value: &str, ignore_case: bool) -> bool {
        self.get_name_and_aliases().any(|n| {
            if ignore_case {
                n.eq_ignore_ascii_case(value)
            } else {
                n == value
            }
        })
    }
}

impl From<&str> for PossibleValue {
    fn from(s: &str) -> Self {
        PossibleValue::new(s)
    }
}

impl From<&&str> for PossibleValue {
    fn from(s: &&str) -> Self {
        PossibleValue::new(*s)
    }
}

impl From<String> for PossibleValue {
    fn from(s: String) -> Self {
        PossibleValue::new(s)
    }
}
