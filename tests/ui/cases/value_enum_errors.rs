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
