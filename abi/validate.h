// Checks that tokens can be handed to the compiler's proc-macro API, whose constructors panic
// (identifiers, punctuation) or report stray diagnostics (literals) on text they refuse.
#pragma once

#include <cstdint>
#include <string_view>

#include "rust/error.h"
#include "rust/token.h"

namespace varlo::wire {

// Whether the compiler accepts `text` as an identifier; with `raw`, as the raw `r#text`.
bool is_valid_ident(std::string_view text, bool raw);
// Whether `c` is one of the characters the compiler accepts as punctuation.
bool is_punct_char(char c);
// Whether `text` is exactly one well-formed literal of any kind (a negative number included,
// which the compiler also accepts as one literal).
bool is_valid_literal(std::string_view text);

// Everything the core emits, before it is encoded: token text as above, group sizes that nest,
// spans below `span_count`.
rs::Status validate_output(rs::TokenSlice tokens, uint32_t span_count);

}  // namespace varlo::wire
