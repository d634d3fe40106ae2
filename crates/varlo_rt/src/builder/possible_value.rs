//! `PossibleValue`: one accepted value of an argument, with its help and aliases.
use crate::builder::{IntoResettable, Str, StyledStr};

/// One value an argument accepts.
#[derive(Debug, Clone, Default, PartialEq, Eq)]
pub struct PossibleValue {
    name: Str,
    help: Option<StyledStr>,
    aliases: Vec<Str>,
    hide: bool,
}

impl PossibleValue {
    /// A possible value named `name`.
    pub fn new(name: impl Into<Str>) -> Self {
        PossibleValue {
            name: name.into(),
            ..Default::default()
        }
    }

    /// The help shown beside the value.
    pub fn help(mut self, help: impl IntoResettable<StyledStr>) -> Self {
        self.help = help.into_resettable().into_option();
        self
    }

    /// Leaves the value out of help and error listings; it is still accepted.
    pub fn hide(mut self, yes: bool) -> Self {
        self.hide = yes;
        self
    }

    /// Another name that selects this value.
    pub fn alias(mut self, name: impl IntoResettable<Str>) -> Self {
        match name.into_resettable().into_option() {
            Some(n) => self.aliases.push(n),
            None => self.aliases.clear(),
        }
        self
    }

    /// Several other names that select this value.
    pub fn aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases.extend(names.into_iter().map(Into::into));
        self
    }

    /// The name of the value.
    pub fn get_name(&self) -> &str {
        &self.name
    }

    /// The help of the value.
    pub fn get_help(&self) -> Option<&StyledStr> {
        self.help.as_ref()
    }

    /// Whether the value is hidden.
    pub fn is_hide_set(&self) -> bool {
        self.hide
    }

    /// The name followed by the aliases.
    pub fn get_name_and_aliases(&self) -> impl Iterator<Item = &str> + '_ {
        std::iter::once(self.name.as_str()).chain(self.aliases.iter().map(Str::as_str))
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

impl<S: Into<Str>> From<S> for PossibleValue {
    fn from(s: S) -> Self {
        PossibleValue::new(s)
    }
}
