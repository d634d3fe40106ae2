enum FlattenedUnit {
    #[command(flatten)]
    Flat,
}
