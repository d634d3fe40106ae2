struct SkipWithLong {
    #[arg(skip, long)]
    name: String,
}
