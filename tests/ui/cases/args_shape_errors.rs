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

// The fallbacks keep every use of the types compiling: no error beyond the three above.
pub fn uses() {
    let _ = Tuple::augment_args(varlo::Command::new("x"));
    let _ = NotAStruct::augment_args_for_update(varlo::Command::new("x"));
    let _ = <NotAStructEither as varlo::FromArgMatches>::from_arg_matches;
}
