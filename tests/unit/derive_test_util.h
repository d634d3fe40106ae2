// Shared helpers of the item-model and frame tests: Rust source with one span per token (so a
// test can ask which text an error points at), and a build environment set per test.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rust/lexer.h"
#include "rust/printer.h"
#include "rust/source_map.h"
#include "rust/syntax/parse.h"
#include "src/ctx.h"
#include "src/env.h"
#include "src/item.h"

namespace varlo::testing {

class FakeEnv : public Env {
 public:
  FakeEnv() = default;
  FakeEnv(std::initializer_list<std::pair<std::string, std::string>> vars) : vars_(vars) {}
  std::optional<std::string> get(std::string_view name) const override {
    for (const auto& [k, v] : vars_) {
      if (k == name) return v;
    }
    return std::nullopt;
  }

 private:
  std::vector<std::pair<std::string, std::string>> vars_;
};

// Lexed source text whose tokens each have their own span.
class Source {
 public:
  explicit Source(std::string_view text) {
    const uint32_t file = map_.add_file("test.rs", std::string(text));
    rs::Result<rs::TokenStream> lexed = rs::lex(map_, file);
    EXPECT_TRUE(lexed.ok()) << text << ": " << lexed.error().message;
    if (lexed) tokens_ = std::move(*lexed);
  }

  const rs::TokenStream& tokens() const { return tokens_; }
  // The source text from the start of `start` to the end of `end`.
  std::string text(rs::Span start, rs::Span end) const {
    if (!map_.has_position(start) || !map_.has_position(end)) return "<call site>";
    const rs::SpanInfo& a = map_.info(start);
    const rs::SpanInfo& b = map_.info(end);
    return std::string(map_.file_text(a.file).substr(a.lo, b.hi - a.lo));
  }
  std::string text(rs::Span s) const { return text(s, s); }
  std::string text(const rs::Error& e) const { return text(e.start, e.end); }

  rs::ast::DeriveInput derive_input() const {
    rs::Result<rs::ast::DeriveInput> input = rs::parse_derive_input(tokens_.slice());
    EXPECT_TRUE(input.ok()) << input.error().message;
    return input ? std::move(*input) : rs::ast::DeriveInput{};
  }

 private:
  rs::SourceMap map_;
  rs::TokenStream tokens_;
};

// The canonical text of a template (or any Rust text), for comparing generated tokens.
inline std::string canonical(std::string_view text) {
  rs::Result<rs::TokenStream> t = rs::lex_template(text);
  EXPECT_TRUE(t.ok()) << text;
  return t ? rs::print(t->slice()) : std::string();
}

inline std::string printed(rs::TokenSlice tokens) { return rs::print(tokens); }

// The item of the first field of `struct S { ... }` written in `src`, under default casings.
inline rs::Result<Item> first_field_item(const Source& src, const Env& env,
                                         CasingStyle casing = CasingStyle::Kebab,
                                         CasingStyle env_casing = CasingStyle::ScreamingSnake) {
  rs::ast::DeriveInput input = src.derive_input();
  if (input.fields.fields.empty()) return rs::Error::call_site("test input has no field");
  const Ctx ctx{env};
  return Item::from_args_field(input.fields.fields.front(),
                               Sp<CasingStyle>(casing, rs::Span::call_site()),
                               Sp<CasingStyle>(env_casing, rs::Span::call_site()), ctx);
}

}  // namespace varlo::testing
