// A malformed setting is reported at the token where the attribute stops making sense.
use varlo::Parser;

#[derive(Parser)]
struct Cli {
    #[arg(long = )]
    name: String,
}
