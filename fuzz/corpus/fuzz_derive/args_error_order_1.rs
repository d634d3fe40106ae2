enum Sub {
    Go,
}
