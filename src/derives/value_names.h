// The names the variants of one value enum give their possible values, checked as far as the
// item shows them: two variants answering to the same value, where the first would always win
// and the second could never be chosen. Names given by expressions are not known here.
#pragma once

#include <vector>

#include "rust/error.h"
#include "src/derives/value_enum.h"

namespace varlo::derives::value_enum {

rs::Status check_value_names(const std::vector<ValueVariant>& variants);

}  // namespace varlo::derives::value_enum
