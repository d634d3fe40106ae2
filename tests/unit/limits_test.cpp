// Size and nesting bounds of the whole pipeline: whatever the compiler hands a derive, however
// deep or long, the answer is generated code or a located compile error (never a crash, a stack
// overflow or an internal error), and the output grows linearly with the input.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "abi/entry.h"
#include "abi/wire.h"
#include "derive_test_util.h"
#include "fuzz/messages.h"
#include "rust/lexer.h"
#include "rust/literal.h"
#include "rust/syntax/parse.h"
#include "src/lib.h"

namespace varlo {
namespace {

using testing::FakeEnv;

constexpr int kDeep = 100000;
constexpr std::string_view kTooDeep = "syntax nested more than 256 levels deep";

std::string repeat(std::string_view s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The tokens of `text` with its one `NEST` identifier replaced by `depth` nested groups of `d`
// around `inner`; built directly, since the compiler's streams are not bounded by our lexer.
void splice(rs::TokenSlice in, rs::Delimiter d, int depth, const rs::TokenStream& inner,
            rs::TokenStream& out) {
  for (const rs::Token* t = in.first; t < in.last; t = rs::TokenSlice::next(t)) {
    if (t->is_ident("NEST")) {
      std::vector<size_t> open;
      open.reserve(static_cast<size_t>(depth));
      for (int i = 0; i < depth; ++i) open.push_back(out.open_group(d, rs::Span{1}));
      out.append(inner);
      while (!open.empty()) {
        out.close_group(open.back());
        open.pop_back();
      }
    } else if (t->is_group()) {
      size_t g = out.open_group(t->delimiter, t->span);
      splice(rs::TokenSlice::contents(t), d, depth, inner, out);
      out.close_group(g);
    } else {
      out.push(*t);
    }
  }
}

rs::TokenStream nested_groups(std::string_view text, rs::Delimiter d, int depth,
                              std::string_view inner) {
  auto outer = rs::lex_template(text, rs::Span{1});
  auto middle = rs::lex_template(inner, rs::Span{1});
  EXPECT_TRUE(outer.ok() && middle.ok()) << text;
  rs::TokenStream out;
  if (outer.ok() && middle.ok()) splice(*outer, d, depth, *middle, out);
  return out;
}

// The string value of the output's compile error, or nothing when it has none.
rs::Optional<std::string> compile_error_of(const rs::TokenStream& out) {
  const auto& t = out.tokens();
  for (size_t i = 0; i + 3 < t.size(); ++i) {
    if (t[i].is_ident("compile_error") && t[i + 1].is_punct('!') && t[i + 2].is_group() &&
        t[i + 3].is_literal()) {
      return rs::string_value(t[i + 3]);
    }
  }
  return rs::nullopt;
}

constexpr Derive kDerives[] = {Derive::ValueEnum, Derive::Parser, Derive::Subcommand, Derive::Args};

// Deep inputs in every place a derive reads: the item's groups, field types, attribute values
// and attribute argument lists. Each derive answers with a located error: the syntax error at
// the limit where the grammar recurses, otherwise whatever the grammar says of the tokens (a
// brace group is no type; a setting's value that fails to parse is reported as such).
TEST(Limits, DeepInputIsALocatedErrorInEveryDerive) {
  const std::string vecs = repeat("Vec<", kDeep) + "u8" + repeat(">", kDeep);
  const std::string refs = repeat("&'a ", kDeep) + "u8";
  const std::string closures = repeat("|| ", kDeep) + "1";
  struct Case {
    std::string what;
    rs::TokenStream tokens;
    bool too_deep;  // the message must be the nesting error (else any message of the system)
  };
  std::vector<Case> cases;
  cases.push_back({"generic type", testing::Source("struct S { a: " + vecs + " }").tokens(), true});
  cases.push_back(
      {"reference type", testing::Source("struct S { a: " + refs + " }").tokens(), true});
  cases.push_back(
      {"type in a variant", testing::Source("enum E { A(" + vecs + "), B }").tokens(), true});
  cases.push_back(
      {"where clause",
       testing::Source("struct S<T> where T: " + repeat("Fn() -> dyn ", kDeep) + "X { a: T }")
           .tokens(),
       true});
  cases.push_back(
      {"closure in a setting",
       testing::Source("struct S { #[arg(default_value_t = " + closures + ")] a: u8 }").tokens(),
       false});
  for (rs::Delimiter d : {rs::Delimiter::Parenthesis, rs::Delimiter::Bracket, rs::Delimiter::Brace,
                          rs::Delimiter::None}) {
    const std::string in = " in delimiter " + std::to_string(static_cast<int>(d));
    cases.push_back({"groups as a field type" + in,
                     nested_groups("struct S { a: NEST }", d, kDeep, "u8"),
                     d != rs::Delimiter::Brace});
    // Blocks keep their statements as tokens, so deep braces in a setting are not a syntax
    // error; NestingNeverEndsInAnInternalError covers them.
    if (d != rs::Delimiter::Brace) {
      cases.push_back({"groups in a setting" + in,
                       nested_groups("enum E { #[value(alias = NEST)] A }", d, kDeep, "\"x\""),
                       false});
    }
    cases.push_back(
        {"groups around the item" + in, nested_groups("NEST", d, kDeep, "struct S;"), false});
  }
  cases.push_back(
      {"groups as attribute arguments",
       nested_groups("#[command NEST] struct S;", rs::Delimiter::Parenthesis, kDeep, "x"), false});

  FakeEnv env;
  for (const Case& c : cases) {
    for (Derive d : kDerives) {
      rs::TokenStream out = expand(d, c.tokens, env);
      rs::Optional<std::string> message = compile_error_of(out);
      ASSERT_TRUE(message.has_value()) << c.what << ", derive " << static_cast<int>(d);
      EXPECT_TRUE(fuzz::is_known_message(*message))
          << c.what << ", derive " << static_cast<int>(d) << ": " << *message;
      if (c.too_deep) {
        EXPECT_EQ(*message, kTooDeep) << c.what << ", derive " << static_cast<int>(d);
      }
    }
  }
}

// The lexer stops at its own limit, so text can never carry deeper nesting into the parser.
TEST(Limits, LexerRejectsDeepTextWithALocatedError) {
  for (std::string_view open : {"(", "[", "{"}) {
    rs::SourceMap map;
    const std::string text = "x " + repeat(open, kDeep);
    auto lexed = rs::lex(map, map.add_file("deep.rs", text));
    ASSERT_FALSE(lexed.ok());
    EXPECT_EQ(lexed.error().message, "delimiters nested more than 256 levels deep");
    // At the first delimiter past the limit.
    EXPECT_EQ(map.info(lexed.error().start).lo, 2u + rs::kMaxNesting);
  }
}

// What the sink was handed.
struct Received {
  int calls = 0;
  std::string bytes;
  static void sink(void* context, const uint8_t* data, size_t len) {
    auto* self = static_cast<Received*>(context);
    ++self->calls;
    self->bytes.assign(reinterpret_cast<const char*>(data), len);
  }
};

rs::TokenStream through_entry_point(Derive d, const rs::TokenStream& tokens) {
  wire::Request r;
  r.derive = static_cast<uint8_t>(d);
  r.span_count = 2;
  r.tokens = tokens;
  r.env[0] = "tool";
  std::string bytes;
  wire::encode_request(r, bytes);
  Received got;
  EXPECT_EQ(varlo_derive_expand(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &got,
                                &Received::sink),
            0);
  EXPECT_EQ(got.calls, 1);
  auto out = wire::decode_response(got.bytes, r.span_count);
  EXPECT_TRUE(out.ok()) << out.error().message;
  return out.ok() ? std::move(*out) : rs::TokenStream();
}

// User code nested just inside the parser's limit ends up deeper still once generated code
// wraps it (impl blocks, closures, calls), and block expressions are not parsed inside at all.
// Through the C entry point, which bounds the nesting of what it hands back, every derive must
// still answer with code or a located error, never an internal error.
TEST(Limits, NestingNeverEndsInAnInternalError) {
  const int depth = rs::kMaxNesting - 8;
  std::vector<rs::TokenStream> inputs;
  inputs.push_back(nested_groups("struct S { #[arg(long, default_value_t = NEST)] a: u8 }",
                                 rs::Delimiter::Parenthesis, depth, "1"));
  inputs.push_back(nested_groups("struct S { #[arg(long, value_parser = NEST)] a: u8 }",
                                 rs::Delimiter::Parenthesis, depth, "1"));
  inputs.push_back(nested_groups("enum E { #[value(name = \"x\", alias = NEST)] A }",
                                 rs::Delimiter::Brace, depth, "\"y\""));
  inputs.push_back(nested_groups("struct S { a: NEST }", rs::Delimiter::Parenthesis, depth, "u8"));
  inputs.push_back(nested_groups("enum E { #[command(about = NEST)] A(u8) }",
                                 rs::Delimiter::Parenthesis, depth, "\"x\""));
  inputs.push_back(
      nested_groups("enum E { #[value(alias = NEST)] A }", rs::Delimiter::Brace, kDeep, "\"x\""));
  inputs.push_back(nested_groups("struct S { #[arg(default_value_t = NEST)] a: u8 }",
                                 rs::Delimiter::Brace, kDeep, "1"));
  for (size_t i = 0; i < inputs.size(); ++i) {
    for (Derive d : kDerives) {
      rs::TokenStream out = through_entry_point(d, inputs[i]);
      rs::Optional<std::string> message = compile_error_of(out);
      if (message) {
        EXPECT_TRUE(fuzz::is_known_entry_message(*message))
            << "input " << i << ", derive " << static_cast<int>(d) << ": " << *message;
      }
    }
  }
}

// A struct of `n` fields of the shapes the benchmarks use.
rs::TokenStream wide_struct(int n) {
  static constexpr std::string_view kShapes[] = {
      "/// Turns it on.\n#[arg(long)] f{}: bool,",
      "#[arg(long, value_name = \"NAME\")] f{}: Option<String>,",
      "/// Values.\n#[arg(long)] f{}: Vec<String>,",
      "#[arg(long, default_value_t = 3)] f{}: u32,",
      "#[arg(long, env = \"LEVEL\")] f{}: Option<u16>,",
  };
  std::string text = "struct Cli {\n";
  for (int i = 0; i < n; ++i) {
    std::string field(kShapes[i % 5]);
    field.replace(field.find("{}"), 2, std::to_string(i));
    text += field;
    text += '\n';
  }
  text += "}\n";
  rs::SourceMap map;
  auto lexed = rs::lex(map, map.add_file("wide.rs", text));
  EXPECT_TRUE(lexed.ok());
  return lexed.ok() ? std::move(*lexed) : rs::TokenStream();
}

// Output size is exactly linear in the number of fields: each block of five fields adds the
// same number of tokens at 10^2, 10^3 and 10^4 fields. (At 10^5 fields the output is some 30
// million tokens; that size and the time go to bench/derive_bench.cpp, fields_10000 and
// fields_100000.)
TEST(Limits, OutputGrowsLinearlyWithFields) {
  FakeEnv env{{"CARGO_PKG_NAME", "tool"}};
  for (Derive d : {Derive::Parser, Derive::Args}) {
    std::vector<size_t> sizes;
    for (int n : {100, 1000, 10000}) {
      rs::TokenStream in = wide_struct(n);
      rs::TokenStream out = expand(d, in, env);
      ASSERT_FALSE(compile_error_of(out).has_value()) << *compile_error_of(out);
      sizes.push_back(out.size());
    }
    const size_t per_900 = sizes[1] - sizes[0];
    const size_t per_9000 = sizes[2] - sizes[1];
    EXPECT_EQ(per_9000, per_900 * 10) << "derive " << static_cast<int>(d);
  }
}

}  // namespace
}  // namespace varlo
