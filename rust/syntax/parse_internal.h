// Pieces shared by the parser's source files and not part of its interface: the nesting
// guard, token copies for nodes, and the parsers of sub-grammars whose results no node keeps
// (bounds, patterns inside other nodes, expressions inside types).
#pragma once

#include <string_view>
#include <vector>

#include "rust/error.h"
#include "rust/lexer.h"
#include "rust/syntax/ast.h"
#include "rust/syntax/parse.h"
#include "rust/token.h"

namespace rs::detail {

inline constexpr std::string_view kTooDeep = "syntax nested more than 256 levels deep";
static_assert(kMaxNesting == 256, "the message above names the limit");

// One level of recursion that does not enter a group (`&&&&T`, `Vec<Vec<...>>`, `|| || x`).
// Groups entered through `ParseStream::enter` inherit the depth, so the two kinds of nesting
// share one limit.
class Nest {
 public:
  explicit Nest(ParseStream& in) : in_(in), saved_(in.depth()) { in_.set_depth(saved_ + 1); }
  ~Nest() { in_.set_depth(saved_); }
  Nest(const Nest&) = delete;
  Nest& operator=(const Nest&) = delete;
  bool too_deep() const { return in_.depth() > kMaxNesting; }

 private:
  ParseStream& in_;
  int saved_;
};

#define RS_NEST(in)                     \
  ::rs::detail::Nest rs_nest_guard(in); \
  if (rs_nest_guard.too_deep()) return (in).error(::rs::detail::kTooDeep)

// A node's own copy of its tokens. The last tree may have been joint with a punctuation mark
// that belongs to what follows (`>` of `Vec<u8>=`); alone in the copy, it is made alone, so
// that re-emitting the node never glues it to a neighbour.
TokenStream own(TokenSlice tokens);

// Whether the tree at `t` is a `:` that is not the start of `::`.
bool is_single_colon(const ParseStream& in, size_t n = 0);
// `_`, which arrives as an identifier.
bool is_underscore(const Token* t);
// A word that can be a path segment: an identifier (raw or not) that is no keyword of
// `edition`, or one of `self`, `Self`, `super`, `crate`, `$crate`.
bool is_path_segment_word(const Token* t, Edition edition);

Status skip_lifetime(ParseStream& in);  // `'a` ("expected lifetime")

// Which paths are being parsed: in types, generic arguments follow a segment directly and
// `Fn(A) -> B` is allowed; in expressions they need `::<`; module paths have none.
enum class PathStyle : uint8_t { Type, Expr, Mod };
Result<ast::Path> parse_path_in(ParseStream& in, PathStyle style);
// `<T as Trait>::rest` or `<T>::rest` with the cursor at `<`; the returned path holds the
// segments after the qualified part.
Result<ast::Path> parse_qualified_path(ParseStream& in, PathStyle style);
// `<args>` with the cursor at `<`.
Result<std::vector<ast::GenericArgument>> parse_angle_args(ParseStream& in);

Result<ast::Type> parse_type_no_plus(ParseStream& in);
// `for<'a, 'b>` with the cursor at `for`.
Status skip_bound_lifetimes(ParseStream& in);
// `bound + bound + ...` (possibly empty, trailing `+` allowed); only one bound when
// `allow_plus` is false.
Status skip_bounds(ParseStream& in, bool allow_plus);
// `'a + 'b + ...`, possibly empty.
Status skip_lifetime_bounds(ParseStream& in);

struct ExprContext {
  bool no_struct = false;  // in `if`, `while`, `match` and `for` heads: `x {` is not a literal
  bool allow_let = false;  // in `if` and `while` conditions
};
Status skip_expr(ParseStream& in, ExprContext ctx = {});
// A generic or const-parameter default argument: literal, `-literal`, block, or path.
Status skip_const_arg(ParseStream& in);
bool can_begin_expr(const ParseStream& in, ExprContext ctx = {});

Status skip_pattern(ParseStream& in);         // with `|` alternatives
Status skip_pattern_no_alt(ParseStream& in);  // closure parameters

}  // namespace rs::detail
