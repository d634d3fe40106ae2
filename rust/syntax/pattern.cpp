// Patterns, as closure parameters, `match` arms, `let` conditions and `for` loops need them.
#include "rust/syntax/parse.h"
#include "rust/syntax/parse_internal.h"

namespace rs {
namespace detail {
namespace {

// The `|` that closes a closure's parameter list matches as well, so such a parameter has to be
// read with skip_pattern_no_alt, which does not look for alternatives at its own level.
bool peek_alternative(const ParseStream& in) {
  return in.peek_punct('|') && !in.peek_op("||") && !in.peek_op("|=");
}

// A range bound: a literal, a negative literal, or a path to a constant.
Status skip_range_bound(ParseStream& in) {
  if (in.peek_punct('-')) in.advance();
  const Token* t = in.peek(0);
  if (t != nullptr && t->is_literal()) {
    in.advance();
    return {};
  }
  // A qualified path such as `<T>::MAX`.
  if (in.peek_punct('<')) {
    RS_TRY(ast::Path path, parse_qualified_path(in, PathStyle::Expr));
    (void)path;
    return {};
  }
  // In this path style `<` does not open generic arguments unless `::` precedes it.
  RS_TRY(ast::Path path, parse_path_in(in, PathStyle::Expr));
  (void)path;
  return {};
}

// Tells `0..9` from the open range `0..`, where a `,`, an `if` or the end of the stream may
// follow. It has to accept every token that skip_range_bound can start with, or an upper bound
// would be left unread.
bool can_begin_range_bound(const ParseStream& in) {
  const Token* t = in.peek(0);
  if (t == nullptr) return false;
  return t->is_literal() || t->is_punct('-') || t->is_punct('<') || in.peek_op("::") ||
         is_path_segment_word(t, in.edition());
}

// `..=hi`, `...hi` or `..hi?` after a range's lower bound.
Status skip_range_tail(ParseStream& in) {
  // These are tested before `..`, which is also how they begin. Their upper bound is required, so
  // `0..=` with nothing after it is an error, whereas `0..` is complete.
  if (in.eat_op("..=") || in.eat_op("...")) return skip_range_bound(in);
  if (in.peek_op("..")) {
    in.eat_op("..");
    if (can_begin_range_bound(in)) return skip_range_bound(in);
  }
  return {};
}

// `(a, b)`, `[a, .., z]`, `S(a, b)`: patterns separated by commas.
Status skip_pattern_list(ParseStream& in, const Token* group) {
  // The caller has already advanced `in` past `group`; only the contents are walked here. An empty
  // list and a trailing comma are both accepted.
  RS_TRY(ParseStream inner, in.enter(group));
  while (!inner.is_empty()) {
    // The full form, so alternatives need no parentheses of their own inside a list: `(A | B, c)`.
    RS_CHECK(skip_pattern(inner));
    if (inner.is_empty()) break;
    RS_CHECK(inner.expect_op(","));
  }
  return inner.expect_end();
}

// `{ a, b: pat, 0: pat, ref mut c, .. }`.
Status skip_struct_pattern_fields(ParseStream& in, const Token* group) {
  RS_TRY(ParseStream fields, in.enter(group));
  while (!fields.is_empty()) {
    RS_TRY(auto attrs, parse_outer_attributes(fields));
    (void)attrs;
    // `..` has to come last: the loop ends without looking for a comma, and expect_end rejects
    // anything after it.
    if (fields.peek_op("..") && !fields.peek_op("..=")) {
      fields.eat_op("..");
      break;
    }
    const Token* member = fields.peek(0);
    // A tuple struct's field named by index, as in `S { 0: x }`. It has no shorthand, so the colon
    // and pattern are required.
    if (member != nullptr && member->is_literal() && member->lit == LitKind::Integer) {
      fields.advance();
      if (!is_single_colon(fields)) return fields.error("expected `:`");
      fields.advance();
      RS_CHECK(skip_pattern(fields));
    } else {
      const bool boxed = fields.eat_ident("box");  // `box ref x` eats both words
      const bool by_ref = fields.eat_ident("ref") || boxed;
      const bool by_mut = fields.eat_ident("mut");
      RS_TRY(Token name, fields.parse_ident());
      (void)name;
      // Only a bare name may be followed by `: pat`. With `ref` or `mut` the field is a shorthand
      // binding, so in `ref a: p` the colon is reported as a missing comma.
      if (!by_ref && !by_mut && is_single_colon(fields)) {
        fields.advance();
        RS_CHECK(skip_pattern(fields));
      }
    }
    if (fields.is_empty()) break;
    RS_CHECK(fields.expect_op(","));
  }
  return fields.expect_end();
}

// A path pattern and what may follow it: tuple-struct or struct fields, a macro
// invocation, or a range.
Status skip_path_pattern(ParseStream& in) {
  if (in.peek_punct('<')) {
    RS_TRY(ast::Path path, parse_qualified_path(in, PathStyle::Expr));
    (void)path;
  } else {
    RS_TRY(ast::Path path, parse_path_in(in, PathStyle::Expr));
    (void)path;
  }
  const Token* next = in.peek(0);
  // A path at the end of the stream is a complete pattern.
  if (next == nullptr) return {};
  if (next->is_group(Delimiter::Parenthesis)) {
    in.advance();
    return skip_pattern_list(in, next);
  }
  if (next->is_group(Delimiter::Brace)) {
    in.advance();
    return skip_struct_pattern_fields(in, next);
  }
  // A macro invocation: the `!` and its argument group are stepped over without looking inside,
  // and no range may follow.
  const Token* group = in.peek(1);
  if (next->is_punct('!') && group != nullptr && group->is_group() &&
      group->delimiter != Delimiter::None) {
    in.advance();
    in.advance();
    return {};
  }
  // Nothing else fits after a path but a range, `LO..=HI`; without one this succeeds and leaves
  // the cursor alone.
  return skip_range_tail(in);
}

// `ref mut name @ subpattern`, with the cursor after `ref`/`mut`.
Status skip_binding(ParseStream& in) {
  RS_TRY(Token name, in.parse_ident());
  (void)name;
  if (in.peek_punct('@')) {
    in.advance();
    RS_NEST(in);
    // `@` binds tighter than `|`: `x @ A | B` is read as `x @ A`, and the `|` is left for the
    // enclosing skip_pattern.
    return skip_pattern_no_alt(in);
  }
  return {};
}

// An identifier or path at the cursor: a lone identifier binds (or names a constant),
// `x @ pat` binds a subpattern, anything longer is a path pattern.
Status skip_named_pattern(ParseStream& in) {
  const Token* next = in.peek(1);
  // The check needs one token of lookahead because the name has not been consumed yet. A lone `x`
  // goes through skip_path_pattern as a path of one segment, so bindings and constants are not
  // told apart.
  if (next != nullptr && next->is_punct('@')) return skip_binding(in);
  return skip_path_pattern(in);
}

}  // namespace

Status skip_pattern(ParseStream& in) {
  // A leading `|` is allowed, as in `| A | B`. After each further `|` a pattern is required.
  if (peek_alternative(in)) in.advance();
  while (true) {
    RS_CHECK(skip_pattern_no_alt(in));
    if (!peek_alternative(in)) return {};
    in.advance();
  }
}

// Handles literals, groups and punctuation in turn, so past those branches `t` is an identifier.
// Only the cursor moves; no tree is built.
Status skip_pattern_no_alt(ParseStream& in) {
  const Token* t = in.peek(0);
  if (t == nullptr) return in.error("expected a pattern");
  if (t->is_literal()) {
    in.advance();
    return skip_range_tail(in);
  }
  if (t->is_group()) {
    // Braces belong to a pattern only after a path or `const`, never at its start.
    if (t->is_group(Delimiter::Brace)) return in.error("expected a pattern");
    in.advance();
    // Invisible delimiters wrap one whole pattern, not a comma-separated list, so alternatives are
    // allowed inside and a comma is an error.
    if (t->delimiter == Delimiter::None) {
      RS_TRY(ParseStream inner, in.enter(t));
      RS_CHECK(skip_pattern(inner));
      return inner.expect_end();
    }
    return skip_pattern_list(in, t);
  }
  if (t->is_punct()) {
    if (t->is_punct('&')) {
      RS_NEST(in);
      in.advance();
      in.eat_ident("mut");
      // `&A | B` means `(&A) | B`, so alternatives are left to the caller. `&&x` works by
      // recursing once for each `&`.
      return skip_pattern_no_alt(in);
    }
    if (t->is_punct('-')) {
      in.advance();
      const Token* lit = in.peek(0);
      if (lit == nullptr || !lit->is_literal()) return in.error("expected a literal");
      in.advance();
      return skip_range_tail(in);
    }
    if (in.peek_op("..=") || in.peek_op("...")) {
      // The operator is three punctuation tokens, hence three advances. It must be recognised
      // before the plain `..` below.
      in.advance();
      in.advance();
      in.advance();
      return skip_range_bound(in);
    }
    if (in.eat_op("..")) return {};  // the rest pattern
    if (t->is_punct('<') || in.peek_op("::")) return skip_path_pattern(in);
    return in.error("expected a pattern");
  }
  // `r#ref` or `r#box` is an ordinary name, so raw identifiers skip the keyword tests that follow.
  if (t->raw) return skip_named_pattern(in);
  const std::string_view word = t->text;
  if (word == "_" || word == "true" || word == "false") {
    in.advance();
    return {};
  }
  if (word == "ref" || word == "mut") {
    in.advance();
    // `ref mut x` is one binding mode, while after `mut` no second modifier is accepted.
    if (word == "ref") in.eat_ident("mut");
    return skip_binding(in);
  }
  if (word == "box") {
    RS_NEST(in);
    in.advance();
    return skip_pattern_no_alt(in);
  }
  // `const { N }`: the second advance steps over the whole block, whose contents are not examined.
  // Without a brace, `const` falls through to the keyword error.
  if (word == "const" && in.peek(1) != nullptr && in.peek(1)->is_group(Delimiter::Brace)) {
    in.advance();
    in.advance();
    return {};
  }
  if (!is_path_segment_word(t, in.edition())) {
    if (t->is_ident() && is_keyword(word, in.edition()))
      return in.error("expected a pattern, found keyword `" + std::string(word) + "`");
    return in.error("expected a pattern");
  }
  return skip_named_pattern(in);
}

}  // namespace detail

// Returns the pattern's source tokens, found by noting the cursor before and after the skip.
Result<TokenStream> parse_pattern(ParseStream& in) {
  const Token* start = in.position();
  RS_CHECK(detail::skip_pattern(in));
  return detail::own(in.since(start));
}

}  // namespace rs
