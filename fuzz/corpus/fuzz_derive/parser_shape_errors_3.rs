union NotAStruct {
    a: u32,
}
