enum OnlySkipped {
    #[command(skip)]
    Hidden,
}
