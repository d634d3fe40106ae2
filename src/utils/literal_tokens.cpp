// Literal values of settings.
#include "src/utils/literal_tokens.h"

#include "rust/literal.h"
#include "rust/optional.h"
#include "rust/utf8.h"

namespace varlo {

const rs::Token* single_token(rs::TokenSlice tokens) {
  // Every step goes inside a group, so this ends within the number of tokens.
  while (!tokens.empty() && rs::TokenSlice::next(tokens.first) == tokens.last) {
    if (!tokens.first->is_group(rs::Delimiter::None)) return tokens.first;
    tokens = rs::TokenSlice::contents(tokens.first);
  }
  // Reached for empty input, for several token trees, and for an invisible group with nothing
  // inside.
  return nullptr;
}

// Works on token trees: `next` steps over a whole group, so in `[f(a, b), c]` the comma inside the
// call splits nothing and two elements result.
std::vector<rs::TokenSlice> array_elements(rs::TokenSlice tokens) {
  std::vector<rs::TokenSlice> out;
  if (!tokens.empty() && tokens.first->is_punct('&')) tokens.first += 1;
  if (tokens.empty() || !tokens.first->is_group(rs::Delimiter::Bracket) ||
      rs::TokenSlice::next(tokens.first) != tokens.last) {
    return out;
  }
  const rs::TokenSlice inside = rs::TokenSlice::contents(tokens.first);
  const rs::Token* start = inside.first;
  for (const rs::Token* t = inside.first;; t = rs::TokenSlice::next(t)) {
    // The end is tested first because `inside.last` is one past the contents and must not be read
    // as a token.
    if (t == inside.last || t->is_punct(',')) {
      // An empty stretch adds no element, so the trailing comma of `[a, b,]` still gives two.
      if (start != t) out.push_back(rs::TokenSlice{start, t});
      if (t == inside.last) break;
      start = t + 1;
    }
  }
  return out;
}

rs::Optional<std::string> char_literal_text(const rs::Token* t) {
  // Byte literals such as `b'x'` have a kind of their own and give nothing.
  if (!t || !t->is_literal() || t->lit != rs::LitKind::Char) return rs::nullopt;
  const rs::Optional<char32_t> c = rs::char_value(*t);
  if (!c) return rs::nullopt;
  std::string out;
  rs::utf8::encode(*c, out);
  return out;
}

rs::Optional<std::string> string_literal_text(const rs::Token* t) {
  if (!t || !rs::is_string_literal(*t)) return rs::nullopt;
  return rs::string_value(*t);
}

}  // namespace varlo
