struct Both {
    #[command(subcommand)]
    first: Sub,
    #[command(subcommand)]
    second: Vec<Sub>,
}
