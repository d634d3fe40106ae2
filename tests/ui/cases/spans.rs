// Errors underline exactly what they are about: an identifier alone, a multi-token type from
// its first to its last token.
use varlo::{Parser, Subcommand};

#[derive(Parser)]
#[command(version)]
struct Versioned {
    name: String,
}

#[derive(Parser)]
struct Bogus {
    #[arg(long, bogus)]
    name: String,
}

#[derive(Subcommand)]
enum Cmd {
    #[command(external_subcommand)]
    External(Vec<std::path::PathBuf>),
}
