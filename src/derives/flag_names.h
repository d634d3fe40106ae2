// The short and long names the fields of one struct give their arguments, checked as far as
// the item shows them: two fields with the same name, and a field that takes the place of the
// help or version flag the runtime generates for the command. Names given by expressions, and
// the arguments of flattened structs and subcommands, are left to the runtime's own checks.
#pragma once

#include "rust/error.h"
#include "src/derives/args.h"
#include "src/item.h"

namespace varlo::derives::args {

// `command` is the item of the command the fields are registered on when the derive builds
// that command itself (a `Parser` struct, a subcommand variant), so that its own settings show
// whether the runtime adds its help and version flags; null for an `Args` struct.
rs::Status check_flag_names(const ArgsFields& fields, const Item* command);

}  // namespace varlo::derives::args
