struct Bogus {
    #[arg(long, bogus)]
    name: String,
}
