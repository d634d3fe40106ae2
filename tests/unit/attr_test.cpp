// Attribute syntax: which attributes count, the three value forms, magic names, and the
// errors of the setting grammar with the tokens they point at.
#include "src/attr.h"

#include <gtest/gtest.h>

#include "derive_test_util.h"

namespace varlo {
namespace {

using testing::Source;

// Parses attributes written on a small struct and checks the settings they yield: which attributes
// count, how values are classified, which names are magic, and where errors point. Most tests use
// this helper, which turns a `Source` into a derive input and flattens its attributes into one
// list in source order, or into a single error. Each setting keeps the kind of the attribute it
// came from. The `Source` stays in a local variable because it later turns spans back into text.
// The two word tables are tested by direct lookup, without parsing.
rs::Result<std::vector<VarloAttr>> parse_on_struct(const Source& src) {
  return VarloAttr::parse_all(src.derive_input().attrs);
}

TEST(AttrParse, ValueFormsAndMagicNames) {
  // One setting of each sort: a bare word, a string literal, an expression and a call. The call
  // ends in a trailing comma, which must be accepted and must not add an argument.
  Source src("#[arg(short, long = \"verbose\", value_parser = my_parser, group(a, b,))] struct S;");
  auto attrs = parse_on_struct(src);
  ASSERT_TRUE(attrs.ok()) << attrs.error().message;
  ASSERT_EQ(attrs->size(), 4u);
  const auto& a = *attrs;

  EXPECT_EQ(a[0].name.text, "short");
  EXPECT_EQ(a[0].magic, MagicAttrName::Short);
  EXPECT_FALSE(a[0].value.has_value());

  EXPECT_EQ(a[1].magic, MagicAttrName::Long);
  ASSERT_TRUE(a[1].value && a[1].value->is_string_literal());
  // The literal's text is kept as written in the source, quotes included.
  EXPECT_EQ(a[1].value->literal().text, "\"verbose\"");

  EXPECT_EQ(a[2].magic, MagicAttrName::ValueParser);
  ASSERT_TRUE(a[2].value && a[2].value->is_expression());
  EXPECT_EQ(testing::printed(a[2].value->tokens()), "my_parser");

  // `group` is an attribute kind but not a magic setting name, so as a setting it is just an
  // ordinary word.
  EXPECT_FALSE(a[3].magic.has_value());
  ASSERT_TRUE(a[3].value && a[3].value->is_call());
  EXPECT_EQ(a[3].value->exprs().size(), 2u);
  EXPECT_EQ(testing::printed(a[3].value->tokens()), testing::canonical("a, b"));

  for (const VarloAttr& s : a) {
    EXPECT_EQ(s.kind, AttrKind::Arg);
    EXPECT_EQ(src.text(s.kind.span()), "arg");
  }
  EXPECT_EQ(src.text(a[1].name.span), "long");
}

TEST(AttrParse, SourceOrderAcrossAttributesAndKinds) {
  Source src(
      "/// doc\n#[doc = \"x\"] #[allow(dead_code)] #[varlo(long)] #[command(name = \"n\")] "
      "#[varlo::arg(ignored)] #[value()] #[group(id = \"g\")] #[fendrel(x = 1)] struct S;");
  auto attrs = parse_on_struct(src);
  ASSERT_TRUE(attrs.ok()) << attrs.error().message;
  // Four settings remain from the whole list. The doc and `allow` attributes are not ours,
  // `varlo::arg` is a path rather than a single word, and `value()` is recognised but holds
  // nothing, so `group` directly follows `command`.
  ASSERT_EQ(attrs->size(), 4u);
  EXPECT_EQ((*attrs)[0].kind, AttrKind::Varlo);
  EXPECT_EQ((*attrs)[0].name.text, "long");
  EXPECT_EQ((*attrs)[1].kind, AttrKind::Command);
  EXPECT_EQ((*attrs)[2].kind, AttrKind::Group);
  EXPECT_EQ((*attrs)[3].kind, AttrKind::Fendrel);
  // Only string literals have a form of their own; a number such as `1` counts as an expression.
  EXPECT_TRUE((*attrs)[3].value->is_expression());
}

TEST(AttrParse, ValueEdgeCases) {
  struct Case {
    const char* attr;
    AttrValue::Form form;
    const char* rendered;
  };
  // The form depends on how the value is attached. `name = String::from("a")` is an expression
  // although it contains a call, while `short('c')` is a call because the parentheses follow the
  // name directly. A raw string is still a string literal and keeps its prefix.
  const Case cases[] = {
      {"#[arg(default_value_t = -1)]", AttrValue::Form::Expression, "- 1"},
      {"#[arg(default_value = r\"x\")]", AttrValue::Form::StringLiteral, "r\"x\""},
      {"#[arg(name = String::from(\"a\"))]", AttrValue::Form::Expression, "String :: from (\"a\")"},
      {"#[arg(group())]", AttrValue::Form::Call, ""},
      {"#[arg(short('c'))]", AttrValue::Form::Call, "'c'"},
  };
  for (const Case& c : cases) {
    Source src(std::string(c.attr) + " struct S;");
    auto attrs = parse_on_struct(src);
    ASSERT_TRUE(attrs.ok()) << c.attr << ": " << attrs.error().message;
    ASSERT_EQ(attrs->size(), 1u) << c.attr;
    const VarloAttr& a = attrs->front();
    // This holds for `group()` too: empty parentheses are a value with no tokens, unlike a bare
    // `group`, which has none.
    ASSERT_TRUE(a.value.has_value()) << c.attr;
    EXPECT_EQ(a.value->form(), c.form) << c.attr;
    EXPECT_EQ(testing::printed(a.value->tokens()), testing::canonical(c.rendered)) << c.attr;
  }
}

TEST(AttrParse, EmptyListsAndIgnoredAttributes) {
  // Four ways to yield no settings without an error: an empty list, words that are not ours, a raw
  // identifier, and a path that merely starts with a known word.
  for (const char* text : {"#[arg()] struct S;", "#[doc = \"a\"] #[allow(x)] struct S;",
                           "#[r#arg(short)] struct S;", "#[arg::x(short)] struct S;"}) {
    Source src(text);
    auto attrs = parse_on_struct(src);
    ASSERT_TRUE(attrs.ok()) << text << ": " << attrs.error().message;
    EXPECT_TRUE(attrs->empty()) << text;
  }
}

TEST(AttrParse, MagicNamesAreExactAndCaseSensitive) {
  Source src("#[arg(Short, LONG, short, r#long, default_values_os_t = 1)] struct S;");
  auto attrs = parse_on_struct(src);
  ASSERT_TRUE(attrs.ok()) << attrs.error().message;
  ASSERT_EQ(attrs->size(), 5u);
  EXPECT_FALSE((*attrs)[0].magic);
  EXPECT_FALSE((*attrs)[1].magic);
  EXPECT_EQ((*attrs)[2].magic, MagicAttrName::Short);
  // The raw form `r#long` is a different name from `long`, just as the raw attribute word `r#arg`
  // is not `arg`.
  EXPECT_FALSE((*attrs)[3].magic);
  EXPECT_EQ((*attrs)[4].magic, MagicAttrName::DefaultValuesOsT);
}

TEST(AttrParse, MagicNameTableInOrder) {
  // The order must match the enumerators of `MagicAttrName`, because the loop below casts each
  // index to one.
  const char* names[] = {"short",
                         "long",
                         "value_parser",
                         "action",
                         "env",
                         "flatten",
                         "value_enum",
                         "from_global",
                         "subcommand",
                         "verbatim_doc_comment",
                         "external_subcommand",
                         "about",
                         "long_about",
                         "long_help",
                         "author",
                         "version",
                         "rename_all_env",
                         "rename_all",
                         "skip",
                         "default_value_t",
                         "default_values_t",
                         "default_value_os_t",
                         "default_values_os_t",
                         "next_display_order",
                         "next_help_heading"};
  // Adding a magic name without extending this table fails at compile time instead of leaving the
  // new name untested.
  static_assert(std::size(names) == kMagicAttrNameCount);
  for (int i = 0; i < kMagicAttrNameCount; ++i) {
    // Both directions are checked, so a name and its enumerator cannot drift apart.
    EXPECT_EQ(magic_attr_name(names[i]), static_cast<MagicAttrName>(i)) << names[i];
    EXPECT_EQ(as_str(static_cast<MagicAttrName>(i)), names[i]);
  }
  EXPECT_FALSE(magic_attr_name("help"));
  // The lookup takes whole names: `default_value` is ordinary although `default_value_t` is magic.
  EXPECT_FALSE(magic_attr_name("default_value"));
}

TEST(AttrParse, AttrKindWords) {
  const std::pair<AttrKind, const char*> kinds[] = {
      {AttrKind::Varlo, "varlo"}, {AttrKind::Fendrel, "fendrel"}, {AttrKind::Command, "command"},
      {AttrKind::Group, "group"}, {AttrKind::Arg, "arg"},         {AttrKind::Value, "value"}};
  for (const auto& [kind, word] : kinds) {
    EXPECT_EQ(kind.as_str(), word);
    EXPECT_EQ(AttrKind::from_word(word), kind);
  }
  EXPECT_FALSE(AttrKind::from_word("Arg"));
}

// Malformed settings: the message is ours only after `=`; the rest are the parser's own, so
// only their location is pinned where the grammar decides it.
TEST(AttrParse, Errors) {
  struct Case {
    const char* text;
    const char* message;  // nullptr: the parser's wording
    const char* at;       // the source text the error starts at
  };
  // A string literal after `=` is the complete value, so a second literal or a method call after
  // it is an error at that next token. Only parentheses make a call, hence the error at `[x]`, and
  // the keyword `type` cannot be a setting name.
  const Case cases[] = {
      {"#[arg(long = )] struct S;", "expected `string literal` or `expression` after `=`", "="},
      {"#[arg(long = ,)] struct S;", "expected `string literal` or `expression` after `=`", "="},
      {"#[arg(,)] struct S;", nullptr, ","},
      {"#[arg(help = \"a\" \"b\")] struct S;", nullptr, "\"b\""},
      {"#[arg(name = \"a\".to_string())] struct S;", nullptr, "."},
      {"#[arg(short [x])] struct S;", nullptr, "[x]"},
      {"#[arg(type)] struct S;", nullptr, "type"},
      {"#[arg(\"x\")] struct S;", nullptr, "\"x\""},
      {"#[arg] struct S;", nullptr, nullptr},
      {"#[arg = 1] struct S;", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    Source src(c.text);
    auto attrs = parse_on_struct(src);
    ASSERT_FALSE(attrs.ok()) << c.text;
    if (c.message) {
      EXPECT_EQ(attrs.error().message, c.message) << c.text;
    }
    if (c.at) {
      // Only the start of the error is looked up, yet the span of a group token covers the whole
      // group, which is why `[x]` is expected and not `[`.
      EXPECT_EQ(src.text(attrs.error().start), c.at) << c.text;
    }
  }
}

TEST(AttrParse, FirstErrorWinsAcrossAttributes) {
  Source src("#[arg(a = )] #[arg(b = )] struct S;");
  auto attrs = parse_on_struct(src);
  ASSERT_FALSE(attrs.ok());
  EXPECT_EQ(src.text(attrs.error().start), "=");
  // Both attributes contain an `=`, so the text alone cannot tell which one was reported. Token 0
  // of the first list is `a` and token 1 is its `=`. Parsing the input again gives the same spans,
  // so they can be compared.
  EXPECT_EQ(attrs.error().start, src.derive_input().attrs[0].args.tokens()[1].span);
}

TEST(AttrValueAccess, ValueOrAbortAndLitStr) {
  // The same name appears bare, with an expression and with a string, followed by a call, so each
  // accessor meets every form it must accept or refuse.
  Source src("#[arg(rename_all, rename_all = kebab, rename_all = \"kebab\", x(1))] struct S;");
  auto attrs = parse_on_struct(src);
  ASSERT_TRUE(attrs.ok());
  const auto& a = *attrs;

  auto bare = a[0].value_or_abort();
  ASSERT_FALSE(bare.ok());
  EXPECT_EQ(bare.error().message, "attribute `rename_all` requires a value");
  EXPECT_EQ(bare.error().start, a[0].name.span);
  // For a bare word the missing value is reported before the question of its form arises.
  auto bare_lit = a[0].lit_str_or_abort();
  ASSERT_FALSE(bare_lit.ok());
  EXPECT_EQ(bare_lit.error().message, "attribute `rename_all` requires a value");

  auto expr = a[1].lit_str_or_abort();
  ASSERT_FALSE(expr.ok());
  EXPECT_EQ(expr.error().message, "attribute `rename_all` can only accept string literals");
  // The error points at the setting's name, not at the value that has the wrong form.
  EXPECT_EQ(expr.error().start, a[1].name.span);

  auto lit = a[2].lit_str_or_abort();
  ASSERT_TRUE(lit.ok());
  EXPECT_EQ(lit->text, "\"kebab\"");

  auto call = a[3].lit_str_or_abort();
  ASSERT_FALSE(call.ok());
  EXPECT_EQ(call.error().message, "attribute `x` can only accept string literals");
  // `value_or_abort` asks only that some value is present, so the call refused just above as a
  // string literal is accepted here.
  ASSERT_TRUE(a[3].value_or_abort().ok());
}

}  // namespace
}  // namespace varlo
