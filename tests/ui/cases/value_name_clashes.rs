// Two variants of one value enum answering to the same value: the first would always be chosen
// and the second never. Refused at the second, naming the first (one enum per case).
#![allow(dead_code)]
use varlo::ValueEnum;

#[derive(ValueEnum, Clone)]
enum WrittenName {
    Red,
    #[value(name = "red")]
    Crimson,
}

#[derive(ValueEnum, Clone)]
enum Aliases {
    #[value(aliases = ["dbg", "trace"])]
    Debug,
    #[value(alias = "trace")]
    Verbose,
}

const NAME: &str = "x";

// Accepted: names given by expressions, skipped variants, a variant's alias repeating its name.
#[derive(ValueEnum, Clone)]
enum Valid {
    #[value(name = NAME)]
    First,
    #[value(name = NAME)]
    Second,
    #[value(alias = "third")]
    Third,
    #[value(skip)]
    Fourth,
    #[value(skip, name = "third")]
    Fifth,
}
