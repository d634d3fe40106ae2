//! End-to-end tests of the derives through rustc live in tests/.
