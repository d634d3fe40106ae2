#[value(alias = "c")]
enum Color {
    Red,
}
