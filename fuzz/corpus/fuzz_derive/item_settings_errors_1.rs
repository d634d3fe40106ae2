struct NoValue {
    #[arg(bogus)]
    name: String,
}
