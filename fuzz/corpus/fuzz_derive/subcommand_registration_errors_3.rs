enum NestedWithFields {
    Plain,
    #[command(subcommand)]
    Nested { a: u8 },
}
