/// Manage the project.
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
