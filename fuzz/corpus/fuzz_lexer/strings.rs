let s = "esc \n \t \\ \" \0 \x7f \u{1F600} \u{10FFFF}"; let t = "line \
    continued"; let b = b"\xff\x00"; let c = c"cstr";