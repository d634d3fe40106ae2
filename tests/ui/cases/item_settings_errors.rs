// Settings the item model refuses, each reported at the token it names; the fallbacks keep
// the uses of each type below free of further errors.
#![allow(dead_code)]
use varlo::{Args, Parser};

#[derive(Parser)]
struct NoValue {
    #[arg(bogus)]
    name: String,
}

#[derive(Parser)]
#[command(short)]
struct ShortOnCommand {
    name: String,
}

#[derive(Args)]
struct GroupOnField {
    #[group(id = "g")]
    name: String,
}

#[derive(Args)]
struct ValueEnumWithValue {
    #[arg(value_enum = true)]
    color: String,
}

#[derive(Parser)]
#[command(version)]
struct VersionUnset {
    name: String,
}

#[derive(Args)]
struct SkipWithLong {
    #[arg(skip, long)]
    name: String,
}

fn uses() {
    let _ = NoValue::parse();
    let _ = ShortOnCommand::try_parse_from(["x"]);
    let _ = VersionUnset::parse();
    let _ = <GroupOnField as varlo::Args>::augment_args(varlo::Command::new("x"));
    let _ = <SkipWithLong as varlo::FromArgMatches>::from_arg_matches(&Default::default());
}
