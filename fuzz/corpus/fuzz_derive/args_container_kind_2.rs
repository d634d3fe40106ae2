#[command(skip)]
struct Skipped {
    b: Option<String>,
}
