enum PlainBeforeFlattened {
    #[command(flatten)]
    Flat { a: u8 },
    Pair(u8, u16),
}
