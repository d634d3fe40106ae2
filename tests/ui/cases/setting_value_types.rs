// A builder setting given a value of the wrong type is reported at the value, naming the type
// the setting takes rather than the conversions it goes through.
#![allow(dead_code)]
use varlo::Parser;

#[derive(Parser)]
#[command(about = 5)]
struct Settings {
    #[arg(long, value_parser = 5)]
    a: u8,
    #[arg(long, num_args = "2")]
    b: Vec<u8>,
    #[arg(long, value_name = 3)]
    c: u8,
}
