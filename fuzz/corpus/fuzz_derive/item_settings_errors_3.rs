struct GroupOnField {
    #[group(id = "g")]
    name: String,
}
