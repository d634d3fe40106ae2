enum MatchingBeforeRegistration {
    #[command(subcommand)]
    Nested { a: u8 },
    #[command(flatten)]
    Flat,
}
