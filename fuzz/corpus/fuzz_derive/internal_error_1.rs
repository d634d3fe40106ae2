struct Cli {
    name: String,
}
