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

  // The derive's error is the `compile_error ! { "message" }` that closes the output. The user's
  // own tokens may name `compile_error` too (a setting's expression is copied into the generated
  // code): any other occurrence must be such a copy.
  const rs::Token* end = out.slice().last;
  auto closes_output = [&](const rs::Token* t) {
    const rs::Token* group = t + 2;
    return group < end && t[1].is_punct('!') && group->is_group(rs::Delimiter::Brace) &&
           group->group_size == 1 && rs::TokenSlice::next(group) == end;
  };
  auto copied_from_input = [&](const rs::Token& t) {
    for (const rs::Token* u = input.first; u < input.last; ++u) {
      if (u->is_ident("compile_error") && u->span == t.span) return true;
    }
    return false;
  };
  const rs::Token* error_at = nullptr;
  bool stray = false;
  for (const rs::Token* t = out.slice().first; t < end; ++t) {
    if (!t->is_ident("compile_error")) continue;
    if (closes_output(t)) {
      error_at = t;
    } else if (!copied_from_input(*t)) {
      stray = true;
    }
  }
  if (stray)
    fail(error_at ? "more than one compile error"
                  : "compile error is not the last item of the output");
  if (!error_at) return;
  const rs::Token* group = error_at + 2;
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
