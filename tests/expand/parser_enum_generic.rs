// `Parser` on a generic enum: the `Parser` and `CommandFactory` impls around the subcommand
// impls, the package name as the command name, and a `Vec<String>` external subcommand.
#[derive(Parser)]
enum Cli<T: varlo::Args>
where
    T: Clone,
{
    Run(T),
    #[command(external_subcommand)]
    Other(Vec<String>),
}
