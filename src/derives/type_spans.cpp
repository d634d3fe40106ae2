// Where the generated code's uses of a part's type point.
#include "src/derives/type_spans.h"

namespace varlo::derives {

rs::TokenStream checked_type(const rs::ast::Type& ty) {
  rs::TokenStream out(ty.tokens.slice());
  out.set_spans(ty.tokens.slice().first_span());
  return out;
}

}  // namespace varlo::derives
