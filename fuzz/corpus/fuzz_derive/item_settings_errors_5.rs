#[command(version)]
struct VersionUnset {
    name: String,
}
