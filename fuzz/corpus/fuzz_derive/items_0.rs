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
