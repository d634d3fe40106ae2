// Printer: the canonical form, and that lexing a printout gives back the same tokens.
#include "rust/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "rust/lexer.h"
#include "rust/source_map.h"
#include "tests/unit/token_text.h"

namespace rs {
namespace {

using testing::describe;

// Tests the printer by exact text and by lexing its output again. The first test fixes the
// spacing; the others compare token descriptions, build awkward streams by hand that source text
// may not produce, and nest groups very deeply. `lex_ok` supplies the streams and returns an empty
// one after reporting a lexing failure.
TokenStream lex_ok(std::string_view source) {
  auto r = lex_template(source);
  EXPECT_TRUE(r.ok()) << source << ": " << (r.ok() ? "" : r.error().message);
  return r.ok() ? std::move(*r) : TokenStream();
}

TEST(Printer, CanonicalForm) {
  struct Case {
    const char* source;
    const char* printed;
  };
  // Spacing carries meaning: `<-` stays joined while `< -` stays apart, and a doc comment comes
  // out as the `doc` attribute it was lexed into.
  const Case cases[] = {
      {"fn  f ( a:u8 ,b : & 'a str )->u8{a}", "fn f ( a : u8 , b : & 'a str ) -> u8 { a }"},
      {"x::<Vec<u8>>::new()", "x ::< Vec < u8 >>:: new ()"},
      {"a<-b a< -b a<=b", "a <- b a < - b a <= b"},
      {"#[doc = \"x\"] r#type 'r#a", "# [ doc = \"x\" ] r#type 'r#a"},
      {"/// d\nx", "# [ doc = \" d\" ] x"},
      {"1 .f32 1. .a x.0.1 ..=", "1 . f32 1. . a x . 0.1 ..="},
      {"f() [] {}", "f () [] {}"},
      {"&&'a", "&& 'a"},
  };
  for (const Case& c : cases) EXPECT_EQ(print(lex_ok(c.source)), c.printed) << c.source;
}

TEST(Printer, LexingThePrintoutGivesTheSameTokens) {
  const char* sources[] = {
      "fn f<'a, T: 'a + ?Sized>(x: &'a T) -> impl Fn(&'a u8) -> Box<dyn Tr + 'a> where T: Clone {}",
      "let x = a << b >>= c; x.0.1 + 1.f32 - 1. / 2.0e-3f64 % 0x1f_u8; a..=b; ..; a...;",
      "match x { 'a'..='z' | '\\'' => 1, _ if a != !b => -2, } 'outer: loop { break 'outer; }",
      ("r#\"raw \" string\"# br##\"b\"## c\"c\" b'\\n' \"\\u{1F600}\\\n  continued\" 1i128 "
       "'x'suffix"),
      "#![inner] #[outer(a = 1)] /** block doc */ //! inner line\n/// it's \"doc\"\nstruct S;",
      "a / / b a /= b a+/* c */+b a+//c\n+b $x $ y ~ @ ? ; : :: #",
      "r#fn r#match café::日本 __ _ 'static '_",
      "#!not_a_shebang_in_a_template",
  };
  for (const char* s : sources) {
    TokenStream first = lex_ok(s);
    std::string printed = print(first);
    TokenStream second = lex_ok(printed);
    // Tokens are compared instead of text, since comments and the original spacing do not survive
    // printing.
    EXPECT_EQ(describe(second), describe(first)) << s << "\nprinted: " << printed;
  }
}

TEST(Printer, BuiltStreamsPrintSafely) {
  TokenStream s;
  s.push_punct('<', Spacing::Alone, {});
  s.push_punct('-', Spacing::Alone, {});
  s.push_punct('/', Spacing::Joint, {});
  s.push_punct('/', Spacing::Joint, {});
  s.push_punct('*', Spacing::Alone, {});
  s.push_punct('\'', Spacing::Joint, {});
  s.push_ident("a", {});
  s.push_punct('#', Spacing::Joint, {});  // joint before a group cannot be written; stays apart
  // A group without a delimiter prints only its contents, so after lexing again `inner` and `r#t`
  // are ordinary tokens with no group around them.
  size_t g = s.open_group(Delimiter::None, {});
  s.push_ident("inner", {});
  s.push_ident("t", {}, true);
  s.close_group(g);
  s.push_op("::", {});
  EXPECT_EQ(print(s), "< - / / * 'a # inner r#t ::");
  // Nothing printed here may start a comment or glue tokens that were apart.
  EXPECT_EQ(describe(lex_ok(print(s))), "P<A P-A P/A P/A P*A P'J Ia P#A Iinner Ir#t P:J P:A");
}

TEST(Printer, DeepStreamsPrintWithoutRecursion) {
  TokenStream s;
  std::vector<size_t> open;
  for (int i = 0; i < 100000; ++i) open.push_back(s.open_group(Delimiter::Parenthesis, {}));
  // `open` holds the groups from outermost to innermost, so closing from the back keeps the
  // nesting correct.
  while (!open.empty()) {
    s.close_group(open.back());
    open.pop_back();
  }
  std::string out = print(s);
  // The innermost group prints as `()`, 2 characters, and each of the other 99999 adds `( ` and `
  // )`, 4 more: 2 + 4 * 99999 = 399998.
  EXPECT_EQ(out.size(), 100000u * 4 - 2);
}

}  // namespace
}  // namespace rs
