// The four derive generators the entry points dispatch to. Each takes the parsed item,
// read-only, and returns the complete output (the trait implementations) or one located
// error; the entry point adds the fallbacks in front of an error.
//
// Each is defined in its own module: args.cpp, subcommand.cpp, parser.cpp, value_enum.cpp.
#pragma once

#include "rust/error.h"
#include "rust/syntax/ast.h"
#include "rust/token.h"
#include "src/ctx.h"

namespace varlo {

rs::Result<rs::TokenStream> derive_parser(const rs::ast::DeriveInput& input, const Ctx& ctx);
rs::Result<rs::TokenStream> derive_args(const rs::ast::DeriveInput& input, const Ctx& ctx);
rs::Result<rs::TokenStream> derive_subcommand(const rs::ast::DeriveInput& input, const Ctx& ctx);
rs::Result<rs::TokenStream> derive_value_enum(const rs::ast::DeriveInput& input, const Ctx& ctx);

// The tokens to reserve for the output of an item whose fields or variants span `input_tokens`.
// Generated code runs to some 16 tokens per input token for structs and 23 for enums; the bound
// keeps a pathological item from reserving more address space than any real one needs.
inline size_t output_estimate(size_t input_tokens) {
  constexpr size_t kBase = 2048, kPerInputToken = 32, kMax = size_t{1} << 22;
  size_t n = kBase + kPerInputToken * input_tokens;
  return n < kMax ? n : kMax;
}

}  // namespace varlo
