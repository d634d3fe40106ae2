// The Args emitters on item lists that source text cannot produce (kinds a struct field never
// reaches), and where their errors and generated tokens point in the user's source.
#include <gtest/gtest.h>

#include <string>

#include "rust/printer.h"
#include "src/derives/args.h"
#include "src/derives/generators.h"
#include "tests/unit/derive_test_util.h"

namespace varlo {
namespace {

using derives::args::ArgsField;
using derives::args::ArgsFields;
using testing::canonical;
using testing::FakeEnv;
using testing::Source;

struct Built {
  rs::ast::DeriveInput input;
  std::optional<Item> container;
  ArgsFields fields;
};

// The container item and field items of the struct in `src`; `input` must outlive the fields.
void build(const Source& src, const Env& env, Built& out) {
  out.input = src.derive_input();
  const Ctx ctx{env};
  rs::Result<Item> container =
      Item::from_args_struct(out.input, Name::derived(out.input.ident), ctx);
  ASSERT_TRUE(container.ok()) << container.error().message;
  out.container.emplace(std::move(*container));
  rs::Result<ArgsFields> fields =
      derives::args::collect_args_fields(*out.container, out.input.fields.fields, ctx);
  ASSERT_TRUE(fields.ok()) << fields.error().message;
  out.fields = std::move(*fields);
}

TEST(ArgsEmitters, EmptyFieldListGivesEmptyConstructorAndUpdater) {
  const ArgsFields none;
  rs::Result<rs::TokenStream> ctor = derives::args::gen_constructor(none);
  ASSERT_TRUE(ctor.ok());
  EXPECT_EQ(rs::print(ctor->slice()), canonical("{}"));
  rs::Result<rs::TokenStream> upd = derives::args::gen_updater(none, true);
  ASSERT_TRUE(upd.ok());
  EXPECT_TRUE(upd->empty());
}

// Kinds that only containers and variants have are refused when they reach a field list.
TEST(ArgsEmitters, NonFieldKindsAreRefusedAtTheKind) {
  Source src("struct S { #[arg(long)] field: u8 }");
  rs::ast::DeriveInput input = src.derive_input();
  const rs::ast::Field& field = input.fields.fields.front();
  const rs::Span kind_span = field.ident->span;
  struct Case {
    Kind kind;
    const char* message;
  };
  const Case cases[] = {
      {Kind::external_subcommand(), "`external_subcommand` cannot be used with `#[arg]`"},
      {Kind::command(Sp<Ty>(Ty::Other, kind_span)), "`command` cannot be used with `#[arg]`"},
      {Kind::value(), "`value` cannot be used with `#[arg]`"},
  };
  for (const Case& c : cases) {
    Item item(Name::derived(*field.ident), *field.ident, field.ty,
              Sp<CasingStyle>(CasingStyle::Kebab, kind_span),
              Sp<CasingStyle>(CasingStyle::ScreamingSnake, kind_span), Sp<Kind>(c.kind, kind_span));
    ArgsFields fields;
    fields.push_back(ArgsField{&field, std::move(item)});
    for (bool through_self : {true, false}) {
      rs::Result<rs::TokenStream> upd = derives::args::gen_updater(fields, through_self);
      ASSERT_FALSE(upd.ok()) << c.message;
      EXPECT_EQ(upd.error().message, c.message);
      EXPECT_EQ(src.text(upd.error()), "field");
    }
    rs::Result<rs::TokenStream> ctor = derives::args::gen_constructor(fields);
    ASSERT_FALSE(ctor.ok()) << c.message;
    EXPECT_EQ(ctor.error().message, c.message);
    EXPECT_EQ(src.text(ctor.error()), "field");
  }
}

TEST(ArgsEmitters, ErrorsPointAtTheOffendingTokens) {
  struct Case {
    const char* source;
    const char* message;
    const char* at;
  };
  const Case cases[] = {
      {"struct S { #[command(subcommand)] a: Sub, #[command(subcommand)] b: Option<Sub> }",
       "`#[command(subcommand)]` can only be used once per container",
       "#[command(subcommand)] b: Option<Sub>"},
      // The shape is checked while constructing, before registration sees the second field.
      {"struct S { #[command(subcommand)] a: Sub, #[command(subcommand)] b: Vec<Sub> }",
       "`Vec<T>` is an invalid `#[command(subcommand)]` type", "Vec<Sub>"},
      {"struct S { #[command(subcommand)] a: Option<Vec<Sub>> }",
       "`Option<Vec<T>>` is an invalid `#[command(subcommand)]` type", "Option<Vec<Sub>>"},
      {"struct S { #[command(flatten)] a: () }", "`()` is an invalid `#[command(flatten)]` type",
       "()"},
      {"#[command(flatten)] struct S { a: u8 }", "`flatten` cannot be used with `#[command]`",
       "flatten"},
  };
  const FakeEnv env;
  for (const Case& c : cases) {
    Source src(c.source);
    rs::ast::DeriveInput input = src.derive_input();
    rs::Result<rs::TokenStream> out = derive_args(input, Ctx{env});
    ASSERT_FALSE(out.ok()) << c.source;
    EXPECT_EQ(out.error().message, c.message) << c.source;
    EXPECT_EQ(src.text(out.error()), c.at) << c.source;
  }
}

TEST(ArgsEmitters, DeriveShapeErrorsAreAtTheCallSite) {
  const FakeEnv env;
  for (const char* source : {"struct A(u32);", "enum E { A }", "union U { a: u32 }"}) {
    Source src(source);
    rs::ast::DeriveInput input = src.derive_input();
    rs::Result<rs::TokenStream> out = derive_args(input, Ctx{env});
    ASSERT_FALSE(out.ok()) << source;
    EXPECT_EQ(out.error().message, "`#[derive(Args)]` only supports non-tuple structs");
    EXPECT_TRUE(out.error().start.is_call_site() && out.error().end.is_call_site());
  }
}

// Where the compiler will report problems it finds in the generated code.
TEST(ArgsEmitters, RegistrationTokensCarryTheFieldsSpans) {
  Source src("struct S { #[arg(long)] count: Option<u8> }");
  const FakeEnv env;
  Built b;
  build(src, env, b);
  rs::Result<rs::TokenStream> out = derives::args::gen_augment(
      b.fields, rs::Token::ident("__varlo_app", rs::Span::call_site()), *b.container, true);
  ASSERT_TRUE(out.ok());
  bool saw_value_name = false, saw_required = false, saw_arg = false;
  const rs::TokenSlice all = out->slice();
  for (const rs::Token* t = all.first; t < all.last; ++t) {
    if (t->is_ident("value_name")) {
      saw_value_name = true;
      EXPECT_EQ(src.text(t->span), "Option");  // the type shape
    }
    if (t->is_ident("required")) {
      saw_required = true;
      EXPECT_TRUE(t->span == b.fields[0].item.kind().span());  // the override, at the kind
    }
    if (t->is_ident("Arg")) {
      saw_arg = true;
      EXPECT_EQ(src.text(t->span), "#");  // the field, from its first token
    }
  }
  EXPECT_TRUE(saw_value_name && saw_required && saw_arg);
}

}  // namespace
}  // namespace varlo
