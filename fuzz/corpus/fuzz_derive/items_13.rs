#[command(about = concat!("a", "b"), version = env!("X"), author = "A <a@x>")]
struct Expressions {
    #[arg(long, default_value = if true { "a" } else { "b" }, value_parser = |s: &str| -> Result<u8, String> { s.parse().map_err(|_| String::new()) })]
    closure: u8,
    #[arg(long, help = include_str!("x.txt"), value_parser = ["a", "b"])]
    array: String,
}
