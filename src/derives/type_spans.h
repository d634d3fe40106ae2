// Where the generated code's uses of a subcommand or flattened part's type point.
#pragma once

#include "rust/syntax/ast.h"
#include "rust/token.h"

namespace varlo::derives {

// The type's tokens, every one at the type's first: what the type fails to implement is then
// reported at the type, and rustc reports one error for the uses of one trait at one place, where
// uses spread over the type's tokens (or over the derive) would be reported once each.
rs::TokenStream checked_type(const rs::ast::Type& ty);

}  // namespace varlo::derives
