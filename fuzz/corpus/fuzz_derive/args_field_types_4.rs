struct NestedOptionSubcommand {
    #[command(subcommand)]
    sub: Option<Option<Sub>>,
}
