// Subcommand names the derive reads from an enum's variants: which names count, which are
// unknown to it, and where a clash is reported.
#include <gtest/gtest.h>

#include "src/derives/subcommand.h"
#include "tests/unit/derive_test_util.h"

namespace varlo {
namespace {

using testing::FakeEnv;
using testing::Source;

TEST(SubcommandNames, Clashes) {
  struct Case {
    const char* source;
    const char* error;  // nullptr: accepted
    const char* at;
  };
  const Case cases[] = {
      {"enum E { FooBar, #[command(name = \"foo-bar\")] Other }",
       "`foo-bar` is already the name of `FooBar`: give `Other` another with `name = \"...\"`",
       "\"foo-bar\""},
      {"#[command(rename_all = \"lower\")] enum E { FooBar, #[command(name = \"foo-bar\")] Other }",
       nullptr, nullptr},
      {"enum E { r#Type, #[command(aliases = &[\"x\", \"type\"])] Kind }",
       "`type` is already the name of `r#Type`: choose another alias for `Kind`", "\"type\""},
      // The last short flag wins, as at run time.
      {"enum E { #[command(short_flag = 'a')] A, #[command(short_flag = 'a', short_flag = 'b')] B "
       "}",
       nullptr, nullptr},
      {"enum E { #[command(long_flag = \"x\")] A, #[command(long_flag_alias = \"x\")] B }",
       "`--x` is already the long flag of `A`: choose another alias for `B`", "\"x\""},
      // A variant's own alias may repeat its name; skipped and external variants have none.
      {"enum E { #[command(alias = \"a\")] A, #[command(skip)] B, #[command(external_subcommand)] "
       "Ext(Vec<String>) }",
       nullptr, nullptr},
  };
  FakeEnv env;
  const Ctx ctx{env};
  for (const Case& c : cases) {
    Source src(c.source);
    const rs::ast::DeriveInput input = src.derive_input();
    rs::Result<Item> container = Item::from_subcommand_enum(input, Name::derived(input.ident), ctx);
    ASSERT_TRUE(container.ok()) << c.source << ": " << container.error().message;
    auto variants = derives::subcommand::collect_variants(*container, input.variants, ctx);
    if (!c.error) {
      EXPECT_TRUE(variants.ok()) << c.source << ": " << variants.error().message;
      continue;
    }
    ASSERT_FALSE(variants.ok()) << c.source;
    EXPECT_EQ(variants.error().message, c.error) << c.source;
    EXPECT_EQ(src.text(variants.error()), c.at) << c.source;
  }
}

}  // namespace
}  // namespace varlo
