union NotAStructEither {
    a: u32,
}
