// The three pieces of generics an impl header needs: `impl<PARAMS> Trait for Name<ARGS>
// where ...`.
#include "rust/syntax/ast.h"

namespace rs::ast {
namespace {

// Lifetimes first, whatever order they were written in, as the compiler requires of
// parameters and arguments.
template <class Emit>
TokenStream bracketed(const Generics& g, Emit emit) {
  TokenStream out;
  if (g.params.empty()) return out;
  out.push_punct('<', Spacing::Alone, g.lt_span);
  bool first = true;
  for (int pass = 0; pass < 2; ++pass) {
    for (const GenericParam& p : g.params) {
      if ((p.kind == GenericParam::Kind::Lifetime) != (pass == 0)) continue;
      if (!first) out.push_punct(',', Spacing::Alone, g.gt_span);
      first = false;
      emit(p, out);
    }
  }
  out.push_punct('>', Spacing::Alone, g.gt_span);
  return out;
}

}  // namespace

TokenStream Generics::impl_generics() const {
  return bracketed(*this, [](const GenericParam& p, TokenStream& out) { out.append(p.decl); });
}

TokenStream Generics::ty_generics() const {
  return bracketed(*this, [](const GenericParam& p, TokenStream& out) { out.append(p.name); });
}

TokenStream Generics::where_clause_tokens() const {
  // `where` alone declares nothing.
  if (where_clause.size() <= 1) return {};
  return where_clause;
}

}  // namespace rs::ast
