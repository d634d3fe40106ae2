#[group(skip)]
#[command(rename_all = "SCREAMING_SNAKE_CASE", rename_all_env = "kebab-case", next_help_heading = "Misc")]
struct Misc<'a, T: Clone, const N: usize = 3>
where
    T: Send,
{
    #[command(subcommand)]
    sub: Sub,
    #[arg(long, short, env)]
    my_field: Option<T>,
    #[arg(from_global)]
    global: bool,
    #[arg(long, default_values_t = vec![1, 2])]
    nums: Vec<u32>,
    #[arg(skip)]
    r: PhantomData<&'a [u8; N]>,
}
