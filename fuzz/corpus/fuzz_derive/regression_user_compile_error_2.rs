struct Opts {
    #[arg(long, default_value_t = compile_error!("the user's own"))]
    level: u8,
}
