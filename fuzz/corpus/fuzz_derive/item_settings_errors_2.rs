#[command(short)]
struct ShortOnCommand {
    name: String,
}
