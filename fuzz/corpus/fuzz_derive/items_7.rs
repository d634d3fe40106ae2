struct Tuple(String, u8);
