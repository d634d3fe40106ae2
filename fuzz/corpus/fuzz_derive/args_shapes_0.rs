#[group(id = "opts", required = false)]
struct Opts {
    /// Be loud.
    #[arg(short, long)]
    verbose: bool,
    /// Input file
    input: String,
    #[arg(long = "out-dir", short = 'o')]
    output: Option<String>,
    #[arg(long)]
    color: Option<Option<u8>>,
    files: Vec<String>,
    #[arg(long)]
    tags: Option<Vec<u32>>,
    #[arg(long)]
    unit: (),
    #[arg(short, action = varlo::ArgAction::Count)]
    debug: u8,
    #[arg(long, env)]
    api_key: String,
    #[arg(long, env = "MY_TOKEN")]
    token: Option<String>,
    #[arg(long, default_value_t)]
    jobs: usize,
    #[arg(long, default_value_t = 3)]
    retries: u32,
    #[arg(long, value_enum, default_value_t = Level::Warning)]
    level: Level,
    #[arg(skip)]
    cache: Vec<u8>,
    #[arg(skip = 7)]
    seven: u32,
}
