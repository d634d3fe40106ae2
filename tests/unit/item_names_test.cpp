// Names and casing: every style through `Name::translate`, the word-splitting examples, style
// string normalisation, the short letter, raw identifiers and assigned names.
#include <gtest/gtest.h>

#include "derive_test_util.h"
#include "rust/literal.h"

namespace varlo {
namespace {

using testing::Source;

rs::Token ident(std::string_view text, bool raw = false) {
  return rs::Token::ident(text, rs::Span{7}, raw);
}

// Runs one identifier through one style and returns the text of the resulting string literal,
// checking on the way that the identifier's span survives. The early return is needed because
// `EXPECT_EQ` does not stop the test and the code below reads token 0; `ASSERT_EQ` cannot be used
// in a function that returns a value.
std::string translated(std::string_view id, CasingStyle style, bool raw = false) {
  const rs::TokenStream out = Name::derived(ident(id, raw)).translate(style);
  EXPECT_EQ(out.size(), 1u);
  if (out.size() != 1) return {};
  EXPECT_EQ(out.tokens()[0].span, rs::Span{7});
  rs::Optional<std::string> v = rs::string_value(out.tokens()[0]);
  EXPECT_TRUE(v.has_value());
  return v.value_or("");
}

TEST(Casing, WordSplittingExamples) {
  // A run of capitals gives its last letter to the next word when a lowercase letter follows, so
  // `JSONValue` splits before the `V`. A digit stays with the word before it: `foo2Bar` breaks at
  // the `B`, whereas `ABC2def` does not break at all. Leading and doubled underscores leave no
  // empty words.
  const std::pair<const char*, const char*> kebab[] = {
      {"fooBar", "foo-bar"},       {"JSONValue", "json-value"},
      {"XMLReader", "xml-reader"}, {"IOError", "io-error"},
      {"foo2Bar", "foo2-bar"},     {"ABC2def", "abc2def"},
      {"__foo__bar", "foo-bar"},   {"my_field", "my-field"},
      {"FooBar", "foo-bar"},       {"already-kebab", "already-kebab"},
  };
  for (const auto& [in, out] : kebab) EXPECT_EQ(translated(in, CasingStyle::Kebab), out) << in;
}

TEST(Casing, EveryStyle) {
  struct Case {
    const char* id;
    CasingStyle style;
    const char* out;
  };
  // `Verbatim` skips word splitting, so the underscores of `__x` stay. In `ΣΑΣ` the same capital
  // becomes `σ` at the start and `ς` at the end of the word, so lowercasing must look at a
  // letter's position and not map each one alone.
  const Case cases[] = {
      {"fooBar", CasingStyle::Lower, "foobar"},
      {"fooBar", CasingStyle::Upper, "FOOBAR"},
      {"my_field", CasingStyle::Camel, "myField"},
      {"my_field", CasingStyle::Pascal, "MyField"},
      {"fooBar", CasingStyle::Verbatim, "fooBar"},
      {"__x", CasingStyle::Verbatim, "__x"},
      {"fooBar", CasingStyle::Snake, "foo_bar"},
      {"foo2Bar", CasingStyle::ScreamingSnake, "FOO2_BAR"},
      {"item2", CasingStyle::ScreamingSnake, "ITEM2"},
      {"my_field", CasingStyle::ScreamingSnake, "MY_FIELD"},
      {"my_field", CasingStyle::Lower, "myfield"},
      {"my_field", CasingStyle::Upper, "MYFIELD"},
      {"ΣΑΣ", CasingStyle::Kebab, "σας"},
  };
  for (const Case& c : cases) EXPECT_EQ(translated(c.id, c.style), c.out) << c.id;
}

TEST(Casing, RawIdentifiersLoseTheirPrefix) {
  const std::pair<CasingStyle, const char*> cases[] = {
      {CasingStyle::Camel, "type"},  {CasingStyle::Kebab, "type"},
      {CasingStyle::Pascal, "Type"}, {CasingStyle::ScreamingSnake, "TYPE"},
      {CasingStyle::Snake, "type"},  {CasingStyle::Lower, "type"},
      {CasingStyle::Upper, "TYPE"},  {CasingStyle::Verbatim, "type"},
  };
  for (const auto& [style, out] : cases) EXPECT_EQ(translated("type", style, true), out);
  // The unstyled path has to drop the prefix as well: the literal is `"type"`, without `r#`.
  const rs::TokenStream id = Name::derived(ident("type", true)).to_tokens();
  ASSERT_EQ(id.size(), 1u);
  EXPECT_EQ(id.tokens()[0].text, "\"type\"");
}

TEST(Casing, StyleStrings) {
  // Case, `-` and `_` are ignored and the `case` ending is optional, so `KEBAB_CASE`, `kebabcase`
  // and `kebab` all mean the same style.
  const std::pair<const char*, CasingStyle> ok[] = {
      {"kebab", CasingStyle::Kebab},
      {"KEBAB_CASE", CasingStyle::Kebab},
      {"Kebab-Case", CasingStyle::Kebab},
      {"kebabcase", CasingStyle::Kebab},
      {"kebab-case", CasingStyle::Kebab},
      {"KebabCase", CasingStyle::Kebab},
      {"SnakeCase", CasingStyle::Snake},
      {"snake_case", CasingStyle::Snake},
      {"lowercase", CasingStyle::Lower},
      {"lower", CasingStyle::Lower},
      {"UPPERCASE", CasingStyle::Upper},
      {"verbatim", CasingStyle::Verbatim},
      {"SCREAMING_SNAKE_CASE", CasingStyle::ScreamingSnake},
      {"camelCase", CasingStyle::Camel},
      {"PascalCase", CasingStyle::Pascal},
  };
  for (const auto& [text, style] : ok) {
    const rs::Token lit = rs::make_string(text, rs::Span{3});
    auto got = CasingStyle::from_lit(lit);
    ASSERT_TRUE(got.ok()) << text << ": " << got.error().message;
    EXPECT_EQ(*got, style) << text;
    EXPECT_EQ(got->span(), rs::Span{3});
  }
  // The message quotes the normalised text, not the written one: `Title_Case` is reported as
  // `titlecase`. `kebab-cases` shows that the whole string has to match, not just its beginning.
  const std::pair<const char*, const char*> bad[] = {
      {"title", "title"}, {"Title_Case", "titlecase"}, {"", ""}, {"kebab-cases", "kebabcases"}};
  for (const auto& [text, normalized] : bad) {
    const rs::Token lit = rs::make_string(text, rs::Span{3});
    auto got = CasingStyle::from_lit(lit);
    ASSERT_FALSE(got.ok()) << text;
    EXPECT_EQ(got.error().message, std::string("unsupported casing: `") + normalized + "`");
    EXPECT_EQ(got.error().start, rs::Span{3});
  }
}

TEST(Names, ShortLetter) {
  auto letter = [](std::string_view id, CasingStyle s) {
    rs::Optional<rs::TokenStream> t = Name::derived(ident(id)).translate_char(s);
    if (!t || t->size() != 1) return std::string("<none>");
    EXPECT_EQ(t->tokens()[0].span, rs::Span{7});
    return std::string(t->tokens()[0].text);
  };
  EXPECT_EQ(letter("verbose", CasingStyle::Kebab), "'v'");
  EXPECT_EQ(letter("verbose", CasingStyle::ScreamingSnake), "'V'");
  // The letter is taken after casing, so `_x` gives `x`. `__` has no words left in kebab and gives
  // nothing, while `Verbatim` keeps its first underscore.
  EXPECT_EQ(letter("_x", CasingStyle::Kebab), "'x'");
  EXPECT_EQ(letter("éclair", CasingStyle::ScreamingSnake), "'É'");
  EXPECT_EQ(letter("__", CasingStyle::Kebab), "<none>");
  EXPECT_EQ(letter("__", CasingStyle::Verbatim), "'_'");

  rs::TokenStream lit;
  lit.push(rs::make_string("name", rs::Span{4}));
  // An assigned name is not cut to a letter here: the result is code that takes the first
  // character of the name when it runs.
  rs::Optional<rs::TokenStream> assigned = Name::assigned(lit).translate_char(CasingStyle::Kebab);
  ASSERT_TRUE(assigned.has_value());
  EXPECT_EQ(rs::print(assigned->slice()),
            testing::canonical("(\"name\") . chars () . next () . unwrap ()"));
}

TEST(Names, AssignedNamesAreNeverCased) {
  rs::TokenStream lit;
  lit.push(rs::make_string("My_Name", rs::Span{4}));
  const Name name = Name::assigned(lit);
  EXPECT_EQ(rs::print(name.translate(CasingStyle::Kebab).slice()), "\"My_Name\"");
  EXPECT_EQ(rs::print(name.to_tokens().slice()), "\"My_Name\"");
}

// Through a real item: id uncased, long cased at the moment it is read, value name always
// screaming snake, and the container's `rename_all` reaching its fields.
TEST(Names, ItemUses) {
  testing::FakeEnv env;
  // The order inside the attribute matters: `long` is read before `rename_all` and gets the
  // default kebab `my-field`, while `cased_name()` is asked afterwards and gives `MY_FIELD`.
  Source src("struct S { #[arg(long, rename_all = \"SCREAMING_SNAKE_CASE\", env)] my_field: u8 }");
  auto item = testing::first_field_item(src, env);
  ASSERT_TRUE(item.ok()) << item.error().message;
  EXPECT_EQ(rs::print(item->id().to_tokens().slice()), "\"my_field\"");
  EXPECT_EQ(rs::print(item->value_name().slice()), "\"MY_FIELD\"");
  EXPECT_EQ(rs::print(item->cased_name().slice()), "\"MY_FIELD\"");
  EXPECT_EQ(rs::print(item->field_methods().slice()),
            testing::canonical(".long(\"my-field\") .env(\"MY_FIELD\")"));
  EXPECT_EQ(rs::print(item->group_id().to_tokens().slice()), "\"my_field\"");

  // The two renames swap the default styles, so a mix-up would show: `long` becomes `API_KEY` from
  // `rename_all`, and `env` becomes `api-key` from `rename_all_env`.
  Source container(
      "#[command(rename_all = \"screaming_snake\", rename_all_env = \"kebab\")] "
      "struct S { #[arg(long, env)] api_key: u8 }");
  const rs::ast::DeriveInput input = container.derive_input();
  const Ctx ctx{env};
  // The parent comes first because its casings are the defaults the field starts from.
  auto parent = Item::from_args_struct(input, Name::derived(input.ident), ctx);
  ASSERT_TRUE(parent.ok()) << parent.error().message;
  auto child =
      Item::from_args_field(input.fields.fields.at(0), parent->casing(), parent->env_casing(), ctx);
  ASSERT_TRUE(child.ok()) << child.error().message;
  EXPECT_EQ(rs::print(child->field_methods().slice()),
            testing::canonical(".long(\"API_KEY\") .env(\"api-key\")"));
  // The style keeps the span of the literal written on the container, quotes included.
  EXPECT_EQ(container.text(parent->casing().span()), "\"screaming_snake\"");
}

}  // namespace
}  // namespace varlo
