struct FlattenWithAbout {
    #[command(flatten, about = "no")]
    inner: Inner,
}
