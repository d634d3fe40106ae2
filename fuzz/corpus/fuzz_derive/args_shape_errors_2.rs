enum NotAStruct {
    A,
}
