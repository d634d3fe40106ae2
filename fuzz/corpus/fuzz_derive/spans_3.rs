enum Cmd {
    #[command(external_subcommand)]
    External(Vec<std::path::PathBuf>),
}
