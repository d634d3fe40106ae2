enum FlattenedFields {
    #[command(flatten)]
    Flat { a: u8 },
}
