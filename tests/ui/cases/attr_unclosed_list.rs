// A setting list that goes wrong after its first settings: the error is at the stray token.
use varlo::Parser;

#[derive(Parser)]
#[command(name = "tool", version about)]
struct Cli {
    name: String,
}
