// varlo-expand: prints what the derives generate for a Rust file.
#include <cstdio>

int main() { return 2; }
