#[command(flatten)]
enum FlattenedEnum {
    A,
}
