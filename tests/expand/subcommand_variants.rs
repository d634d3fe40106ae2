// Every shape of a plain subcommand (unit, named fields, newtype), a nested subcommand enum,
// an assigned name, a skipped variant, and container settings that reach the parent command.
/// Manage the project.
#[derive(Subcommand)]
#[command(next_display_order = 10)]
enum Cmd {
    /// Build everything.
    Build,
    /// Add files
    Add {
        #[arg(short, long)]
        all: bool,
        path: Option<String>,
    },
    Commit(CommitArgs),
    /// Manage remotes
    #[command(subcommand)]
    Remote(RemoteCmd),
    #[command(name = "ls")]
    List,
    #[command(skip)]
    Hidden,
}
