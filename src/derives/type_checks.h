// The checks that the generated code makes of the type of a subcommand or flattened field, or of
// a subcommand variant's one field, before it uses the type: they make the one error rustc
// reports when the type does not derive what its setting needs, at the type, naming the fix.
#pragma once

#include <string_view>

#include "rust/syntax/ast.h"
#include "rust/token.h"

namespace varlo::derives {

// The type's tokens, every one at the type's first: rustc reports a failed check at one token,
// and suppresses the errors of the type's later uses only where they are reported at the same
// place, so every use of a checked type is written with these tokens.
rs::TokenStream checked_type(const rs::ast::Type& ty);

// "if false { varlo::field_checks::FieldType::<$ty>::NEW.$check(); }" at `ty` (from
// `checked_type`), where `check` is the method of the runtime's `FieldType` for the setting:
// `subcommand`, `flatten`, `args_variant`, `subcommand_variant`. Written before the type's first
// use in each generated function.
void write_type_check(rs::TokenStream& out, const rs::TokenStream& ty, std::string_view check);

}  // namespace varlo::derives
