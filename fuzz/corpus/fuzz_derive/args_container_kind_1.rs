#[command(flatten)]
struct Flattened {
    a: Option<String>,
}
