enum TupleVariant {
    Pair(u8, u16),
}
