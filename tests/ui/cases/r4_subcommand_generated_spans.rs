// Where rustc reports what it finds wrong in generated subcommand code: at the variant's field
// type, once per trait, for the types it delegates to; the notes tell a struct of arguments and
// an enum of subcommands held with the other's setting which setting to use.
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

#[derive(Subcommand)]
enum Mixed {
    Nest(Other),
    #[command(subcommand)]
    Remote(ArgsA),
    #[command(flatten)]
    Stash(ArgsB),
}
