// Rust 2021 source text to tokens. Doc comments become `#[doc = "..."]` attributes as rustc
// desugars them. Every token gets a span registered in the source map.
#pragma once

#include <cstdint>
#include <string_view>

#include "rust/error.h"
#include "rust/source_map.h"
#include "rust/token.h"

namespace rs {

// Deepest delimiter nesting accepted by the lexer and by every recursive parser.
inline constexpr int kMaxNesting = 256;

// Lexes the whole text of `file` (registered in `map`).
Result<TokenStream> lex(SourceMap& map, uint32_t file);

// Lexes a code template of this program: every token gets `span`. Used by quoting; doc
// comments are not expected there.
Result<TokenStream> lex_template(std::string_view text, Span span = Span::call_site());

}  // namespace rs
