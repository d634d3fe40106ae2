struct Tuple(u32);
