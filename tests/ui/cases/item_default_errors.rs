// Typed defaults in places the item model refuses.
#![allow(dead_code)]
use varlo::Args;

#[derive(Args)]
struct ValuesOnScalar {
    #[arg(default_values_t = vec![1, 2])]
    n: u32,
}

#[derive(Args)]
#[varlo(default_value_t)]
struct DefaultOnContainer {
    n: u32,
}

#[derive(Args)]
struct DefaultTypeMismatch {
    #[arg(default_value_t = "three")]
    n: u32,
}
