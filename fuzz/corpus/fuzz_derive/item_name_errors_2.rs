struct CasingNotALiteral {
    #[arg(rename_all = kebab)]
    name: String,
}
