// Each derive stops at its own first error; the fallbacks keep the uses below compiling.
use varlo::{CommandFactory, Subcommand};

#[derive(Subcommand)]
struct NotAnEnum {
    a: u8,
}

#[derive(Subcommand)]
#[command(flatten)]
enum FlattenedEnum {
    A,
}

#[derive(Subcommand)]
enum NestedWithFields {
    Plain,
    #[command(subcommand)]
    Nested { a: u8 },
}

#[derive(varlo::Parser)]
#[command(flatten)]
enum FlattenedParser {
    A,
}

fn main() {
    let _ = NotAnEnum::has_subcommand("a");
    let _ = FlattenedEnum::augment_subcommands(varlo::Command::new("x"));
    let _ = NestedWithFields::has_subcommand("nested");
    let _ = FlattenedParser::command();
}
