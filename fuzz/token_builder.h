// Builds arbitrary (but well-formed) token streams from fuzzer bytes, including shapes the
// lexer never produces: invisible groups, odd spacing, keywords in every position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "rust/token.h"

namespace fuzz {

// Turns a run of fuzzer bytes into a token stream by letting one control byte at a time choose the
// next token. Its low three bits pick the kind, its high bits may set rawness or spacing, and its
// value becomes the span; words, punctuation, literals and groups then take a second byte as a
// table or delimiter index. Groups recurse through fill, and all levels share the one read cursor,
// so input consumed inside a group is gone for its parent. The bytes are borrowed and must outlive
// the builder, and build uses them up.
class TokenBuilder {
 public:
  TokenBuilder(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}

  rs::TokenStream build() {
    rs::TokenStream out;
    fill(out, 0);
    return out;
  }

 private:
  static constexpr std::string_view kWords[] = {
      "struct",    "enum",  "union", "pub",     "crate",   "where",      "for",
      "impl",      "dyn",   "fn",    "as",      "if",      "match",      "let",
      "move",      "mut",   "ref",   "const",   "unsafe",  "in",         "self",
      "super",     "Self",  "_",     "Vec",     "Option",  "String",     "bool",
      "T",         "a",     "arg",   "command", "group",   "value",      "doc",
      "derive",    "short", "long",  "skip",    "flatten", "subcommand", "default_value_t",
      "rename_all"};
  static constexpr std::string_view kPuncts = "#!=,:;<>'&*+-./|?@^%~$";
  static constexpr std::string_view kLiterals[] = {
      "\"x\"", "r#\"y\"#", "'c'", "1", "2usize", "1.5", "b\"z\"", "b'q'", "\"\"", "\"kebab\""};

  // Yields 0 once the input is spent, so a control byte at the very end still gets a valid index:
  // a last byte of 0 produces the first word, struct.
  uint8_t byte() { return p_ < end_ ? *p_++ : 0; }

  // Returns when the bytes run out or, inside a group, at a control byte of kind 7.
  void fill(rs::TokenStream& out, int depth) {
    while (p_ < end_) {
      uint8_t b = byte();
      rs::Span span{static_cast<uint32_t>(b)};
      switch (b % 8) {
        case 0:
        case 1:
        case 2: {
          std::string_view w = kWords[byte() % std::size(kWords)];
          // The top bit asks for a raw identifier, except for the five words that Rust does not
          // allow in raw form. Byte 0x80 selects a word and marks it raw, 0x00 the same word
          // plain.
          out.push_ident(
              w, span,
              b & 0x80 && w != "self" && w != "Self" && w != "super" && w != "crate" && w != "_");
          break;
        }
        case 3:
        case 4:
          out.push_punct(kPuncts[byte() % kPuncts.size()],
                         b & 0x40 ? rs::Spacing::Joint : rs::Spacing::Alone, span);
          break;
        case 5: {
          std::string_view lit = kLiterals[byte() % std::size(kLiterals)];
          rs::LitKind kind = lit[0] == '"'    ? rs::LitKind::Str
                             : lit[0] == 'r'  ? rs::LitKind::RawStr
                             : lit[0] == '\'' ? rs::LitKind::Char
                             : lit[0] == 'b'
                                 ? (lit[1] == '"' ? rs::LitKind::ByteStr : rs::LitKind::Byte)
                             : lit.find('.') != std::string_view::npos ? rs::LitKind::Float
                                                                       : rs::LitKind::Integer;
          out.push_literal(kind, lit, span);
          break;
        }
        case 6: {
          // Bounds the recursion. The control byte is already consumed here, so the loop still
          // advances.
          if (depth >= 300) break;  // deeper than any parser accepts
          auto d = static_cast<rs::Delimiter>(byte() % 4);
          size_t h = out.open_group(d, span);
          fill(out, depth + 1);
          // Runs even when the input ended inside the group, which keeps the delimiters balanced.
          out.close_group(h);
          break;
        }
        case 7:
          if (depth > 0) return;  // close the current group
          break;
      }
    }
  }

  const uint8_t* p_;
  const uint8_t* end_;
};

}  // namespace fuzz
