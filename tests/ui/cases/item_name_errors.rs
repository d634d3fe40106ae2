// Casing styles and names the item model refuses.
#![allow(dead_code)]
use varlo::Args;

#[derive(Args)]
#[command(rename_all = "Title_Case")]
struct UnknownCasing {
    name: String,
}

#[derive(Args)]
struct CasingNotALiteral {
    #[arg(rename_all = kebab)]
    name: String,
}

#[derive(Args)]
struct ShortFromNothing {
    #[arg(short)]
    __: String,
}
