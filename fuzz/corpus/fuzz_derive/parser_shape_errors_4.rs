struct BadField {
    #[command(subcommand)]
    subs: Vec<Sub>,
}
