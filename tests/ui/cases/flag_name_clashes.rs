// Two fields of one struct (or struct-like variant) with the same short or long name, written or
// derived: refused at the second, naming the first (one item per case: a derive stops at its
// first error). What the item does not show is left to the runtime's checks.
#![allow(dead_code)]
use varlo::{Args, Parser, Subcommand};

#[derive(Parser)]
struct DerivedShorts {
    #[arg(short, long)]
    force: bool,
    #[arg(short, long)]
    file: String,
}

#[derive(Args)]
struct WrittenLong {
    #[arg(long)]
    force: bool,
    #[arg(short, long = "force")]
    file: String,
}

#[derive(Args)]
#[command(rename_all = "kebab-case")]
struct CasedLongs {
    #[arg(long)]
    dry_run: bool,
    #[arg(long = "dry-run")]
    dryrun: bool,
}

#[derive(Args)]
struct FirstIsAlias {
    #[arg(short, visible_short_aliases = ['x', 'y'])]
    force: bool,
    #[arg(short = 'y')]
    yes: bool,
}

#[derive(Args)]
struct SecondIsAlias {
    #[arg(long)]
    color: bool,
    #[arg(long, alias = "color")]
    colour: bool,
}

#[derive(Args)]
struct WrittenIds {
    #[arg(long = "in", id = "input")]
    input: String,
    #[arg(long = "input", id = "input")]
    input_file: String,
}

#[derive(Subcommand)]
enum InVariant {
    Run {
        #[arg(short)]
        verbose: bool,
        #[arg(short)]
        version_file: String,
    },
}

// A literal handed through a macro is the same literal.
macro_rules! two_with {
    ($c:literal) => {
        #[derive(Args)]
        struct FromMacro {
            #[arg(short = $c)]
            quiet: bool,
            #[arg(short = $c)]
            query: String,
        }
    };
}
two_with!('q');

const SHORT: char = 'x';

#[derive(Args)]
struct Flattened {
    #[arg(short)]
    force: bool,
}

// Accepted: alternatives under `#[cfg]`, names given by expressions, a flattened struct's names,
// a field's own alias repeating its name, and fields that register no argument.
#[derive(Parser)]
struct Valid {
    #[cfg(unix)]
    #[arg(short)]
    editor: String,
    #[cfg(not(unix))]
    #[arg(short)]
    editor: String,
    #[arg(short = SHORT)]
    x: bool,
    #[arg(short = SHORT)]
    y: bool,
    #[command(flatten)]
    flattened: Flattened,
    #[arg(short, short_alias = 'f')]
    follow: bool,
    #[arg(skip)]
    fixed: u8,
}

pub fn uses() {
    let _ = DerivedShorts::parse();
    let _ = Valid::parse();
}
