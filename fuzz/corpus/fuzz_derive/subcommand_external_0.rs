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
