// A Parser struct: package metadata from the build environment, a two-paragraph doc comment full
// of quotes and backslashes, flattened fields of T and Option<T>, an optional subcommand field,
// an assigned id, a skipped generic field, and generics with a where clause.
/// A tool.
///
/// It does "things" \ well.
#[derive(Parser)]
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
