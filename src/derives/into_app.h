// The `CommandFactory` implementation of a Parser type: the top-level command, named by the
// container item, handed to the struct's `Args` or the enum's `Subcommand` implementation.
#pragma once

#include "rust/syntax/ast.h"
#include "rust/token.h"
#include "src/item.h"

namespace varlo::derives::into_app {

rs::TokenStream gen_for_struct(const Item& container, const rs::Token& name,
                               const rs::ast::Generics& generics);

// The enum's top-level command requires a subcommand (and shows help without arguments);
// the update form turns both off again after the subcommands are added.
rs::TokenStream gen_for_enum(const Item& container, const rs::Token& name,
                             const rs::ast::Generics& generics);

}  // namespace varlo::derives::into_app
