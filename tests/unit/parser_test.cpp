// The Parser derive: the top-level command's name, the attributes of the `Parser`
// implementation, and the order of the implementations around it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rust/printer.h"
#include "src/derives/generators.h"
#include "tests/unit/derive_test_util.h"

namespace varlo {
namespace {

using testing::canonical;
using testing::FakeEnv;
using testing::Source;

// Expands small structs and enums with `derive_parser` under a fake environment, then inspects the
// resulting tokens. One test collects the name given to each generated command builder; the other
// compares the leading `Parser` implementation and lists the traits implemented after it. `derive`
// reports a failed expansion with its source and returns an empty stream, so the checks that
// follow fail as well instead of reading a missing result.
rs::TokenStream derive(const char* source, const Env& env) {
  Source src(source);
  rs::ast::DeriveInput input = src.derive_input();
  rs::Result<rs::TokenStream> out = derive_parser(input, Ctx{env});
  EXPECT_TRUE(out.ok()) << source << ": " << out.error().message;
  return out ? std::move(*out) : rs::TokenStream();
}

// Compares token by token and checks the bound before each read, so a run cut off by the end of
// the slice is simply no match. A group is refused before its text is looked at.
bool starts_run(const rs::Token* t, const rs::Token* last,
                std::initializer_list<std::string_view> run) {
  for (std::string_view want : run) {
    if (t >= last || t->is_group() || t->text != want) return false;
    ++t;
  }
  return true;
}

// The argument of every `let __varlo_app = varlo::Command::new(...)`, in order.
std::vector<std::string> command_names(const rs::TokenStream& out) {
  std::vector<std::string> names;
  const rs::TokenSlice all = out.slice();
  // Stepping by one token also enters groups, because a group's contents follow it in the same
  // flat buffer. That is how calls inside generated function bodies are found.
  for (const rs::Token* t = all.first; t < all.last; ++t) {
    if (!starts_run(t, all.last,
                    {"__varlo_app", "=", "varlo", ":", ":", "Command", ":", ":", "new"})) {
      continue;
    }
    // The run above is nine tokens long, each `::` counting as two, so `t + 9` is the token after
    // `new`.
    const rs::Token* group = t + 9;
    if (group >= all.last || !group->is_group()) continue;
    // Skips the group token itself and takes its `group_size` tokens, which leaves the argument
    // without the parentheses.
    names.push_back(rs::print(rs::TokenSlice{group + 1, group + 1 + group->group_size}));
  }
  return names;
}

TEST(ParserDerive, CommandIsNamedAfterThePackageUnlessRenamed) {
  struct Case {
    const char* source;
    const char* package;  // null: the variable is unset
    const char* name;
  };
  const Case cases[] = {
      {"struct Cli { a: u8 }", "my-tool", "\"my-tool\""},
      {"struct Cli;", nullptr, "\"\""},
      {"enum Cli { A }", nullptr, "\"\""},
      {"enum Cli { A }", "my-tool", "\"my-tool\""},
      {"#[command(name = \"other\")] struct Cli {}", "my-tool", "\"other\""},
      {"#[command(name = \"other\")] enum Cli { A }", "my-tool", "\"other\""},
      // Used as written, never re-cased; quotes and backslashes are escaped.
      {"struct Cli;", "My_Tool \"x\\y\"", "\"My_Tool \\\"x\\\\y\\\"\""},
  };
  for (const Case& c : cases) {
    const FakeEnv unset;
    // The empty string only avoids passing a null pointer; when `package` is null, `unset` is the
    // environment used.
    const FakeEnv set{{"CARGO_PKG_NAME", c.package ? c.package : ""}};
    const std::vector<std::string> names = command_names(derive(c.source, c.package ? set : unset));
    // Each case must produce two builder calls, and both have to carry the same name.
    ASSERT_EQ(names.size(), 2u) << c.source;
    for (const std::string& name : names) EXPECT_EQ(name, canonical(c.name)) << c.source;
  }
}

TEST(ParserDerive, ParserImplementationAndOrderOfTheOthers) {
  struct Case {
    const char* source;
    const char* parser_impl;
    std::vector<std::string> traits;  // in output order
  };
  // A struct ends with `Args` and an enum with `Subcommand`. Generics and the `where` clause must
  // reappear in the header, and only the struct cases expect the `allow` attribute.
  const Case cases[] = {
      {"struct Cli<T> where T: Clone { #[arg(skip)] t: T }",
       "#[automatically_derived] #[allow(unused_qualifications, clippy::redundant_locals,)] "
       "impl<T> varlo::Parser for Cli<T> where T: Clone {}",
       {"Parser", "CommandFactory", "FromArgMatches", "Args"}},
      {"struct Cli;",
       "#[automatically_derived] #[allow(unused_qualifications, clippy::redundant_locals,)] "
       "impl varlo::Parser for Cli {}",
       {"Parser", "CommandFactory", "FromArgMatches", "Args"}},
      {"enum Cli<T: Clone> { A }",
       "#[automatically_derived] impl<T: Clone> varlo::Parser for Cli<T> {}",
       {"Parser", "CommandFactory", "FromArgMatches", "Subcommand"}},
  };
  const FakeEnv env{{"CARGO_PKG_NAME", "tool"}};
  for (const Case& c : cases) {
    const rs::TokenStream out = derive(c.source, env);
    const std::string printed = rs::print(out.slice());
    const std::string parser = canonical(c.parser_impl);
    // Comparing just the prefix shows that the `Parser` implementation comes first, whatever the
    // later ones contain.
    EXPECT_EQ(printed.substr(0, parser.size()), parser) << c.source;
    std::vector<std::string> traits;  // the path segment before each `for` of an impl header
    const rs::TokenSlice all = out.slice();
    // `next` steps over a whole group, so an `impl` inside a body is not counted.
    for (const rs::Token* t = all.first; t < all.last; t = rs::TokenSlice::next(t)) {
      if (!t->is_ident("impl")) continue;
      const rs::Token* u = t;
      while (u < all.last && !u->is_ident("for")) u = rs::TokenSlice::next(u);
      // For `impl varlo::Parser for Cli`, `u` stops at `for` and the token before it is `Parser`.
      // An `impl` without a `for` runs to the end and adds nothing.
      if (u > t && u < all.last) traits.emplace_back((u - 1)->text);
    }
    EXPECT_EQ(traits, c.traits) << c.source << "\n" << printed;
  }
}

}  // namespace
}  // namespace varlo
