// The ValueEnum derive: the possible values of an enum of unit variants, for help output,
// completion and mapping a value back to its variant. `derive_value_enum` is declared in
// generators.h.
#pragma once

#include <utility>
#include <vector>

#include "rust/error.h"
#include "rust/syntax/ast.h"
#include "rust/token.h"
#include "src/item.h"

namespace varlo::derives::value_enum {

struct ValueVariant {
  const rs::ast::Variant* variant;  // points into the derive input
  Item item;
};

// One possible value: the expression building it, and the variant it stands for.
struct PossibleValueLit {
  rs::TokenStream value;
  rs::Token variant;
};

rs::Result<rs::TokenStream> gen_for_enum(const Item& enum_item, const rs::Token& enum_ident,
                                         const std::vector<ValueVariant>& variants);
// The non-skipped variants in order; a non-skipped variant with fields is an error.
rs::Result<std::vector<PossibleValueLit>> lits(const std::vector<ValueVariant>& variants);
rs::TokenStream gen_value_variants(const std::vector<PossibleValueLit>& lits);
rs::TokenStream gen_to_possible_value(const Item& enum_item,
                                      const std::vector<PossibleValueLit>& lits);

}  // namespace varlo::derives::value_enum
