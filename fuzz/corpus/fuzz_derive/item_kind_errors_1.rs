struct ExternalOnField {
    #[command(external_subcommand)]
    rest: Vec<String>,
}
