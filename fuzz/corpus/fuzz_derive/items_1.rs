#[group(id = "grp", required = true, multiple = false)]
struct Common {
    #[arg(long, verbatim_doc_comment)]
    /// Keeps
    ///   its    layout
    r#type: String,
    #[varlo(long = "legacy")]
    legacy: Option<String>,
}
