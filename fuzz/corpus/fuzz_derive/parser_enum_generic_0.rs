enum Cli<T: varlo::Args>
where
    T: Clone,
{
    Run(T),
    #[command(external_subcommand)]
    Other(Vec<String>),
}
