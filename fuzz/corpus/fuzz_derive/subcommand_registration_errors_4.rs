#[command(flatten)]
enum FlattenedParser {
    A,
}
