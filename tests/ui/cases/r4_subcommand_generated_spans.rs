// Where rustc reports what it finds wrong in generated subcommand code: at the variant's field
// type for the types it delegates to (and, for the building code, also at the derive).
use varlo::Subcommand;

struct NotArgs;
struct NotSubcommand;

// Enough implementations that rustc lists them by name instead of pointing into the runtime.
#[derive(varlo::Args)]
struct ArgsA;
#[derive(varlo::Args)]
struct ArgsB;
#[derive(varlo::Args)]
struct ArgsC;
#[derive(varlo::Args)]
struct ArgsD;
#[derive(Subcommand)]
enum Other {
    A,
}

#[derive(Subcommand)]
enum Plain {
    Run(NotArgs),
}

#[derive(Subcommand)]
enum Nested {
    #[command(subcommand)]
    Remote(NotSubcommand),
}

#[derive(Subcommand)]
enum Flattened {
    #[command(flatten)]
    Stash(NotSubcommand),
}
