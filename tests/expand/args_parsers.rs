// Written and bare value parsers and actions, a positional Option<Vec<T>>, a raw identifier,
// an operating-system default, a call-form short and a vector of vectors.
#[derive(Args)]
struct Parsers {
    #[arg(value_parser = parse_pair)]
    pairs: Option<Vec<(String, String)>>,
    #[arg(long, action)]
    r#type: Option<u8>,
    #[arg(long, default_value_os_t = PathBuf::from("/tmp"))]
    dir: PathBuf,
    #[arg(short('x'), long)]
    matrix: Vec<Vec<u8>>,
}
