struct ShortFromNothing {
    #[arg(short)]
    __: String,
}
