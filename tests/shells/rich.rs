//! `rich`: the program the shell tests complete.
fn main() {
    varlo_shells::run();
}
