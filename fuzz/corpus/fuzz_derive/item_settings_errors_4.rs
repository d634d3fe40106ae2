struct ValueEnumWithValue {
    #[arg(value_enum = true)]
    color: String,
}
