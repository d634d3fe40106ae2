// Expressions to the Rust Reference grammar. Only an expression's extent is kept, so operator
// chains are read in a loop: precedence decides the shape of a tree but never where the
// expression ends, and a loop cannot overflow the stack however long the chain. Statements
// inside blocks stay tokens.
#include <array>
#include <string_view>

#include "rust/syntax/parse.h"
#include "rust/syntax/parse_internal.h"

namespace rs {
namespace detail {
namespace {

// `Binary` requires an operand after it, `Range` may go without one, and `Stop` ends the
// expression and is left unread for the caller.
enum class OpClass : uint8_t { Binary, Range, Stop };

struct Operator {
  size_t len = 0;  // in tokens; 0 when no operator follows
  OpClass cls = OpClass::Stop;
};

// The longest operator at the cursor. Multi-character operators that are no binary operator
// (`=>`, `->`, `::`, `...`) are matched too, so that their first character is not taken for
// one.
Operator peek_operator(const ParseStream& in) {
  struct Entry {
    std::string_view text;
    OpClass cls;
  };
  // The first match wins, so longer operators must stand before their own prefixes: `<<=` before
  // `<<` before `<`. Assignments are listed as binary operators because `a = b` and `a += b` are
  // expressions too. Keep the array size equal to the number of rows.
  static constexpr std::array<Entry, 35> kOperators = {{
      {"<<=", OpClass::Binary}, {">>=", OpClass::Binary}, {"..=", OpClass::Range},
      {"...", OpClass::Stop},   {"==", OpClass::Binary},  {"!=", OpClass::Binary},
      {"<=", OpClass::Binary},  {">=", OpClass::Binary},  {"&&", OpClass::Binary},
      {"||", OpClass::Binary},  {"+=", OpClass::Binary},  {"-=", OpClass::Binary},
      {"*=", OpClass::Binary},  {"/=", OpClass::Binary},  {"%=", OpClass::Binary},
      {"^=", OpClass::Binary},  {"&=", OpClass::Binary},  {"|=", OpClass::Binary},
      {"<<", OpClass::Binary},  {">>", OpClass::Binary},  {"..", OpClass::Range},
      {"=>", OpClass::Stop},    {"->", OpClass::Stop},    {"::", OpClass::Stop},
      {"+", OpClass::Binary},   {"-", OpClass::Binary},   {"*", OpClass::Binary},
      {"/", OpClass::Binary},   {"%", OpClass::Binary},   {"^", OpClass::Binary},
      {"&", OpClass::Binary},   {"|", OpClass::Binary},   {"<", OpClass::Binary},
      {">", OpClass::Binary},   {"=", OpClass::Binary},
  }};
  const Token* t = in.peek(0);
  if (t == nullptr || !t->is_punct()) return {};
  for (const Entry& e : kOperators) {
    // Punctuation is one token per character, so the length of the text is also the number of
    // tokens to skip: 3 for `..=`.
    if (in.peek_op(e.text)) return {e.text.size(), e.cls};
  }
  return {};
}

// True for `..=` as well as `..`; callers that treat the two differently test for `..=`
// themselves.
bool peek_range(const ParseStream& in) { return in.peek_op("..") && !in.peek_op("..."); }

void skip_tokens(ParseStream& in, size_t n) {
  for (; n > 0; --n) in.advance();
}

// Steps over the brace group without entering it, so the statements inside are not checked.
Status expect_block(ParseStream& in) {
  if (!in.peek_group(Delimiter::Brace)) return in.error("expected `{`");
  in.advance();
  return {};
}

Status expect_single_colon(ParseStream& in) {
  if (!is_single_colon(in)) return in.error("expected `:`");
  in.advance();
  return {};
}

Status parse_expr_chain(ParseStream& in, ExprContext ctx, bool after_operand = false);
Status parse_casts(ParseStream& in);
Status parse_operand(ParseStream& in, ExprContext ctx);

// A nested expression reached without entering a group (a closure body, a condition, the
// value of `return`): one level of nesting.
Status parse_sub_expr(ParseStream& in, ExprContext ctx) {
  RS_NEST(in);
  return parse_expr_chain(in, ctx);
}

// `(a, b)`, `[a, b]`, call and index arguments: expressions separated by commas.
Status parse_expr_list(ParseStream& in) {
  // Testing for the end both before an item and after it allows an empty list and one trailing
  // comma: `a, b,` passes, while a lone `,` fails for want of an operand.
  while (!in.is_empty()) {
    RS_CHECK(parse_expr_chain(in, {}));
    if (in.is_empty()) break;
    RS_CHECK(in.expect_op(","));
  }
  return {};
}

// The caller has already moved `in` past `g`; the contents are read through a cursor of their own.
// Leftover tokens are caught by `expect_end`, except in a brace group, which is not read.
Status parse_group_contents(ParseStream& in, const Token* g) {
  RS_TRY(ParseStream inner, in.enter(g));
  switch (g->delimiter) {
    case Delimiter::Parenthesis:
      RS_CHECK(parse_expr_list(inner));
      break;
    case Delimiter::Bracket:
      // Covers `[]`, `[x; n]` and `[a, b]`. The first expression is read before the form is known,
      // and the token after it decides. After `;` exactly one expression, the length, may follow.
      if (inner.is_empty()) break;
      RS_CHECK(parse_expr_chain(inner, {}));
      if (inner.eat_op(";")) {
        RS_CHECK(parse_expr_chain(inner, {}));
      } else if (!inner.is_empty()) {
        RS_CHECK(inner.expect_op(","));
        RS_CHECK(parse_expr_list(inner));
      }
      break;
    case Delimiter::None:
      // An invisible group holds a single expression, so a comma inside it is an error.
      RS_CHECK(parse_expr_chain(inner, {}));
      break;
    case Delimiter::Brace:
      // A block: its statements stay tokens.
      return {};
  }
  return inner.expect_end();
}

// `Path { a: 1, b, 0: x, ..base }` with the cursor at the brace group.
Status parse_struct_fields(ParseStream& in) {
  RS_TRY(ParseStream fields, in.enter(in.advance()));
  while (!fields.is_empty()) {
    RS_TRY(auto attrs, parse_outer_attributes(fields));
    (void)attrs;
    // `..base` must come last: the loop ends here, and `expect_end` then refuses anything after
    // it, even a comma. A bare `..` without a base is accepted.
    if (peek_range(fields) && !fields.peek_op("..=")) {
      fields.eat_op("..");
      if (!fields.is_empty()) RS_CHECK(parse_expr_chain(fields, {}));
      break;
    }
    const Token* member = fields.peek(0);
    // A tuple field given by its index always needs a value, `0: x`. A named field may stand
    // alone, since `b` is short for `b: b`.
    if (member != nullptr && member->is_literal() && member->lit == LitKind::Integer) {
      fields.advance();
      RS_CHECK(expect_single_colon(fields));
      RS_CHECK(parse_expr_chain(fields, {}));
    } else {
      RS_TRY(Token name, fields.parse_ident());
      (void)name;
      if (is_single_colon(fields)) {
        fields.advance();
        RS_CHECK(parse_expr_chain(fields, {}));
      }
    }
    if (fields.is_empty()) break;
    RS_CHECK(fields.expect_op(","));
  }
  return fields.expect_end();
}

// `move |a, (b, c): (u8, u8)| body` and `|| -> T { ... }`, with the cursor after `move`.
Status parse_closure(ParseStream& in, ExprContext ctx) {
  // A closure body can be another closure without any group in between, as in `|a| |b| |c| a`, so
  // the nesting is counted here.
  RS_NEST(in);
  if (in.peek_op("||")) {
    // `||` is two `|` tokens and means an empty parameter list.
    skip_tokens(in, 2);
  } else {
    RS_CHECK(in.expect_op("|"));
    while (!in.peek_punct('|')) {
      RS_TRY(auto attrs, parse_outer_attributes(in));
      (void)attrs;
      // An alternative pattern is not read at this level, because its `|` would be confused with
      // the one that closes the parameters.
      RS_CHECK(skip_pattern_no_alt(in));
      if (is_single_colon(in)) {
        in.advance();
        RS_TRY(ast::Type ty, parse_type(in));
        (void)ty;
      }
      if (!in.eat_op(",")) break;
    }
    if (!in.peek_punct('|')) return in.error("expected `,` or `|`");
    in.advance();
  }
  if (in.eat_op("->")) {
    // Once a return type is written, the body has to be a block, so no expression is tried after
    // it.
    RS_TRY(ast::Type ret, parse_type_no_plus(in));
    (void)ret;
    return expect_block(in);
  }
  // `ctx` is a copy, so this affects the body alone. The body may not contain a bare `let`, but it
  // keeps `no_struct`: in the condition of an `if`, the brace after the closure still belongs to
  // the `if`.
  ctx.allow_let = false;
  return parse_expr_chain(in, ctx);
}

// `if c {} else if d {} else {}`, with the cursor at the first `if`.
Status parse_if(ParseStream& in) {
  // A loop instead of recursion, so a long `else if` chain does not deepen the stack.
  while (true) {
    in.advance();  // `if`
    // Without `no_struct`, the block in `if x { }` would be read as the fields of a struct literal
    // `x { }`.
    RS_CHECK(parse_sub_expr(in, {.no_struct = true, .allow_let = true}));
    RS_CHECK(expect_block(in));
    if (!in.eat_ident("else")) return {};
    if (!in.peek_ident("if")) return expect_block(in);
  }
}

// Looks ahead without consuming. A lifetime here is the label of a loop or block. `unsafe` and
// `const` count when a brace follows directly.
bool starts_block_like(const ParseStream& in) {
  const Token* t = in.peek(0);
  if (t == nullptr) return false;
  if (t->is_group(Delimiter::Brace) || in.peek_lifetime()) return true;
  for (std::string_view kw : {"if", "match", "loop", "while", "for"}) {
    if (t->is_ident(kw)) return true;
  }
  const Token* next = in.peek(1);
  const bool brace_next = next != nullptr && next->is_group(Delimiter::Brace);
  return (t->is_ident("unsafe") || t->is_ident("const")) && brace_next;
}

Status parse_postfix(ParseStream& in);

// The arms of a `match`, with `in` over the brace group's contents.
Status parse_match_arms(ParseStream& in) {
  while (!in.is_empty()) {
    RS_TRY(auto attrs, parse_outer_attributes(in));
    (void)attrs;
    RS_CHECK(skip_pattern(in));
    // A guard ends at `=>`, not at a brace, so struct literals are allowed in it, and so is `let`.
    if (in.eat_ident("if")) RS_CHECK(parse_expr_chain(in, {.no_struct = false, .allow_let = true}));
    RS_CHECK(in.expect_op("=>"));
    if (starts_block_like(in)) {
      // A block-like arm body ends at its block, and the comma after it is optional, unless
      // a method call or `?` continues it: `(` or `[` after the block start the next arm.
      RS_CHECK(parse_operand(in, {}));
      // In `{ a } (b) => c` the parentheses are the pattern of the next arm, so the usual postfix
      // reading must not run. A single `.` or `?` does continue the body, while `..` after the
      // block begins a pattern.
      if (!in.peek_punct('?') && !(in.peek_punct('.') && !in.peek_op(".."))) {
        in.eat_op(",");
        continue;
      }
      RS_CHECK(parse_postfix(in));
      RS_CHECK(parse_casts(in));
      // The operand with its postfix operators and casts is already read, so the chain resumes at
      // the operator, such as the `+` in `{ a }.b() + 1`.
      RS_CHECK(parse_expr_chain(in, {}, /*after_operand=*/true));
    } else {
      RS_CHECK(parse_expr_chain(in, {}));
    }
    if (in.is_empty()) break;
    RS_CHECK(in.expect_op(","));
  }
  return {};
}

// `.field`, `.0`, `.await`, `.method::<T>(args)`, `(args)`, `[index]`, `?`.
Status parse_postfix(ParseStream& in) {
  // Reads as many postfix operators as follow and stops without error at the first token that is
  // none of them.
  while (true) {
    const Token* t = in.peek(0);
    if (t == nullptr) return {};
    if (t->is_punct('?')) {
      in.advance();
    } else if (t->is_punct('.') && !in.peek_op("..")) {
      in.advance();
      const Token* member = in.peek(0);
      // A float is accepted because `t.0.1` can reach this point as `t`, `.` and the single
      // literal `0.1`, which stands for two field accesses.
      if (member != nullptr && member->is_literal() &&
          (member->lit == LitKind::Integer || member->lit == LitKind::Float)) {
        in.advance();
      } else if (member != nullptr && member->is_ident("await")) {
        in.advance();
      } else {
        RS_TRY(Token name, in.parse_ident());
        (void)name;
        // Generic arguments after a member make it a method call, so `(` is required. It is just
        // checked here; the next turn of the loop reads the arguments.
        if (in.peek_op("::")) {
          in.eat_op("::");
          RS_TRY(auto args, parse_angle_args(in));
          (void)args;
          if (!in.peek_group(Delimiter::Parenthesis)) return in.error("expected `(`");
        }
      }
    } else if (t->is_group(Delimiter::Parenthesis) || t->is_group(Delimiter::Bracket)) {
      in.advance();
      RS_TRY(ParseStream args, in.enter(t));
      if (t->delimiter == Delimiter::Parenthesis) {
        RS_CHECK(parse_expr_list(args));
      } else {
        // An index takes exactly one expression: `a[]` fails, whereas a call may have no
        // arguments.
        RS_CHECK(parse_expr_chain(args, {}));
      }
      RS_CHECK(args.expect_end());
    } else {
      return {};
    }
  }
}

// A path expression and what may follow it: a macro invocation or a struct literal.
Status parse_path_operand(ParseStream& in, ExprContext ctx) {
  if (in.peek_punct('<')) {
    RS_TRY(ast::Path path, parse_qualified_path(in, PathStyle::Expr));
    (void)path;
  } else {
    RS_TRY(ast::Path path, parse_path_in(in, PathStyle::Expr));
    (void)path;
  }
  const Token* bang = in.peek(0);
  const Token* group = in.peek(1);
  // The group after `!` tells a macro call from a comparison: in `a != b` the token after `!` is
  // `=`. The macro's arguments are skipped unread, since they need not be expressions.
  if (bang != nullptr && bang->is_punct('!') && group != nullptr && group->is_group() &&
      group->delimiter != Delimiter::None) {
    skip_tokens(in, 2);
    return {};
  }
  // With `no_struct` the brace stays unread, and the caller takes it as its block.
  if (!ctx.no_struct && in.peek_group(Delimiter::Brace)) {
    RS_CHECK(parse_struct_fields(in));
    return {};
  }
  return {};
}

// Reads one operand without prefix or postfix operators; `parse_unary` adds those. The order of
// the tests matters: keywords with a syntax of their own come before the general path case near
// the end.
Status parse_operand(ParseStream& in, ExprContext ctx) {
  const Token* t = in.peek(0);
  if (t == nullptr) return in.error("expected an expression");
  if (t->is_literal()) {
    in.advance();
    return {};
  }
  if (t->is_group()) {
    in.advance();
    RS_CHECK(parse_group_contents(in, t));
    return {};
  }
  if (t->is_punct()) {
    // Also catches `||`, whose first token is the same `|`.
    if (t->is_punct('|')) {
      RS_CHECK(parse_closure(in, ctx));
      return {};
    }
    if (t->is_punct('<') || in.peek_op("::")) return parse_path_operand(in, ctx);
    if (in.peek_lifetime()) {
      // A label: `'a: loop {}`, `'a: { ... }`.
      RS_CHECK(skip_lifetime(in));
      RS_CHECK(expect_single_colon(in));
      const Token* body = in.peek(0);
      if (body == nullptr || !(body->is_group(Delimiter::Brace) || body->is_ident("loop") ||
                               body->is_ident("while") || body->is_ident("for"))) {
        return in.error("expected `loop`, `while`, `for` or a block after a label");
      }
      // Recurses one level at most, because the check above leaves a block or loop keyword as the
      // next token, never a second label.
      return parse_operand(in, ctx);
    }
    return in.error("expected an expression");
  }
  // An identifier or keyword.
  if (t->raw) return parse_path_operand(in, ctx);
  const std::string_view word = t->text;
  if (word == "if") {
    RS_CHECK(parse_if(in));
    return {};
  }
  if (word == "match") {
    in.advance();
    RS_CHECK(parse_sub_expr(in, {.no_struct = true, .allow_let = false}));
    if (!in.peek_group(Delimiter::Brace)) return in.error("expected `{`");
    RS_TRY(ParseStream arms, in.enter(in.advance()));
    RS_CHECK(parse_match_arms(arms));
    return {};
  }
  if (word == "loop" || word == "unsafe") {
    in.advance();
    RS_CHECK(expect_block(in));
    return {};
  }
  // Without a brace after it, `const` is not taken as a block and falls through to the cases
  // below.
  if (word == "const" && in.peek(1) != nullptr && in.peek(1)->is_group(Delimiter::Brace)) {
    in.advance();
    RS_CHECK(expect_block(in));
    return {};
  }
  if (word == "while") {
    in.advance();
    RS_CHECK(parse_sub_expr(in, {.no_struct = true, .allow_let = true}));
    RS_CHECK(expect_block(in));
    return {};
  }
  if (word == "for") {
    in.advance();
    RS_CHECK(skip_pattern(in));
    RS_CHECK(in.expect_keyword("in"));
    RS_CHECK(parse_sub_expr(in, {.no_struct = true, .allow_let = false}));
    RS_CHECK(expect_block(in));
    return {};
  }
  // Before the 2018 edition `async` is an ordinary identifier, so there it falls through to the
  // path case.
  if (word == "async" && in.edition() >= Edition::E2018) {
    in.advance();
    in.eat_ident("move");
    if (in.peek_punct('|')) {
      RS_CHECK(parse_closure(in, ctx));
      return {};
    }
    RS_CHECK(expect_block(in));
    return {};
  }
  if (word == "move" || word == "static") {
    in.advance();
    if (word == "static") in.eat_ident("move");
    if (!in.peek_punct('|')) return in.error("expected `|`");
    RS_CHECK(parse_closure(in, ctx));
    return {};
  }
  if (word == "return" || word == "break" || word == "continue" || word == "yield" ||
      word == "become") {
    in.advance();
    if ((word == "break" || word == "continue") && in.peek_lifetime()) RS_CHECK(skip_lifetime(in));
    // The value is optional, so the next token decides: `return;` has none and `return x` does.
    // `ctx` is passed on, so in the head of a `while` the brace after `break` is the loop's block
    // and not its value. `continue` takes a label but no value.
    if (word != "continue" && can_begin_expr(in, ctx)) {
      ctx.allow_let = false;
      RS_CHECK(parse_sub_expr(in, ctx));
    }
    return {};
  }
  if (word == "true" || word == "false" || word == "_") {
    in.advance();
    return {};
  }
  if (is_path_segment_word(t, in.edition())) return parse_path_operand(in, ctx);
  // Reached when `let` stands where `parse_unary` did not accept it, which deserves a clearer
  // message than the general keyword error.
  if (word == "let") return in.error("expected an expression, found `let` statement");
  return in.error("expected an expression, found keyword `" + std::string(word) + "`");
}

// Prefix operators, the operand, its postfix operators and casts.
Status parse_unary(ParseStream& in, ExprContext ctx) {
  // Prefix operators are consumed in a loop, so `!!!!x` costs no stack. `&&x` is two `&` tokens
  // and takes two turns.
  while (true) {
    const Token* t = in.peek(0);
    if (t == nullptr) break;
    if (t->is_punct('-') || t->is_punct('!') || t->is_punct('*')) {
      in.advance();
    } else if (t->is_punct('&')) {
      in.advance();
      const Token* next = in.peek(1);
      // `raw` is special just in `&raw const x` and `&raw mut x`; in `&raw` alone it is a
      // variable, left for the operand.
      if (in.peek_ident("raw") && next != nullptr &&
          (next->is_ident("const") || next->is_ident("mut"))) {
        skip_tokens(in, 2);
      } else {
        in.eat_ident("mut");
      }
    } else if (t->is_punct('#')) {
      RS_TRY(auto attrs, parse_outer_attributes(in));
      // A `#` that starts no attribute consumes nothing, so without this error the loop would
      // never move on.
      if (attrs.empty()) return in.error("expected an expression");
    } else if (ctx.allow_let && t->is_ident("let")) {
      // `let PAT = scrutinee` in a condition; the scrutinee is the operand that follows.
      in.advance();
      RS_CHECK(skip_pattern(in));
      if (!in.peek_punct('=') || in.peek_op("==") || in.peek_op("=>"))
        return in.error("expected `=`");
      in.advance();
    } else {
      break;
    }
  }
  RS_CHECK(parse_operand(in, ctx));
  // Postfix operators bind tighter than `as`, so they are read first; after a cast the target type
  // has ended the operand.
  RS_CHECK(parse_postfix(in));
  return parse_casts(in);
}

// `x as u8 as u16`: the target types take no `+` bounds.
Status parse_casts(ParseStream& in) {
  while (in.peek_ident("as")) {
    in.advance();
    RS_TRY(ast::Type ty, parse_type_no_plus(in));
    (void)ty;
  }
  return {};
}

// operand (operator operand)*, ranges with optional ends included.
// With `after_operand`, the first operand has been read already.
Status parse_expr_chain(ParseStream& in, ExprContext ctx, bool after_operand) {
  // Each turn reads one operand and then the operator after it. For `a + 1..` that is `a`, `+`,
  // `1`, `..`, and the chain ends there when nothing that follows can begin an expression.
  for (bool first = true;; first = false) {
    if (!(first && after_operand)) {
      if (peek_range(in)) {
        const bool inclusive = in.peek_op("..=");
        skip_tokens(in, inclusive ? 3 : 2);
        // A bare `..` is a complete expression, but `..=` must have an end, so it goes on to the
        // operand and fails there if none follows.
        if (!inclusive && !can_begin_expr(in, ctx)) return {};
      }
      RS_CHECK(parse_unary(in, ctx));
    }
    const Operator next = peek_operator(in);
    if (next.len == 0 || next.cls == OpClass::Stop) return {};
    skip_tokens(in, next.len);
    if (next.cls == OpClass::Range) {
      const bool inclusive = next.len == 3;
      // The same rule after a left operand: `a..` may stop here, `a..=` may not.
      if (!inclusive && !can_begin_expr(in, ctx)) return {};
    }
  }
}

}  // namespace

// Decides whether an optional operand is present, for range ends and for the value of `return` or
// `break`. It should stay in step with what `parse_unary` and `parse_operand` accept: a start
// missing here leaves the operand unread.
bool can_begin_expr(const ParseStream& in, ExprContext ctx) {
  const Token* t = in.peek(0);
  if (t == nullptr) return false;
  switch (t->kind) {
    case TokenKind::Literal:
      return true;
    case TokenKind::Group:
      // With `no_struct` a brace is the block that follows, so `for i in 0.. { }` has an open
      // range.
      return !(ctx.no_struct && t->delimiter == Delimiter::Brace);
    case TokenKind::Punct:
      if (in.peek_op("::") || in.peek_lifetime()) return true;
      if (peek_range(in)) return true;
      for (char c : {'-', '!', '*', '&', '|', '<', '#'}) {
        // `|` may open a closure, but `|=` is an assignment operator and begins nothing.
        if (t->is_punct(c)) return !(c == '|' && in.peek_op("|="));
      }
      return false;
    case TokenKind::Ident:
      break;
  }
  if (t->raw) return true;
  for (std::string_view kw :
       {"true", "false", "if", "match", "loop", "while", "for", "unsafe", "const", "async", "move",
        "static", "return", "break", "continue", "yield"}) {
    if (t->text == kw) return true;
  }
  if (t->text == "let") return ctx.allow_let;
  return is_path_segment_word(t, in.edition());
}

Status skip_expr(ParseStream& in, ExprContext ctx) { return parse_expr_chain(in, ctx); }

// Takes the restricted forms allowed without braces: a literal, a negated literal, `true`, `false`
// or a path. Anything longer needs a block, `{ N + 1 }`, which is skipped unread. No operators are
// read, so a `>` that closes the argument list is not mistaken for a comparison.
Status skip_const_arg(ParseStream& in) {
  const Token* t = in.peek(0);
  if (t != nullptr && t->is_punct('-')) {
    in.advance();
    t = in.peek(0);
    if (t == nullptr || !t->is_literal()) return in.error("expected a literal");
    in.advance();
    return {};
  }
  if (t != nullptr && (t->is_literal() || t->is_group(Delimiter::Brace) || t->is_ident("true") ||
                       t->is_ident("false"))) {
    in.advance();
    return {};
  }
  if (t != nullptr && (is_path_segment_word(t, in.edition()) || in.peek_op("::"))) {
    RS_TRY(ast::Path path, parse_path_in(in, PathStyle::Expr));
    (void)path;
    return {};
  }
  return in.error("expected a const argument");
}

}  // namespace detail

Result<ast::Expr> parse_expr(ParseStream& in) {
  const Token* start = in.position();
  RS_CHECK(detail::parse_expr_chain(in, {}));
  TokenSlice extent = in.since(start);
  ast::Expr expr;
  // A successful chain has consumed at least one token, so `extent.first` exists. `-1` is two
  // tokens and therefore not a `Literal`.
  const bool one_tree = TokenSlice::next(extent.first) == extent.last;
  if (one_tree && (extent.first->is_literal() || extent.first->is_ident("true") ||
                   extent.first->is_ident("false"))) {
    expr.kind = ast::Expr::Kind::Literal;
  } else {
    // A plain path is one whose extent reads as nothing but a path.
    ParseStream whole(extent, in.end_span(), in.depth());
    // Parses the extent a second time on a separate cursor, leaving `in` where it was; a failure
    // here merely means the expression is no path.
    const bool path = whole.peek_punct('<')
                          ? detail::parse_qualified_path(whole, detail::PathStyle::Expr).ok()
                          : detail::parse_path_in(whole, detail::PathStyle::Expr).ok();
    // Both tests are needed: `a + b` and `f(x)` begin with a valid path but leave tokens over, so
    // they stay `Other`.
    if (path && whole.is_empty()) expr.kind = ast::Expr::Kind::Path;
  }
  expr.tokens = detail::own(extent);
  return expr;
}

}  // namespace rs
