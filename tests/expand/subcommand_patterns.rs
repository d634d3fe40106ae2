// Update patterns name every field of a struct-like variant, a skipped one and a raw one
// included, each followed by a comma; a skipped tuple variant is not refused.
#[derive(Subcommand)]
enum Cmd {
    Edit {
        #[arg(skip)]
        cache: u8,
        r#type: String,
    },
    #[command(external_subcommand)]
    Other(Vec<String>),
    #[command(skip)]
    Hidden(u8, u8),
}
