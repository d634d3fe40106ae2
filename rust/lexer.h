// Rust source text to tokens, by the lexical rules of the file's edition. Doc comments become
// `#[doc = "..."]` attributes as rustc desugars them. Every token gets a span registered in the
// source map.
#pragma once

#include <cstdint>
#include <string_view>

#include "rust/edition.h"
#include "rust/error.h"
#include "rust/source_map.h"
#include "rust/token.h"

namespace rs {

// Deepest delimiter nesting accepted by the lexer and by every recursive parser.
inline constexpr int kMaxNesting = 256;

// What the edition changes, as rustc lexes it:
// - from 2021: an identifier directly followed by `"`, `'` or `#` is a reserved prefix (an
//   error, except the literal prefixes `b`, `r`, `br`, `c`, `cr`), and so is a lifetime
//   directly followed by `#`; C strings `c"..."` and `cr"..."` and raw lifetimes `'r#a` exist.
//   Earlier editions lex `a#b` and `c"x"` as two tokens each, and `'r#a` as `'r`, `#`, `a`.
// - from 2024: `#"..."#` (guarded strings, any number of `#`) and `##` are reserved; earlier
//   editions lex them as `#` punctuation and a string.
// Raw identifiers exist in every edition; keywords do not concern the lexer.
Result<TokenStream> lex(SourceMap& map, uint32_t file, Edition edition = Edition::E2021);

// Lexes a code template of this program (Rust 2021): every token gets `span`. Used by
// quoting; doc comments are not expected there.
Result<TokenStream> lex_template(std::string_view text, Span span = Span::call_site());

}  // namespace rs
