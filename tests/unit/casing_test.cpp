// Word splitting and the five case conversions, plus whole-text lowercasing.
#include "rust/casing.h"

#include <gtest/gtest.h>

#include <string>

#include "rust/unicode.h"

namespace {

using namespace rs::casing;

struct ConversionCase {
  const char* input;
  const char* lower_camel;
  const char* upper_camel;
  const char* kebab;
  const char* snake;
  const char* screaming_snake;
};

TEST(Casing, Conversions) {
  const ConversionCase cases[] = {
      // input        lowerCamel    UpperCamel    kebab          snake          SCREAMING
      {"fooBar", "fooBar", "FooBar", "foo-bar", "foo_bar", "FOO_BAR"},
      {"JSONValue", "jsonValue", "JsonValue", "json-value", "json_value", "JSON_VALUE"},
      {"XMLReader", "xmlReader", "XmlReader", "xml-reader", "xml_reader", "XML_READER"},
      {"IOError", "ioError", "IoError", "io-error", "io_error", "IO_ERROR"},
      {"foo2Bar", "foo2Bar", "Foo2Bar", "foo2-bar", "foo2_bar", "FOO2_BAR"},
      {"ABC2def", "abc2def", "Abc2def", "abc2def", "abc2def", "ABC2DEF"},
      {"__foo__bar", "fooBar", "FooBar", "foo-bar", "foo_bar", "FOO_BAR"},
      {"my_field", "myField", "MyField", "my-field", "my_field", "MY_FIELD"},
      {"item2", "item2", "Item2", "item2", "item2", "ITEM2"},
      {"verbose", "verbose", "Verbose", "verbose", "verbose", "VERBOSE"},
      {"FooBar", "fooBar", "FooBar", "foo-bar", "foo_bar", "FOO_BAR"},
      {"FOO_BAR", "fooBar", "FooBar", "foo-bar", "foo_bar", "FOO_BAR"},
      {"FooBAR", "fooBar", "FooBar", "foo-bar", "foo_bar", "FOO_BAR"},
      {"ABc", "aBc", "ABc", "a-bc", "a_bc", "A_BC"},
      {"HTTP", "http", "Http", "http", "http", "HTTP"},
      {"a1B", "a1B", "A1B", "a1-b", "a1_b", "A1_B"},
      {"A1b", "a1b", "A1b", "a1b", "a1b", "A1B"},  // the digit keeps the uppercase mode
      {"v2", "v2", "V2", "v2", "v2", "V2"},
      {"2fast", "2fast", "2fast", "2fast", "2fast", "2FAST"},
      {"hello world!", "helloWorld", "HelloWorld", "hello-world", "hello_world", "HELLO_WORLD"},
      {"-a--b-", "aB", "AB", "a-b", "a_b", "A_B"},
      {"x", "x", "X", "x", "x", "X"},
      {"", "", "", "", "", ""},
      {"__", "", "", "", "", ""},
      // Unicode: full mappings, final sigma, uncased letters, non-ASCII separators.
      {"straße", "straße", "Straße", "straße", "straße", "STRASSE"},
      {"ΟΔΟΣ_ΠΑΣ", "οδοςΠας", "ΟδοςΠας", "οδος-πας", "οδος_πας", "ΟΔΟΣ_ΠΑΣ"},
      {"Σ", "ς", "Σ", "ς", "ς", "Σ"},
      {"ǅemal", "ǆemal", "Ǆemal", "ǆemal", "ǆemal", "ǄEMAL"},
      {"İstanbul", "i\u0307stanbul", "İstanbul", "i\u0307stanbul", "i\u0307stanbul", "İSTANBUL"},
      {"日本語Text", "日本語text", "日本語text", "日本語text", "日本語text", "日本語TEXT"},
      {"ﬃxWord", "ﬃxWord", "FFIxWord", "ﬃx-word", "ﬃx_word", "FFIX_WORD"},
      {"foo\u00B7bar\u00A0baz", "fooBarBaz", "FooBarBaz", "foo-bar-baz", "foo_bar_baz",
       "FOO_BAR_BAZ"},
      {"ÉtéÀParis", "étéÀParis", "ÉtéÀParis", "été-à-paris", "été_à_paris", "ÉTÉ_À_PARIS"},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.input);
    EXPECT_EQ(to_lower_camel(t.input), t.lower_camel);
    EXPECT_EQ(to_upper_camel(t.input), t.upper_camel);
    EXPECT_EQ(to_kebab(t.input), t.kebab);
    EXPECT_EQ(to_snake(t.input), t.snake);
    EXPECT_EQ(to_screaming_snake(t.input), t.screaming_snake);
  }
}

// Style strings are compared after conversion to upper camel case and lowercasing, so their
// separators and letter case do not matter.
TEST(Casing, StyleStringNormalisation) {
  const std::pair<const char*, const char*> cases[] = {
      {"kebab", "kebab"},
      {"KEBAB_CASE", "kebabcase"},
      {"Kebab-Case", "kebabcase"},
      {"kebabcase", "kebabcase"},
      {"kebab-case", "kebabcase"},
      {"KebabCase", "kebabcase"},
      {"SCREAMING_SNAKE_CASE", "screamingsnakecase"},
      {"SnakeCase", "snakecase"},
      {"snake_case", "snakecase"},
      {"lowercase", "lowercase"},
      {"verbatim", "verbatim"},
      {"title", "title"},
      {"Title_Case", "titlecase"},
  };
  for (const auto& [style, normalised] : cases) {
    EXPECT_EQ(to_lowercase(to_upper_camel(style)), normalised) << style;
  }
}

TEST(Casing, Lowercase) {
  const std::pair<const char*, const char*> cases[] = {
      {"KebabCase", "kebabcase"},
      {"MiXeD 123 _-", "mixed 123 _-"},
      {"STRASSE ẞ", "strasse ß"},
      {"İ", "i\u0307"},
      {"ΟΔΟΣ", "οδος"},            // final: cased before, nothing after
      {"ΟΔΟΣ ΠΑΣ", "οδος πας"},    // final at every word end
      {"ΣΑ", "σα"},                // initial
      {"Σ", "σ"},                  // nothing cased before
      {"ΑΣ'Β", "ασ'β"},            // a cased letter follows through the apostrophe
      {"ΑΣ'", "ας'"},              // only a case-ignorable follows
      {"Α'Σ", "α'ς"},              // the cased letter before is found through it
      {"\xFFΣ\xC3", "\xFFσ\xC3"},  // malformed bytes pass through
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(to_lowercase(input), expected) << input;
  }
}

TEST(Casing, MalformedInputIsSeparators) {
  EXPECT_EQ(to_kebab("foo\xFF\xFE"
                     "bar"),
            "foo-bar");
  EXPECT_EQ(to_snake("\xC3"), "");
}

}  // namespace
