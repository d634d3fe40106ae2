// The Subcommand derive: an enum whose variants are subcommands becomes the `FromArgMatches`
// and `Subcommand` implementations. Registration adds one command per variant (nesting
// subcommand enums, merging flattened ones, registering the catch-all); matching turns the
// parsed subcommand back into a variant, or updates the current one in place. The Parser
// derive reuses `gen_for_enum` for enums. `derive_subcommand` is declared in generators.h.
#pragma once

#include <vector>

#include "rust/error.h"
#include "rust/optional.h"
#include "rust/syntax/ast.h"
#include "rust/token.h"
#include "src/ctx.h"
#include "src/derives/args.h"
#include "src/item.h"

namespace varlo::derives::subcommand {

// One variant with its item. `variant` points into the derive input, which outlives every
// generator call.
struct SubcommandVariant {
  const rs::ast::Variant* variant;
  Item item;
  rs::TokenStream cased_name;  // item.cased_name(), which registration and matching use often
  // The items of a struct-like variant's fields, made on first use: registration, its update
  // flavour, construction and update all need them. An error is kept like a value, so each use
  // reports it where it did when every use made the items itself.
  mutable rs::Optional<rs::Result<args::ArgsFields>> fields;
};
using SubcommandVariants = std::vector<SubcommandVariant>;

// An item per variant, in declaration order, built with the enum's casings.
rs::Result<SubcommandVariants> collect_variants(const Item& container,
                                                const std::vector<rs::ast::Variant>& variants,
                                                const Ctx& ctx);

// Room for the whole output of an enum with `variants`, as args::expected_output_size.
size_t expected_output_size(const SubcommandVariants& variants);

// The `FromArgMatches` and `Subcommand` implementations of the enum `name`.
rs::Result<rs::TokenStream> gen_for_enum(const Item& item, const rs::Token& name,
                                         const rs::ast::Generics& generics,
                                         const SubcommandVariants& variants, const Ctx& ctx);
// The same, appended to `out` (on an error, `out` holds part of them).
rs::Status gen_for_enum_into(rs::TokenStream& out, const Item& item, const rs::Token& name,
                             const rs::ast::Generics& generics, const SubcommandVariants& variants,
                             const Ctx& ctx);

// The body of `augment_subcommands` (or, with `for_update`, of
// `augment_subcommands_for_update`): statements on `__varlo_app` ending in the command.
rs::Result<rs::TokenStream> gen_augment(const SubcommandVariants& variants, const Item& parent,
                                        bool for_update, const Ctx& ctx);
// The same, appended to `out` (on an error, `out` holds part of it).
rs::Status gen_augment_into(rs::TokenStream& out, const SubcommandVariants& variants,
                            const Item& parent, bool for_update, const Ctx& ctx);

// The body of `has_subcommand`: a bool expression on `__varlo_name`.
rs::Result<rs::TokenStream> gen_has_subcommand(const SubcommandVariants& variants);

// The function items `from_arg_matches_mut` and `update_from_arg_matches_mut`.
rs::Result<rs::TokenStream> gen_from_arg_matches(const SubcommandVariants& variants,
                                                 const Ctx& ctx);
rs::Result<rs::TokenStream> gen_update_from_arg_matches(const SubcommandVariants& variants,
                                                        const Ctx& ctx);
// The same two, appended to `out` (on an error, `out` holds part of them).
rs::Status gen_from_arg_matches_into(rs::TokenStream& out, const SubcommandVariants& variants,
                                     const Ctx& ctx);
rs::Status gen_update_from_arg_matches_into(rs::TokenStream& out,
                                            const SubcommandVariants& variants, const Ctx& ctx);

}  // namespace varlo::derives::subcommand
