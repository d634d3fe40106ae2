struct SubcommandWithAbout {
    #[command(subcommand, about = "no")]
    cmd: Cmd,
}
