// The item a derive is applied to: a struct (named, tuple or unit), an enum or a union, with
// its attributes, visibility, name, generics and fields or variants.
#include "rust/syntax/parse.h"
#include "rust/syntax/parse_internal.h"

namespace rs {
namespace {

using detail::own;

// The parts are read in source order, and `start` is taken before the attributes so that
// `field.tokens` covers them too. For a tuple field `named` is false: no name or colon is read and
// `ident` stays absent.
Result<ast::Field> parse_field(ParseStream& in, bool named) {
  const Token* start = in.position();
  ast::Field field;
  RS_TRY(field.attrs, parse_outer_attributes(in));
  RS_TRY(field.vis, parse_visibility(in));
  if (named) {
    RS_TRY(Token ident, in.parse_ident());
    field.ident = std::move(ident);
    if (!detail::is_single_colon(in)) return in.error("expected `:`");
    in.advance();
  }
  RS_TRY(field.ty, parse_type(in));
  field.tokens = own(in.since(start));
  return field;
}

// The fields inside the brace or parenthesis group `g`, which the cursor is at.
Result<ast::Fields> parse_fields(ParseStream& in) {
  // `advance` puts the outer cursor behind the group, while `g` still points at it for its
  // delimiter and contents. The delimiter alone decides whether the fields have names.
  const Token* g = in.advance();
  const bool named = g->delimiter == Delimiter::Brace;
  RS_TRY(ParseStream inner, in.enter(g));
  ast::Fields fields;
  fields.style = named ? ast::Fields::Style::Named : ast::Fields::Style::Unnamed;
  RS_TRY(fields.fields, parse_terminated<ast::Field>(
                            inner, [named](ParseStream& s) { return parse_field(s, named); }));
  return fields;
}

Result<ast::Variant> parse_variant(ParseStream& in) {
  const Token* start = in.position();
  ast::Variant variant;
  RS_TRY(variant.attrs, parse_outer_attributes(in));
  // The compiler rejects a visibility on a variant later; syntactically it may stand here.
  RS_TRY(ast::Visibility vis, parse_visibility(in));
  (void)vis;
  RS_TRY(variant.ident, in.parse_ident());
  // A variant with neither group keeps the default `Unit` style.
  if (in.peek_group(Delimiter::Brace) || in.peek_group(Delimiter::Parenthesis)) {
    RS_TRY(variant.fields, parse_fields(in));
  }
  // `peek_punct('=')` sees one character and would also accept the first half of `==` or `=>`, so
  // both are ruled out before a discriminant is read.
  if (in.peek_punct('=') && !in.peek_op("==") && !in.peek_op("=>")) {
    in.advance();
    RS_TRY(ast::Expr discriminant, parse_expr(in));
    variant.discriminant = std::move(discriminant);
  }
  // Taken last, so that the extent includes the discriminant as well as the attributes and fields.
  variant.tokens = own(in.since(start));
  return variant;
}

}  // namespace

// The parts are read strictly in source order, and the first failure is returned in place of a
// partly filled input. Nesting starts at depth 0.
Result<ast::DeriveInput> parse_derive_input(TokenSlice tokens, Edition edition) {
  ParseStream in(tokens, Span::call_site(), 0, edition);
  ast::DeriveInput input;
  RS_TRY(input.attrs, parse_outer_attributes(in));
  RS_TRY(input.vis, parse_visibility(in));
  // `union` is a keyword by context alone, so it counts as one when an identifier, the name,
  // follows it. This looks one token ahead before anything is consumed.
  const Token* name_after_union = in.peek(1);
  if (in.eat_ident("struct")) {
    input.body = ast::DeriveInput::Body::Struct;
  } else if (in.eat_ident("enum")) {
    input.body = ast::DeriveInput::Body::Enum;
  } else if (in.peek_ident("union") && name_after_union != nullptr &&
             name_after_union->is_ident()) {
    in.advance();
    input.body = ast::DeriveInput::Body::Union;
  } else {
    return in.error("expected `struct`, `enum` or `union`");
  }
  RS_TRY(input.ident, in.parse_ident());
  RS_TRY(input.generics, parse_generics(in));
  RS_CHECK(parse_where_clause(in, input.generics));
  // A `where` without predicates counts too, since the stored clause includes the keyword. The
  // flag also picks the error texts below, which stop offering `where` once it has been read.
  const bool has_where = !input.generics.where_clause.empty();
  switch (input.body) {
    case ast::DeriveInput::Body::Struct:
      // A brace struct has its where clause before the fields, a tuple struct after them, as in
      // `struct S<T>(T) where T: Copy;`. Hence parentheses are refused once a clause was read, and
      // the tuple branch looks for one again before the required `;`.
      if (in.peek_group(Delimiter::Brace)) {
        RS_TRY(input.fields, parse_fields(in));
      } else if (!has_where && in.peek_group(Delimiter::Parenthesis)) {
        RS_TRY(input.fields, parse_fields(in));
        RS_CHECK(parse_where_clause(in, input.generics));
        RS_CHECK(in.expect_op(";"));
      } else if (in.peek_punct(';')) {
        in.advance();
        input.fields.style = ast::Fields::Style::Unit;
      } else {
        return in.error(has_where ? "expected `{` or `;`" : "expected `where`, `{`, `(` or `;`");
      }
      break;
    case ast::DeriveInput::Body::Enum: {
      if (!in.peek_group(Delimiter::Brace))
        return in.error(has_where ? "expected `{`" : "expected `where` or `{`");
      RS_TRY(ParseStream variants, in.enter(in.advance()));
      RS_TRY(input.variants, parse_terminated<ast::Variant>(variants, parse_variant));
      break;
    }
    case ast::DeriveInput::Body::Union:
      if (!in.peek_group(Delimiter::Brace))
        return in.error(has_where ? "expected `{`" : "expected `where` or `{`");
      // The group was checked to be a brace, so the fields of a union come out as `Named`.
      RS_TRY(input.fields, parse_fields(in));
      break;
  }
  // A derive input is exactly one item, so tokens left after it are an error.
  RS_CHECK(in.expect_end());
  return input;
}

}  // namespace rs
