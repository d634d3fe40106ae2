// The settings each attribute knows: the derive's own and the builder calls of the runtime's
// `Arg`, `Command`, `ArgGroup` and `PossibleValue`. Used only to suggest the setting a misspelt
// one was meant to be; unknown names stay valid builder calls.
#pragma once

#include <string_view>

#include "rust/optional.h"
#include "src/attr.h"

namespace varlo {

struct KnownSetting {
  std::string_view name;
  // Written without a value (`short`) as well as with one.
  bool bare;
};

// The known setting of an attribute of kind `kind` nearest to `typed`; nothing when none is
// near enough, or `typed` is itself known. The legacy kinds know nothing of their own: pass the
// kind the item expects.
rs::Optional<KnownSetting> similar_setting(AttrKind kind, std::string_view typed);

}  // namespace varlo
