#[command(version)]
struct Versioned {
    name: String,
}
