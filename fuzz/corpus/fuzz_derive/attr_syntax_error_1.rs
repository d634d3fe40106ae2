struct Cli {
    #[arg(long = )]
    name: String,
}
