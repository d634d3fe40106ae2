// The flattened token model: group sizes, tree walking and appending.
#include "rust/token.h"

#include <gtest/gtest.h>

#include "rust/lexer.h"
#include "rust/printer.h"

namespace rs {
namespace {

// A group is one token followed by its contents, with no token for the closing delimiter. The text
// gives a, (, b, [, c, d, {, e: eight tokens but four top-level trees.
TEST(Token, TreesOfAFlattenedStream) {
  auto r = lex_template("a (b [c] d) {} e", Span{2});
  ASSERT_TRUE(r.ok());
  TokenSlice s = *r;
  EXPECT_EQ(s.size(), 8u);
  EXPECT_EQ(s.tree_count(), 4u);
  const Token* paren = s.first + 1;
  ASSERT_TRUE(paren->is_group(Delimiter::Parenthesis));
  // The size counts everything nested, here b, [, c and d, while the contents form only three
  // trees. next() uses it to step over the whole group to `{}`.
  EXPECT_EQ(paren->group_size, 4u);
  EXPECT_EQ(TokenSlice::contents(paren).tree_count(), 3u);
  EXPECT_TRUE(TokenSlice::next(paren)->is_group(Delimiter::Brace));
  EXPECT_EQ(TokenSlice{}.first_span(), Span::call_site());
  EXPECT_EQ(TokenSlice{}.last_span(), Span::call_site());
}

// Texts on both sides of the inline limit keep their bytes through every copy and move,
// embedded NULs included.
TEST(Token, TextSurvivesCopiesAndMoves) {
  // Lengths 14, 15 and 16 surround the inline limit. The text with NULs needs its length of 26
  // spelled out, or the string would end after `nul`.
  const std::string texts[] = {"",
                               "x",
                               "fourteen_bytes",
                               "fifteen_bytes__",
                               "sixteen_bytes___",
                               std::string("nul\0inside\0and_long_enough", 26),
                               std::string(100000, 'z')};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.size());
    TokenText a(text);
    EXPECT_EQ(a.view(), text);
    EXPECT_EQ(a.size(), text.size());
    TokenText b(a);
    TokenText c(std::move(a));
    EXPECT_EQ(b, text);
    EXPECT_EQ(c, text);
    EXPECT_TRUE(a.empty());  // NOLINT(bugprone-use-after-move): moved-from texts are empty
    TokenText d("long enough to live on the heap");
    d = c;
    // Assigning through a reference to itself must leave the text as it was.
    const TokenText& same = d;
    d = same;
    EXPECT_EQ(d, text);
    a = std::move(d);
    EXPECT_EQ(a, text);
    EXPECT_EQ(std::string(c) + "!", text + "!");
  }
}

TEST(Token, AppendingAStreamToItself) {
  auto r = lex_template("f(x)");
  ASSERT_TRUE(r.ok());
  TokenStream s = std::move(*r);
  for (int i = 0; i < 4; ++i) s.append(s.slice());  // reallocates while copying from itself
  // `f(x)` is two trees, `f` and the group, and four doublings make 2 * 16 = 32.
  EXPECT_EQ(s.slice().tree_count(), 32u);
  EXPECT_EQ(print(s).substr(0, 16), "f ( x ) f ( x ) ");
}

TEST(Token, BuildingGroupsIncrementally) {
  TokenStream s;
  // The returned handle is what close_group needs to fill in the size, and the inner group is
  // closed first.
  size_t outer = s.open_group(Delimiter::Brace, Span{1});
  s.push_op("::", Span{2});
  size_t inner = s.open_group(Delimiter::None, Span{3});
  s.push_ident("x", Span{4}, true);
  s.close_group(inner);
  s.close_group(outer);
  // `::` is stored as two tokens, so the brace holds :, :, the invisible group and x. That puts
  // the invisible group at index 3.
  EXPECT_EQ(s.tokens()[0].group_size, 4u);
  EXPECT_EQ(s.tokens()[3].group_size, 1u);
  EXPECT_EQ(print(s), "{ :: r#x }");
  // The last tree is the invisible group, so its span 3 is returned and not the 4 of the `x`
  // inside it.
  EXPECT_EQ(TokenSlice::contents(&s.tokens()[0]).last_span(), Span{3});
  s.set_spans(Span{9});
  for (const Token& t : s.tokens()) EXPECT_EQ(t.span, Span{9});
}

}  // namespace
}  // namespace rs
