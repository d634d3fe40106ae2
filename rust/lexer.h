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

// Editions change lexing in one way that matters here: from 2021 on, an identifier directly
// followed by `"`, `'` or `#` is a reserved prefix (an error, except the literal prefixes
// `b`, `r`, `br`, `c`, `cr`), and C strings exist. Earlier editions lex `c"x"` and `a#b` as
// separate tokens.
enum class Edition : uint8_t { E2015, E2018, E2021 };

// Lexes the whole text of `file` (registered in `map`).
Result<TokenStream> lex(SourceMap& map, uint32_t file, Edition edition = Edition::E2021);

// Lexes a code template of this program: every token gets `span`. Used by quoting; doc
// comments are not expected there.
Result<TokenStream> lex_template(std::string_view text, Span span = Span::call_site());

}  // namespace rs
