#[command(name = "other")]
struct Empty;
