enum ExternalNotNewtype {
    #[command(external_subcommand)]
    Ext(Vec<String>, u8),
}
