struct TwoSubcommands {
    #[command(subcommand)]
    first: Option<Sub>,
    #[command(subcommand)]
    second: Sub,
}
