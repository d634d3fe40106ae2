// The Parser derive: the `Parser` implementation around the `CommandFactory` implementation
// and the argument implementations of a struct (the Args derive's) or an enum (the
// Subcommand derive's). `derive_parser` itself is declared in generators.h.
#pragma once

#include "rust/error.h"
#include "rust/syntax/ast.h"
#include "rust/token.h"
#include "src/derives/args.h"
#include "src/derives/subcommand.h"
#include "src/item.h"

namespace varlo::derives::parser {

// `Parser`, `CommandFactory`, then `FromArgMatches` and `Args`, for a named-field or unit struct.
rs::Result<rs::TokenStream> gen_for_struct(const Item& container, const rs::Token& name,
                                           const rs::ast::Generics& generics,
                                           const args::ArgsFields& fields);

// `Parser`, `CommandFactory`, then `FromArgMatches` and `Subcommand`, for an enum.
rs::Result<rs::TokenStream> gen_for_enum(const Item& container, const rs::Token& name,
                                         const rs::ast::Generics& generics,
                                         const subcommand::SubcommandVariants& variants,
                                         const Ctx& ctx);

}  // namespace varlo::derives::parser
