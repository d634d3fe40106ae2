// Quasi-quoting: expansion splices values with their spans and rebuilds groups; misuse is a
// programming error; compile-error tokens are placed as the compiler needs them.
#include "rust/quote.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "rust/lexer.h"
#include "rust/printer.h"
#include "tests/unit/token_text.h"

namespace rs {
namespace {

using testing::describe;

// Exercises templates whose `$name` placeholders are replaced by tokens or whole streams, and the
// conversion of an error into compile-error tokens. The tests look at printed text, at group
// structure and at the span of each kind of token, because spliced values keep their own spans
// while template tokens take the call site or a span passed to `expand`. Wrong bindings and
// malformed templates must throw `std::logic_error`.
TokenStream lex_ok(std::string_view s, Span span = {}) {
  auto r = lex_template(s, span);
  EXPECT_TRUE(r.ok()) << s;
  return r.ok() ? std::move(*r) : TokenStream();
}

TEST(Quote, ExpandsPlaceholdersInsideGroups) {
  static const Template kImpl{"impl $trait for $ty { fn f(&self) -> $ty { $body } }"};
  TokenStream trait_path = lex_ok("varlo::Args", Span{5});
  Token ty = Token::ident("Cli", Span{6});
  TokenStream body = lex_ok("Self { a: (1, [2]) }", Span{7});
  TokenStream out = kImpl.expand({{"trait", trait_path}, {"ty", ty}, {"body", body}});
  EXPECT_EQ(print(out),
            "impl varlo :: Args for Cli { fn f ( & self ) -> Cli { Self { a : ( 1 , [ 2 ] ) } } }");
  // group_size must be right after splicing, or walking the trees would go astray.
  EXPECT_EQ(describe(out), describe(lex_ok(print(out))));
  // The token buffer is flat, so this loop also reaches tokens nested inside the braces.
  for (const Token& t : out.tokens()) {
    if (t.is_ident("varlo")) {
      EXPECT_EQ(t.span, Span{5});
    } else if (t.is_ident("Cli")) {
      EXPECT_EQ(t.span, Span{6});
    } else if (t.is_ident("Self")) {
      EXPECT_EQ(t.span, Span{7});
    } else if (t.is_ident("impl") || t.is_ident("fn")) {
      EXPECT_EQ(t.span, Span::call_site()) << t.text;
    }
  }
  // Index 7 is the outer brace: `impl`, `varlo`, two colons, `Args`, `for` and `Cli` take 0 to 6.
  ASSERT_TRUE(out.tokens()[7].is_group(Delimiter::Brace));
  EXPECT_EQ(out.tokens()[7].span, Span::call_site());
}

TEST(Quote, SpannedFormGivesEveryTemplateTokenTheSpan) {
  static const Template kCall{".help($text)"};
  TokenStream text = lex_ok("\"hi\"", Span{3});
  TokenStream out = kCall.expand(Span{9}, {{"text", text}});
  // The four tokens are `.`, `help`, the parenthesis group and the string spliced into it.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out.tokens()[0].span, Span{9});
  EXPECT_EQ(out.tokens()[1].span, Span{9});
  EXPECT_EQ(out.tokens()[2].span, Span{9});  // the group
  EXPECT_EQ(out.tokens()[3].span, Span{3});  // spliced value keeps its own
}

TEST(Quote, EmptyAndRepeatedBindings) {
  static const Template kTwice{"$x + ($x)"};
  TokenStream empty;
  // An empty binding leaves no token behind, and the group that held it must end up with no
  // contents.
  EXPECT_EQ(print(kTwice.expand({{"x", empty}})), "+ ()");
  TokenStream one = lex_ok("a");
  TokenStream out;
  kTwice.expand_into(out, {{"x", one}});
  // `expand_into` appends, so the second call must leave the first expansion in place.
  kTwice.expand_into(out, {{"x", one}});
  EXPECT_EQ(print(out), "a + ( a ) a + ( a )");
}

TEST(Quote, MisuseIsAProgrammingError) {
  TokenStream v = lex_ok("v");
  static const Template kOne{"f($a)"};
  // Covers a missing binding, a wrong name and a surplus binding, which fail on expansion, then an
  // unterminated string and mismatched delimiters, which already fail when the template is
  // constructed.
  EXPECT_THROW(kOne.expand({}), std::logic_error);
  EXPECT_THROW(kOne.expand({{"b", v}}), std::logic_error);
  EXPECT_THROW(kOne.expand({{"a", v}, {"unused", v}}), std::logic_error);
  EXPECT_THROW(Template{"f(\"unterminated)"}, std::logic_error);
  EXPECT_THROW(Template{"f(]"}, std::logic_error);
}

TEST(Quote, CompileErrorTokens) {
  Error e = Error::at(Span{4}, Span{8}, "bad \"thing\"\nhere");
  TokenStream out = to_compile_error(e);
  EXPECT_EQ(describe(out),
            "P:J P:A Icore P:J P:A Icompile_error P!A G{L\"bad \\\"thing\\\"\\nhere\"}");
  const auto& t = out.tokens();
  // Seven tokens spell `::core::compile_error!`, followed by the group and its message. The first
  // seven carry the error's start span and the last two its end span, so a compiler that joins the
  // outer tokens covers the whole range.
  ASSERT_EQ(t.size(), 9u);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(t[i].span, Span{4}) << i;
  EXPECT_EQ(t[7].span, Span{8});
  EXPECT_EQ(t[8].span, Span{8});
}

}  // namespace
}  // namespace rs
