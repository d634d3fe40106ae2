//! A box-free wrapper whose value is dropped by one out-of-line function.
//!
//! The compiler copies a type's drop code into every codegen unit that drops it, and into
//! every function that must drop it while unwinding. For the builder's big structs (tens of
//! fields) that made a dozen copies of a few KiB each in every program. Behind this wrapper
//! the value is dropped by one non-inlined function per type; callers only call it.
#![allow(unsafe_code)]
use std::mem::ManuallyDrop;
use std::ops::{Deref, DerefMut};

#[derive(Clone, Default)]
pub(crate) struct DropOnce<T>(ManuallyDrop<T>);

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

impl<T> Drop for DropOnce<T> {
    #[inline(never)]
    fn drop(&mut self) {
        // SAFETY: the value is dropped here, once, and the wrapper is gone after this.
        unsafe { ManuallyDrop::drop(&mut self.0) }
    }
}
