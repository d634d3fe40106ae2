// Stand-ins for the generators that have not landed yet: each answers with a located error,
// so the frame, its fallbacks and its errors work end to end meanwhile. Remove a definition
// when its module defines the real one.
#include "src/derives/generators.h"
#include "src/utils/error.h"

namespace varlo {

rs::Result<rs::TokenStream> derive_parser(const rs::ast::DeriveInput&, const Ctx&) {
  return error_at_call_site("not yet supported");
}

rs::Result<rs::TokenStream> derive_args(const rs::ast::DeriveInput&, const Ctx&) {
  return error_at_call_site("not yet supported");
}

rs::Result<rs::TokenStream> derive_value_enum(const rs::ast::DeriveInput&, const Ctx&) {
  return error_at_call_site("not yet supported");
}

}  // namespace varlo
