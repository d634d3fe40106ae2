// A catch-all `Vec<OsString>` external subcommand next to a unit nested-subcommand variant
// and a renamed enum casing.
#[derive(Subcommand)]
#[command(rename_all = "snake_case")]
enum Tool {
    /// Run the tool.
    ///
    /// Runs it for real.
    #[command(subcommand)]
    RunAll,
    #[command(external_subcommand)]
    Other(Vec<OsString>),
}
