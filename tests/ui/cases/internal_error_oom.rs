//@ env: VARLO_DERIVE_TEST_INTERNAL_ERROR=oom
// Running out of memory inside the core is a compile error too.
use varlo::Args;

#[derive(Args)]
struct Opts {
    verbose: bool,
}
