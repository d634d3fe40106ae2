// Literal tokens: decoding their values and making them from values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "rust/optional.h"
#include "rust/token.h"

namespace rs {

// True for an ordinary or raw string literal (not byte or C strings), with no suffix.
bool is_string_literal(const Token& t);

// The value of a string literal (escapes, line continuations and raw strings resolved);
// nothing if `t` is not a valid Str or RawStr literal.
rs::Optional<std::string> string_value(const Token& t);
// The value of a char literal; nothing if `t` is not a valid Char literal.
rs::Optional<char32_t> char_value(const Token& t);

// The suffix of a literal (`usize` of `3usize`, `f32` of `1.5f32`); empty when there is none.
std::string_view literal_suffix(const Token& t);

// Why the text of a literal token is not a valid literal of its kind, in the words of a
// compiler diagnostic; empty when it is valid.
std::string literal_error(const Token& t);

// Literal tokens whose decoded value is exactly the given text or character, for any Unicode
// text: quotes, backslashes, control characters and line feeds are escaped.
Token make_string(std::string_view value, Span span);
Token make_char(char32_t value, Span span);
// "3" or, with a suffix, "3usize".
Token make_integer(uint64_t value, Span span, std::string_view suffix = {});

// The text of a string literal for `value`, quotes included, escaped as Rust's
// `char::escape_debug` does; with `escape_single_quote` also `'` becomes `\'` (the form the
// compiler gives doc comments).
std::string quote_string(std::string_view value, bool escape_single_quote = false);

}  // namespace rs
