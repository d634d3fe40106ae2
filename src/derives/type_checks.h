// The check that the generated code makes of a subcommand field's type before it uses the type:
// the one error rustc reports when the type does not derive `Subcommand`, at the type, naming
// the fix. (Flattened fields' and subcommand variants' types are only named, by a path: a struct
// flattens types by the dozen, an enum has variants by the hundred, and a check is a method call
// to type-check.)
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
// `checked_type`), where `check` is the method of the runtime's `FieldType` for the setting
// (`subcommand`). Written before the type's first use in each generated function.
void write_type_check(rs::TokenStream& out, const rs::TokenStream& ty, std::string_view check);

}  // namespace varlo::derives
