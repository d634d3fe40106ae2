// Two flattened enums beside a plain variant: the `else` chains of the flattened tests and
// delegations, and a help heading carried onto the parent command.
#[derive(Subcommand)]
enum Cmd {
    Init,
    #[command(flatten)]
    Remote(RemoteCmd),
    /// Flattened entries take no doc comment.
    #[command(flatten, next_help_heading = "Stash")]
    Stash(StashCmd),
}
