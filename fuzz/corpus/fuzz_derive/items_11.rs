#[doc = "\nline\tafter\u{1F600}"]
#[doc(hidden)]
struct Docs {
    /** Block
     * doc */
    #[doc = r#"raw "doc""#]
    field: String,
}
