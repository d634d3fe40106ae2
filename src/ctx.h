// What one derive call carries down to every step besides the syntax tree: the build
// environment. Passed by reference; nothing in it changes during the call.
#pragma once

#include "src/env.h"

namespace varlo {

struct Ctx {
  const Env& env;
};

}  // namespace varlo
