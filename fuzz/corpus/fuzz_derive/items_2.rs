#[command(about = "Subcommands")]
enum Commands {
    /// Adds files.
    Add { #[arg(short)] force: bool, names: Vec<String> },
    #[command(name = "rm", alias = "remove")]
    Remove(RemoveArgs),
    Unit,
    #[command(flatten)]
    More(MoreCommands),
    #[command(subcommand)]
    Nested(NestedCommands),
    #[command(external_subcommand)]
    External(Vec<std::ffi::OsString>),
    #[command(skip)]
    Hidden(u8, u8),
}
