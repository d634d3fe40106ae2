// Settings whose value is a literal of a kind their builder call cannot take: text where a
// character is needed (`short = "x"`), a number or a truth value where text is needed
// (`default_value = 10`). The literal proves the mistake, so the derive refuses it at the
// literal with the fix, where rustc would report a trait bound of the runtime. Any value
// that is not a lone literal (a constant, a macro call, a variable) is left to rustc.
#pragma once

#include "rust/error.h"
#include "src/attr.h"

namespace varlo {

// `expected` is the attribute kind of the item the setting is applied to: the settings of an
// argument are checked on `arg` items, those of a subcommand on `command` items.
rs::Status check_literal_value(const VarloAttr& attr, AttrKind expected);

}  // namespace varlo
