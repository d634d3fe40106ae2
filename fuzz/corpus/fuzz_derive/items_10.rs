enum Mixed {
    Unit,
    Tuple(u8, u8),
    Struct { a: u8 },
    Newtype(Args),
}
