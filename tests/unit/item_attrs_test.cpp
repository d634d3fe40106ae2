// Attribute interpretation: which attribute each item accepts, what each magic setting
// records, the restricted bare forms, package metadata from the environment, and the checks
// after the last setting.
#include <gtest/gtest.h>

#include "derive_test_util.h"

namespace varlo {
namespace {

using testing::FakeEnv;
using testing::Source;

// `error` decides which half of a case is checked: when it is set, `methods` is not read. An empty
// `methods` is a real expectation, namely that the item is accepted and records no calls.
struct Case {
  const char* source;
  const char* methods;  // canonical field_methods()/final_top_level_methods(); or nullptr
  const char* error;    // expected message; or nullptr
  const char* at;       // source text the error starts at
};

// `source` is a struct: its first field when it has one written with `{`, else the container.
rs::Result<Item> build(const Source& src, const Env& env) {
  const rs::ast::DeriveInput input = src.derive_input();
  // A unit struct such as `struct S;` has no fields, so its cases test the container's attributes.
  // As soon as a field is written, the result is the field's item, and the container's calls are
  // not what gets compared.
  if (!input.fields.fields.empty()) return testing::first_field_item(src, env);
  const Ctx ctx{env};
  return Item::from_args_struct(input, Name::derived(input.ident), ctx);
}

// The `ASSERT` macros return from this function only, so a failed case does not stop the caller's
// loop. Each message carries the source text, as the cases have no names.
void run(const Case& c, const Env& env) {
  Source src(c.source);
  auto item = build(src, env);
  if (c.error) {
    ASSERT_FALSE(item.ok()) << c.source;
    EXPECT_EQ(item.error().message, c.error) << c.source;
    if (c.at) {
      // The whole text under the error's span is compared, so `at` has to name the exact token or
      // expression, quotes included.
      EXPECT_EQ(src.text(item.error()), c.at) << c.source;
    }
    return;
  }
  ASSERT_TRUE(item.ok()) << c.source << ": " << item.error().message;
  // Both sides are compared as printed text, so the order of the calls counts as well as their
  // arguments.
  EXPECT_EQ(rs::print(item->field_methods().slice()), testing::canonical(c.methods)) << c.source;
}

// The item's role decides which attribute it takes: `command` for a container, `arg` for a field.
// `group` is accepted on a container but adds nothing to its field methods, and a field refuses
// it. `varlo` and `fendrel` pass on a field and record calls just as `arg` does. A wrong attribute
// is reported at its own name, not at the setting inside it.
TEST(PushAttrs, AttributeCheck) {
  const Case cases[] = {
      {"#[arg(long)] struct S;", nullptr, "expected `command` attribute instead of `arg`", "arg"},
      {"#[value(x = 1)] struct S;", nullptr, "expected `command` attribute instead of `value`",
       "value"},
      {"#[group(id = \"g\")] struct S;", "", nullptr, nullptr},
      {"struct S { #[group(id = \"g\")] f: u8 }", nullptr,
       "expected `arg` attribute instead of `group`", "group"},
      {"struct S { #[command(long)] f: u8 }", nullptr,
       "expected `arg` attribute instead of `command`", "command"},
      {"struct S { #[varlo(short)] #[fendrel(long)] f: u8 }", ".short('f') .long(\"f\")", nullptr,
       nullptr},
      // A flattened field expects command attributes from the keyword on.
      {"struct S { #[command(flatten)] #[arg(long)] f: u8 }", nullptr,
       "expected `command` attribute instead of `arg`", "arg"},
  };
  // This environment has no variables set, which is enough here because the accepted cases take
  // nothing from package metadata.
  FakeEnv env;
  for (const Case& c : cases) run(c, env);
}

// A bare setting used under the wrong attribute is refused with a message that lists the
// attributes that do have it. For `next_display_order` in `arg` and `rename_all_env` in `group`
// the form with a value is refused too. The third case has two bad attributes and expects the
// error of the first one written, so reading stops there.
TEST(PushAttrs, RestrictedBareForms) {
  const Case cases[] = {
      {"#[command(short)] struct S;", nullptr,
       "unknown `#[command(short)]` attribute (`#[arg(short)]` exists)", "short"},
      {"struct S { #[arg(about)] f: u8 }", nullptr,
       "unknown `#[arg(about)]` attribute (`#[command(about)]` exists)", "about"},
      {"#[command(rename_all_env)] #[group(rename_all_env = \"x\")] struct S;", nullptr,
       "attribute `rename_all_env` requires a value", "rename_all_env"},
      {"#[group(rename_all_env = \"kebab\")] struct S;", nullptr,
       "unknown `#[group(rename_all_env)]` attribute (`#[command(rename_all_env)]`, "
       "`#[arg(rename_all_env)]` exists)",
       "rename_all_env"},
      {"#[command(default_value_t)] struct S;", nullptr,
       "unknown `#[command(default_value_t)]` attribute (`#[arg(default_value_t)]` exists)",
       "default_value_t"},
      {"struct S { #[arg(next_display_order = 1)] f: u8 }", nullptr,
       "unknown `#[arg(next_display_order)]` attribute (`#[command(next_display_order)]` exists)",
       "next_display_order"},
      {"#[command(long_help)] struct S;", nullptr,
       "unknown `#[command(long_help)]` attribute (`#[arg(long_help)]` exists)", "long_help"},
      // The valued forms are plain calls, wherever they are written.
      {"#[command(short = 's', long = \"l\", env = \"E\")] struct S;",
       ".short('s') .long(\"l\") .env(\"E\")", nullptr, nullptr},
  };
  FakeEnv env;
  for (const Case& c : cases) run(c, env);
}

// Settings take effect in written order. For `my_f`, the first `long` uses the default casing and
// gives `my-f`; `rename_all` then changes it, and the second `long` gives `MYF`. Both calls are
// recorded. An unknown setting with a value passes through as a call, so `bogus = 1 + 2` is
// accepted while a bare `bogus` is not. `skip` works in both directions: a `long` after it is
// refused, and so is a setting recorded before it, where the error names the earliest, `help`. A
// field may still have `help` after `skip`, but a command may not have `about`.
TEST(PushAttrs, MagicSettings) {
  // The skip and from_global messages have no closing backquote.
  const Case cases[] = {
      {"struct S { #[arg(short, long)] verbose: bool }", ".short('v') .long(\"verbose\")", nullptr,
       nullptr},
      {"struct S { #[arg(long = \"x\", short('c'))] f: u8 }", ".long(\"x\") .short('c')", nullptr,
       nullptr},
      {"struct S { #[arg(env)] api_key: u8 }", ".env(\"API_KEY\")", nullptr, nullptr},
      {"struct S { #[arg(long, rename_all = \"UPPER\", long)] my_f: u8 }",
       ".long(\"my-f\") .long(\"MYF\")", nullptr, nullptr},
      {"struct S { #[arg(value_enum)] f: u8 }", "", nullptr, nullptr},
      {"struct S { #[arg(value_enum = true)] f: u8 }", nullptr,
       "attribute `value_enum` does not accept a value", "true"},
      {"struct S { #[arg(verbatim_doc_comment = \"x\")] f: u8 }", nullptr,
       "attribute `verbatim_doc_comment` does not accept a value", "\"x\""},
      {"struct S { #[arg(help = \"h\", bogus)] f: u8 }", nullptr,
       "attribute `bogus` requires a value", "bogus"},
      {"struct S { #[arg(bogus = 1 + 2)] f: u8 }", ".bogus(1 + 2)", nullptr, nullptr},
      {"struct S { #[arg(default_value_t(5))] f: u8 }", ".default_value_t(5)", nullptr, nullptr},
      {"struct S { #[arg(rename_all = \"title\")] f: u8 }", nullptr, "unsupported casing: `title`",
       "\"title\""},
      {"struct S { #[arg(rename_all = kebab)] f: u8 }", nullptr,
       "attribute `rename_all` can only accept string literals", "rename_all"},
      {"struct S { #[arg(skip, long)] f: u8 }", nullptr, "`long` cannot be used with `#[arg(skip)]",
       "long"},
      {"struct S { #[arg(skip, help = \"x\")] f: u8 }", ".help(\"x\")", nullptr, nullptr},
      {"struct S { #[arg(help = \"x\", long = \"l\")] #[arg(skip)] f: u8 }", nullptr,
       "`help` cannot be used with `#[arg(skip)]", "help"},
      {"struct S { #[arg(from_global, long)] f: u8 }", nullptr,
       "`long` cannot be used with `#[arg(from_global)]", "long"},
      {"#[command(skip, about = \"a\")] struct S;", nullptr,
       "`about` cannot be used with `#[command(skip)]", "about"},
      {"#[command(next_display_order)] struct S;", nullptr,
       "attribute `next_display_order` requires a value", "next_display_order"},
      {"#[command(long_about = None, about = \"a\")] struct S;", ".long_about(None) .about(\"a\")",
       nullptr, nullptr},
  };
  // The bare `env` case needs no variable here: it derives a name from the field, `api_key` to
  // `API_KEY`, and does not read a value.
  FakeEnv env;
  for (const Case& c : cases) run(c, env);
}

// The default casing treats underscores as word separators, so nothing is left of `__` and there
// is no first character to take. The preceding `long` is not what gets reported; the error belongs
// to `short`.
TEST(PushAttrs, EmptyShortNameIsAnErrorAtTheSetting) {
  FakeEnv env;
  run({"struct S { #[arg(long, short)] __: u8 }", nullptr,
       "`short` requires a name with at least one character", "short"},
      env);
  // `rename_all` comes too late here, because `short` has already been worked out with the default
  // casing.
  run({"struct S { #[arg(short, rename_all = \"verbatim\")] __: u8 }", nullptr,
       "`short` requires a name with at least one character", "short"},
      env);
  // With the casing set first, the name stays `__` and its first character is `_`.
  run({"struct S { #[arg(rename_all = \"verbatim\", short)] __: u8 }", ".short('_')", nullptr,
       nullptr},
      env);
}

// Literals the builder call cannot take are refused at the literal; anything else is rustc's.
TEST(PushAttrs, LiteralValues) {
  // Where the literal can be turned into the right kind, the message shows the corrected setting:
  // `"x"` becomes `'x'`, `7` becomes `'7'`, and a single quote is escaped as `'\''`. `1.5` is not
  // one character, so its message falls back to a general example. In a list, one literal of the
  // wrong kind is enough: `&[1, X]` is refused, and the suggestion drops the `&`.
  // `default_missing_values` gets advice on quoting instead of the name of a typed setting.
  const Case cases[] = {
      {"struct S { #[arg(short = r\"x\")] f: u8 }", nullptr, "write a character: `short = 'x'`",
       "r\"x\""},
      {"struct S { #[arg(short(\"x\"))] f: u8 }", nullptr, "write a character: `short = 'x'`",
       "\"x\""},
      {"struct S { #[arg(short = \"é\")] f: u8 }", nullptr, "write a character: `short = 'é'`",
       "\"é\""},
      {"struct S { #[arg(short = \"'\")] f: u8 }", nullptr, "write a character: `short = '\\''`",
       "\"'\""},
      {"struct S { #[arg(visible_short_alias = 7)] f: u8 }", nullptr,
       "write a character: `visible_short_alias = '7'`", "7"},
      {"struct S { #[arg(short = 1.5)] f: u8 }", nullptr,
       "write a character in single quotes, such as `short = 'x'`", "1.5"},
      {"struct S { #[varlo(default_value = 0x10)] f: u8 }", nullptr,
       "`default_value` takes a string; for a typed value use `default_value_t = 0x10`", "0x10"},
      {"struct S { #[arg(default_value = 'c')] f: char }", nullptr,
       "`default_value` takes a string; for a typed value use `default_value_t = 'c'`", "'c'"},
      {"struct S { #[arg(default_values = &[1, X])] f: Vec<u8> }", nullptr,
       "`default_values` takes strings; for typed values use `default_values_t = [1, X]`",
       "&[1, X]"},
      {"struct S { #[arg(default_missing_values = [true])] f: Vec<bool> }", nullptr,
       "`default_missing_values` takes strings: write each value in double quotes", "[true]"},
      {"struct S { #[arg(alias = 1)] f: u8 }", nullptr, "write a string: `alias = \"1\"`", "1"},
      // Values that are not lone literals of the wrong kind.
      {"struct S { #[arg(short = 'x', long = \"x\", alias = NAME)] f: u8 }",
       ".short('x') .long(\"x\") .alias(NAME)", nullptr, nullptr},
      {"struct S { #[arg(short = C, default_value = -X)] f: i8 }", ".short(C) .default_value(-X)",
       nullptr, nullptr},
      {"struct S { #[arg(default_value = \"1\", default_values = [A, \"b\"])] f: u8 }",
       ".default_value(\"1\") .default_values([A, \"b\"])", nullptr, nullptr},
      {"struct S { #[arg(default_value = b\"1\", default_values = vec![1])] f: u8 }",
       ".default_value(b\"1\") .default_values(vec![1])", nullptr, nullptr},
      {"struct S { #[arg(short(1, 2))] f: u8 }", ".short(1, 2)", nullptr, nullptr},
      // Only where the item is an argument: a command has no `short` to take a character.
      {"#[command(short = \"x\", default_value = 1)] struct S;", ".short(\"x\") .default_value(1)",
       nullptr, nullptr},
  };
  FakeEnv env;
  // The accepted cases mark the limits of the check: names, a negated `-X`, a byte string, a
  // `vec!` call and a `short` with two arguments all reach the builder call unchanged.
  for (const Case& c : cases) run(c, env);
}

// A bare setting without a meaning of its own names the nearest setting of its attribute.
TEST(PushAttrs, SuggestedSettings) {
  // The suggestion is written the way the setting can be used: `long` alone, since it has a bare
  // form, but `value_name = ...`, since that one needs a value. Only names of the same attribute
  // are candidates, so `abot` leads to `about` in a command attribute and to nothing in `arg`. For
  // a field's `command` attribute, a near miss of `flatten` or `subcommand` replaces the usual
  // complaint about the wrong attribute; `long` is near neither, so that complaint stays.
  const Case cases[] = {
      {"struct S { #[arg(lnog)] f: u8 }", nullptr,
       "attribute `lnog` requires a value; did you mean `long`?", "lnog"},
      {"struct S { #[arg(Short)] f: u8 }", nullptr,
       "attribute `Short` requires a value; did you mean `short`?", "Short"},
      {"struct S { #[arg(value_nme)] f: u8 }", nullptr,
       "attribute `value_nme` requires a value; did you mean `value_name = ...`?", "value_nme"},
      {"#[command(disable_help_flg)] struct S;", nullptr,
       "attribute `disable_help_flg` requires a value; did you mean `disable_help_flag = ...`?",
       "disable_help_flg"},
      {"#[fendrel(abot)] struct S;", nullptr,
       "attribute `abot` requires a value; did you mean `about`?", "abot"},
      {"#[group(requird)] struct S;", nullptr,
       "attribute `requird` requires a value; did you mean `required = ...`?", "requird"},
      // A misspelt keyword that would have made a field's command attribute right.
      {"struct S { #[command(flaten)] f: Inner }", nullptr,
       "`#[command(flaten)]` on a field: did you mean `#[command(flatten)]`?", "flaten"},
      {"struct S { #[command(subcomand)] f: Cmd }", nullptr,
       "`#[command(subcomand)]` on a field: did you mean `#[command(subcommand)]`?", "subcomand"},
      {"struct S { #[command(long)] f: u8 }", nullptr,
       "expected `arg` attribute instead of `command`", "command"},
      // Settings of another attribute are not suggested.
      {"struct S { #[arg(abot)] f: u8 }", nullptr, "attribute `abot` requires a value", "abot"},
      {"struct S { #[arg(help)] f: u8 }", nullptr, "attribute `help` requires a value", "help"},
      {"struct S { #[arg(x)] f: u8 }", nullptr, "attribute `x` requires a value", "x"},
  };
  FakeEnv env;
  for (const Case& c : cases) run(c, env);
}

TEST(PushAttrs, IdsNamesAndGroups) {
  FakeEnv env;
  {
    // `id` replaces the name derived from the field, and the bare `long` after it picks up the new
    // one.
    Source src("struct S { #[arg(id = \"x\", long)] f: u8 }");
    auto item = testing::first_field_item(src, env);
    ASSERT_TRUE(item.ok()) << item.error().message;
    EXPECT_TRUE(item->id().is_assigned());
    EXPECT_EQ(rs::print(item->id().to_tokens().slice()), "\"x\"");
    // An assigned name is used as written, also for a bare `long`.
    EXPECT_EQ(rs::print(item->field_methods().slice()), testing::canonical(".long(\"x\")"));
    // The `long` makes this a flag; an `id` alone is not among the settings that the
    // PositionalFlag test expects to do so.
    EXPECT_FALSE(item->is_positional());
  }
  {
    // The same words mean different things in the two attributes. In `command`, `name` sets the
    // item's id. In `group`, `id` sets the group's id, while `name` and `multiple` are recorded as
    // calls on the group.
    Source src(
        "#[command(name = \"n\")] #[group(id = \"g\", name = \"h\", skip, multiple = true)] "
        "struct S;");
    const rs::ast::DeriveInput input = src.derive_input();
    const Ctx ctx{env};
    auto item = Item::from_args_struct(input, Name::derived(input.ident), ctx);
    ASSERT_TRUE(item.ok()) << item.error().message;
    EXPECT_EQ(rs::print(item->id().to_tokens().slice()), "\"n\"");
    EXPECT_EQ(rs::print(item->cased_name().slice()), "\"n\"");
    EXPECT_EQ(rs::print(item->group_id().to_tokens().slice()), "\"g\"");
    EXPECT_EQ(rs::print(item->group_methods().slice()),
              testing::canonical(".name(\"h\") .multiple(true)"));
    // `skip` inside `group` leaves out only the group: the item is still a command, whereas
    // `#[command(skip)]` would change its kind.
    EXPECT_TRUE(item->skip_group());
    EXPECT_TRUE(item->kind()->is(Kind::Command));
    // Neither the name nor the group's settings may leak into the calls made on the command
    // itself.
    EXPECT_EQ(rs::print(item->field_methods().slice()), "");
  }
  {
    Source src("#[command(id = \"i\")] struct S;");
    const rs::ast::DeriveInput input = src.derive_input();
    const Ctx ctx{env};
    auto item = Item::from_args_struct(input, Name::derived(input.ident), ctx);
    ASSERT_TRUE(item.ok());
    EXPECT_EQ(rs::print(item->id().to_tokens().slice()), "\"i\"");
    // Without a `group(id = ...)`, the group's id comes from the struct's own name and does not
    // follow the command's `id`.
    EXPECT_EQ(rs::print(item->group_id().to_tokens().slice()), "\"S\"");
  }
}

// An argument is positional until it has a `short` or a `long`, whether bare, with a value or in
// call form. Other settings, such as a default value, leave it positional.
TEST(PushAttrs, PositionalFlag) {
  FakeEnv env;
  const std::pair<const char*, bool> cases[] = {
      {"struct S { f: u8 }", true},
      {"struct S { #[arg(help = \"x\", default_value_t = 1)] f: u8 }", true},
      {"struct S { #[arg(short('c'))] f: u8 }", false},
      {"struct S { #[arg(long = \"l\")] f: u8 }", false},
      {"struct S { #[arg(short)] f: u8 }", false},
  };
  for (const auto& [text, positional] : cases) {
    Source src(text);
    auto item = testing::first_field_item(src, env);
    ASSERT_TRUE(item.ok()) << text;
    EXPECT_EQ(item->is_positional(), positional) << text;
  }
}

// These two settings are kept apart from the ordinary calls. The later `next_display_order`
// replaces the earlier one, unlike a repeated `long`, which is recorded twice.
TEST(PushAttrs, NextDisplayOrderAndHeading) {
  FakeEnv env;
  Source src(
      "#[command(next_help_heading = \"H\", next_display_order = 1, next_display_order = 2)] "
      "struct S;");
  const rs::ast::DeriveInput input = src.derive_input();
  const Ctx ctx{env};
  auto item = Item::from_args_struct(input, Name::derived(input.ident), ctx);
  ASSERT_TRUE(item.ok()) << item.error().message;
  // The order of the output is fixed: the display order comes before the heading although the
  // source has them the other way round.
  EXPECT_EQ(rs::print(item->initial_top_level_methods().slice()),
            testing::canonical(".next_display_order(2) .next_help_heading(\"H\")"));
  EXPECT_EQ(rs::print(item->next_display_order().slice()),
            testing::canonical(".next_display_order(2)"));
  EXPECT_EQ(rs::print(item->next_help_heading().slice()),
            testing::canonical(".next_help_heading(\"H\")"));
  // If either were also recorded as an ordinary method, it would be emitted twice.
  EXPECT_TRUE(item->methods().empty());
}

// `help`, `long_help`, `value_parser`, `action` and `id` do not count as explicit methods. One
// other call is enough to turn the answer, as `hide` does beside a `help`.
TEST(PushAttrs, ExplicitMethods) {
  FakeEnv env;
  const std::pair<const char*, bool> cases[] = {
      {"struct S { f: u8 }", false},
      {"struct S { #[arg(help = \"a\", long_help = \"b\")] f: u8 }", false},
      {"struct S { #[arg(value_parser = x, action = y, id = \"i\")] f: u8 }", false},
      {"struct S { #[arg(help = \"a\", hide = true)] f: u8 }", true},
  };
  for (const auto& [text, explicit_methods] : cases) {
    Source src(text);
    auto item = testing::first_field_item(src, env);
    ASSERT_TRUE(item.ok()) << text;
    EXPECT_EQ(item->has_explicit_methods(), explicit_methods) << text;
  }
}

// The description has quotes, a line feed and a backslash, so it must be escaped to form a valid
// literal. In the authors, the colon inside the angle brackets stays and the one after them
// becomes a comma and a space.
TEST(FromEnv, PackageMetadata) {
  const FakeEnv env{{"CARGO_PKG_DESCRIPTION", "Says \"hi\"\n\\o/"},
                    {"CARGO_PKG_AUTHORS", "A <a:b@x>:B"},
                    {"CARGO_PKG_VERSION", ""}};
  Source src("#[command(about, author, version)] struct S;");
  const rs::ast::DeriveInput input = src.derive_input();
  const Ctx ctx{env};
  auto item = Item::from_args_struct(input, Name::derived(input.ident), ctx);
  ASSERT_TRUE(item.ok()) << item.error().message;
  // The empty version records nothing; the texts arrive unchanged, escaped.
  ASSERT_EQ(item->methods().size(), 2u);
  EXPECT_EQ(rs::print(item->field_methods().slice()),
            testing::canonical(".about(\"Says \\\"hi\\\"\\n\\\\o/\") .author(\"A <a:b@x>, B\")"));
  // The generated literal has the span of the bare word that asked for it, so a compiler error
  // about the text points at `about` in the user's source. The size check above must be an
  // `ASSERT`, as these lines index into the list.
  EXPECT_EQ(src.text(item->methods()[0].args.tokens()[0].span), "about");
  EXPECT_EQ(src.text(item->methods()[1].name.span), "author");
}

// An unset variable is an error, while one set to the empty string is accepted and records
// nothing, as the test above shows for `version`.
TEST(FromEnv, UnsetVariable) {
  const FakeEnv env;
  // Each case holds the source, the word the error must point at and the message. The message
  // names both the missing variable and the setting to write by hand instead.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"#[command(about)] struct S;", "about",
       "cannot derive `about` from Cargo.toml\n\n= note: `CARGO_PKG_DESCRIPTION` environment "
       "variable is not set\n\n= help: use `about = \"...\"` to set about manually\n\n"},
      {"#[command(author)] struct S;", "author",
       "cannot derive `author` from Cargo.toml\n\n= note: `CARGO_PKG_AUTHORS` environment "
       "variable is not set\n\n= help: use `author = \"...\"` to set author manually\n\n"},
      {"#[varlo(version)] struct S;", "version",
       "cannot derive `version` from Cargo.toml\n\n= note: `CARGO_PKG_VERSION` environment "
       "variable is not set\n\n= help: use `version = \"...\"` to set version manually\n\n"},
  };
  for (const auto& [text, word, message] : cases) {
    Source src(text);
    const rs::ast::DeriveInput input = src.derive_input();
    const Ctx ctx{env};
    auto item = Item::from_args_struct(input, Name::derived(input.ident), ctx);
    ASSERT_FALSE(item.ok()) << text;
    EXPECT_EQ(item.error().message, message);
    EXPECT_EQ(src.text(item.error()), word);
  }
  // A valued setting never looks at the environment.
  Source valued("#[command(version = \"1\")] struct S;");
  // The same environment without variables is used again, so success here means that the lookup
  // was not needed.
  const rs::ast::DeriveInput input = valued.derive_input();
  const Ctx ctx{env};
  EXPECT_TRUE(Item::from_args_struct(input, Name::derived(input.ident), ctx).ok());
}

// A colon separates authors only outside angle brackets, and the brackets nest: in `<<a:b>:c>:d`
// the second colon is still one level deep after the first `>`, so only the third becomes a
// separator. A `>` with no opening partner must not upset the count, so `x>:y` still splits.
// Characters of several bytes pass through whole.
TEST(AuthorText, Separators) {
  const std::pair<const char*, const char*> cases[] = {
      {"A:B:C", "A, B, C"},
      {"A <a:b@x.org>:B", "A <a:b@x.org>, B"},
      {"x>:y", "x>, y"},
      {"<<a:b>:c>:d", "<<a:b>:c>, d"},
      {"", ""},
      {"Zoë:Ünal", "Zoë, Ünal"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(process_author_str(in), out) << in;
}

}  // namespace
}  // namespace varlo
