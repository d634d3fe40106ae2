enum Cmd {
    Run,
}
