#[value(rename_all = "snake_case")]
enum Level<T> {
    /// Only errors.
    ErrorOnly,
    #[value(name = "warn", alias = "w")]
    Warning,
    #[value(skip)]
    Other(T),
    /// Say "everything" \ all
    /// of it...
    TraceAll,
    #[value(hide = true)]
    XMLReader,
}
