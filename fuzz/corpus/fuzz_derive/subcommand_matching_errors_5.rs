enum ExternalOfString {
    #[command(external_subcommand)]
    Ext(String),
}
