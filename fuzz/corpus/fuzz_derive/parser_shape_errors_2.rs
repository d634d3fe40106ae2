struct Tuple(String);
