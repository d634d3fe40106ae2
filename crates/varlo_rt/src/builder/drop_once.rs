//! A box-free wrapper whose value is dropped by one out-of-line function.
//!
//! The compiler copies a type's drop code into every codegen unit that drops it, and into
//! every function that must drop it while unwinding. For the builder's big structs (tens of
//! fields) that made a dozen copies of a few KiB each in every program. Behind this wrapper
//! the value is dropped by one non-inlined function per type; callers only call it.
#![allow(unsafe_code)]
use std::mem::ManuallyDrop;
use std::ops::{Deref, DerefMut};

#[derive(Clone, Default, PartialEq, Eq)]
pub(crate) struct DropOnce<T>(ManuallyDrop<T>);

impl<T: std::fmt::Debug> std::fmt::Debug for DropOnce<T> {
    fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
        (**self).fmt(f)
    }
}

impl<T> FromIterator<T> for DropOnce<Vec<T>> {
    fn from_iter<I: IntoIterator<Item = T>>(items: I) -> Self {
        DropOnce::new(items.into_iter().collect())
    }
}

impl<'a, T> IntoIterator for &'a mut DropOnce<Vec<T>> {
    type Item = &'a mut T;
    type IntoIter = std::slice::IterMut<'a, T>;
    fn into_iter(self) -> Self::IntoIter {
        self.iter_mut()
    }
}

impl<'a, T> IntoIterator for &'a DropOnce<Vec<T>> {
    type Item = &'a T;
    type IntoIter = std::slice::Iter<'a, T>;
    fn into_iter(self) -> Self::IntoIter {
        self.iter()
    }
}

impl<T> DropOnce<T> {
    pub(crate) fn new(value: T) -> Self {
        DropOnce(ManuallyDrop::new(value))
    }
}

impl<T> Deref for DropOnce<T> {
    type Target = T;
    #[inline]
    fn deref(&self) -> &T {
        &self.0
    }
}

impl<T> DerefMut for DropOnce<T> {
    #[inline]
    fn deref_mut(&mut self) -> &mut T {
        &mut self.0
    }
}

/// The `Deref`, `DerefMut` and `Debug` of a public builder type `$ty(DropOnce<$fields>)`: its
/// methods reach the fields as their own, and it prints as the fields under its own name.
macro_rules! fields_behind_drop_once {
    ($ty:ident, $fields:ident) => {
        #[doc(hidden)]
        impl std::ops::Deref for $ty {
            type Target = $fields;
            #[inline]
            fn deref(&self) -> &$fields {
                &self.0
            }
        }

        #[doc(hidden)]
        impl std::ops::DerefMut for $ty {
            #[inline]
            fn deref_mut(&mut self) -> &mut $fields {
                &mut self.0
            }
        }

        impl std::fmt::Debug for $ty {
            fn fmt(&self, f: &mut std::fmt::Formatter<'_>) -> std::fmt::Result {
                crate::builder::drop_once::debug_as(stringify!($ty), &**self, f)
            }
        }
    };
}
pub(crate) use fields_behind_drop_once;

/// Writes `value`'s derived `Debug` under `name`, the public type's: the fields' struct
/// behind the wrapper is a detail of its drop.
pub(crate) fn debug_as(
    name: &str,
    value: &dyn std::fmt::Debug,
    f: &mut std::fmt::Formatter<'_>,
) -> std::fmt::Result {
    let text = if f.alternate() {
        format!("{:#?}", value)
    } else {
        format!("{:?}", value)
    };
    // The derived text starts with the fields' struct's name, up to the brace.
    let body = text.find(' ').map_or("", |i| &text[i..]);
    f.write_str(name)?;
    f.write_str(body)
}

impl<T> Drop for DropOnce<T> {
    #[inline(never)]
    fn drop(&mut self) {
        // SAFETY: the value is dropped here, once, and the wrapper is gone after this.
        unsafe { ManuallyDrop::drop(&mut self.0) }
    }
}

#[cfg(test)]
mod tests {
    use crate::{Arg, Command};

    #[test]
    fn debug_names_the_public_types() {
        let cmd = Command::new("prog").arg(Arg::new("input"));
        for text in [format!("{:?}", cmd), format!("{:#?}", cmd)] {
            assert!(text.starts_with("Command {"), "{}", text);
            assert!(text.contains("Arg {"), "{}", text);
            assert!(!text.contains("Fields"), "{}", text);
        }
    }
}
