// Whether an item of the user's is compiled only under a configuration (`#[cfg(...)]`): real
// programs write alternatives of one field or variant that way, with the same names, of which
// only one is compiled, so checks that compare names leave them out.
#pragma once

#include <vector>

#include "rust/syntax/ast.h"

namespace varlo {

bool is_configured(const std::vector<rs::ast::Attribute>& attrs);

}  // namespace varlo
