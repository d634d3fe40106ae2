enum WithFields {
    Red,
    Other(String),
    #[value(skip)]
    Skipped(String),
}
