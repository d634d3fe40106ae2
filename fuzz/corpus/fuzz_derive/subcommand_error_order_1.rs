enum ExternalBeforePlain {
    Pair(u8, u16),
    #[command(external_subcommand)]
    Ext(String),
}
