// Literals: decoding values the way rustc does, and making literals that always decode back.
#include "rust/literal.h"

#include <gtest/gtest.h>

#include <string>

#include "rust/lexer.h"

namespace rs {
namespace {

// Checks literal tokens in both directions: source text decoded into strings, characters and
// suffixes, and values turned into literal tokens. Source text goes through `lex_one`, which
// expects exactly one token and otherwise records a failure and returns a default `Token`, so the
// calling test keeps running. The round-trip tests build a token, decode it directly, then lex its
// text and decode again; both results must equal the starting value.
Token lex_one(std::string_view source) {
  auto r = lex_template(source);
  EXPECT_TRUE(r.ok()) << source;
  EXPECT_EQ(r.ok() ? r->size() : 0, 1u) << source;
  return r.ok() && r->size() == 1 ? r->tokens()[0] : Token();
}

TEST(Literal, StringValues) {
  struct Case {
    const char* source;
    std::string value;
  };
  // The escape case gives its length, 7, because the value holds a NUL that would end a plain C
  // string early. A backslash before a line break drops the break and the whitespace after it, so
  // both continuation cases give `ab`, while a bare CRLF inside a string becomes a single LF.
  const Case cases[] = {
      {R"("plain")", "plain"},
      {R"("\n\r\t\\\0\'\"")", std::string("\n\r\t\\\0'\"", 7)},
      {R"("\x41\x7F")", "A\x7F"},
      {R"("\u{41}\u{1F600}\u{00_e9}")", "A\xF0\x9F\x98\x80\xC3\xA9"},
      {"\"a\\\n   \t b\"", "ab"},
      {"\"a\\\r\n  b\"", "ab"},
      {"\"line\r\nfeed\"", "line\nfeed"},
      {R"(r"raw \n")", "raw \\n"},
      {R"(r#"a "quoted" b"#)", "a \"quoted\" b"},
      {R"(r##"a "# b"##)", "a \"# b"},
      {R"("é日")", "é日"},
      {R"("suffixed"x)", "suffixed"},
  };
  for (const Case& c : cases) {
    auto v = string_value(lex_one(c.source));
    ASSERT_TRUE(v.has_value()) << c.source;
    EXPECT_EQ(*v, c.value) << c.source;
  }
  EXPECT_FALSE(string_value(lex_one(R"(b"bytes")")).has_value());
  EXPECT_FALSE(string_value(lex_one("'c'")).has_value());
  // The token is built by hand, so the refusal of the unknown escape `\q` must come from the
  // decoder and not from the lexer.
  EXPECT_FALSE(string_value(Token::literal(LitKind::Str, "\"\\q\"", {})).has_value());
  EXPECT_FALSE(string_value(Token::ident("x", {})).has_value());
}

// `is_string_literal` is stricter than `string_value`: a suffixed string still decodes but does
// not count as a string literal here, while a raw string does.
TEST(Literal, Suffixes) {
  EXPECT_TRUE(is_string_literal(lex_one("\"a\"")));
  EXPECT_TRUE(is_string_literal(lex_one("r#\"a\"#")));
  EXPECT_FALSE(is_string_literal(lex_one("\"a\"x")));
  EXPECT_FALSE(is_string_literal(lex_one("b\"a\"")));
  struct Case {
    const char* source;
    const char* suffix;
  };
  // Letters that belong to the number are not a suffix: in `0x1f32` the `f32` part is hex digits,
  // whereas in `1f32` it is a suffix, and the `e3` of `1e3` is an exponent.
  const Case cases[] = {{"3usize", "usize"},  {"0xffu8", "u8"}, {"0x1f32", ""},
                        {"1.5e3f64", "f64"},  {"1e3", ""},      {"2.", ""},
                        {"1_000_i32", "i32"}, {"'a'x", "x"},    {"0b11u8", "u8"},
                        {"1f32", "f32"}};
  for (const Case& c : cases) EXPECT_EQ(literal_suffix(lex_one(c.source)), c.suffix) << c.source;
}

TEST(Literal, CharValues) {
  struct Case {
    const char* source;
    char32_t value;
  };
  const Case cases[] = {{"'a'", 'a'},    {"'\\''", '\''},   {"'\"'", '"'},
                        {"'\\n'", '\n'}, {"'\\x7f'", 0x7F}, {"'\\u{1F600}'", 0x1F600},
                        {"'é'", 0xE9},   {"'\\\\'", '\\'},  {"'\\0'", 0}};
  for (const Case& c : cases) {
    auto v = char_value(lex_one(c.source));
    ASSERT_TRUE(v.has_value()) << c.source;
    EXPECT_EQ(*v, c.value) << c.source;
  }
  EXPECT_FALSE(char_value(lex_one("b'a'")).has_value());
}

// Text that a user or the environment can put into generated code.
const char* const kTexts[] = {
    "",
    "plain",
    "\"",
    "'",
    "\\",
    "\\n is not a newline",
    "a\nb",
    "\r\n\t",
    "nul\0byte",
    "\x01\x1f\x7f",
    "é ß 日本 🎉",
    "\xC2\x85 \xE2\x80\xA8 \xEF\xBB\xBF",
    "{}",
    "\"#",
    "#\"",
    "\\u{41}",
    "combining e\xCC\x81",
};

TEST(Literal, MadeStringsRoundTrip) {
  for (const char* raw : kTexts) {
    // The entry starting with `nu` contains a NUL, where a length search would stop at 3; its full
    // length is 3 + 1 + 4 = 8. A new entry with that beginning would also be read as 8 bytes.
    std::string text(raw, raw[0] == 'n' && raw[1] == 'u' ? 8 : std::char_traits<char>::length(raw));
    Token made = make_string(text, {});
    EXPECT_EQ(literal_error(made), "") << made.text;
    auto v = string_value(made);
    ASSERT_TRUE(v.has_value()) << made.text;
    EXPECT_EQ(*v, text) << made.text;
    // And the lexer reads the made literal back as one token with the same value.
    Token relexed = lex_one(made.text);
    EXPECT_EQ(string_value(relexed), text);
  }
  EXPECT_EQ(make_string("a\"b'c\\\n\x01", {}).text, R"("a\"b'c\\\n\u{1}")");
  EXPECT_EQ(quote_string("it's", true), R"("it\'s")");
}

TEST(Literal, MadeCharsRoundTrip) {
  // Includes both quote characters, control characters and the two ends of the Unicode range, 0
  // and 0x10FFFF.
  const char32_t chars[] = {'a', '\'', '"',  '\\', '\n', '\r',    '\t',
                            0,   0x1,  0x7F, 0xE9, 0x85, 0x1F600, 0x10FFFF};
  for (char32_t c : chars) {
    Token made = make_char(c, {});
    auto v = char_value(made);
    ASSERT_TRUE(v.has_value()) << made.text;
    EXPECT_EQ(*v, c) << made.text;
    EXPECT_EQ(char_value(lex_one(made.text)), c) << made.text;
  }
  EXPECT_EQ(make_char('\'', {}).text, R"('\'')");
  EXPECT_EQ(make_char('"', {}).text, R"('"')");
}

TEST(Literal, Integers) {
  EXPECT_EQ(make_integer(0, {}).text, "0");
  // The largest 64-bit unsigned value, 2^64 - 1, must print without wrapping or turning negative.
  EXPECT_EQ(make_integer(18446744073709551615ull, {}).text, "18446744073709551615");
  Token suffixed = make_integer(3, {}, "usize");
  EXPECT_EQ(suffixed.text, "3usize");
  EXPECT_EQ(suffixed.lit, LitKind::Integer);
  EXPECT_EQ(literal_suffix(suffixed), "usize");
}

}  // namespace
}  // namespace rs
