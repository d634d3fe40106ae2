struct NotAnEnum {
    a: u8,
}
