#[derive(Parser, Debug)]
#[command(name = "tool", version, about = "A \"tool\"\n", long_about = None)]
struct Cli {
    /// The input file
    #[arg(short, long, default_value_t = 3, value_parser = varlo::value_parser!(u8).range(1..=9))]
    level: u8,
    #[command(subcommand)]
    command: Option<Commands>,
}