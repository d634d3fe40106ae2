// The properties of one derive run on any input: the output lexes; it holds at most one
// compile error, last, with one of the system's messages; and an output that reports an error
// holds nothing but fallback implementations besides it.
#pragma once

#include <algorithm>
#include <optional>
#include <string>

#include "abi/validate.h"
#include "fuzz/fuzz_util.h"
#include "fuzz/messages.h"
#include "rust/literal.h"
#include "src/lib.h"

namespace fuzz {

class FixedEnv : public varlo::Env {
 public:
  std::optional<std::string> get(std::string_view name) const override {
    if (name == "CARGO_PKG_NAME") return std::string("fuzz-tool");
    if (name == "CARGO_PKG_VERSION") return std::string("1.0.0");
    if (name == "CARGO_PKG_AUTHORS") return std::string("A <a@x>:B");
    return std::nullopt;  // CARGO_PKG_DESCRIPTION unset: bare `about` must fail cleanly
  }
};

inline void check_derive(varlo::Derive derive, rs::TokenSlice input) {
  FixedEnv env;
  rs::TokenStream out = varlo::expand(derive, input, env);
  check_output_lexes(out);
  // What the exchange would refuse to hand to the compiler (it would answer with an internal
  // error instead): identifiers, punctuation or literals the compiler rejects, foreign spans.
  uint32_t spans = 1;
  for (const rs::Token* t = input.first; t < input.last; ++t)
    spans = std::max(spans, t->span.id + 1);
  if (auto valid = varlo::wire::validate_output(out, spans); !valid.ok()) {
    __builtin_fprintf(stderr, "invalid output: %s\n", valid.error().message.c_str());
    fail("derive output would be refused by the exchange");
  }

  const rs::Token* error_at = nullptr;
  for (const rs::Token* t = out.slice().first; t < out.slice().last; ++t) {
    if (t->is_ident("compile_error")) {
      if (error_at) fail("more than one compile error");
      error_at = t;
    }
  }
  if (!error_at) return;
  // `compile_error ! { "message" }` closes the output.
  const rs::Token* bang = error_at + 1;
  const rs::Token* group = bang + 1;
  if (group >= out.slice().last || !bang->is_punct('!') || !group->is_group(rs::Delimiter::Brace) ||
      group->group_size != 1 || rs::TokenSlice::next(group) != out.slice().last) {
    fail("compile error is not the last item of the output");
  }
  auto message = rs::string_value(group[1]);
  if (!message) fail("compile error message is not a string literal");
  if (!is_known_message(*message)) {
    __builtin_fprintf(stderr, "derive %d\n", static_cast<int>(derive));
    __builtin_fprintf(stderr, "message: %s\n", message->c_str());
    fail("unknown compile error message");
  }
  // Generated code names these variables; fallbacks never do (unless the user's item does, as
  // a type name the fallbacks repeat).
  auto in_input = [&](std::string_view name) {
    for (const rs::Token* t = input.first; t < input.last; ++t) {
      if (t->is_ident() && t->text == name) return true;
    }
    return false;
  };
  for (std::string_view name : {"__varlo_app", "__varlo_arg_matches"}) {
    if (in_input(name)) continue;
    for (const rs::Token* t = out.slice().first; t < error_at; ++t) {
      if (t->is_ident(name)) fail("generated code reported together with an error");
    }
  }
}

inline void check_all_derives(rs::TokenSlice input) {
  for (auto d : {varlo::Derive::ValueEnum, varlo::Derive::Parser, varlo::Derive::Subcommand,
                 varlo::Derive::Args}) {
    check_derive(d, input);
  }
}

}  // namespace fuzz
