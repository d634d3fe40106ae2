// The four derive entry points. Each takes the item's tokens and returns the generated code,
// or the fallback implementations followed by one `::core::compile_error!`. They never fail.
#pragma once

#include <cstdint>

#include "rust/error.h"
#include "rust/token.h"
#include "src/env.h"

namespace varlo {

// In the order the proc-macro crate exports them.
enum class Derive : uint8_t { ValueEnum = 0, Parser = 1, Subcommand = 2, Args = 3 };

rs::TokenStream value_enum(rs::TokenSlice input, const Env& env);
rs::TokenStream parser(rs::TokenSlice input, const Env& env);
rs::TokenStream subcommand(rs::TokenSlice input, const Env& env);
rs::TokenStream args(rs::TokenSlice input, const Env& env);

rs::TokenStream expand(Derive derive, rs::TokenSlice input, const Env& env);

// The fallback tokens first, then the compile error.
rs::TokenStream to_compile_error(const rs::Error& error, rs::TokenStream fallback);

}  // namespace varlo
