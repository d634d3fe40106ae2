struct Errors {
    #[arg(bogus)]
    a: String,
    #[arg(short = 1)]
    b: String,
    #[arg(default_value_t)]
    c: u8,
    #[arg(long = )]
    d: String,
    #[arg(long,, short)]
    e: String,
    #[command(rename_all = "wrong")]
    f: String,
}
