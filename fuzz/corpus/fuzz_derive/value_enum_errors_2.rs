#[value(skip)]
enum SkippedEnum {
    A,
}
