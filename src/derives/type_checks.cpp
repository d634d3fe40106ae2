// The checks of a subcommand or flattened part's type in the generated code.
#include "src/derives/type_checks.h"

#include "rust/quote.h"

namespace varlo::derives {

rs::TokenStream checked_type(const rs::ast::Type& ty) {
  rs::TokenStream out(ty.tokens.slice());
  out.set_spans(ty.tokens.slice().first_span());
  return out;
}

// The check is a method call, so that method lookup chooses, by what the type derives, the
// runtime's rule whose bound names the mistake; its failing bound implies the traits the type's
// later uses need, so rustc reports the check alone. It is only type-checked: under `if false`
// the call is dropped before code generation, which a call per check in every function that
// uses the type made measurably larger (7% more LLVM IR for 500 flattened and nested
// subcommands).
void write_type_check(rs::TokenStream& out, const rs::TokenStream& ty, std::string_view check) {
  static const rs::Template kCheck{
      "if false { varlo::field_checks::FieldType::<$ty>::NEW.$check(); }"};
  const rs::Span at = ty.slice().first_span();
  kCheck.expand_into(out, at, {{"ty", ty}, {"check", rs::Token::ident(check, at)}});
}

}  // namespace varlo::derives
