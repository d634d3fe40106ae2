struct ManyFlattened {
    #[command(flatten)]
    commons: Vec<Common>,
}
