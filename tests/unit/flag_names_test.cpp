// Flag names the derive reads from a struct's fields: which calls give names, which names are
// unknown to it, and where a clash or a generated flag's replacement is reported.
#include <gtest/gtest.h>

#include "src/derives/args.h"
#include "tests/unit/derive_test_util.h"

namespace varlo {
namespace {

using testing::FakeEnv;
using testing::Source;

struct Case {
  const char* source;
  const char* error;  // nullptr: accepted
  const char* at;     // the source text the error points at
};

// The fields of the struct in `c.source`, checked as those of the command it builds.
void run(const Case& c) {
  Source src(c.source);
  const rs::ast::DeriveInput input = src.derive_input();
  FakeEnv env;
  const Ctx ctx{env};
  rs::Result<Item> container = Item::from_args_struct(input, Name::derived(input.ident), ctx);
  ASSERT_TRUE(container.ok()) << c.source << ": " << container.error().message;
  rs::Result<derives::args::ArgsFields> fields =
      derives::args::collect_args_fields(*container, input.fields.fields, ctx, true);
  if (!c.error) {
    EXPECT_TRUE(fields.ok()) << c.source << ": " << fields.error().message;
    return;
  }
  ASSERT_FALSE(fields.ok()) << c.source;
  EXPECT_EQ(fields.error().message, c.error) << c.source;
  EXPECT_EQ(src.text(fields.error()), c.at) << c.source;
}

TEST(FlagNames, Clashes) {
  const Case cases[] = {
      // The last `short` and `long` win, as at run time.
      {"struct S { #[arg(short = 'a', short)] b: u8, #[arg(short = 'a')] c: u8 }", nullptr,
       nullptr},
      {"struct S { #[arg(short)] b: u8, #[arg(short = 'x', short = 'b')] c: u8 }",
       "`-b` is already the short name of `b`: give `c` another with `short = '...'`", "'b'"},
      // A name given by an expression is unknown; `None` takes the name away.
      {"struct S { #[arg(long)] b: u8, #[arg(long = B)] c: u8, #[arg(long, long = None)] b2: u8 }",
       nullptr, nullptr},
      {"struct S { #[arg(short)] r#type: u8, #[arg(short)] tag: u8 }",
       "`-t` is already the short name of `r#type`: give `tag` another with `short = '...'`",
       "short"},
      {"struct S { #[arg(short = 'é')] a: u8, #[arg(visible_short_alias = 'é')] b: u8 }",
       "`-é` is already the short name of `a`: choose another short alias for `b`", "'é'"},
      {"struct S { #[arg(aliases = &[\"x\", \"y\"])] a: u8, #[arg(long = \"y\")] b: u8 }",
       "`--y` is already an alias of `a`: give `b` another with `long = \"...\"`", "\"y\""},
      {"struct S { #[arg(long = r\"a-b\")] a: u8, #[arg(long, rename_all = \"kebab\")] a_b: u8 }",
       "`--a-b` is already the long name of `a`: give `a_b` another with `long = \"...\"`", "long"},
      // Ids: the derived one of a field, or one written as a literal.
      {"struct S { #[arg(id = \"input\")] a: u8, #[arg(id = \"input\")] b: u8 }",
       "`input` is already the id of `a`: give `b` another with `id = \"...\"`", "\"input\""},
      {"struct S { a: u8, #[arg(name = \"a\")] b: u8 }",
       "`a` is already the id of `a`: give `b` another with `id = \"...\"`", "\"a\""},
      {"struct S { #[arg(id = NAME)] a: u8, #[arg(id = NAME)] b: u8 }", nullptr, nullptr},
      // Shorts and longs are apart: `-a` and `--a` are two names.
      {"struct S { #[arg(short)] a: u8, #[arg(long)] a2: u8, #[arg(long = \"a\")] b: u8 }", nullptr,
       nullptr},
      // Only arguments have flag names.
      {"struct S { #[arg(short)] a: u8, #[arg(skip)] a2: u8, #[arg(from_global)] a3: u8 }", nullptr,
       nullptr},
  };
  for (const Case& c : cases) run(c);
}

TEST(FlagNames, GeneratedFlags) {
  const Case cases[] = {
      {"struct S { #[arg(id = \"help\")] shown: bool }",
       "field `shown` replaces the generated `-h/--help` flag; add `#[command(disable_help_flag "
       "= true)]`, or rename the field",
       "\"help\""},
      {"#[command(disable_help_flag = true)] struct S { #[arg(long)] help: bool }", nullptr,
       nullptr},
      {"#[command(disable_help_flag(FLAG))] struct S { #[arg(long)] help: bool }", nullptr,
       nullptr},
      // An action that may be the flag's own is not refused.
      {"struct S { #[arg(long, action = HELP)] help: bool }", nullptr, nullptr},
      {"struct S { #[arg(long, action = ArgAction::Version)] help: bool }",
       "field `help` replaces the generated `-h/--help` flag; add `#[command(disable_help_flag = "
       "true)]`, or rename the field",
       "help"},
      {"struct S { #[arg(long, action = action())] help: bool }", nullptr, nullptr},
      {"struct S { #[arg(long, action = ArgAction::HelpLong)] help: bool }", nullptr, nullptr},
      {"struct S { #[arg(long, action = ArgAction::Count)] help: u8 }",
       "field `help` replaces the generated `-h/--help` flag; add `#[command(disable_help_flag "
       "= true)]`, or rename the field",
       "help"},
      // A short `-h` leaves the generated flag its `--help`.
      {"struct S { #[arg(short)] host: String }", nullptr, nullptr},
      {"#[command(version = \"1\")] struct S { #[arg(short = 'V')] verbose: bool }", nullptr,
       nullptr},
      {"#[command(version = \"1\", disable_version_flag = false)] struct S { #[arg(long = "
       "\"version\")] v: bool }",
       "`--version` of `v` replaces the generated `-V/--version` flag; add "
       "`#[command(disable_version_flag = true)]`, or give `v` another long name",
       "\"version\""},
  };
  for (const Case& c : cases) run(c);
}

// An `Args` struct's command is made where it is flattened: its generated flags are unseen.
TEST(FlagNames, ArgsStructsLeaveGeneratedFlagsAlone) {
  Source src("struct S { #[arg(long)] help: bool, #[arg(long)] version: bool }");
  const rs::ast::DeriveInput input = src.derive_input();
  FakeEnv env;
  const Ctx ctx{env};
  rs::Result<Item> container = Item::from_args_struct(input, Name::derived(input.ident), ctx);
  ASSERT_TRUE(container.ok());
  EXPECT_TRUE(derives::args::collect_args_fields(*container, input.fields.fields, ctx).ok());
}

}  // namespace
}  // namespace varlo
