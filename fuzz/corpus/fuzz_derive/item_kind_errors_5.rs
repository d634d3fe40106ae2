enum FromGlobalVariant {
    #[arg(from_global)]
    A,
}
