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

}  // namespace varlo
