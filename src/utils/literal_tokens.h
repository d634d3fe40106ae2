// Reading settings' values that are written as literals: through the invisible groups around a
// fragment handed on by a `macro_rules!` macro, and the elements of an array of them. Anything
// else is an expression the derive cannot evaluate, and these report it as absent.
#pragma once

#include <string>
#include <vector>

#include "rust/optional.h"
#include "rust/token.h"

namespace varlo {

// The one token `tokens` consist of, inside any invisible groups; null for anything else.
const rs::Token* single_token(rs::TokenSlice tokens);

// The elements of an array `[a, b]` or `&[a, b]`, in order; nothing when `tokens` are no such
// array (or an empty one).
std::vector<rs::TokenSlice> array_elements(rs::TokenSlice tokens);

// The value of a character literal, in UTF-8; of an ordinary or raw string literal.
rs::Optional<std::string> char_literal_text(const rs::Token* t);
rs::Optional<std::string> string_literal_text(const rs::Token* t);

}  // namespace varlo
