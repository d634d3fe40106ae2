struct DefaultTypeMismatch {
    #[arg(default_value_t = "three")]
    n: u32,
}
