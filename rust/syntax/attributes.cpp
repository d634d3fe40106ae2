// Outer attributes (`#[path]`, `#[path(...)]`, `#[path = value]`) and visibilities
// (`pub`, `pub(crate)`, `pub(self)`, `pub(super)`, `pub(in path)`).
#include <string>

#include "rust/syntax/parse.h"
#include "rust/syntax/parse_internal.h"

namespace rs {
namespace {

using detail::own;

// Attribute paths may use keywords as segments (`#[unsafe(no_mangle)]`, `#[r#type]`).
Result<ast::Path> parse_meta_path(ParseStream& in) {
  const Token* start = in.position();
  ast::Path path;
  path.leading_colon = in.eat_op("::");
  do {
    const Token* seg_start = in.position();
    RS_TRY(Token ident, in.parse_ident_or_keyword());
    ast::PathSegment seg;
    seg.ident = std::move(ident);
    seg.tokens = own(in.since(seg_start));
    path.segments.push_back(std::move(seg));
  } while (in.eat_op("::"));
  path.tokens = own(in.since(start));
  return path;
}

Result<ast::Attribute> parse_one_attribute(ParseStream& in) {
  const Token* start = in.position();
  in.advance();  // `#`
  const Token* bracket = in.advance();
  RS_TRY(ParseStream body, in.enter(bracket));
  // `#[$meta]` from a declarative macro puts the meta item in an invisible group.
  if (const Token* only = body.peek(0);
      only != nullptr && only->is_group(Delimiter::None) && body.peek(1) == nullptr) {
    RS_TRY(ParseStream inner, body.enter(body.advance()));
    body = inner;
  }
  ast::Attribute attr;
  attr.style = ast::Attribute::Style::Outer;
  RS_TRY(attr.path, parse_meta_path(body));
  if (body.is_empty()) {
    attr.meta = ast::Attribute::Meta::Path;
  } else if (const Token* g = body.peek(0); g->is_group() && g->delimiter != Delimiter::None) {
    body.advance();
    attr.meta = ast::Attribute::Meta::List;
    attr.args_group = *g;
    attr.args = TokenStream(TokenSlice::contents(g));
    RS_CHECK(body.expect_end());
  } else if (body.peek_punct('=') && !body.peek_op("==")) {
    attr.meta = ast::Attribute::Meta::NameValue;
    attr.eq = *body.advance();
    const Token* value_start = body.position();
    RS_CHECK(detail::skip_expr(body));
    attr.value = own(body.since(value_start));
    RS_CHECK(body.expect_end());
  } else {
    return body.error("expected `(`, `[`, `{` or `=`");
  }
  attr.tokens = own(in.since(start));
  return attr;
}

// The contents of `pub(...)` that make it a restricted visibility rather than `pub`
// followed by a parenthesised tuple-field type.
bool is_restriction(const Token* group) {
  TokenSlice inside = TokenSlice::contents(group);
  if (inside.empty()) return false;
  const Token* first = inside.first;
  if (first->is_ident("in")) return true;
  const bool one_word = TokenSlice::next(first) == inside.last;
  return one_word &&
         (first->is_ident("crate") || first->is_ident("self") || first->is_ident("super"));
}

}  // namespace

Result<std::vector<ast::Attribute>> parse_outer_attributes(ParseStream& in) {
  std::vector<ast::Attribute> attrs;
  while (in.peek_punct('#')) {
    const Token* bracket = in.peek(1);
    if (bracket == nullptr || !bracket->is_group(Delimiter::Bracket)) break;
    RS_TRY(ast::Attribute attr, parse_one_attribute(in));
    attrs.push_back(std::move(attr));
  }
  return attrs;
}

Result<ast::Visibility> parse_visibility(ParseStream& in) {
  const Token* start = in.position();
  ast::Visibility vis;
  if (in.peek_group(Delimiter::None)) {
    // `$vis:vis` from a declarative macro: an invisible group holding the visibility, or
    // nothing at all for an inherited one.
    ParseStream probe = in;
    RS_TRY(ParseStream inner, probe.enter(probe.advance()));
    if (inner.is_empty() || inner.peek_ident("pub")) {
      RS_TRY(ast::Visibility inside, parse_visibility(inner));
      if (inner.is_empty()) {
        in = probe;
        if (!inside.tokens.empty()) vis.tokens = own(in.since(start));
        return vis;
      }
    }
    return vis;
  }
  if (!in.eat_ident("pub")) return vis;
  if (const Token* g = in.peek(0);
      g != nullptr && g->is_group(Delimiter::Parenthesis) && is_restriction(g)) {
    in.advance();
    RS_TRY(ParseStream inner, in.enter(g));
    if (inner.eat_ident("in")) {
      RS_TRY(ast::Path path, parse_mod_style_path(inner));
      (void)path;
    } else {
      inner.advance();
    }
    RS_CHECK(inner.expect_end());
  }
  vis.tokens = own(in.since(start));
  return vis;
}

}  // namespace rs
