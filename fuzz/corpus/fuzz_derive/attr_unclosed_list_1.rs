#[command(name = "tool", version about)]
struct Cli {
    name: String,
}
