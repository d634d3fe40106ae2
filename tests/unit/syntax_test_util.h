// Helpers for the syntax parser's tests: lexing case text, running a node parser over it, and
// comparing token streams by their canonical printed form.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "rust/lexer.h"
#include "rust/printer.h"
#include "rust/syntax/parse.h"

namespace rs::syntax_test {

inline TokenStream lexed(std::string_view text) {
  Result<TokenStream> tokens = lex_template(text);
  EXPECT_TRUE(tokens.ok()) << text << ": " << (tokens ? "" : tokens.error().message);
  return tokens ? std::move(*tokens) : TokenStream{};
}

// The printed form of `text` after a round trip through the lexer, to compare with printed
// nodes without caring how the case was spaced.
inline std::string canon(std::string_view text) { return print(lexed(text)); }

// Text of the tokens a parser consumed and of those it left.
struct Extent {
  bool ok = false;
  std::string error;
  std::string parsed;
  std::string rest;
};

// Runs `parse` (a node parser taking a ParseStream) over `text`.
template <class F>
Extent extent_of(std::string_view text, F parse) {
  TokenStream tokens = lexed(text);
  ParseStream in(tokens.slice());
  const Token* start = in.position();
  auto r = parse(in);
  Extent e;
  e.ok = r.ok();
  if (!e.ok) {
    e.error = r.error().message;
    return e;
  }
  e.parsed = print(in.since(start));
  e.rest = print(in.rest());
  return e;
}

// `n` copies of `s`.
inline std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace rs::syntax_test
