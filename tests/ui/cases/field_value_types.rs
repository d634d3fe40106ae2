// A field's value type that the derive cannot parse is reported at the type, with the fix in the
// first line: no parser at all (the type of a `value_enum` field that does not derive `ValueEnum`
// among them), or a subcommand enum or a struct of arguments that lacks its `#[command(...)]`
// setting. A typed default of the wrong type stays rustc's own mismatch at the default, and one
// that `Display` cannot show rustc's missing `ToString`, at the setting.
#![allow(dead_code)]
use varlo::{Args, Parser, Subcommand};

#[derive(Clone, Debug)]
enum Color {
    Red,
    Blue,
}

#[derive(Parser)]
struct NotAValueEnum {
    /// The colour.
    #[arg(long, value_enum)]
    color: Color,
}

#[derive(Clone, Debug)]
struct Header(String);

#[derive(Parser)]
struct NoParser {
    /// Headers to send.
    #[arg(long)]
    header: Vec<Header>,
}

#[derive(Subcommand)]
enum Cmd {
    Build,
}

#[derive(Parser)]
struct SubcommandWithoutSetting {
    cmd: Cmd,
}

#[derive(Subcommand, Clone)]
enum CloneCmd {
    Run,
}

#[derive(Parser)]
struct CloneSubcommandWithoutSetting {
    cmd: Option<CloneCmd>,
}

#[derive(Args, Clone)]
struct Common {
    #[arg(long)]
    quiet: bool,
}

#[derive(Parser)]
struct ArgsWithoutSetting {
    common: Common,
}

#[derive(Parser)]
struct StringDefault {
    #[arg(long, default_value_t = "6")]
    n: u8,
}

#[derive(varlo::ValueEnum, Clone)]
enum Level {
    Low,
    High,
}

#[derive(Parser)]
struct ValueEnumDefaultWithoutSetting {
    #[arg(long, default_value_t = Level::Low)]
    level: Level,
    #[arg(long, default_values_t = [Level::Low, Level::High])]
    levels: Vec<Level>,
}
