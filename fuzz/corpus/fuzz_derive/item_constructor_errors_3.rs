struct Inner {
    a: u8,
}
