enum ExternalOfPaths {
    #[command(external_subcommand)]
    Ext(Vec<PathBuf>),
}
