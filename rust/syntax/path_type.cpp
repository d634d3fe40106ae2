// Paths with their generic arguments, qualified paths, and types to the Rust Reference
// grammar.
#include "rust/syntax/parse.h"
#include "rust/syntax/parse_internal.h"

namespace rs {
namespace detail {
namespace {

using Kind = ast::Type::Kind;

// Only looks ahead. `::` is two punctuation tokens, so the token that decides is at index 2: `<`
// for `a::<T>`, an identifier for `a::b`, which parse_segments handles as a further segment.
bool peek_turbofish(const ParseStream& in) {
  if (!in.peek_op("::")) return false;
  const Token* after = in.peek(2);
  return after != nullptr && after->is_punct('<');
}

// A constant named by a path, such as `N`, cannot be told from a type by its tokens, so it is not
// recognised here and parses as a type. A leading `-` covers negative literals such as `-1`.
bool starts_const_arg(const ParseStream& in) {
  const Token* t = in.peek(0);
  if (t == nullptr) return false;
  if (t->is_literal() || t->is_group(Delimiter::Brace)) return true;
  if (t->is_ident("true") || t->is_ident("false")) return true;
  return t->is_punct('-');
}

// Lifetimes and constants are tried first because parse_type rejects a literal. Only a plain type
// argument keeps its parsed form, in `arg.type`; for the other kinds the value is merely stepped
// over and survives in `arg.tokens`.
Result<ast::GenericArgument> parse_generic_argument(ParseStream& in) {
  using ArgKind = ast::GenericArgument::Kind;
  const Token* start = in.position();
  ast::GenericArgument arg;
  if (in.peek_lifetime()) {
    arg.kind = ArgKind::Lifetime;
    RS_CHECK(skip_lifetime(in));
  } else if (starts_const_arg(in)) {
    arg.kind = ArgKind::Const;
    RS_CHECK(skip_const_arg(in));
  } else {
    // `Item = T`, `Item<'a> = T`, `N = 3` and `Item: Bound` name an associated item: a
    // one-segment path followed by `=` or `:`. Anything else is a type.
    RS_TRY(ast::Type ty, parse_type(in));
    // parse_qualified_path returns only the segments after `>::`, so `<T as Tr>::Item` also has
    // exactly one segment; the `qself` test is what keeps it from counting as an associated item
    // name. Angle-bracketed arguments are allowed, for `Item<'a> = T`.
    const bool one_segment = ty.kind == Kind::Path && !ty.qself && !ty.path.leading_colon &&
                             ty.path.segments.size() == 1 &&
                             ty.path.segments[0].args != ast::PathSegment::Args::Parenthesized;
    if (one_segment && in.peek_punct('=') && !in.peek_op("==")) {
      in.advance();
      if (starts_const_arg(in)) {
        arg.kind = ArgKind::AssocConst;
        RS_CHECK(skip_const_arg(in));
      } else {
        arg.kind = ArgKind::AssocType;
        RS_TRY(ast::Type value, parse_type(in));
        (void)value;
      }
    } else if (one_segment && is_single_colon(in)) {
      in.advance();
      arg.kind = ArgKind::Constraint;
      RS_CHECK(skip_bounds(in, true));
    } else {
      arg.kind = ArgKind::Type;
      arg.type.push_back(std::move(ty));
    }
  }
  // Covers the whole argument, so for `Item = T` it runs from `Item` through `T`.
  arg.tokens = own(in.since(start));
  return arg;
}

// `(A, B) -> C` after a path segment in a type.
Status skip_parenthesized_args(ParseStream& in) {
  // The advance moves `in` past the whole group while `inner` walks its contents, so `in` already
  // stands at a possible `->`.
  RS_TRY(ParseStream inner, in.enter(in.advance()));
  RS_TRY(auto inputs, parse_terminated<ast::Type>(inner, parse_type));
  (void)inputs;
  if (in.eat_op("->")) {
    // Without plus, because in `Fn(A) -> B + Send` the `+ Send` belongs to the enclosing bound
    // list and must be left for it.
    RS_TRY(ast::Type output, parse_type_no_plus(in));
    (void)output;
  }
  return {};
}

// `dyn` at the cursor begins a trait object. Before 2018 `dyn` is a keyword only where a bound
// follows it: `dyn::Trait` and `dyn<T>` are paths, `dyn Trait` is a trait object.
bool starts_dyn_type(const ParseStream& in) {
  if (!in.peek_ident("dyn")) return false;
  // From 2018 on the word alone decides. A missing bound is then reported by expect_bounds instead
  // of `dyn` being taken for a path.
  if (in.edition() >= Edition::E2018) return true;
  const Token* next = in.peek(1);
  if (next == nullptr) return false;
  // These are the tokens that can open a bound: `'a`, `?Sized`, `(Trait)`, `for<'a> Trait` or a
  // path. In `dyn::Trait` the next token is `:`, so the answer is false and parse_type_impl goes
  // on to its path branch.
  return next->is_punct('\'') || next->is_punct('?') || next->is_group(Delimiter::Parenthesis) ||
         next->is_ident("for") || is_path_segment_word(next, in.edition());
}

// Consumes nothing; parse_segments takes the word itself after success. `_` is an identifier token
// too, but gets the general message rather than being called a keyword.
Status expect_segment_word(const ParseStream& in) {
  const Token* t = in.peek(0);
  if (is_path_segment_word(t, in.edition())) return {};
  if (t != nullptr && t->is_ident() && t->text != "_") {
    return in.error("expected identifier, found keyword `" + t->text + "`");
  }
  return in.error("expected identifier");
}

// Segments from the cursor: `a::b<T>::c`, without a leading `::`.
Status parse_segments(ParseStream& in, PathStyle style, ast::Path& path) {
  // One segment per pass. The style decides which arguments a segment may carry: Type accepts
  // `a<T>`, `a::<T>` and `a(A) -> B`, Mod accepts none, and the remaining style only `a::<T>`,
  // since a bare `<` in an expression is a comparison.
  while (true) {
    const Token* seg_start = in.position();
    RS_CHECK(expect_segment_word(in));
    ast::PathSegment seg;
    seg.ident = *in.advance();
    // `x as usize <= y`: a `<=` after a type is a comparison, never generic arguments.
    if (style == PathStyle::Type && in.peek_punct('<') && !in.peek_op("<=")) {
      seg.args = ast::PathSegment::Args::AngleBracketed;
      RS_TRY(seg.angle_args, parse_angle_args(in));
    } else if (style != PathStyle::Mod && peek_turbofish(in)) {
      // parse_angle_args expects the cursor on `<`, so the `::` has to go first.
      in.eat_op("::");
      seg.args = ast::PathSegment::Args::AngleBracketed;
      RS_TRY(seg.angle_args, parse_angle_args(in));
    } else if (style == PathStyle::Type && in.peek_group(Delimiter::Parenthesis)) {
      seg.args = ast::PathSegment::Args::Parenthesized;
      RS_CHECK(skip_parenthesized_args(in));
    }
    // Taken before the separator is eaten, so a segment's tokens include its generic arguments but
    // not the `::` that follows.
    seg.tokens = own(in.since(seg_start));
    path.segments.push_back(std::move(seg));
    if (!in.peek_op("::")) return {};
    const Token* after = in.peek(2);
    // The `::` is eaten only once an identifier is known to follow, so for `a::{b, c}` or `a::*`
    // the cursor stays on `::` and the caller can handle the rest. A keyword counts as an
    // identifier here: `a::match` goes round again and fails in expect_segment_word.
    if (after == nullptr || !after->is_ident()) return {};
    in.eat_op("::");
  }
}

// Called with the cursor on `unsafe`, `extern` or `fn`; any `for<...>` has been consumed by
// parse_type_impl. The qualifiers are accepted in that order only, and nothing but the cursor
// position is produced.
Status skip_bare_fn(ParseStream& in) {
  in.eat_ident("unsafe");
  // The ABI string is optional: both `extern "C" fn()` and `extern fn()` pass.
  if (in.eat_ident("extern") && in.peek_string_literal()) in.advance();
  RS_CHECK(in.expect_keyword("fn"));
  if (!in.peek_group(Delimiter::Parenthesis)) return in.error("expected `(`");
  RS_TRY(ParseStream params, in.enter(in.advance()));
  while (!params.is_empty()) {
    RS_TRY(auto attrs, parse_outer_attributes(params));
    (void)attrs;
    // Leaves the loop without looking for a comma, so expect_end below rejects whatever follows
    // the `...`.
    if (params.eat_op("...")) break;
    const Token* name = params.peek(0);
    // A name is optional, as in `fn(x: u8, u16)`. Requiring a single colon keeps the path `a::B`
    // from losing its first segment as a name. Keywords are refused unless written raw, while `_`
    // is allowed.
    if (name != nullptr && name->is_ident() && is_single_colon(params, 1) &&
        (is_underscore(name) || name->raw || !is_keyword(name->text, params.edition()))) {
      params.advance();
      params.advance();
    }
    RS_TRY(ast::Type ty, parse_type(params));
    (void)ty;
    // Lets the last parameter go without a comma; after a trailing comma the loop condition ends
    // the list instead.
    if (params.is_empty()) break;
    RS_CHECK(params.expect_op(","));
  }
  RS_CHECK(params.expect_end());
  if (in.eat_op("->")) {
    RS_TRY(ast::Type output, parse_type_no_plus(in));
    (void)output;
  }
  return {};
}

// skip_bounds may succeed without consuming anything, so an unmoved cursor is the sign that no
// bound was there, as in `impl` followed directly by `,`.
Status expect_bounds(ParseStream& in, bool allow_plus) {
  const Token* before = in.position();
  RS_CHECK(skip_bounds(in, allow_plus));
  if (in.position() == before) return in.error("expected trait bound");
  return {};
}

// Chooses the form of type from the first token. `allow_plus` tells whether a `+` at this level
// may extend the type into a list of bounds; it is false after `&`, `*` and `->`. `t` keeps
// pointing at the first token after the cursor has moved on, and later branches rely on that.
Result<ast::Type> parse_type_impl(ParseStream& in, bool allow_plus) {
  const Token* start = in.position();
  const Token* t = in.peek(0);
  if (t == nullptr) return in.error("expected a type");
  ast::Type ty;
  if (t->is_group()) {
    // Inside a group the elements are parsed with plus allowed again, whatever `allow_plus` says,
    // because the delimiters bound the list. That is why `&(A + Send)` parses while `&A + Send`
    // stops before the `+`.
    RS_TRY(ParseStream inner, in.enter(in.advance()));
    switch (t->delimiter) {
      case Delimiter::None: {
        // A group without visible delimiters, as macro expansion produces around a substituted
        // type. It must hold exactly one type.
        ty.kind = Kind::Group;
        RS_TRY(ast::Type elem, parse_type(inner));
        ty.elems.push_back(std::move(elem));
        break;
      }
      case Delimiter::Parenthesis: {
        ty.kind = Kind::Tuple;
        // `()` is a tuple without elements.
        if (inner.is_empty()) break;
        RS_TRY(ast::Type first, parse_type(inner));
        ty.elems.push_back(std::move(first));
        // Only a comma separates a parenthesized type from a tuple: `(T)` ends as Paren, `(T,)` as
        // a Tuple with one element and `(A, B)` as a Tuple with two.
        bool comma = false;
        while (!inner.is_empty()) {
          RS_CHECK(inner.expect_op(","));
          comma = true;
          if (inner.is_empty()) break;
          RS_TRY(ast::Type elem, parse_type(inner));
          ty.elems.push_back(std::move(elem));
        }
        if (!comma) ty.kind = Kind::Paren;
        break;
      }
      case Delimiter::Bracket: {
        RS_TRY(ast::Type elem, parse_type(inner));
        ty.elems.push_back(std::move(elem));
        // Assumed to be a slice until something follows the element: `[T]` stays Slice, `[T; 4]`
        // becomes Array. The length is skipped as an expression and is found only in `ty.tokens`.
        ty.kind = Kind::Slice;
        if (!inner.is_empty()) {
          RS_CHECK(inner.expect_op(";"));
          RS_CHECK(skip_expr(inner));
          ty.kind = Kind::Array;
        }
        break;
      }
      case Delimiter::Brace:
        // Reported at the group's own span, since the cursor has already moved past it.
        return Error::at(t->span, "expected a type");
    }
    RS_CHECK(inner.expect_end());
  } else if (t->is_punct('!')) {
    in.advance();
    ty.kind = Kind::Never;
  } else if (is_underscore(t)) {
    in.advance();
    ty.kind = Kind::Infer;
  } else if (t->is_punct('&') || t->is_punct('*')) {
    RS_NEST(in);
    // Takes a single mark. `&&T` needs no case of its own: the second `&` is met by the recursive
    // call, giving a Reference whose element is a Reference.
    in.advance();
    if (t->is_punct('&')) {
      ty.kind = Kind::Reference;
      if (in.peek_lifetime()) RS_CHECK(skip_lifetime(in));
      in.eat_ident("mut");
    } else {
      ty.kind = Kind::Ptr;
      if (!in.eat_ident("const") && !in.eat_ident("mut")) {
        return in.error("expected `mut` or `const` keyword in raw pointer type");
      }
    }
    // `&A + B` must end after `A`, so that the `+` is left to the caller.
    RS_TRY(ast::Type elem, parse_type_no_plus(in));
    ty.elems.push_back(std::move(elem));
  } else if (t->is_punct('<')) {
    ty.kind = Kind::Path;
    ty.qself = true;
    // `ty.path` receives only the part after `>::`; the self type and the trait remain visible in
    // `ty.tokens` alone.
    RS_TRY(ty.path, parse_qualified_path(in, PathStyle::Type));
  } else if (t->is_ident("fn") || t->is_ident("unsafe") || t->is_ident("extern")) {
    ty.kind = Kind::BareFn;
    RS_CHECK(skip_bare_fn(in));
  } else if (t->is_ident("for")) {
    // The lifetimes are read only to reach the token that tells a function pointer from a trait
    // object. In the second case the cursor is put back, because the `for<...>` is part of the
    // first bound.
    RS_CHECK(skip_bound_lifetimes(in));
    const Token* next = in.peek(0);
    if (next != nullptr &&
        (next->is_ident("fn") || next->is_ident("unsafe") || next->is_ident("extern"))) {
      ty.kind = Kind::BareFn;
      RS_CHECK(skip_bare_fn(in));
    } else {
      // `for<'a> Trait<'a> + Send`: a trait object whose first bound is higher-ranked.
      in.reset(start);
      ty.kind = Kind::TraitObject;
      RS_CHECK(expect_bounds(in, allow_plus));
    }
  } else if (t->is_ident("impl") || starts_dyn_type(in)) {
    in.advance();
    ty.kind = t->is_ident("impl") ? Kind::ImplTrait : Kind::TraitObject;
    RS_CHECK(expect_bounds(in, allow_plus));
  } else if (in.peek_lifetime() && allow_plus) {
    // A leading lifetime, as in `'a + Trait`, makes sense only as the start of a bound list, so
    // without plus it falls through to the error at the end.
    ty.kind = Kind::TraitObject;
    RS_CHECK(expect_bounds(in, true));
  } else if (in.peek_op("::") || is_path_segment_word(t, in.edition())) {
    RS_TRY(ty.path, parse_path_in(in, PathStyle::Type));
    // `name!(...)`, `name![...]` or `name!{...}` is a macro in type position. A group without
    // visible delimiters does not count as its argument list.
    const Token* bang = in.peek(0);
    const Token* group = in.peek(1);
    if (bang != nullptr && bang->is_punct('!') && group != nullptr && group->is_group() &&
        group->delimiter != Delimiter::None) {
      in.advance();
      in.advance();
      ty.kind = Kind::Macro;
    } else if (allow_plus && in.peek_punct('+') && !in.peek_op("+=")) {
      // A bare trait object of the 2015 edition: `Trait + Send`.
      in.advance();
      // The first trait is kept in `ty.path`; the added bounds are only in `ty.tokens`.
      RS_CHECK(skip_bounds(in, true));
      ty.kind = Kind::TraitObject;
    } else {
      ty.kind = Kind::Path;
    }
  } else if (t->is_ident() && t->text != "_" && is_keyword(t->text, in.edition())) {
    return in.error("expected a type, found keyword `" + t->text + "`");
  } else {
    return in.error("expected a type");
  }
  ty.tokens = own(in.since(start));
  return ty;
}

}  // namespace

// `<>` gives an empty list, and a trailing comma is accepted because the loop condition is tested
// again after it.
Result<std::vector<ast::GenericArgument>> parse_angle_args(ParseStream& in) {
  RS_NEST(in);
  RS_CHECK(in.expect_op("<"));
  std::vector<ast::GenericArgument> args;
  while (!in.peek_punct('>')) {
    RS_TRY(ast::GenericArgument arg, parse_generic_argument(in));
    args.push_back(std::move(arg));
    if (!in.eat_op(",")) break;
  }
  // A `>` that ends nested arguments may be the first half of `>>`, `>=` or `>>=`: each
  // punctuation mark is its own token, so taking one leaves the rest for the enclosing list
  // or expression.
  if (!in.peek_punct('>')) return in.error("expected `,` or `>`");
  in.advance();
  return args;
}

// `path.tokens` includes a leading `::`, which is also recorded in `leading_colon`.
Result<ast::Path> parse_path_in(ParseStream& in, PathStyle style) {
  const Token* start = in.position();
  ast::Path path;
  path.leading_colon = in.eat_op("::");
  RS_CHECK(parse_segments(in, style, path));
  path.tokens = own(in.since(start));
  return path;
}

// Parses `<T as Trait>::rest` but returns only `rest`: for `<Vec<T> as IntoIterator>::Item` the
// path has the single segment `Item`. A caller that needs the self type or the trait must keep the
// tokens from before the call.
Result<ast::Path> parse_qualified_path(ParseStream& in, PathStyle style) {
  RS_NEST(in);
  RS_CHECK(in.expect_op("<"));
  RS_TRY(ast::Type self_type, parse_type(in));
  (void)self_type;
  if (in.eat_ident("as")) {
    RS_TRY(ast::Path trait, parse_path_in(in, PathStyle::Type));
    (void)trait;
  }
  if (!in.peek_punct('>')) return in.error("expected `>`");
  in.advance();
  RS_CHECK(in.expect_op("::"));
  const Token* start = in.position();
  ast::Path path;
  RS_CHECK(parse_segments(in, style, path));
  path.tokens = own(in.since(start));
  return path;
}

Result<ast::Type> parse_type_no_plus(ParseStream& in) { return parse_type_impl(in, false); }

}  // namespace detail

Result<ast::Type> parse_type(ParseStream& in) { return detail::parse_type_impl(in, true); }

// Type style, so `a<T>` and `Fn(A) -> B` are taken whole.
Result<ast::Path> parse_path(ParseStream& in) {
  return detail::parse_path_in(in, detail::PathStyle::Type);
}

// Stops before any generic arguments: for `a::b<T>` the cursor is left on `<`.
Result<ast::Path> parse_mod_style_path(ParseStream& in) {
  return detail::parse_path_in(in, detail::PathStyle::Mod);
}

}  // namespace rs
