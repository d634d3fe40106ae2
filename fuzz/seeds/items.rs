// Derive inputs of every shape for the derive fuzz targets' seed corpus (see extract_items.py).

/// The tool.
///
/// Longer description with "quotes", \ backslashes and ünïcode.
#[command(name = "tool", version, author, about, long_about = None, next_display_order = 3)]
#[command(rename_all = "kebab-case", rename_all_env = "SCREAMING_SNAKE_CASE")]
pub struct Cli {
    /// Level of detail.
    #[arg(short = 'v', long, action = varlo::ArgAction::Count)]
    verbose: u8,
    #[arg(long, default_value_t = 3, value_parser = varlo::value_parser!(u16).range(1..=9))]
    jobs: u16,
    #[arg(long, env = "TOOL_COLOR", value_enum, default_value_t = Color::Auto)]
    color: Color,
    #[arg(long, value_name = "FILE", num_args = 1..)]
    inputs: Vec<std::path::PathBuf>,
    #[arg(long, default_values_t = vec![1, 2, 3])]
    nums: Vec<u32>,
    #[arg(long, default_value_os_t = std::path::PathBuf::from("/tmp"))]
    dir: std::path::PathBuf,
    #[arg(long)]
    opt: Option<Option<String>>,
    #[arg(long)]
    list: Option<Vec<String>>,
    #[arg(long, alias("x"), conflicts_with = "jobs", help = "help text", long_help = None)]
    flag: bool,
    #[arg(skip = 42)]
    skipped: usize,
    #[arg(from_global)]
    global: bool,
    #[command(flatten)]
    common: Common,
    #[command(subcommand)]
    command: Option<Commands>,
}

#[group(id = "grp", required = true, multiple = false)]
struct Common {
    #[arg(long, verbatim_doc_comment)]
    /// Keeps
    ///   its    layout
    r#type: String,
    #[varlo(long = "legacy")]
    legacy: Option<String>,
}

#[command(about = "Subcommands")]
enum Commands {
    /// Adds files.
    Add { #[arg(short)] force: bool, names: Vec<String> },
    #[command(name = "rm", alias = "remove")]
    Remove(RemoveArgs),
    Unit,
    #[command(flatten)]
    More(MoreCommands),
    #[command(subcommand)]
    Nested(NestedCommands),
    #[command(external_subcommand)]
    External(Vec<std::ffi::OsString>),
    #[command(skip)]
    Hidden(u8, u8),
}

#[value(rename_all = "lower")]
pub enum Color {
    /// Decide from the terminal.
    Auto,
    #[value(name = "always", alias = "yes", help = "Force it")]
    Always,
    #[value(skip)]
    Never,
}

pub(crate) struct Generic<'a, T: Clone + 'a, const N: usize = 4>
where
    T: std::str::FromStr,
{
    #[arg(long)]
    value: Option<T>,
    #[arg(skip)]
    marker: std::marker::PhantomData<&'a [u8; N]>,
}

#[fendrel(name = "legacy", about = "old style")]
struct Legacy {
    #[fendrel(short, long)]
    old: bool,
}

struct Unit;

struct Tuple(String, u8);

union Bits {
    a: u32,
    b: f32,
}

enum Empty {}

enum Mixed {
    Unit,
    Tuple(u8, u8),
    Struct { a: u8 },
    Newtype(Args),
}

#[doc = "\nline\tafter\u{1F600}"]
#[doc(hidden)]
struct Docs {
    /** Block
     * doc */
    #[doc = r#"raw "doc""#]
    field: String,
}

struct Errors {
    #[arg(bogus)]
    a: String,
    #[arg(short = 1)]
    b: String,
    #[arg(default_value_t)]
    c: u8,
    #[arg(long = )]
    d: String,
    #[arg(long,, short)]
    e: String,
    #[command(rename_all = "wrong")]
    f: String,
}

#[command(about = concat!("a", "b"), version = env!("X"), author = "A <a@x>")]
struct Expressions {
    #[arg(long, default_value = if true { "a" } else { "b" }, value_parser = |s: &str| -> Result<u8, String> { s.parse().map_err(|_| String::new()) })]
    closure: u8,
    #[arg(long, help = include_str!("x.txt"), value_parser = ["a", "b"])]
    array: String,
}
