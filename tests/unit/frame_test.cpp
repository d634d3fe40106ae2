// The expansion frame: the fallback implementations, which fallbacks stand before an error
// for each derive and shape, and the pass-through of successful and unparsable inputs.
#include <gtest/gtest.h>

#include "derive_test_util.h"
#include "rust/literal.h"
#include "rust/quote.h"
#include "src/dummies.h"
#include "src/lib.h"
#include "src/utils/error.h"

namespace varlo {
namespace {

using testing::canonical;
using testing::FakeEnv;
using testing::Source;

const char* kIntoApp =
    "#[automatically_derived] impl varlo::CommandFactory for $name { fn command<'b>() -> "
    "varlo::Command { unimplemented!() } fn command_for_update<'b>() -> varlo::Command { "
    "unimplemented!() } }";
// The impl is empty, so it needs the others beside it: the parser fallback always brings kIntoApp,
// and the frame adds the Args or Subcommand set.
const char* kParser = "#[automatically_derived] impl varlo::Parser for $name {}";
const char* kFromArgMatches =
    "#[automatically_derived] impl varlo::FromArgMatches for $name { fn from_arg_matches(_m: "
    "&varlo::ArgMatches) -> ::std::result::Result<Self, varlo::Error> { unimplemented!() } fn "
    "update_from_arg_matches(&mut self, matches: &varlo::ArgMatches) -> "
    "::std::result::Result<(), varlo::Error> { unimplemented!() } }";
// The bodies need only type-check, because the compile error beside them stops the build before
// they could run.
const char* kArgs =
    "#[automatically_derived] impl varlo::Args for $name { fn augment_args(_cmd: varlo::Command) "
    "-> varlo::Command { unimplemented!() } fn augment_args_for_update(_cmd: varlo::Command) -> "
    "varlo::Command { unimplemented!() } }";
const char* kSubcommand =
    "#[automatically_derived] impl varlo::Subcommand for $name { fn augment_subcommands(_cmd: "
    "varlo::Command) -> varlo::Command { unimplemented!() } fn "
    "augment_subcommands_for_update(_cmd: varlo::Command) -> varlo::Command { unimplemented!() } "
    "fn has_subcommand(name: &str) -> bool { unimplemented!() } }";
// This one stands alone, while the Args and Subcommand fallbacks are followed by kFromArgMatches.
const char* kValueEnum =
    "#[automatically_derived] impl varlo::ValueEnum for $name { fn value_variants<'a>() -> &'a "
    "[Self] { unimplemented!() } fn from_str(_input: &str, _ignore_case: bool) -> "
    "::std::result::Result<Self, String> { unimplemented!() } fn to_possible_value<'a>(&self) -> "
    "::std::option::Option<varlo::builder::PossibleValue> { unimplemented!() } }";

// The fallback templates for the type `name`, concatenated.
std::string fallback(std::string_view name, std::initializer_list<const char*> parts) {
  std::string text;
  for (const char* p : parts) {
    std::string part = p;
    // The search starts again from the front after each replacement. It ends because the names
    // used here do not contain `$name`, whose length is the 5 below.
    for (size_t at = part.find("$name"); at != std::string::npos; at = part.find("$name")) {
      part.replace(at, 5, name);
    }
    // The space keeps the last token of one template apart from the first of the next. canonical()
    // then evens out the spacing.
    text += part + " ";
  }
  return canonical(text);
}

TEST(Dummies, Templates) {
  // The number is just a marker that differs from the call site. No source map is consulted, so it
  // need not belong to any text.
  const rs::Token name = rs::Token::ident("Opts", rs::Span{5});
  EXPECT_EQ(rs::print(dummies::into_app(name).slice()), fallback("Opts", {kIntoApp}));
  // The texts are compared whole, so the order of the impls counts as well as their content.
  EXPECT_EQ(rs::print(dummies::parser(name).slice()), fallback("Opts", {kParser, kIntoApp}));
  EXPECT_EQ(rs::print(dummies::from_arg_matches(name).slice()),
            fallback("Opts", {kFromArgMatches}));
  EXPECT_EQ(rs::print(dummies::args(name).slice()), fallback("Opts", {kArgs, kFromArgMatches}));
  EXPECT_EQ(rs::print(dummies::subcommand(name).slice()),
            fallback("Opts", {kSubcommand, kFromArgMatches}));
  EXPECT_EQ(rs::print(dummies::value_enum(name).slice()), fallback("Opts", {kValueEnum}));

  // The name keeps its own span; everything else is the call site.
  const rs::TokenStream args = dummies::args(name);
  for (const rs::Token& t : args.tokens()) {
    // With its own span, the name leads a compiler message about the impl back to the type as the
    // user wrote it.
    EXPECT_EQ(t.span, t.is_ident("Opts") ? rs::Span{5} : rs::Span::call_site()) << t.text;
  }
}

// Counts the compile-error invocations in a printout.
size_t compile_errors(const std::string& printed) {
  size_t n = 0;
  // The search resumes one character after the last hit. It counts the bare word, so a message
  // containing it would count too.
  for (size_t at = printed.find("compile_error"); at != std::string::npos;
       at = printed.find("compile_error", at + 1)) {
    ++n;
  }
  return n;
}

// What stands before the compile error, and the error itself.
struct Split {
  std::string fallbacks;
  // Empty when the output holds no compile error; `fallbacks` is then the whole printout.
  std::string error;
};
Split split(const rs::TokenStream& out) {
  const std::string printed = rs::print(out.slice());
  // Both spacings of the path are tried, so the cut does not depend on how the printer sets `::`.
  const size_t at = printed.find(":: core :: compile_error");
  const size_t at2 = printed.find("::core::compile_error");
  // npos is the largest size_t, so the minimum is the position that was found, and stays npos only
  // when neither was.
  const size_t cut = std::min(at, at2);
  if (cut == std::string::npos) return {printed, ""};
  // The gap before the error would stay at the end of this part and spoil the comparison with the
  // expected text.
  std::string head = printed.substr(0, cut);
  while (!head.empty() && head.back() == ' ') head.pop_back();
  return {head, printed.substr(cut)};
}

// Args, Subcommand and ValueEnum give their own set whatever the shape of the input. Parser
// chooses by shape: a struct gets the Args set, an enum the Subcommand set, and a tuple struct or
// a union none at all. A generic type gets the same impls, written for the bare name without
// parameters or where clause.
TEST(Frame, FallbackChoice) {
  struct Case {
    Derive derive;
    const char* source;
    // Listed in output order; an empty list means that the error stands alone.
    std::initializer_list<const char*> parts;
  };
  const Case cases[] = {
      {Derive::Args, "enum E { A }", {kArgs, kFromArgMatches}},
      {Derive::Args, "struct E { #[arg(bogus)] a: u8 }", {kArgs, kFromArgMatches}},
      {Derive::Subcommand, "struct E;", {kSubcommand, kFromArgMatches}},
      {Derive::ValueEnum, "struct E;", {kValueEnum}},
      {Derive::Parser,
       "struct E { #[arg(bogus)] a: u8 }",
       {kParser, kIntoApp, kArgs, kFromArgMatches}},
      {Derive::Parser, "#[arg(bogus)] struct E;", {kParser, kIntoApp, kArgs, kFromArgMatches}},
      {Derive::Parser,
       "enum E { #[arg(bogus)] A }",
       {kParser, kIntoApp, kSubcommand, kFromArgMatches}},
      {Derive::Parser, "struct E(u8);", {}},
      {Derive::Parser, "union E { a: u8 }", {}},
      {Derive::Args,
       "struct E<T: Clone> where T: Copy { #[arg(bogus)] a: T }",
       {kArgs, kFromArgMatches}},
  };
  FakeEnv env{{"CARGO_PKG_NAME", "tool"}};
  for (const Case& c : cases) {
    Source src(c.source);
    const rs::TokenStream out = expand(c.derive, src.tokens().slice(), env);
    const std::string printed = rs::print(out.slice());
    // Exactly one error must come out, however many impls stand before it.
    EXPECT_EQ(compile_errors(printed), 1u) << c.source << "\n" << printed;
    const Split parts = split(out);
    const std::string expected = c.parts.size() ? fallback("E", c.parts) : "";
    EXPECT_EQ(parts.fallbacks, expected) << c.source;
  }
}

TEST(Frame, ShapeErrorsAndLocatedErrors) {
  FakeEnv env{{"CARGO_PKG_NAME", "tool"}};
  {
    Source src("struct S;");
    const rs::TokenStream out = value_enum(src.tokens().slice(), env);
    // The message is searched for inside the printed invocation, since `error` also holds the
    // macro path and the quotes.
    EXPECT_NE(split(out).error.find("`#[derive(ValueEnum)]` only supports enums"),
              std::string::npos)
        << rs::print(out.slice());
  }
  {
    Source src("struct S { #[arg(bogus)] name: String }");
    const rs::TokenStream out = parser(src.tokens().slice(), env);
    const rs::Token* lit = nullptr;
    for (const rs::Token& t : out.tokens()) {
      // Keeps the last literal. The fallbacks contain none and come first, so this is the message
      // of the compile error.
      if (t.is_literal()) lit = &t;
    }
    ASSERT_NE(lit, nullptr);
    EXPECT_EQ(rs::string_value(*lit), "attribute `bogus` requires a value");
    // The compiler reports the error where the literal's span points, so the user sees the word
    // `bogus` marked and not the whole derive.
    EXPECT_EQ(src.text(lit->span), "bogus");
  }
}

// Without a parsed item there is no type name to write an impl for, so all four derives give the
// bare error.
TEST(Frame, ParseFailureGivesTheErrorAlone) {
  FakeEnv env;
  // Each text must still lex, because Source expects that; the failure has to come from the
  // parser.
  for (const char* text : {"fn main() {}", "struct", "", "enum E { A B }"}) {
    Source src(text);
    for (Derive d : {Derive::Parser, Derive::Args, Derive::Subcommand, Derive::ValueEnum}) {
      const rs::TokenStream out = expand(d, src.tokens().slice(), env);
      const std::string printed = rs::print(out.slice());
      EXPECT_EQ(compile_errors(printed), 1u) << text;
      EXPECT_EQ(split(out).fallbacks, "") << text;
    }
  }
}

TEST(Frame, SuccessPassesThrough) {
  FakeEnv env{{"CARGO_PKG_NAME", "tool"}};
  Source src("enum Color { Red, Green }");
  const rs::TokenStream out = value_enum(src.tokens().slice(), env);
  const std::string printed = rs::print(out.slice());
  EXPECT_EQ(compile_errors(printed), 0u) << printed;
  // Just the head of the impl is looked for; its body is not checked here.
  EXPECT_NE(printed.find("ValueEnum for Color"), std::string::npos) << printed;
}

TEST(Frame, ToCompileErrorPutsTheFallbackFirst) {
  const rs::Token name = rs::Token::ident("S", rs::Span::call_site());
  // Start and end differ, so the last check can tell which of them a token carries.
  const rs::Error e = rs::Error::at(rs::Span{3}, rs::Span{4}, "boom");
  const rs::TokenStream out = to_compile_error(e, dummies::value_enum(name));
  rs::TokenStream expected = dummies::value_enum(name);
  expected.append(rs::to_compile_error(e));
  EXPECT_EQ(rs::print(out.slice()), rs::print(expected.slice()));
  // The last token of the invocation carries the end of the error's range, which lets the compiler
  // underline from start to end.
  EXPECT_EQ(out.tokens().back().span, rs::Span{4});
}

}  // namespace
}  // namespace varlo

namespace varlo {
namespace {

TEST(ErrorBuilders, Spans) {
  testing::Source src("struct S { a: Vec<String> }");
  const rs::ast::DeriveInput input = src.derive_input();
  const rs::ast::Field& field = input.fields.fields.at(0);
  // A node of several tokens is covered from its first to its last, here through the closing `>`.
  EXPECT_EQ(src.text(error_at(field.ty, "m")), "Vec<String>");
  EXPECT_EQ(src.text(error_at(*field.ident, "m")), "a");
  EXPECT_EQ(src.text(error_at(field.ident->span, "m")), "a");
  const rs::Error site = error_at_call_site("m");
  EXPECT_TRUE(site.start.is_call_site() && site.end.is_call_site());
  // An empty stream has no token to point at, so the error falls back to the call site.
  EXPECT_TRUE(error_at(rs::TokenStream{}, "m").start.is_call_site());
}

TEST(ErrorBuilders, Messages) {
  EXPECT_EQ(format_message("a `{}` b `{}`", {"x", "y"}), "a `x` b `y`");
  // Placeholders are filled from left to right, and one left without an argument stays as written.
  EXPECT_EQ(format_message("{} {}", {"only"}), "only {}");
  EXPECT_EQ(
      with_derive_note("m", "#arg-attributes"),
      "m\n\n= note: see https://docs.rs/varlo/latest/varlo/_derive/index.html#arg-attributes\n\n");
}

}  // namespace
}  // namespace varlo
