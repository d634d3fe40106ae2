// Generic parameters (`<'a, T: Bound = Default, const N: usize>`), where clauses, and the
// bound lists both of them use.
#include "rust/syntax/parse.h"
#include "rust/syntax/parse_internal.h"

namespace rs {
namespace detail {
namespace {

Status expect_colon_before_bounds(ParseStream& in) {
  if (!is_single_colon(in)) return in.error("expected `:`");
  in.advance();
  return {};
}

// Peeks only and never moves the cursor. A false answer ends the loop in skip_bounds without an
// error, which is how an empty list such as `T:` and a trailing `+` are accepted.
bool can_begin_bound(const ParseStream& in) {
  const Token* t = in.peek(0);
  if (t == nullptr) return false;
  if (in.peek_lifetime() || t->is_group(Delimiter::Parenthesis)) return true;
  if (t->is_punct('?') || t->is_punct('~')) return true;
  if (in.peek_op("::")) return true;
  if (t->is_ident("for") || t->is_ident("use") || t->is_ident("const") || t->is_ident("async")) {
    return true;
  }
  return is_path_segment_word(t, in.edition());
}

// Checks the syntax of one bound and leaves the cursor after it, keeping no node. A parenthesised
// bound costs two levels, because RS_NEST raises the depth and `enter` adds one to the raised
// value: starting at depth 0, the contents of `(A)` are entered at depth 2.
Status skip_bound(ParseStream& in) {
  RS_NEST(in);
  if (in.peek_lifetime()) return skip_lifetime(in);
  if (in.peek_group(Delimiter::Parenthesis)) {
    // `advance` moves the outer cursor past the whole group, so only the inner stream is left to
    // parse. One bound must fill the parentheses: in `(A + B)` the `+` is left over and expect_end
    // rejects it.
    RS_TRY(ParseStream inner, in.enter(in.advance()));
    RS_CHECK(skip_bound(inner));
    return inner.expect_end();
  }
  // Precise capturing in `impl Trait + use<'a, T>`.
  if (in.peek_ident("use")) {
    in.advance();
    if (!in.peek_punct('<')) return in.error("expected `<`");
    RS_TRY(auto args, parse_angle_args(in));
    (void)args;
    return {};
  }
  // From here the order is fixed: a modifier, then `for<...>`, then `?`, then the path. In the
  // 2015 edition `async` is not taken as a modifier and goes on to the path test.
  if (in.peek_punct('~')) {
    in.advance();
    RS_CHECK(in.expect_keyword("const"));
  } else if (in.peek_ident("const") || (in.peek_ident("async") && in.edition() >= Edition::E2018)) {
    in.advance();
  }
  if (in.peek_ident("for")) RS_CHECK(skip_bound_lifetimes(in));
  if (in.peek_punct('?')) in.advance();
  // Tested before parse_path_in so that a stray token after `?` or `const` is reported as a
  // missing bound.
  if (!in.peek_op("::") && !is_path_segment_word(in.peek(0), in.edition()))
    return in.error("expected trait bound");
  RS_TRY(ast::Path path, parse_path_in(in, PathStyle::Type));
  (void)path;
  return {};
}

}  // namespace

Status skip_bound_lifetimes(ParseStream& in) {
  RS_CHECK(in.expect_keyword("for"));
  RS_CHECK(in.expect_op("<"));
  // `for<>` passes because the loop may run zero times, and `for<'a,>` because the test sees `>`
  // after the comma. At the end of input the test stays true, so the body runs and skip_lifetime
  // reports the error.
  while (!in.peek_punct('>')) {
    RS_TRY(auto attrs, parse_outer_attributes(in));
    (void)attrs;
    RS_CHECK(skip_lifetime(in));
    if (is_single_colon(in)) {
      in.advance();
      RS_CHECK(skip_lifetime_bounds(in));
    }
    if (!in.eat_op(",")) break;
  }
  if (!in.peek_punct('>')) return in.error("expected `,` or `>`");
  in.advance();
  return {};
}

Status skip_bounds(ParseStream& in, bool allow_plus) {
  while (can_begin_bound(in)) {
    RS_CHECK(skip_bound(in));
    // `+=` is an operator, not a separator, so the cursor stays in front of it. When `allow_plus`
    // is false, a following `+` is also left for the caller.
    if (!allow_plus || !in.peek_punct('+') || in.peek_op("+=")) break;
    in.advance();
  }
  return {};
}

Status skip_lifetime_bounds(ParseStream& in) {
  while (in.peek_lifetime()) {
    RS_CHECK(skip_lifetime(in));
    if (!in.peek_punct('+')) break;
    in.advance();
  }
  return {};
}

}  // namespace detail

using detail::is_single_colon;
using detail::own;

// Sub-parsers check the grammar and move the cursor, while the saved positions let `since` cut out
// the tokens they covered. For `#[x] T: A = B` this gives attrs `#[x]`, name `T`, bounds `A`, decl
// `#[x] T: A` and default `B`. Without a `<` the result is empty and the cursor does not move.
Result<ast::Generics> parse_generics(ParseStream& in) {
  ast::Generics generics;
  if (!in.peek_punct('<')) return generics;
  generics.lt_span = in.advance()->span;
  while (!in.peek_punct('>')) {
    ast::GenericParam param;
    const Token* start = in.position();
    RS_TRY(auto attrs, parse_outer_attributes(in));
    (void)attrs;
    param.attrs = own(in.since(start));
    if (in.peek_lifetime()) {
      param.kind = ast::GenericParam::Kind::Lifetime;
      const Token* name = in.position();
      RS_CHECK(detail::skip_lifetime(in));
      param.name = own(in.since(name));
      if (is_single_colon(in)) {
        in.advance();
        // Recorded apart from the bounds, since `'a:` has a colon but an empty bound list.
        param.colon = true;
        const Token* bounds = in.position();
        RS_CHECK(detail::skip_lifetime_bounds(in));
        param.bounds = own(in.since(bounds));
      }
      param.decl = own(in.since(start));
    } else if (in.eat_ident("const")) {
      param.kind = ast::GenericParam::Kind::Const;
      // Saved after `const` was consumed, so the name is `N` alone, while `decl` starts at `start`
      // and keeps the keyword and the attributes.
      const Token* name = in.position();
      RS_TRY(Token ident, in.parse_ident());
      (void)ident;
      param.name = own(in.since(name));
      if (!is_single_colon(in)) return in.error("expected `:`");
      in.advance();
      param.colon = true;
      const Token* ty = in.position();
      RS_TRY(ast::Type type, parse_type(in));
      (void)type;
      param.const_type = own(in.since(ty));
      // Copied before the `=` is looked at, which keeps the default out of the declaration.
      param.decl = own(in.since(start));
      if (in.peek_punct('=') && !in.peek_op("==")) {
        in.advance();
        const Token* value = in.position();
        RS_CHECK(detail::skip_const_arg(in));
        param.default_value = own(in.since(value));
      }
    } else {
      param.kind = ast::GenericParam::Kind::Type;
      const Token* name = in.position();
      RS_TRY(Token ident, in.parse_ident());
      (void)ident;
      param.name = own(in.since(name));
      if (is_single_colon(in)) {
        in.advance();
        param.colon = true;
        const Token* bounds = in.position();
        RS_CHECK(detail::skip_bounds(in, true));
        param.bounds = own(in.since(bounds));
      }
      param.decl = own(in.since(start));
      if (in.peek_punct('=') && !in.peek_op("==")) {
        in.advance();
        const Token* value = in.position();
        RS_TRY(ast::Type type, parse_type(in));
        (void)type;
        param.default_value = own(in.since(value));
      }
    }
    generics.params.push_back(std::move(param));
    if (!in.eat_op(",")) break;
  }
  if (!in.peek_punct('>')) return in.error("expected `,` or `>`");
  // Takes a single `>` even if it is joint with the next mark, so in `<T>=` the `=` stays for the
  // caller.
  generics.gt_span = in.advance()->span;
  return generics;
}

// Stores the clause with its `where` word, even if no predicate follows. `generics` is written
// only after the whole clause has parsed, so a failure leaves it as it was.
Status parse_where_clause(ParseStream& in, ast::Generics& generics) {
  if (!in.peek_ident("where")) return {};
  const Token* start = in.position();
  in.advance();
  // A brace group, `;` or the end of the stream closes the clause, also after a trailing comma as
  // in `where T: A, {`.
  while (!in.is_empty() && !in.peek_group(Delimiter::Brace) && !in.peek_punct(';')) {
    if (in.peek_lifetime()) {
      RS_CHECK(detail::skip_lifetime(in));
      RS_CHECK(detail::expect_colon_before_bounds(in));
      RS_CHECK(detail::skip_lifetime_bounds(in));
    } else {
      if (in.peek_ident("for")) RS_CHECK(detail::skip_bound_lifetimes(in));
      RS_TRY(ast::Type bounded, detail::parse_type_no_plus(in));
      (void)bounded;
      RS_CHECK(detail::expect_colon_before_bounds(in));
      RS_CHECK(detail::skip_bounds(in, true));
    }
    // Without a comma the clause ends here, and whatever follows is left unchecked for the caller.
    if (!in.eat_op(",")) break;
  }
  generics.where_clause = own(in.since(start));
  return {};
}

}  // namespace rs
