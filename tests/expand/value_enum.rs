// A value enum with a container casing, doc comments, an assigned name with a builder call,
// a skipped non-unit variant and a generic parameter the impl must not carry.
#[derive(ValueEnum, Clone, Debug)]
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
