#![allow(dead_code)]
#[derive(Debug, Clone)]
#[cfg_attr(test, derive(PartialEq))]
pub(crate) struct Point<T: Default = u8> where T: Copy { pub x: T, pub(super) y: T }