// Item-model errors underline exactly what they name, and rustc reports a problem in the code
// generated for a typed default at the setting's name.
#![allow(dead_code)]
use varlo::{Args, ValueEnum};

#[derive(Clone)]
struct NoDisplay(u8);

fn parse_no_display(s: &str) -> Result<NoDisplay, String> {
    s.parse().map(NoDisplay).map_err(|_| String::from("bad"))
}

#[derive(Args)]
struct DefaultNeedsDisplay {
    #[arg(long, value_parser = parse_no_display, default_value_t = NoDisplay(1))]
    level: NoDisplay,
}

#[derive(Args)]
struct ValueEnumWithExpression {
    #[arg(value_enum = 1 + 2)]
    color: String,
}

#[derive(Args)]
struct FromGlobalWithPath {
    #[arg(from_global = a::b)]
    name: String,
}

#[derive(Args)]
struct ValuesOnOptionVec {
    #[arg(default_values_t = vec![1])]
    v: Option<Vec<u32>>,
}

#[derive(Clone, ValueEnum)]
enum Level {
    Low,
    #[value(skip, alias = "h")]
    High,
}

#[derive(Args)]
struct FromGlobalWithCall {
    #[arg(from_global, value_name = "N")]
    n: u8,
}

#[derive(Args)]
struct VerbatimWithValue {
    #[arg(verbatim_doc_comment = "yes")]
    n: u8,
}

#[derive(Args)]
#[group(rename_all_env = "kebab")]
struct RenameEnvInGroup {
    n: u8,
}

#[derive(Args)]
struct PluralDefaultWithoutValue {
    #[arg(default_values_os_t)]
    v: Vec<std::path::PathBuf>,
}

#[derive(Args)]
#[command(author)]
struct AuthorUnset {
    n: u8,
}
