// Lexer: the tokens rustc hands a macro for the same text (expectations were dumped from a
// probe proc macro under rustc 1.95), located errors for bad input, and spans.
#include "rust/lexer.h"

#include <gtest/gtest.h>

#include <string>

#include "rust/literal.h"
#include "rust/source_map.h"
#include "tests/unit/token_text.h"

namespace rs {
namespace {

using testing::describe;

// Runs Rust source through the lexer and compares the outcome with tables, written as one string
// per case so that a single comparison covers a whole token stream. In that notation `I` marks an
// identifier, `L` a literal in its source spelling, `G` a group around its contents, and `P` a
// punctuation character followed by `J` if joint with what comes next or `A` if alone. Failures
// become text starting with `error`, so they fit the same comparison. Error positions and spans
// are resolved through the source map that lexed the text, while it is still alive.
struct LexCase {
  const char* source;
  const char* tokens;
};

std::string lex_to_text(std::string_view source) {
  SourceMap map;
  uint32_t file = map.add_file("test.rs", std::string(source));
  auto r = lex(map, file);
  if (!r.ok()) return "error: " + r.error().message;
  return describe(*r);
}

TEST(Lexer, MatchesRustc) {
  const LexCase cases[] = {
      // Numbers: where a literal ends.
      {"x.0.1 1.f32 1. 1..2 1.0f32 0x1f32 1e3",
       "Ix P.A L0.1 L1 P.A If32 L1. L1 P.J P.A L2 L1.0f32 L0x1f32 L1e3"},
      {"0b1010u8 1e-3 1.5E+3f64 x.1e3 0o17 1_000i64 0.5 2. f 3.0.0",
       "L0b1010u8 L1e-3 L1.5E+3f64 Ix P.A L1e3 L0o17 L1_000i64 L0.5 L2. If L3.0 P.A L0"},
      {"-1 1u8 0xffu8 1e_3 (1.) 1.e3", "P-A L1 L1u8 L0xffu8 L1e_3 G(L1.) L1 P.A Ie3"},
      // Lifetimes and chars.
      {"&'a 'a' '\\'' 'static", "P&A P'J Ia L'a' L'\\'' P'J Istatic"},
      {"&&'a, <'b> 'r#x 'ab '_ 'a'x",
       "P&J P&A P'J Ia P,A P<A P'J Ib P>A P'J Ir#x P'J Iab P'J I_ L'a'x"},
      {"'\\u{1F600}' 'é' '\"'", "L'\\u{1F600}' L'é' L'\"'"},
      // Strings of every kind, with suffixes.
      {"\"s\"x b'a' c\"c\" br#\"r\"# r##\"x\"##", "L\"s\"x Lb'a' Lc\"c\" Lbr#\"r\"# Lr##\"x\"##"},
      {"\"\\u{1F600}\" \"é\" b\"\\x7f\\xff\" r\"raw\\n\" cr\"c\"",
       "L\"\\u{1F600}\" L\"é\" Lb\"\\x7f\\xff\" Lr\"raw\\n\" Lcr\"c\""},
      {"r#\"a\"# b\"#\" r#\"\"\"#", "Lr#\"a\"# Lb\"#\" Lr#\"\"\"#"},
      {"r###\"a\"## b\"###", "Lr###\"a\"## b\"###"},
      // Identifiers.
      {"r#type café 日本 _ __x $x", "Ir#type Icafé I日本 I_ I__x P$A Ix"},
      // Punctuation and spacing.
      {"=> >>= <- a::b -> ::< ..= ...",
       "P=J P>A P>J P>J P=A P<J P-A Ia P:J P:A Ib P-J P>A P:J P:J P<A P.J P.J P=A P.J P.J P.A"},
      {"~ @ ? % ^ |= || += && ! = != <<= .",
       "P~A P@A P?A P%A P^A P|J P=A P|J P|A P+J P=A P&J P&A P!A P=A P!J P=A P<J P<J P=A P.A"},
      {"#![a] # [y] #[x]", "P#J P!A G[Ia] P#A G[Iy] P#A G[Ix]"},
      {"+/*c*/+ +// x\n+ a+/// doc\nb", "P+A P+A P+A P+A Ia P+A P#A G[Idoc P=A L\" doc\"] Ib"},
      {"a/ /b /=", "Ia P/A P/A Ib P/J P=A"},
      // Comments.
      {"/* a /* nested */ b */ x /**/ /***/ //// y\n", "Ix"},
      // Groups.
      {"f(a, [b], {c})", "If G(Ia P,A G[Ib] P,A G{Ic})"},
      {"", ""},
      {"#!/usr/bin/env run\nfn", "Ifn"},
      {"\xEF\xBB\xBF"
       "fn",
       "Ifn"},
  };
  for (const LexCase& c : cases) EXPECT_EQ(lex_to_text(c.source), c.tokens) << c.source;
}

TEST(Lexer, DocCommentsDesugarAsRustc) {
  // Each comment becomes the tokens of a `doc` attribute, with an extra `!` for the inner forms.
  // Here `#` is alone before `!`, unlike in a written `#![a]`, where it is joint. The text is
  // escaped to form a literal, single quotes included. A line comment loses the carriage return
  // before its newline, and inside a block comment the pair becomes one `\n`.
  const LexCase cases[] = {
      {"/// it's \"q\" \\ tab\tend\n", "P#A G[Idoc P=A L\" it\\'s \\\"q\\\" \\\\ tab\\tend\"]"},
      {"//! inner", "P#A P!A G[Idoc P=A L\" inner\"]"},
      {"/** block */", "P#A G[Idoc P=A L\" block \"]"},
      {"/*! in */", "P#A P!A G[Idoc P=A L\" in \"]"},
      {"/*!*/", "P#A P!A G[Idoc P=A L\"\"]"},
      {"///", "P#A G[Idoc P=A L\"\"]"},
      {"/// crlf\r\nx", "P#A G[Idoc P=A L\" crlf\"] Ix"},
      {"/** a\r\n b /* c */ */", "P#A G[Idoc P=A L\" a\\n b /* c */ \"]"},
  };
  for (const LexCase& c : cases) EXPECT_EQ(lex_to_text(c.source), c.tokens) << c.source;
}

TEST(Lexer, DocCommentValueIsTheCommentText) {
  // Decoding the literal must give back the exact comment text, whatever escapes were used. The
  // fifth text would turn into `A` if its backslash were not escaped first.
  const char* texts[] = {" plain",
                         " \"quoted\" and \\back\\slash",
                         (" tab\tand \x01"
                          " control"),
                         " Grüße, 日本, 🎉",
                         " \\u{41} looks like an escape",
                         " '\\''"};
  for (const char* text : texts) {
    SourceMap map;
    auto r = lex(map, map.add_file("t.rs", std::string("///") + text + "\n"));
    ASSERT_TRUE(r.ok()) << text;
    // Group contents are stored after the group's own token and no closing token follows, so the
    // last token is the string inside `[doc = ...]`.
    const Token& lit = r->tokens()[r->size() - 1];
    auto value = string_value(lit);
    ASSERT_TRUE(value.has_value()) << lit.text;
    EXPECT_EQ(*value, text);
  }
}

TEST(Lexer, BadInputIsALocatedError) {
  struct ErrorCase {
    const char* source;
    const char* message;
    uint32_t column;
  };
  const ErrorCase cases[] = {
      {"a \"open", "unterminated double quote string", 3},
      {"x /* never closed", "unterminated block comment", 3},
      {"/* a /* b */", "unterminated block comment", 1},
      {"a \\ b", "unknown start of token: \\", 3},
      {"f(a]", "mismatched closing delimiter: `]`", 4},
      {"f(a))", "unexpected closing delimiter: `)`", 5},
      {"{ (", "this file contains an unclosed delimiter", 3},
      {"x ' y", "unterminated character literal", 3},
      {"'ab'", "character literal may only contain one codepoint", 1},
      {"''", "empty character literal", 1},
      {"'\\q'", "unknown character escape: `q`", 1},
      {"\"\\x80\"", "out of range hex escape", 1},
      {"\"\\u{110000}\"", "invalid unicode character escape: must be at most 10FFFF", 1},
      {"\"\\u{D800}\"", "invalid unicode character escape: must not be a surrogate", 1},
      {"b\"é\"", "non-ASCII character in byte string literal", 1},
      {"b\"\\u{41}\"", "unicode escape in byte string", 1},
      {"c\"a\\0\"", "null characters in C string literals are not supported", 1},
      {"r#\"abc\"", "unterminated raw string", 1},
      {"k#x", "prefix `k` is unknown", 1},
      {"r#self", "`self` cannot be a raw identifier", 1},
      {"r#crate r#super", "`crate` cannot be a raw identifier", 1},
      {"r#_", "`_` cannot be a raw identifier", 1},
      {"foo\"bar\"", "prefix `foo` is unknown", 1},
      {"0x", "no valid digits found for number", 1},
      {"0b102", "invalid digit for a base 2 literal", 5},
      {"1e+", "expected at least one digit in exponent", 1},
      {"'1a", "lifetimes cannot start with a number", 1},
      {"\"a\rb\"", "bare CR not allowed in string, use \\r instead", 1},
      {"x \x01", "unknown start of token: \\u{1}", 3},
      {"x 🎉", "unknown start of token: 🎉", 3},
      {"a \xff", "stream did not contain valid UTF-8", 3},
  };
  for (const ErrorCase& c : cases) {
    SourceMap map;
    uint32_t file = map.add_file("t.rs", c.source);
    auto r = lex(map, file);
    ASSERT_FALSE(r.ok()) << c.source;
    EXPECT_EQ(r.error().message, c.message) << c.source;
    // Stops the test before an error without a source position is looked up in the map. Even
    // invalid UTF-8 has to be located.
    ASSERT_TRUE(map.has_position(r.error().start)) << c.source;
    EXPECT_EQ(map.position(file, map.info(r.error().start).lo).column, c.column) << c.source;
  }
}

// The tokens of `source` in `edition`, or its first error as "error at COLUMN: message".
std::string lex_in(Edition edition, std::string_view source) {
  SourceMap map;
  uint32_t file = map.add_file("t.rs", std::string(source));
  // The edition is explicit here. The tests that leave it out follow the rules of 2021 or later,
  // since their tables take `c"c"` as one literal.
  auto r = lex(map, file, edition);
  if (r.ok()) return describe(*r);
  if (!map.has_position(r.error().start)) return "error: " + r.error().message;
  uint32_t column = map.position(file, map.info(r.error().start).lo).column;
  return "error at " + std::to_string(column) + ": " + r.error().message;
}

TEST(Lexer, EditionRulesMatchRustc) {
  struct EditionCase {
    const char* source;
    const char* tokens[4];  // 2015, 2018, 2021, 2024
  };
  const char* const kPrefixKind = "error at 2: prefix `kind` is unknown";
  const char* const kPrefixA = "error at 1: prefix `a` is unknown";
  const char* const kPrefixC = "error at 1: prefix `c` is unknown";
  const char* const kLifetimePrefix = "error at 1: prefix `'a` is unknown";
  const char* const kRawSelf = "error at 1: `self` cannot be a raw lifetime";
  const char* const kGuarded = "error at 1: invalid string literal";
  // The reserved forms are plain tokens in older editions, so one text can fail in different
  // places. `'r#ab'` is `'r`, `#`, `ab` and a stray quote at column 6 before 2021, but one
  // overlong character literal at column 1 afterwards. A guarded string has to be closed to count
  // as one: `#"x` reports the unterminated string in 2024 too. A literal's suffix is no prefix, so
  // `"x"a#b` lexes everywhere.
  const EditionCase cases[] = {
      // Reserved prefixes from 2021: identifier then `#`, `"` or `'`; lifetime then `#`.
      {"#kind#value", {"P#A Ikind P#A Ivalue", "P#A Ikind P#A Ivalue", kPrefixKind, kPrefixKind}},
      {"a\"s\" b'x'", {"Ia L\"s\" Lb'x'", "Ia L\"s\" Lb'x'", kPrefixA, kPrefixA}},
      {"a'b", {"Ia P'J Ib", "Ia P'J Ib", kPrefixA, kPrefixA}},
      {"c'x'", {"Ic L'x'", "Ic L'x'", kPrefixC, kPrefixC}},
      {"rb\"x\"",
       {"Irb L\"x\"", "Irb L\"x\"", "error at 1: prefix `rb` is unknown",
        "error at 1: prefix `rb` is unknown"}},
      {"'a#b", {"P'J Ia P#A Ib", "P'J Ia P#A Ib", kLifetimePrefix, kLifetimePrefix}},
      {"'r#1",
       {"P'J Ir P#A L1", "P'J Ir P#A L1", "error at 1: prefix `'r` is unknown",
        "error at 1: prefix `'r` is unknown"}},
      // C strings from 2021.
      {"c\"x\" cr\"y\" cr#\"z\"#",
       {"Ic L\"x\" Icr L\"y\" Icr P#A L\"z\" P#A", "Ic L\"x\" Icr L\"y\" Icr P#A L\"z\" P#A",
        "Lc\"x\" Lcr\"y\" Lcr#\"z\"#", "Lc\"x\" Lcr\"y\" Lcr#\"z\"#"}},
      // Raw lifetimes from 2021; before, `'r#a` is the lifetime `'r`, `#` and `a`.
      {"'r#a 'a",
       {"P'J Ir P#A Ia P'J Ia", "P'J Ir P#A Ia P'J Ia", "P'J Ir#a P'J Ia", "P'J Ir#a P'J Ia"}},
      {"'r#a#", {"P'J Ir P#A Ia P#A", "P'J Ir P#A Ia P#A", "P'J Ir#a P#A", "P'J Ir#a P#A"}},
      {"'r#self", {"P'J Ir P#A Iself", "P'J Ir P#A Iself", kRawSelf, kRawSelf}},
      {"'r#ab'",
       {"error at 6: unterminated character literal", "error at 6: unterminated character literal",
        "error at 1: character literal may only contain one codepoint",
        "error at 1: character literal may only contain one codepoint"}},
      // Guarded strings and `##` reserved in 2024.
      {"#\"x\"#", {"P#A L\"x\" P#A", "P#A L\"x\" P#A", "P#A L\"x\" P#A", kGuarded}},
      {"#\"a\\\"b\"#s",
       {"P#A L\"a\\\"b\" P#A Is", "P#A L\"a\\\"b\" P#A Is", "P#A L\"a\\\"b\" P#A Is", kGuarded}},
      {"###\"x\"###",
       {"P#J P#J P#A L\"x\" P#J P#J P#A", "P#J P#J P#A L\"x\" P#J P#J P#A",
        "P#J P#J P#A L\"x\" P#J P#J P#A", kGuarded}},
      {"##x",
       {"P#J P#A Ix", "P#J P#A Ix", "P#J P#A Ix",
        "error at 1: reserved multi-hash token is forbidden"}},
      {"#\"x",
       {"error at 2: unterminated double quote string",
        "error at 2: unterminated double quote string",
        "error at 2: unterminated double quote string",
        "error at 2: unterminated double quote string"}},
      // The same in every edition: raw identifiers (keywords of later editions too), raw
      // strings, attributes, suffixes and raw identifiers followed by `#`.
      {"r#async r#dyn r#try r#gen",
       {"Ir#async Ir#dyn Ir#try Ir#gen", "Ir#async Ir#dyn Ir#try Ir#gen",
        "Ir#async Ir#dyn Ir#try Ir#gen", "Ir#async Ir#dyn Ir#try Ir#gen"}},
      {"r#\"raw\"# #[a] #![b] br#\"z\"#",
       {"Lr#\"raw\"# P#A G[Ia] P#J P!A G[Ib] Lbr#\"z\"#",
        "Lr#\"raw\"# P#A G[Ia] P#J P!A G[Ib] Lbr#\"z\"#",
        "Lr#\"raw\"# P#A G[Ia] P#J P!A G[Ib] Lbr#\"z\"#",
        "Lr#\"raw\"# P#A G[Ia] P#J P!A G[Ib] Lbr#\"z\"#"}},
      {"\"x\"a#b r#a#b",
       {"L\"x\"a P#A Ib Ir#a P#A Ib", "L\"x\"a P#A Ib Ir#a P#A Ib", "L\"x\"a P#A Ib Ir#a P#A Ib",
        "L\"x\"a P#A Ib Ir#a P#A Ib"}},
  };
  for (const EditionCase& c : cases) {
    // The index picks both the edition and its column, so `tokens` must follow the order of
    // `kEditions`. A longer list of editions needs a wider array, or the read would run past its
    // end.
    for (size_t e = 0; e < std::size(kEditions); ++e) {
      EXPECT_EQ(lex_in(kEditions[e], c.source), c.tokens[e])
          << c.source << " in " << edition_name(kEditions[e]);
    }
  }
}

TEST(Lexer, NestingIsBoundedWithoutRecursion) {
  auto nested = [](int depth) { return std::string(depth, '(') + std::string(depth, ')'); };
  // `rfind` with position 0 tests only the start of the string, so a nonzero result means no
  // error. Exactly `kMaxNesting` levels are accepted, and the next check goes one deeper.
  EXPECT_NE(lex_to_text(nested(kMaxNesting)).rfind("error", 0), 0u);
  EXPECT_EQ(lex_to_text(nested(kMaxNesting + 1)),
            "error: delimiters nested more than 256 levels deep");
  // None of these brackets is closed, yet the depth error must win, because it is raised on the
  // way in. Closing braces add no depth, so the last input fails at its first one.
  EXPECT_EQ(lex_to_text(std::string(100000, '[')).rfind("error: delimiters nested", 0), 0u);
  EXPECT_EQ(lex_to_text(std::string(100000, '}')), "error: unexpected closing delimiter: `}`");
}

TEST(Lexer, SpansCoverTokensAndGroups) {
  SourceMap map;
  uint32_t file = map.add_file("t.rs", "fn f<'a>(x: &'a u8) {\n    é + \"s\"\n}\n/// d\n");
  auto r = lex(map, file);
  ASSERT_TRUE(r.ok());
  std::string covered;
  // A group's span runs from its opening to its closing delimiter, and its contents follow with
  // their own spans, so inner text shows up twice. The five tokens made from a doc comment each
  // cover the whole comment.
  for (const Token& t : r->tokens()) covered += "[" + std::string(map.text(t.span)) + "]";
  EXPECT_EQ(covered,
            "[fn][f][<]['][a][>][(x: &'a u8)][x][:][&]['][a][u8][{\n    é + \"s\"\n}][é][+][\"s\"]"
            "[/// d][/// d][/// d][/// d][/// d]");
  // The index counts a group as one token and then its contents, so a change to the source text
  // moves it; the next check catches that. Four spaces, `é` and a space put `+` at column 7, where
  // bytes would give 8.
  const Token& plus = r->tokens()[15];
  ASSERT_TRUE(plus.is_punct('+'));
  LineColumn lc = map.position(file, map.info(plus.span).lo);
  EXPECT_EQ(lc.line, 2u);
  EXPECT_EQ(lc.column, 7u);  // characters, not bytes: `é` is two bytes
}

TEST(Lexer, TemplatesTakeOneSpan) {
  auto r = lex_template("impl $t for X { fn f(&self) -> &'a str { \"x\" } }", Span{7});
  ASSERT_TRUE(r.ok());
  for (const Token& t : r->tokens()) EXPECT_EQ(t.span, Span{7});
  // No span is passed this time and the string is unterminated. The message has to mention the
  // template, as there is no user source to point at.
  auto bad = lex_template("f(\"x)");
  ASSERT_FALSE(bad.ok());
  EXPECT_NE(bad.error().message.find("template"), std::string::npos);
}

}  // namespace
}  // namespace rs
