struct ValuesOnScalar {
    #[arg(default_values_t = vec![1, 2])]
    n: u32,
}
