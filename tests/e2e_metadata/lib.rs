//! A package whose Cargo.toml metadata is made of awkward text, for tests/package_metadata.rs.
