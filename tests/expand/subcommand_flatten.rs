// Two flattened enums beside a plain variant: the `else` chains of the flattened tests and
// delegations, and a help heading and display order carried onto the parent command (the
// heading first, whatever the order of the settings).
#[derive(Subcommand)]
enum Cmd {
    Init,
    #[command(flatten)]
    Remote(RemoteCmd),
    /// Flattened entries take no doc comment.
    #[command(flatten, next_display_order = 3, next_help_heading = "Stash")]
    Stash(StashCmd),
}
