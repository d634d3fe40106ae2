// Parsing token streams into syntax trees: a cursor with peek and parse operations, and one
// parse function per syntax node returning the node or one located error. Errors read like
// a compiler's: "expected `,`", "unexpected end of input, expected an expression".
#pragma once

#include <string>
#include <string_view>

#include "rust/edition.h"
#include "rust/error.h"
#include "rust/syntax/ast.h"
#include "rust/token.h"

namespace rs {

// A cursor over the trees of one token slice (a whole input or a group's contents).
class ParseStream {
 public:
  // `end_span` is where "unexpected end of input" errors point: the closing delimiter of the
  // group being parsed, or the call site for a whole input. `edition` decides which words are
  // keywords; streams entered from this one inherit it.
  explicit ParseStream(TokenSlice tokens, Span end_span = Span::call_site(), int depth = 0,
                       Edition edition = Edition::E2021)
      : cur_(tokens.first),
        end_(tokens.last),
        end_span_(end_span),
        depth_(depth),
        edition_(edition) {}

  bool is_empty() const { return cur_ >= end_; }
  // The n-th tree from the cursor, or nullptr past the end.
  const Token* peek(size_t n = 0) const;
  bool peek_punct(char c) const { return !is_empty() && cur_->is_punct(c); }
  // A multi-character operator such as "::", "->" or "..=": joint punctuation in sequence.
  bool peek_op(std::string_view op) const;
  bool peek_ident(std::string_view name) const { return !is_empty() && cur_->is_ident(name); }
  bool peek_group(Delimiter d) const { return !is_empty() && cur_->is_group(d); }
  bool peek_lifetime() const;
  bool peek_string_literal() const;

  // Consumes one tree and returns it.
  const Token* advance();
  // Consumes `op` if it is next.
  bool eat_op(std::string_view op);
  bool eat_ident(std::string_view name);

  Result<Token> parse_ident();  // any identifier that is not a keyword (raw identifiers pass)
  Result<Token> parse_ident_or_keyword();
  Status expect_op(std::string_view op);       // "expected `op`"
  Status expect_keyword(std::string_view kw);  // "expected `kw`"
  Result<Token> parse_string_literal();        // "expected string literal"

  // A stream over the contents of the group `g` (one of this stream's trees), one level deeper.
  Result<ParseStream> enter(const Token* g) const;
  // "unexpected token" at the next tree unless the stream is empty.
  Status expect_end() const;

  // An error at the next tree, or at the end span when the stream is empty. When empty the
  // message is "unexpected end of input, " + message.
  Error error(std::string_view message) const;

  const Token* position() const { return cur_; }
  void reset(const Token* p) { cur_ = p; }
  TokenSlice rest() const { return {cur_, end_}; }
  // Tokens from `from` (an earlier position) up to the cursor.
  TokenSlice since(const Token* from) const { return {from, cur_}; }
  Span end_span() const { return end_span_; }
  int depth() const { return depth_; }
  Edition edition() const { return edition_; }
  // For parsers that recurse without entering a group: they count their levels here, so
  // that one limit bounds all nesting.
  void set_depth(int depth) { depth_ = depth; }

 private:
  const Token* cur_;
  const Token* end_;
  Span end_span_;
  int depth_;
  Edition edition_;
};

// Whole-input parsers: parse the stream completely and reject leftover tokens.
Result<ast::DeriveInput> parse_derive_input(TokenSlice tokens, Edition edition = Edition::E2021);

// Node parsers: parse one node at the cursor and leave the cursor after it.
Result<std::vector<ast::Attribute>> parse_outer_attributes(ParseStream& in);
Result<ast::Visibility> parse_visibility(ParseStream& in);
Result<ast::Generics> parse_generics(ParseStream& in);  // `<...>`, or empty when absent
Status parse_where_clause(ParseStream& in, ast::Generics& generics);
Result<ast::Path> parse_path(ParseStream& in);  // in type position: `Vec<u8>`, `Fn(A) -> B`
Result<ast::Path> parse_mod_style_path(ParseStream& in);  // no generic arguments
Result<ast::Type> parse_type(ParseStream& in);
Result<ast::Expr> parse_expr(ParseStream& in);
Result<TokenStream> parse_pattern(ParseStream& in);  // a pattern, `|` alternatives included

// Separated lists: `elem (, elem)* ,?` until the end of the stream.
template <class T, class F>
Result<std::vector<T>> parse_terminated(ParseStream& in, F parse_one) {
  std::vector<T> out;
  while (!in.is_empty()) {
    RS_TRY(T item, parse_one(in));
    out.push_back(std::move(item));
    if (in.is_empty()) break;
    RS_CHECK(in.expect_op(","));
  }
  return out;
}

}  // namespace rs
