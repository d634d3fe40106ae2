//@ env: VARLO_DERIVE_TEST_INTERNAL_ERROR=1
// A failure inside the core is a compile error at the derive, not a crash of the compiler.
use varlo::Parser;

#[derive(Parser)]
struct Cli {
    name: String,
}
