struct Opts {
    verbose: bool,
}
