// Expressions and patterns: where an expression ends (the property attribute values depend
// on), the struct-literal restriction of conditions, expression kinds, malformed input, and
// nesting that must end in an error rather than a stack overflow.
#include <gtest/gtest.h>

#include <string>

#include "rust/source_map.h"
#include "syntax_test_util.h"

namespace rs {
namespace {

using syntax_test::canon;
using syntax_test::Extent;
using syntax_test::extent_of;
using syntax_test::lexed;
using syntax_test::repeat;

// Runs the expression parser over `text` and reports the outcome as an `Extent`: whether it
// succeeded, the text it consumed, the text it left, and the error message if it failed.
Extent expr_extent(std::string_view text) {
  return extent_of(text, [](ParseStream& in) { return parse_expr(in); });
}

// Each case is one expression followed by `, rest`: the expression must end right before the
// comma, as it does in an attribute argument list.
TEST(SyntaxExpr, EndsBeforeTheNextListElement) {
  // Many rows have a tempting wrong end. The comma in `foo::<A, B>(x)` or `|a, b| a + b` is not a
  // separator of the outer list. In `x as Vec<u8>>= y` the token run `>>=` splits: one `>` closes
  // the type, and `>=` compares. In the long `match p`, `A => {} (a, b)` is not a call and the
  // `[x]` after the `if` arm is not an index, since both start new arms, whereas `{ 2 }.max(3) +
  // 1` does continue past its block.
  const char* cases[] = {
      "foo::<A, B>(x)",
      "foo::<Vec<Vec<u8>>, [u8; 3]>(x, y)",
      "Vec::<Vec<u8>>::new()",
      "<T as Default>::default()",
      "<Vec<u8>>::new",
      "|a, b| a + b",
      "|a| f(a, b)",
      "|a| |b| a + b",
      "move |x: u8, (a, b): (u8, u8), _| x + a",
      "|&x, [a, ..]: &[u8]| x",
      "|x| -> u8 { x }",
      "|| 1",
      "async move |x| x",
      "x as Vec<u8>",
      "x as u8 as u16 + 1",
      "x as Vec<u8>>= y",
      "*x as usize <= *y as usize && z as u8 <= 3",
      "S { a: 1, ..base }",
      "S { a, b: 2, 0: c, ..Default::default() }.a",
      "a::S::<u8> { a: vec![1, 2] }",
      "(a..b)..(c..=d)",
      "a..=b",
      "..",
      "..=b",
      "a..",
      "a..b",
      "|a| a..",
      "if a { 1 } else if b { 2 } else { 3 }",
      "if let Some(x) = y && x > 1 { x } else { 0 }",
      "match x { Some(y) if y > 0 => y, None => { 0 } _ => 1 }",
      "match x { A | B => {} C => (), }",
      "match p { A => {} (a, b) => 1, B => { 2 }.max(3) + 1, C => if a { 1 } else { 2 } [x] => x }",
      "vec![1, 2]",
      "format!(\"{}\", 1).len()",
      "-1",
      "- -1.5e3f64",
      "!a && *b || !!c",
      "&mut x",
      "&raw const x",
      "&&x",
      "a.b.0.1.c().await?[0]",
      "f(a, b,)(c)[d]",
      "1 + 2 * 3 - -4 % 5 << 6 >> 7 & 8 ^ 9 | 10",
      "a == b && c != d || e <= f && g >= h",
      "a = b",
      "a += b -= c",
      "a >>= 1",
      "[0u8; 4]",
      "[1, 2, 3,]",
      "[]",
      "(1,)",
      "()",
      "(a)",
      "{ let a = 1; a }",
      "unsafe { f() }",
      "const { 3 }",
      "'a: loop { break 'a 1; }",
      "'b: { 1 }",
      "async { 1 }",
      "async move { 1 }",
      "loop {}",
      "while let Some(x) = it.next() {}",
      "while a < b { a += 1 }",
      "for (i, x) in v.iter().enumerate() {}",
      "return",
      "return x",
      "break",
      "break 'a",
      "continue 'a",
      "yield x",
      "r#type",
      "self.x",
      "Self::X",
      "crate::a::b",
      "super::C",
      "::std::process::exit(1)",
      "a < b",
      "true",
      "'c'",
      "b\"bytes\"",
      "_",
      "x?",
      "#[allow(unused)] x",
  };
  for (const char* expr : cases) {
    // The suffix also tests optional operands: `return`, `break`, `a..` and `..` must take the
    // comma as a sign that nothing follows, instead of trying to read an operand.
    Extent e = expr_extent(std::string(expr) + ", rest");
    ASSERT_TRUE(e.ok) << expr << ": " << e.error;
    EXPECT_EQ(e.parsed, canon(expr)) << expr;
    // Checking both halves catches an expression that stops early as well as one that swallows the
    // comma.
    EXPECT_EQ(e.rest, canon(", rest")) << expr;
  }
}

// Comparisons are never generic arguments in an expression, so the list goes on after them.
TEST(SyntaxExpr, LessThanIsAComparison) {
  // Read as a type this would be `a<b, c>` followed by `(d)`. In an expression, generic arguments
  // need `::<`, so the first element is just `a < b`.
  Extent e = expr_extent("a < b, c > (d)");
  ASSERT_TRUE(e.ok) << e.error;
  EXPECT_EQ(e.parsed, canon("a < b"));
  EXPECT_EQ(e.rest, canon(", c > (d)"));
}

// In the head of `if`, `while`, `match` and `for`, `x {` starts the body, not a struct
// literal; inside parentheses the restriction is lifted.
TEST(SyntaxExpr, StructLiteralRestrictionInConditions) {
  // In `if x == S {} else {}` the condition is `x == S` and `{}` is the body; taken as a literal,
  // `S {}` would leave `else` without an `if` body before it. `for i in 0.. {}` needs the same
  // care, as the brace must not become the end of the range. The braces in `if let S { a } = s {}`
  // belong to a pattern, which the restriction does not touch.
  const char* cases[] = {
      "if x == S {} else {}",  "if S {} else {}",
      "match S { _ => 1 }",    "while x < S { }",
      "for x in S {}",         "for i in 0.. {}",
      "if (S { a: 1 }).a {}",  "if f(S { a: 1 }) {}",
      "if let S { a } = s {}", "match (S { a: 1 }) { S { a } => a }",
  };
  for (const char* expr : cases) {
    Extent e = expr_extent(std::string(expr) + ", rest");
    ASSERT_TRUE(e.ok) << expr << ": " << e.error;
    EXPECT_EQ(e.parsed, canon(expr)) << expr;
  }
}

TEST(SyntaxExpr, Kinds) {
  struct Case {
    const char* text;
    ast::Expr::Kind kind;
  };
  // Only a lone literal or a lone path gets a kind of its own. `-1` is `Other` because it is an
  // operator applied to a literal, and `f()`, `m!()` and `S {}` are `Other` although each begins
  // with a path. `true` is a literal even though it looks like an identifier.
  const Case cases[] = {
      {"1", ast::Expr::Kind::Literal},       {"\"s\"", ast::Expr::Kind::Literal},
      {"true", ast::Expr::Kind::Literal},    {"a", ast::Expr::Kind::Path},
      {"a::b::<u8>", ast::Expr::Kind::Path}, {"<T as X>::y", ast::Expr::Kind::Path},
      {"self", ast::Expr::Kind::Path},       {"-1", ast::Expr::Kind::Other},
      {"f()", ast::Expr::Kind::Other},       {"a.b", ast::Expr::Kind::Other},
      {"m!()", ast::Expr::Kind::Other},      {"S {}", ast::Expr::Kind::Other},
      {"1 + 2", ast::Expr::Kind::Other},
  };
  for (const Case& c : cases) {
    TokenStream tokens = lexed(c.text);
    ParseStream in(tokens.slice());
    Result<ast::Expr> expr = parse_expr(in);
    ASSERT_TRUE(expr.ok()) << c.text << ": " << expr.error().message;
    EXPECT_EQ(expr->kind, c.kind) << c.text;
    // The tokens are complete whatever the kind is, so an `Other` expression can still be emitted
    // unchanged.
    EXPECT_EQ(print(expr->tokens), canon(c.text));
  }
}

// The expression's last token was joint with the `=` after it; alone in the copy, it must
// not glue to whatever it is emitted next to.
TEST(SyntaxExpr, TokensAreCopiedWithSpansAndEndAlone) {
  // The map is kept at hand because the last two checks turn spans back into source text.
  SourceMap map;
  const uint32_t file = map.add_file("t.rs", "a..=b..");
  Result<TokenStream> tokens = lex(map, file);
  ASSERT_TRUE(tokens.ok());
  ParseStream in(tokens->slice());
  Result<ast::Expr> expr = parse_expr(in);
  ASSERT_TRUE(expr.ok()) << expr.error().message;
  EXPECT_EQ(print(expr->tokens), canon("a..=b.."));
  EXPECT_EQ(expr->tokens.tokens().back().spacing, Spacing::Alone);
  // The copied tokens still carry the spans of the original source, so errors about them can point
  // there.
  EXPECT_EQ(map.text(expr->tokens.tokens().front().span), "a");
  // Punctuation is stored one character per token, so the last token of `b..` covers a single dot.
  EXPECT_EQ(map.text(expr->tokens.tokens().back().span), ".");
}

// One malformed text with the exact error it must give; the expression and pattern tests both use
// it through `expect_errors`.
struct ErrorCase {
  const char* text;
  const char* message;
  const char* at;  // the source text the error points at
};

// Checks every case in the range `[begin, end)` with `parse`, a plain function pointer, so that
// arrays of different lengths and both parsers can share it. A failed `ASSERT_` returns from this
// function only: the remaining cases are skipped, but the calling test continues.
void expect_errors(const ErrorCase* begin, const ErrorCase* end,
                   Result<bool> (*parse)(ParseStream&)) {
  for (const ErrorCase* c = begin; c != end; ++c) {
    SourceMap map;
    const uint32_t file = map.add_file("t.rs", c->text);
    Result<TokenStream> tokens = lex(map, file);
    ASSERT_TRUE(tokens.ok()) << c->text;
    ParseStream in(tokens->slice());
    Result<bool> r = parse(in);
    ASSERT_FALSE(r.ok()) << c->text;
    EXPECT_EQ(r.error().message, c->message) << c->text;
    // Empty when the whole input ended too soon; when a group did, the text of that group, as with
    // `{ a: }`.
    EXPECT_EQ(map.text(r.error().start), c->at) << c->text;
  }
}

// Parses one expression and then insists that nothing follows. Without that second step `f(a, )b`
// would succeed with `b` left over. The `true` carries no information; it only gives both parsers
// the signature that `expect_errors` takes.
Result<bool> whole_expr(ParseStream& in) {
  RS_TRY(ast::Expr e, parse_expr(in));
  (void)e;
  RS_CHECK(in.expect_end());
  return true;
}

TEST(SyntaxExpr, ErrorsReadLikeACompilersAndPointAtTheToken) {
  // `&raw x` fails at `x` because `raw` without `const` or `mut` is an ordinary name, which makes
  // `&raw` a complete expression. `[1; 2; 3]` fails at the second `;`, where the repeat form
  // should already be over. `f(a, )b` shows that the trailing comma is fine and only `b` is too
  // much.
  const ErrorCase cases[] = {
      {"", "unexpected end of input, expected an expression", ""},
      {"a +", "unexpected end of input, expected an expression", ""},
      {", a", "expected an expression", ","},
      {"f(a b)", "expected `,`", "b"},
      {"f(a, )b", "unexpected token", "b"},
      {"[1; 2; 3]", "unexpected token", ";"},
      {"foo::<A B>(x)", "expected `,` or `>`", "B"},
      {"if x {} else", "unexpected end of input, expected `{`", ""},
      {"if x", "unexpected end of input, expected `{`", ""},
      {"|a b| a", "expected `,` or `|`", "b"},
      {"|a| -> u8 a", "expected `{`", "a"},
      {"let x = 1", "expected an expression, found `let` statement", "let"},
      {"S { a: }", "unexpected end of input, expected an expression", "{ a: }"},
      {"S { a b }", "expected `,`", "b"},
      {"match x { _ => }", "unexpected end of input, expected an expression", "{ _ => }"},
      {"match x { _ 1 }", "expected `=>`", "1"},
      {"x as", "unexpected end of input, expected a type", ""},
      {"x.", "unexpected end of input, expected identifier", ""},
      {"x.match", "expected identifier, found keyword `match`", "match"},
      {"fn", "expected an expression, found keyword `fn`", "fn"},
      {"'a: x", "expected `loop`, `while`, `for` or a block after a label", "x"},
      {"&raw x", "unexpected token", "x"},
  };
  expect_errors(std::begin(cases), std::end(cases), whole_expr);
}

// The pattern counterpart of `whole_expr`. Patterns come back as plain tokens and not as a tree,
// so there is nothing more to inspect here.
Result<bool> whole_pattern(ParseStream& in) {
  RS_TRY(TokenStream p, parse_pattern(in));
  (void)p;
  RS_CHECK(in.expect_end());
  return true;
}

TEST(SyntaxPattern, Forms) {
  // Alternatives are part of the pattern, with or without a leading `|`, so `Some(x) | None` is
  // consumed as one. `-5..` has no upper bound and must end at the `=>` that the loop appends, as
  // it would in a match arm.
  const char* cases[] = {
      "_",
      "x",
      "ref mut x",
      "mut x @ Some(_)",
      "x @ 1..=5",
      "&(a, ref b)",
      "&&mut [first, .., last]",
      "[a, rest @ ..]",
      "Some(x) | None",
      "| A | B",
      "S { a, b: (c, d), ref e, mut f, 0: g, .. }",
      "E::V(1, -2, 'c', \"s\", b'x', true)",
      "<T as Tr>::C",
      "::std::option::Option::None",
      "0..=9 | 'a'..='z' | -5..",
      "..=X",
      "A..B",
      "m!(x)",
      "r#type",
      "const { 1 }",
  };
  for (const char* pat : cases) {
    Extent e =
        extent_of(std::string(pat) + " => x", [](ParseStream& in) { return parse_pattern(in); });
    ASSERT_TRUE(e.ok) << pat << ": " << e.error;
    EXPECT_EQ(e.parsed, canon(pat)) << pat;
    EXPECT_EQ(e.rest, canon("=> x")) << pat;
  }
  // A minus is allowed only before a literal, so `- x` is reported at `x` and not at the sign.
  const ErrorCase errors[] = {
      {"", "unexpected end of input, expected a pattern", ""},
      {"S { a b }", "expected `,`", "b"},
      {"(a b)", "expected `,`", "b"},
      {"fn", "expected a pattern, found keyword `fn`", "fn"},
      {"- x", "expected a literal", "x"},
      {"{}", "expected a pattern", "{}"},
  };
  expect_errors(std::begin(errors), std::end(errors), whole_pattern);
}

// Long operator chains and prefix runs are read in loops: no depth limit applies. Nesting
// that recurses (closures, references, groups, generic arguments) ends in an error at the
// limit instead of overflowing the stack.
TEST(SyntaxExpr, DeepInputIsAnErrorOrALoopNeverAnOverflow) {
  // `ok` tells whether the text must parse; each row with `false` must fail with the depth message
  // and no other.
  struct Case {
    std::string text;
    bool ok;
  };
  // 250 nested parentheses or brackets stay just under the limit of 256 and have to pass, so the
  // guard must not count a level several times over. The rows with 5000 repeats recurse in
  // different ways: through closure bodies, operands of `return`, conditions of `if`, type
  // arguments, reference types and reference patterns.
  const Case cases[] = {
      {repeat("a + ", 100000) + "a", true},
      {repeat("a = ", 100000) + "a", true},
      {repeat("-!*&", 50000) + "a", true},
      {repeat("x.f()", 50000), true},
      {repeat("(", 250) + "x" + repeat(")", 250), true},
      {repeat("[", 250) + "x" + repeat("]", 250), true},
      {repeat("|| ", 5000) + "x", false},
      {repeat("return ", 5000) + "x", false},
      {repeat("if ", 5000) + "x" + repeat(" {}", 5000), false},
      {"f::<" + repeat("Vec<", 5000) + "u8" + repeat(">", 5000) + ">()", false},
      {"x as " + repeat("&", 5000) + "u8", false},
      {"|" + repeat("&", 5000) + "x| x", false},
  };
  for (const Case& c : cases) {
    Extent e = expr_extent(c.text);
    EXPECT_EQ(e.ok, c.ok) << c.text.substr(0, 40) << ": " << e.error;
    if (!c.ok) {
      // The exact message matters, because an unrelated syntax error would also make `ok` false.
      EXPECT_EQ(e.error, "syntax nested more than 256 levels deep") << c.text.substr(0, 40);
    }
  }
}

// Token streams from the compiler are not limited by our lexer: groups nested far deeper
// than it accepts must still end in an error.
TEST(SyntaxExpr, DeepGroupsBuiltDirectly) {
  // `None` is included because an invisible group is looked through and not seen as syntax, yet
  // stepping into it has to count as a level as well.
  for (Delimiter d : {Delimiter::Parenthesis, Delimiter::Bracket, Delimiter::None}) {
    TokenStream tokens;
    std::vector<size_t> open;
    // Groups are opened and closed in plain loops, so building 20000 levels does not itself
    // recurse. `open` keeps the handle of each group that is still open.
    for (int i = 0; i < 20000; ++i) open.push_back(tokens.open_group(d, Span::call_site()));
    tokens.push_ident("x", Span::call_site());
    while (!open.empty()) {
      // The innermost group is closed first, hence the handles are taken from the back.
      tokens.close_group(open.back());
      open.pop_back();
    }
    ParseStream in(tokens.slice());
    Result<ast::Expr> expr = parse_expr(in);
    ASSERT_FALSE(expr.ok());
    EXPECT_EQ(expr.error().message, "syntax nested more than 256 levels deep");
    // Each parser gets a new `ParseStream` over the same tokens, since the failed attempt may have
    // left the earlier one part of the way in.
    ParseStream in2(tokens.slice());
    EXPECT_FALSE(parse_type(in2).ok());
    ParseStream in3(tokens.slice());
    EXPECT_FALSE(parse_pattern(in3).ok());
  }
}

}  // namespace
}  // namespace rs
