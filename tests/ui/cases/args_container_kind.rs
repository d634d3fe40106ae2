// A struct whose own settings turn it into something other than a command.
#![allow(dead_code)]
use varlo::Args;

#[derive(Args)]
#[command(flatten)]
struct Flattened {
    a: Option<String>,
}

#[derive(Args)]
#[command(skip)]
struct Skipped {
    b: Option<String>,
}
