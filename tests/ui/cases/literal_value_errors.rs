// A literal that the setting's builder call can never take, refused at the literal with the fix
// (one item per case: a derive stops at its first error). The same settings with a constant, a
// macro call or a variable are left to rustc and compile.
#![allow(dead_code)]
use varlo::{Args, Parser, Subcommand};

#[derive(Args)]
struct ShortString {
    #[arg(short = "x")]
    x: bool,
}

#[derive(Args)]
struct ShortOfSeveral {
    #[arg(short = "xy")]
    xy: bool,
}

#[derive(Args)]
struct ShortAliasEmpty {
    #[arg(short_alias = "")]
    empty: bool,
}

#[derive(Args)]
struct ShortByte {
    #[arg(short = b'b')]
    byte: bool,
}

#[derive(Args)]
struct LongChar {
    #[arg(long = 'n')]
    name: String,
}

#[derive(Subcommand)]
enum ShortFlagString {
    #[command(short_flag = "s")]
    Sync,
}

#[derive(Args)]
struct DefaultInteger {
    #[arg(long, default_value = 10)]
    count: u32,
}

#[derive(Args)]
struct DefaultNegativeFloat {
    #[arg(long, default_value = -1.5)]
    ratio: f64,
}

#[derive(Args)]
struct DefaultBool {
    #[arg(long, default_value = true)]
    on: bool,
}

#[derive(Args)]
struct DefaultsIntegers {
    #[arg(long, default_values = [1, 2])]
    counts: Vec<u32>,
}

#[derive(Args)]
struct DefaultMissingInteger {
    #[arg(long, default_missing_value = 3)]
    level: Option<u8>,
}

// A literal handed through a macro is the same literal.
macro_rules! default_of {
    ($v:literal) => {
        #[derive(Parser)]
        struct FromMacro {
            #[arg(long, default_value = $v)]
            count: u32,
        }
    };
}
default_of!(5);

const DEFAULT_JOBS: &str = "4";
const SHORT: char = 'j';

#[derive(Parser)]
struct Valid {
    #[arg(short = SHORT, long, default_value = DEFAULT_JOBS)]
    jobs: u32,
    #[arg(long, default_value = concat!("1", "0"))]
    count: u32,
    #[arg(long, default_value = "x", default_values = ["a", "b"])]
    names: Vec<String>,
    #[arg(short = 'q', long = "quiet", default_value_t = 10)]
    quiet: u8,
}

pub fn uses() {
    let _ = <ShortString as varlo::Args>::augment_args(varlo::Command::new("x"));
    let _ = <DefaultInteger as varlo::FromArgMatches>::from_arg_matches(&Default::default());
    let _ = FromMacro::parse();
    let _ = Valid::parse();
}
