// The Args derive: registration of a struct's fields as arguments on a command, construction
// and update of the struct from parsed matches, and the `FromArgMatches` and `Args`
// implementations around them. The subcommand derive reuses the field operations for the
// named fields of its struct-like variants, and the Parser derive reuses `gen_for_struct`.
#pragma once

#include <vector>

#include "rust/error.h"
#include "rust/syntax/ast.h"
#include "rust/token.h"
#include "src/ctx.h"
#include "src/item.h"
#include "src/utils/spanned.h"
#include "src/utils/ty.h"

namespace varlo::derives::args {

// One named field of a struct (or struct-like variant) with its item. `field` points into
// the derive input, which outlives every generator call.
struct ArgsField {
  const rs::ast::Field* field;
  Item item;
};
using ArgsFields = std::vector<ArgsField>;

// An item per named field, in source order, built with the container's casings; then the
// fields' flag names are checked (see flag_names.h). `builds_command`: the container is the
// command the fields are registered on (a `Parser` struct, a subcommand variant).
rs::Result<ArgsFields> collect_args_fields(const Item& container,
                                           const std::vector<rs::ast::Field>& fields,
                                           const Ctx& ctx, bool builds_command = false);

// Room for the whole output of a struct with `fields`, to reserve before writing it: a little more
// than any struct generates per token of its fields, so that the stream is never moved to a
// larger buffer. Memory that is reserved but never written costs no more than its address range.
size_t expected_output_size(const ArgsFields& fields);

// The `FromArgMatches` and `Args` implementations of a struct.
rs::Result<rs::TokenStream> gen_for_struct(const Item& container, const rs::Token& struct_ident,
                                           const rs::ast::Generics& generics,
                                           const ArgsFields& fields);
// The same, appended to `out` (on an error, `out` holds part of them).
rs::Status gen_for_struct_into(rs::TokenStream& out, const Item& container,
                               const rs::Token& struct_ident, const rs::ast::Generics& generics,
                               const ArgsFields& fields);

// The block that registers `fields` on the command held in `command_var` and yields it:
// arguments, subcommand and flattened fields, the container's calls and its argument group.
// `for_update` selects the `augment_args_for_update` flavour.
rs::Result<rs::TokenStream> gen_augment(const ArgsFields& fields, const rs::Token& command_var,
                                        const Item& container, bool for_update);
// The same, appended to `out` (on an error, nothing is written).
rs::Status gen_augment_into(rs::TokenStream& out, const ArgsFields& fields,
                            const rs::Token& command_var, const Item& container, bool for_update);

// The construction of a struct or variant from `__varlo_arg_matches`, in two parts: `bindings`
// are statements that read each field's value, in field order, into a local of its own (the
// first read that fails returns its error, dropping the values read before it); `literal` is
// "{ field: local, ... }", to follow the struct or variant path after the bindings.
struct Constructor {
  rs::TokenStream bindings;
  rs::TokenStream literal;
};
rs::Result<Constructor> gen_constructor(const ArgsFields& fields);

// Statements that overwrite exactly the fields whose arguments were given. With
// `through_self` each field is reached through `self`; otherwise each field identifier must
// already be bound to a mutable reference to the field.
rs::Result<rs::TokenStream> gen_updater(const ArgsFields& fields, bool through_self);

// The read of one argument field: "let $target = $value;" in construction form (no
// `update_prefix`; `target` is the field's local), "if contains { $update_prefix *$target =
// $value }" in update form (`target` is the field's identifier).
rs::TokenStream gen_parsers(const Item& item, const Sp<Ty>& shape, const rs::Token& target,
                            const rs::ast::Field& field, const rs::TokenStream* update_prefix);

// "#![allow(deprecated)]"
rs::TokenStream raw_deprecated();

}  // namespace varlo::derives::args
