// Shapes the Args derive refuses, reported at the derive itself.
#![allow(dead_code)]
use varlo::Args;

#[derive(Args)]
struct Tuple(u32);

#[derive(Args)]
enum NotAStruct {
    A,
}

#[derive(Args)]
union NotAStructEither {
    a: u32,
}
