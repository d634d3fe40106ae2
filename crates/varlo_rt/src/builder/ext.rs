//! Extensions: values other crates attach to an argument or a command, one per type.
//!
//! The runtime never reads them; a companion crate (shell completion, say) attaches its own
//! settings with `Arg::add` and finds them again by type with `Arg::get`. Shared behind an `Arc`
//! so that cloning a command (globals are copied into every subcommand) never copies them, and
//! kept in a plain `Vec`: a handful at most, and nothing at all for a program that adds none.
use std::any::{Any, TypeId};
use std::fmt;
use std::sync::Arc;

/// A value that can be attached to an [`Arg`](crate::Arg) with [`Arg::add`](crate::Arg::add).
///
/// Implement it for a type of your own crate to carry settings the runtime does not know
/// about; read them back with [`Arg::get`](crate::Arg::get). An argument holds at most one
/// value of each type.
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::ArgExt;
/// use varlo::Arg;
///
/// #[derive(Debug, PartialEq)]
/// struct Colour(&'static str);
/// impl ArgExt for Colour {}
///
/// let arg = Arg::new("paint").add(Colour("red"));
/// assert_eq!(arg.get::<Colour>(), Some(&Colour("red")));
/// ```
pub trait ArgExt: Any + Send + Sync + 'static {}

/// A value that can be attached to a [`Command`](crate::Command) with
/// [`Command::add`](crate::Command::add).
///
/// The same as [`ArgExt`], for commands; read it back with
/// [`Command::get`](crate::Command::get).
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::builder::CommandExt;
/// use varlo::Command;
///
/// struct Homepage(&'static str);
/// impl CommandExt for Homepage {}
///
/// let cmd = Command::new("prog").add(Homepage("https://example.org"));
/// assert_eq!(cmd.get::<Homepage>().map(|h| h.0), Some("https://example.org"));
/// ```
pub trait CommandExt: Any + Send + Sync + 'static {}

/// The extensions of one argument or command, at most one per type.
#[derive(Clone, Default)]
pub(crate) struct Extensions {
    items: Vec<Entry>,
}

#[derive(Clone)]
struct Entry {
    id: TypeId,
    // Debug output shows which extensions are there; their values need not be `Debug`.
    name: &'static str,
    value: Arc<dyn Any + Send + Sync>,
}

impl Extensions {
    /// Attaches `value`, replacing one of the same type.
    pub(crate) fn set<T: Any + Send + Sync>(&mut self, value: T) {
        let entry = Entry {
            id: TypeId::of::<T>(),
            name: std::any::type_name::<T>(),
            value: Arc::new(value),
        };
        match self.items.iter_mut().find(|e| e.id == entry.id) {
            Some(slot) => *slot = entry,
            None => self.items.push(entry),
        }
    }

    pub(crate) fn get<T: Any + Send + Sync>(&self) -> Option<&T> {
        let id = TypeId::of::<T>();
        for e in &self.items {
            if e.id == id {
                return e.value.downcast_ref::<T>();
            }
        }
        None
    }
}

impl fmt::Debug for Extensions {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        let mut list = f.debug_list();
        for e in &self.items {
            list.entry(&e.name);
        }
        list.finish()
    }
}

#[cfg(test)]
mod tests {
    use super::Extensions;

    #[test]
    fn one_value_per_type_the_last_one_set() {
        let mut ext = Extensions::default();
        ext.set(1u8);
        ext.set("first");
        ext.set("second");
        assert_eq!(ext.get::<u8>(), Some(&1));
        assert_eq!(ext.get::<&str>(), Some(&"second"));
        assert_eq!(ext.get::<u16>(), None);
        // A clone shares the values rather than copying them.
        let copy = ext.clone();
        assert!(std::ptr::eq(
            copy.get::<u8>().unwrap(),
            ext.get::<u8>().unwrap()
        ));
        assert_eq!(format!("{ext:?}"), r#"["u8", "&str"]"#);
    }
}
