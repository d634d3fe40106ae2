struct FlattenThenSubcommand {
    #[command(flatten, subcommand)]
    inner: Inner,
}
