struct UnitFlattened {
    #[command(flatten)]
    nothing: (),
}
