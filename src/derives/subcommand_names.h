// The names the variants of one subcommand enum give their subcommands, checked as far as the
// item shows them: two variants answering to the same name, alias or flag. Names given by
// expressions, flattened enums' subcommands and variants under `#[cfg]` are left to the
// runtime's own checks.
#pragma once

#include "rust/error.h"
#include "src/derives/subcommand.h"

namespace varlo::derives::subcommand {

rs::Status check_subcommand_names(const SubcommandVariants& variants);

}  // namespace varlo::derives::subcommand
