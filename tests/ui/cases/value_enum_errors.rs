// What the ValueEnum derive refuses: a struct, `skip` on the enum, a unit-less variant.
#![allow(dead_code)]
use varlo::ValueEnum;

#[derive(ValueEnum, Clone)]
struct NotAnEnum;

#[derive(ValueEnum, Clone)]
#[value(skip)]
enum SkippedEnum {
    A,
}

#[derive(ValueEnum, Clone)]
enum WithFields {
    Red,
    Other(String),
    #[value(skip)]
    Skipped(String),
}

// The fallbacks keep every use of the types compiling: no error beyond the three above.
pub fn uses() {
    let _ = NotAnEnum::value_variants();
    let _ = SkippedEnum::from_str("a", true);
    let _ = WithFields::Red.to_possible_value();
}
