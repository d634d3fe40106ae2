/*
 * Looks for an attribute whose path is exactly `cfg`; `cfg_attr`, `a::cfg` and `::cfg` do not
 * count.
 */
#include "src/utils/cfg_attrs.h"

namespace varlo {

bool is_configured(const std::vector<rs::ast::Attribute>& attrs) {
  for (const rs::ast::Attribute& attr : attrs) {
    if (!attr.path.leading_colon && attr.path.segments.size() == 1 &&
        attr.path.segments[0].ident.is_ident("cfg")) {
      return true;
    }
  }
  return false;
}

}  // namespace varlo
