struct FromGlobalWithValue {
    #[arg(from_global = x)]
    name: String,
}
