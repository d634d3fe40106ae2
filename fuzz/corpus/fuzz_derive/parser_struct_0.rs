/// A tool.
///
/// It does "things" \ well.
#[command(version, author, about)]
#[command(next_display_order = 2)]
struct Cli<T: Clone + Send>
where
    T: Default,
{
    #[command(flatten, next_help_heading = "Common")]
    common: Common,
    #[command(flatten)]
    extra: Option<Extra>,
    #[command(subcommand)]
    cmd: Option<Cmd>,
    #[arg(id = "the-id", long)]
    named: String,
    #[arg(skip)]
    marker: std::marker::PhantomData<T>,
}
