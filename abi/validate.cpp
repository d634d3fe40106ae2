#include "abi/validate.h"

#include <string>

#include "abi/wire.h"
#include "rust/lexer.h"
#include "rust/literal.h"
#include "rust/unicode.h"
#include "rust/utf8.h"

namespace varlo::wire {
namespace {

// Generated identifiers and punctuation are nearly all ASCII, and hundreds of thousands of them
// are checked per derive: their bytes are classified by table, without decoding.
struct AsciiClass {
  bool ident_start[128];
  bool ident_continue[128];
  bool punct[128];
};
constexpr AsciiClass kAscii = [] {
  AsciiClass t{};
  for (int c = 0; c < 128; ++c) {
    const bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    t.ident_start[c] = alpha || c == '_';
    t.ident_continue[c] = t.ident_start[c] || (c >= '0' && c <= '9');
  }
  for (char c : std::string_view("=<>!~+-*/%^&|@.,;:#$?'")) t.punct[static_cast<int>(c)] = true;
  return t;
}();

bool is_ident_start(char32_t c) {
  if (c < 0x80) return kAscii.ident_start[c];
  return rs::unicode::is_xid_start(c);
}

bool is_ident_continue(char32_t c) {
  if (c < 0x80) return kAscii.ident_continue[c];
  return rs::unicode::is_xid_continue(c);
}

bool is_numeric(const rs::Token& t) {
  return t.is_literal() && (t.lit == rs::LitKind::Integer || t.lit == rs::LitKind::Float);
}

rs::Error invalid(std::string_view what, std::string_view text) {
  return rs::Error::call_site("generated " + std::string(what) + " `" + std::string(text) + "`");
}

// The literals generators make most: decimal integers and strings with nothing to escape.
bool is_plain_literal(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
    // The bytes looked for are ASCII, so no part of a multi-byte character matches them, and
    // only a text with such characters needs decoding.
    bool ascii = true;
    for (char c : text) {
      if (c == '"' || c == '\\' || c == '\r') return false;
      ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    return ascii || rs::utf8::is_valid(text);
  }
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

bool is_valid_ident(std::string_view text, bool raw) {
  if (text.empty()) return false;
  // Identifiers of macro_rules expansions reach us as `$crate` and may be handed back.
  if (!raw && text == "$crate") return true;
  if (raw &&
      (text == "_" || text == "self" || text == "super" || text == "crate" || text == "Self")) {
    return false;
  }
  // An ASCII prefix by table, the rest (if any) decoded.
  const size_t n = text.size();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  size_t i = 0;
  if (bytes[0] < 0x80) {
    if (!kAscii.ident_start[bytes[0]]) return false;
    for (i = 1; i < n && bytes[i] < 0x80; ++i) {
      if (!kAscii.ident_continue[bytes[i]]) return false;
    }
    if (i == n) return true;
  } else {
    char32_t c = rs::utf8::decode(text, i);
    if (c == rs::utf8::kInvalid || !is_ident_start(c)) return false;
  }
  while (i < n) {
    char32_t c = rs::utf8::decode(text, i);
    if (c == rs::utf8::kInvalid || !is_ident_continue(c)) return false;
  }
  return true;
}

bool is_punct_char(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 0x80 && kAscii.punct[b];
}

bool is_valid_literal(std::string_view text) {
  if (is_plain_literal(text)) return true;
  bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty()) return false;
  auto lexed = rs::lex_template(text);
  if (!lexed.ok() || lexed->size() != 1) return false;
  const rs::Token& t = lexed->tokens()[0];
  if (!t.is_literal() || t.text != text) return false;
  if (negative) return is_numeric(t);
  // The compiler accepts a literal with bad escapes and reports them at a place the user cannot
  // see, so the escapes are checked here as well.
  if (rs::is_string_literal(t)) return rs::string_value(t).has_value();
  if (t.lit == rs::LitKind::Char && text.back() == '\'') return rs::char_value(t).has_value();
  return true;
}

rs::Status validate_output(rs::TokenSlice tokens, uint32_t span_count) {
  constexpr int kMaxDepth = kMaxOutputNesting;
  // The end of every group still open, innermost last.
  const rs::Token* ends[kMaxDepth];
  int depth = 0;
  for (const rs::Token* t = tokens.first; t != tokens.last; ++t) {
    while (depth > 0 && ends[depth - 1] == t) --depth;
    if (t->span.id >= span_count)
      return rs::Error::call_site("generated a token with an unknown span");
    switch (t->kind) {
      case rs::TokenKind::Ident:
        if (!is_valid_ident(t->text, t->raw)) {
          return invalid(t->raw ? "an invalid raw identifier" : "an invalid identifier", t->text);
        }
        break;
      case rs::TokenKind::Punct:
        if (t->text.size() != 1 || !is_punct_char(t->text[0]))
          return invalid("invalid punctuation", t->text);
        break;
      case rs::TokenKind::Literal:
        if (!is_valid_literal(t->text)) return invalid("an invalid literal", t->text);
        break;
      case rs::TokenKind::Group: {
        const rs::Token* end = depth > 0 ? ends[depth - 1] : tokens.last;
        if (t->group_size > static_cast<size_t>(end - t - 1)) {
          return rs::Error::call_site("generated a group that overruns its parent");
        }
        if (depth == kMaxDepth) return rs::Error::call_site("generated groups nested too deeply");
        if (t->group_size > 0) ends[depth++] = t + 1 + t->group_size;
        break;
      }
    }
  }
  return {};
}

}  // namespace varlo::wire
