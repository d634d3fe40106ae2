enum Cmd {
    Init,
    #[command(flatten)]
    Remote(RemoteCmd),
    /// Flattened entries take no doc comment.
    #[command(flatten, next_help_heading = "Stash")]
    Stash(StashCmd),
}
