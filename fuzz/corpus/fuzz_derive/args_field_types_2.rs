struct Common {
    #[arg(long)]
    c: Option<String>,
}
