//@ env: VARLO_DERIVE_TEST_INTERNAL_ERROR=bad-output
// Output the compiler would refuse (here an identifier) is caught by the crate's decoder as a
// last line of defence: a compile error, not a panic.
use varlo::ValueEnum;

#[derive(ValueEnum, Clone)]
enum Mode {
    Fast,
}
