#[command(rename_all = "Title_Case")]
struct UnknownCasing {
    name: String,
}
