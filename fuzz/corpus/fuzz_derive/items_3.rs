#[value(rename_all = "lower")]
pub enum Color {
    /// Decide from the terminal.
    Auto,
    #[value(name = "always", alias = "yes", help = "Force it")]
    Always,
    #[value(skip)]
    Never,
}
