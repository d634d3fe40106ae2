// When several variants are wrong, the one found first in the order of detection is reported.
use varlo::Subcommand;

// The external-subcommand checks run before any plain variant is looked at.
#[derive(Subcommand)]
enum ExternalBeforePlain {
    Pair(u8, u16),
    #[command(external_subcommand)]
    Ext(String),
}

// Plain variants are built before flattened ones, whatever their order in the enum.
#[derive(Subcommand)]
enum PlainBeforeFlattened {
    #[command(flatten)]
    Flat { a: u8 },
    Pair(u8, u16),
}

// Matching runs before registration, so the registration-only error comes second.
#[derive(Subcommand)]
enum MatchingBeforeRegistration {
    #[command(subcommand)]
    Nested { a: u8 },
    #[command(flatten)]
    Flat,
}

fn main() {
    let _ = ExternalBeforePlain::has_subcommand("a");
    let _ = PlainBeforeFlattened::has_subcommand("a");
    let _ = MatchingBeforeRegistration::has_subcommand("a");
}
