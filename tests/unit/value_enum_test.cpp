// The ValueEnum derive: which error wins when several apply, what an enum without possible
// values yields, and where the generated possible values point in the user's source.
#include <gtest/gtest.h>

#include <string>

#include "rust/printer.h"
#include "src/derives/generators.h"
#include "tests/unit/derive_test_util.h"

namespace varlo {
namespace {

using testing::canonical;
using testing::FakeEnv;
using testing::Source;

// Most rows break more than one rule, and `at` shows which error was chosen.
TEST(ValueEnumDerive, ErrorsAreReportedInTheirOrder) {
  struct Case {
    const char* source;
    const char* message;
    const char* at;
  };
  // In the third row `B(u8)` is tolerated because it is skipped, and of the two offenders left,
  // `C` is reported since it comes before `D`. The last row shows that a variant's reported range
  // begins at its doc comment.
  const Case cases[] = {
      // A variant's own settings are read before the enum's kind is judged.
      {"#[value(skip)] enum E { #[value(bogus)] A }", "attribute `bogus` requires a value",
       "bogus"},
      // The enum's kind is judged before any variant's fields.
      {"#[value(skip)] enum E { Other(String) }", "`skip` cannot be used with `#[value]`", "skip"},
      {"enum E { A, #[value(skip)] B(u8), C { x: u8 }, D(u8) }",
       "`#[derive(ValueEnum)]` only supports unit variants. Non-unit variants must be skipped",
       "C { x: u8 }"},
      {"enum E { /// Doc\n A(u8) }",
       "`#[derive(ValueEnum)]` only supports unit variants. Non-unit variants must be skipped",
       "/// Doc\n A(u8)"},
  };
  const FakeEnv env;
  for (const Case& c : cases) {
    Source src(c.source);
    rs::ast::DeriveInput input = src.derive_input();
    rs::Result<rs::TokenStream> out = derive_value_enum(input, Ctx{env});
    ASSERT_FALSE(out.ok()) << c.source;
    EXPECT_EQ(out.error().message, c.message) << c.source;
    // The error is turned back into text as a range from its start to its end, so the expected
    // text is a whole variant and not just its first token.
    EXPECT_EQ(src.text(out.error()), c.at) << c.source;
  }
  for (const char* source : {"struct S;", "struct S { a: u8 }", "union U { a: u8 }"}) {
    Source src(source);
    rs::ast::DeriveInput input = src.derive_input();
    rs::Result<rs::TokenStream> out = derive_value_enum(input, Ctx{env});
    ASSERT_FALSE(out.ok()) << source;
    EXPECT_EQ(out.error().message, "`#[derive(ValueEnum)]` only supports enums");
    // With a struct or union the error points at the derive itself and not at any token of the
    // item, so both ends are call-site spans.
    EXPECT_TRUE(out.error().start.is_call_site() && out.error().end.is_call_site());
  }
}

TEST(ValueEnumDerive, NoPossibleValuesGiveAnEmptyListAndOnlyTheCatchAll) {
  // Both trait methods are still generated: the list of variants is empty and the match keeps only
  // its `_` arm.
  static const char* const kImpl =
      "#[allow(dead_code, unreachable_code, unused_variables, unused_braces, "
      "unused_qualifications,)] #[allow(clippy::style, clippy::complexity, clippy::pedantic, "
      "clippy::restriction, clippy::perf, clippy::deprecated, clippy::nursery, clippy::cargo, "
      "clippy::suspicious_else_formatting, clippy::almost_swapped, clippy::redundant_locals,)] "
      "#[automatically_derived] impl varlo::ValueEnum for E { fn value_variants<'a>() -> &'a "
      "[Self] { &[] } fn to_possible_value<'a>(&self) -> "
      "::std::option::Option<varlo::builder::PossibleValue> { match self { _ => None } } }";
  const FakeEnv env;
  // An enum without variants and one with every variant skipped must give the same output. `skip =
  // 1` skips as well; otherwise `B(String)` would be rejected for having a field.
  for (const char* source :
       {"enum E {}", "enum E { #[value(skip)] A, #[value(skip = 1)] B(String) }",
        "enum E<T> where T: Clone { #[value(skip)] A(T) }"}) {
    Source src(source);
    rs::ast::DeriveInput input = src.derive_input();
    rs::Result<rs::TokenStream> out = derive_value_enum(input, Ctx{env});
    ASSERT_TRUE(out.ok()) << source << ": " << out.error().message;
    EXPECT_EQ(rs::print(out->slice()), canonical(kImpl)) << source;
  }
}

// The block building a possible value points at the whole variant, from its first token.
TEST(ValueEnumDerive, PossibleValuesCarryTheVariantsSpan) {
  // The three variants begin with a doc comment, an attribute and a plain name, so each has a
  // different kind of first token.
  Source src("enum E { /// Red.\n Red, #[value(alias = \"b\")] Blue, Green }");
  const FakeEnv env;
  rs::ast::DeriveInput input = src.derive_input();
  rs::Result<rs::TokenStream> out = derive_value_enum(input, Ctx{env});
  ASSERT_TRUE(out.ok()) << out.error().message;
  std::vector<std::string> seen;
  const rs::TokenSlice all = out->slice();
  // Steps token by token and not with TokenSlice::next, which would jump over groups; the `Some`
  // calls lie deep inside the braces of the impl.
  for (const rs::Token* t = all.first; t < all.last; ++t) {
    // `Some` is followed by the parenthesised block: `Some(( { ... } ))`.
    if (!t->is_ident("Some") || t + 2 >= all.last || !t[1].is_group()) continue;
    // One token past `Some` is the parenthesis group, and since contents follow their group
    // directly, two past it is the first token inside.
    const rs::Token* block = t + 2;
    ASSERT_TRUE(block->is_group(rs::Delimiter::Brace));
    const rs::Token* path = block + 1;  // varlo
    std::string at = src.text(block->span);
    EXPECT_EQ(src.text(path->span), at);
    // group_size counts nested tokens too, so this is one past the last token of the block at any
    // depth.
    const rs::Token* end = block + 1 + block->group_size;
    for (const rs::Token* u = block + 1; u < end; ++u) {
      // Only these generated names are compared here, and other tokens in the block may carry
      // spans of their own.
      if (u->is_ident("PossibleValue") || u->is_ident("new") || u->is_ident("builder")) {
        EXPECT_EQ(src.text(u->span), at) << u->text;
      }
    }
    seen.push_back(at);
  }
  // One entry per variant in source order, each being the text of the variant's first token. The
  // extra parentheses keep the macro from splitting its argument at the commas in the braces.
  EXPECT_EQ(seen, (std::vector<std::string>{"/// Red.", "#", "Green"}));
}

}  // namespace
}  // namespace varlo
