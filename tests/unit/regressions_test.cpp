// Inputs the fuzzers found, minimised, each with the property it broke.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abi/entry.h"
#include "abi/wire.h"
#include "rust/lexer.h"
#include "rust/literal.h"
#include "rust/printer.h"
#include "rust/source_map.h"

namespace rs {
namespace {

// Lexing the printout gives the same tokens (fuzz_lexer). `#` `!` at the start of a printout
// used to read back as a shebang line and vanish.
TEST(Regressions, PrintoutLexesToTheSameTokens) {
  const char* const cases[] = {
      " #!",         // crash-65a2de10: the tokens `#` `!`
      "\n#!l=%",     // crash-72daa4c3: a shebang-looking line that is not the first
      " #!/bin/sh",  // a path after it
      "#![a] x",     // an inner attribute stays as it is
      "# ! [a]",
  };
  for (const char* text : cases) {
    SourceMap map;
    auto tokens = lex(map, map.add_file("in.rs", text));
    ASSERT_TRUE(tokens.ok()) << text;
    const std::string printed = print(*tokens);
    auto again = lex(map, map.add_file("printed.rs", printed));
    ASSERT_TRUE(again.ok()) << printed;
    EXPECT_EQ(print(*again), printed) << text;
    EXPECT_EQ(again->size(), tokens->size()) << text << " printed as " << printed;
  }
}

// A request whose literal text no compiler would send (fuzz_wire: a literal `multiple` in a
// setting) reaches the derive, which copies it into its output; the entry point's output check
// catches it and answers with an internal compile error at the call site instead of handing
// the compiler a literal it would refuse.
TEST(Regressions, InvalidLiteralInARequestBecomesAnInternalCompileError) {
  varlo::wire::Request r;
  r.derive = 3;  // Args
  r.span_count = 2;
  auto tokens = lex_template("struct S { #[arg(long, default_value_t = LIT)] a: u8 }", Span{1});
  ASSERT_TRUE(tokens.ok());
  // The stream is one flat buffer: swapping one token for another keeps every group size.
  std::vector<Token> flat = tokens->tokens();
  for (Token& t : flat) {
    if (t.is_ident("LIT")) t = Token::literal(LitKind::Integer, "multiple", Span{1});
  }
  r.tokens = TokenStream(TokenSlice{flat.data(), flat.data() + flat.size()});
  std::string bytes;
  varlo::wire::encode_request(r, bytes);
  struct Sink {
    int calls = 0;
    std::string bytes;
    static void take(void* context, const uint8_t* data, size_t len) {
      auto* self = static_cast<Sink*>(context);
      ++self->calls;
      self->bytes.assign(reinterpret_cast<const char*>(data), len);
    }
  } got;
  ASSERT_EQ(varlo_derive_expand(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &got,
                                &Sink::take),
            0);
  ASSERT_EQ(got.calls, 1);
  auto out = varlo::wire::decode_response(got.bytes, r.span_count);
  ASSERT_TRUE(out.ok()) << out.error().message;
  const auto& t = out->tokens();
  ASSERT_EQ(t.size(), 9u);
  EXPECT_TRUE(t[5].is_ident("compile_error"));
  auto message = string_value(t[8]);
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(*message,
            "internal error of varlo-derive: generated an invalid literal `multiple`; this is a "
            "bug in varlo-derive, please report it");
}

}  // namespace
}  // namespace rs
