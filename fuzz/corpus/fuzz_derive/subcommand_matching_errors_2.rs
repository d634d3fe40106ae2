enum TwoExternals {
    #[command(external_subcommand)]
    First(Vec<String>),
    #[command(external_subcommand)]
    Second(Vec<String>),
}
