#[fendrel(name = "legacy", about = "old style")]
struct Legacy {
    #[fendrel(short, long)]
    old: bool,
}
