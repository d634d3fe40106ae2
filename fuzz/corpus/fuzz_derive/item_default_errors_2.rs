#[varlo(default_value_t)]
struct DefaultOnContainer {
    n: u32,
}
