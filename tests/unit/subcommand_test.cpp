// The Subcommand emitters: where the generated registration and catch-all tokens point in the
// user's source (the compiler reports its own findings there), and which error wins when the
// enum itself and its variants are both wrong.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "src/derives/generators.h"
#include "src/derives/subcommand.h"
#include "tests/unit/derive_test_util.h"

namespace varlo {
namespace {

using derives::subcommand::SubcommandVariants;
using testing::FakeEnv;
using testing::Source;

struct Built {
  rs::ast::DeriveInput input;
  std::optional<Item> container;
  SubcommandVariants variants;
};

void build(const Source& src, const Env& env, Built& out) {
  out.input = src.derive_input();
  const Ctx ctx{env};
  rs::Result<Item> container =
      Item::from_subcommand_enum(out.input, Name::derived(out.input.ident), ctx);
  ASSERT_TRUE(container.ok()) << container.error().message;
  out.container.emplace(std::move(*container));
  rs::Result<SubcommandVariants> variants =
      derives::subcommand::collect_variants(*out.container, out.input.variants, ctx);
  ASSERT_TRUE(variants.ok()) << variants.error().message;
  out.variants = std::move(*variants);
}

// The source text of every token in `tokens`, in order, groups as their own entry.
std::vector<std::string> texts(const Source& src, rs::TokenSlice tokens) {
  std::vector<std::string> out;
  for (const rs::Token* t = tokens.first; t < tokens.last; ++t) out.push_back(src.text(t->span));
  return out;
}

// The first brace group whose contents begin with `<` (the `{ <$ty as ...>::...(..) }` blocks).
const rs::Token* qualified_call_block(rs::TokenSlice all) {
  for (const rs::Token* t = all.first; t < all.last; ++t) {
    if (t->is_group(rs::Delimiter::Brace) && t->group_size > 0 && t[1].is_punct('<')) return t;
  }
  return nullptr;
}

// The first identifier `name` in `all`, or null.
const rs::Token* find_ident(rs::TokenSlice all, std::string_view name) {
  for (const rs::Token* t = all.first; t < all.last; ++t) {
    if (t->is_ident(name)) return t;
  }
  return nullptr;
}

// The `.` of the first `.subcommand_required(false)` in `all`, or null.
const rs::Token* find_relaxation(rs::TokenSlice all) {
  for (const rs::Token* t = all.first; t + 3 < all.last; ++t) {
    if (t[0].is_punct('.') && t[1].is_ident("subcommand_required") && t[3].is_ident("false")) {
      return t;
    }
  }
  return nullptr;
}

TEST(SubcommandEmitters, DelegatingBlocksCarryTheFieldTypesSpan) {
  // One-token types: every token of the block, the type included, then points at the type.
  const char* sources[] = {
      "enum E { Commit(CommitArgs) }",
      "enum E { #[command(subcommand)] Remote(RemoteCmd) }",
  };
  const FakeEnv env;
  for (const char* source : sources) {
    Source src(source);
    Built b;
    build(src, env, b);
    const std::string ty =
        src.text(b.input.variants[0].fields.fields[0].ty.tokens.slice().first_span());
    for (bool for_update : {false, true}) {
      rs::Result<rs::TokenStream> out =
          derives::subcommand::gen_augment(b.variants, *b.container, for_update, Ctx{env});
      ASSERT_TRUE(out.ok()) << out.error().message;
      const rs::Token* block = qualified_call_block(out->slice());
      ASSERT_NE(block, nullptr) << source;
      const rs::TokenSlice whole{block, rs::TokenSlice::next(block)};
      for (const std::string& text : texts(src, whole)) EXPECT_EQ(text, ty) << source;
      // The statements around it are the derive's own.
      EXPECT_TRUE(find_ident(out->slice(), "Command")->span.is_call_site()) << source;
    }
  }
}

TEST(SubcommandEmitters, UpdateRelaxationOfNestedSubcommandsPointsAtTheSetting) {
  Source src("enum E { /// Doc\n #[command(subcommand)] Remote(RemoteCmd) }");
  const FakeEnv env;
  Built b;
  build(src, env, b);
  rs::Result<rs::TokenStream> plain =
      derives::subcommand::gen_augment(b.variants, *b.container, false, Ctx{env});
  ASSERT_TRUE(plain.ok());
  EXPECT_EQ(find_relaxation(plain->slice()), nullptr);

  rs::Result<rs::TokenStream> update =
      derives::subcommand::gen_augment(b.variants, *b.container, true, Ctx{env});
  ASSERT_TRUE(update.ok());
  const rs::TokenSlice all = update->slice();
  // `.subcommand_required(false).arg_required_else_help(false)` after the doc-comment calls.
  const rs::Token* start = find_relaxation(all);
  ASSERT_NE(start, nullptr);
  const rs::Token* about = find_ident(all, "long_about");
  ASSERT_NE(about, nullptr);
  EXPECT_LT(about, start);
  const rs::TokenSlice written{start, start + 8};
  for (const std::string& text : texts(src, written)) EXPECT_EQ(text, "subcommand");
  // The required-ness set when registering is the derive's own.
  EXPECT_TRUE(find_ident(all, "true")->span.is_call_site());
}

TEST(SubcommandEmitters, ExternalSubcommandTokensPointAtTheSettingAndTheElementType) {
  Source src("enum E { #[command(external_subcommand)] Other(Vec<OsString>) }");
  const FakeEnv env;
  Built b;
  build(src, env, b);
  rs::Result<rs::TokenStream> augment =
      derives::subcommand::gen_augment(b.variants, *b.container, false, Ctx{env});
  ASSERT_TRUE(augment.ok());
  // `let __varlo_app =
  // __varlo_app.external_subcommand_value_parser(varlo::value_parser!(OsString));`
  const rs::Token* parser = find_ident(augment->slice(), "external_subcommand_value_parser");
  ASSERT_NE(parser, nullptr);
  const rs::Token* let = parser - 5;
  ASSERT_TRUE(let->is_ident("let"));
  const rs::Token* semi = rs::TokenSlice::next(parser + 1);
  ASSERT_TRUE(semi->is_punct(';'));
  for (const rs::Token* t = let; t <= semi; ++t) {
    EXPECT_EQ(src.text(t->span), t->is_ident("OsString") ? "OsString" : "external_subcommand")
        << t->text;
  }

  rs::Result<rs::TokenStream> from =
      derives::subcommand::gen_from_arg_matches(b.variants, Ctx{env});
  ASSERT_TRUE(from.ok());
  // The catch-all: every written token at the element type, the variant at its identifier.
  const rs::TokenSlice all = from->slice();
  const rs::Token* once = find_ident(all, "once");
  ASSERT_NE(once, nullptr);
  const rs::Token* ok = once;
  while (ok > all.first && !ok->is_ident("Ok")) --ok;
  const rs::Token* end = rs::TokenSlice::next(ok + 1);  // past the `( ... )` of `Ok`
  ASSERT_TRUE(end[0].is_ident("else"));                 // the fallback ends the `if let` branch
  ASSERT_TRUE((ok - 11)->is_punct(':'));                // from `::std::result::Result::Ok`
  for (const rs::Token* t = ok - 11; t < end; ++t) {
    EXPECT_EQ(src.text(t->span), t->is_ident("Other") ? "Other" : "OsString") << t->text;
  }
}

// The enum's own kind is judged before any variant; a struct before any setting.
TEST(SubcommandEmitters, ErrorsOfTheContainerComeFirst) {
  struct Case {
    const char* source;
    const char* message;
    const char* at;  // empty: the call site
  };
  const Case cases[] = {
      {"#[command(flatten)] enum E { Pair(u8, u16), #[command(flatten)] F }",
       "`flatten` cannot be used with `#[command]`", "flatten"},
      {"#[command(bogus)] struct S { a: u8 }", "`#[derive(Subcommand)]` only supports enums", ""},
      {"#[command(bogus)] union U { a: u8 }", "`#[derive(Subcommand)]` only supports enums", ""},
  };
  const FakeEnv env;
  for (const Case& c : cases) {
    Source src(c.source);
    rs::ast::DeriveInput input = src.derive_input();
    rs::Result<rs::TokenStream> out = derive_subcommand(input, Ctx{env});
    ASSERT_FALSE(out.ok()) << c.source;
    EXPECT_EQ(out.error().message, c.message) << c.source;
    if (*c.at) {
      EXPECT_EQ(src.text(out.error()), c.at) << c.source;
    } else {
      EXPECT_TRUE(out.error().start.is_call_site() && out.error().end.is_call_site()) << c.source;
    }
  }
}

// The variant is named as written, `r#` included; both matching generators refuse it.
TEST(SubcommandEmitters, TupleVariantsAreRefusedByName) {
  const FakeEnv env;
  for (const char* source : {"enum E { Pair(u8, u16) }", "enum E { r#Pair(u8, u16) }",
                             "enum E { #[command(subcommand)] Pair() }"}) {
    Source src(source);
    Built b;
    build(src, env, b);
    const std::string want = std::string(b.input.variants[0].ident.raw ? "r#" : "") +
                             "Pair: tuple enums are not supported";
    rs::Result<rs::TokenStream> from =
        derives::subcommand::gen_from_arg_matches(b.variants, Ctx{env});
    rs::Result<rs::TokenStream> update =
        derives::subcommand::gen_update_from_arg_matches(b.variants, Ctx{env});
    for (const rs::Result<rs::TokenStream>* out : {&from, &update}) {
      ASSERT_FALSE(out->ok()) << source;
      EXPECT_EQ(out->error().message, want) << source;
      EXPECT_TRUE(out->error().start.is_call_site() && out->error().end.is_call_site()) << source;
    }
  }
}

}  // namespace
}  // namespace varlo
