// The build environment the derives read at expansion time ("CARGO_PKG_NAME" and friends),
// behind one small interface so that tests and varlo-expand can supply their own values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace varlo {

class Env {
 public:
  virtual ~Env() = default;
  // The variable's value; nothing when it is unset or not valid Unicode.
  virtual std::optional<std::string> get(std::string_view name) const = 0;
};

}  // namespace varlo
