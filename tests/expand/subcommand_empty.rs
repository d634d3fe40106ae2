// The degenerate enums: no variants at all, and a single variant that is skipped. Both keep
// the parent statements and answer every name with the not-recognised error.
#[derive(Subcommand)]
enum Empty {}

#[derive(Subcommand)]
enum OnlySkipped {
    #[command(skip)]
    Hidden,
}
