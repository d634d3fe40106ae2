// Beside each failed derive stand fallbacks with the traits' exact signatures, so that code
// using the types through every trait method adds no error of its own: only the four errors
// of the derives themselves are reported.
#![allow(dead_code, unreachable_code, unused_must_use)]
use varlo::{Args, Parser, Subcommand, ValueEnum};

#[derive(Parser)]
struct Cli {
    #[arg(rename_all = "title")]
    a: String,
}

#[derive(Parser)]
enum Cmd {
    #[command(alias)]
    Go,
}

#[derive(Args)]
struct Opts {
    #[arg(long = )]
    b: String,
}

#[derive(Subcommand)]
enum Sub {
    #[command(rename_all)]
    Run,
}

#[derive(ValueEnum, Clone)]
enum Level {
    #[value(rename_all = kebab)]
    Low,
}

fn parser<P: Parser>() {
    P::parse();
    P::try_parse_from(["x"]);
    let _ = P::command().get_name().len() + P::command_for_update().get_name().len();
}

fn args<A: Args>(m: &mut varlo::ArgMatches) {
    A::augment_args(varlo::Command::new("x"));
    A::augment_args_for_update(varlo::Command::new("x"));
    let _ = A::group_id();
    let mut a = A::from_arg_matches(m).unwrap();
    a.update_from_arg_matches(m);
    A::from_arg_matches_mut(m);
}

fn subcommand<S: Subcommand>(m: &varlo::ArgMatches) {
    S::augment_subcommands(varlo::Command::new("x"));
    S::augment_subcommands_for_update(varlo::Command::new("x"));
    let _ = S::has_subcommand("x") && S::from_arg_matches(m).is_ok();
}

fn value_enum<V: ValueEnum>() {
    let _ = V::value_variants().first().map(|v| v.to_possible_value());
    let _ = V::from_str("low", true);
}

pub fn uses(m: &mut varlo::ArgMatches) {
    parser::<Cli>();
    args::<Cli>(m);
    parser::<Cmd>();
    subcommand::<Cmd>(m);
    args::<Opts>(m);
    subcommand::<Sub>(m);
    value_enum::<Level>();
}
