// The reserved words of Rust 2021, which can be neither identifiers nor (most of them) path
// segments.
#include <algorithm>
#include <array>
#include <string_view>

#include "rust/syntax/parse.h"

namespace rs {

bool is_keyword(std::string_view word) {
  // Strict and reserved keywords, sorted for binary search. `union`, `macro_rules`, `raw`,
  // `safe` and `'static` are contextual and stay identifiers.
  static constexpr std::array<std::string_view, 51> kKeywords = {
      "Self",  "abstract", "as",     "async",  "await",  "become",  "box",      "break",
      "const", "continue", "crate",  "do",     "dyn",    "else",    "enum",     "extern",
      "false", "final",    "fn",     "for",    "if",     "impl",    "in",       "let",
      "loop",  "macro",    "match",  "mod",    "move",   "mut",     "override", "priv",
      "pub",   "ref",      "return", "self",   "static", "struct",  "super",    "trait",
      "true",  "try",      "type",   "typeof", "unsafe", "unsized", "use",      "virtual",
      "where", "while",    "yield",
  };
  return std::binary_search(kKeywords.begin(), kKeywords.end(), word);
}

}  // namespace rs
