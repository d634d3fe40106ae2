struct ManySubcommands {
    #[command(subcommand)]
    subs: Vec<Sub>,
}
