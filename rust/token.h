// The Rust token model: identifiers, punctuation, literals and delimited groups, each
// carrying a Span, stored as one flattened buffer per stream.
//
// A group token is followed directly by the tokens inside it; `group_size` counts them (all
// descendants), so the next sibling of a group at index i is at i + 1 + group_size. Iterating
// the trees of a stream therefore needs no allocation and a cursor is two pointers.
//
// A lifetime `'a` is a joint `'` punctuation followed by the identifier `a`, exactly as the
// compiler hands it to a macro.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

// A place in source text. The value is an index into a span table owned outside the token
// model (the lexer's source map, or the compiler-side table of the proc-macro bridge).
// Index 0 is always the call site of the macro being expanded.
struct Span {
  uint32_t id = 0;

  static constexpr Span call_site() { return Span{0}; }
  constexpr bool is_call_site() const { return id == 0; }
  friend constexpr bool operator==(Span a, Span b) { return a.id == b.id; }
};

enum class TokenKind : uint8_t { Ident, Punct, Literal, Group };
enum class Delimiter : uint8_t { Parenthesis, Brace, Bracket, None };
enum class Spacing : uint8_t { Alone, Joint };
enum class LitKind : uint8_t {
  Str,         // "..."
  RawStr,      // r#"..."#
  ByteStr,     // b"..."
  RawByteStr,  // br#"..."#
  CStr,        // c"..."
  RawCStr,     // cr#"..."#
  Char,        // 'x'
  Byte,        // b'x'
  Integer,     // 1, 0x1f, 3usize
  Float,       // 1.0, 1e3, 2.5f32
};

struct Token {
  TokenKind kind = TokenKind::Punct;
  Delimiter delimiter = Delimiter::None;  // Group only
  Spacing spacing = Spacing::Alone;       // Punct only
  LitKind lit = LitKind::Str;             // Literal only
  bool raw = false;                       // Ident only: written `r#name`
  Span span;                              // Group: the span of the whole group
  uint32_t group_size = 0;                // Group only: number of tokens inside
  // Ident: the name without `r#`. Punct: the one character. Literal: the exact source text
  // (quotes, prefixes and suffix included). Group: empty.
  std::string text;

  bool is_ident() const { return kind == TokenKind::Ident; }
  bool is_ident(std::string_view name) const {
    return kind == TokenKind::Ident && !raw && text == name;
  }
  bool is_punct() const { return kind == TokenKind::Punct; }
  bool is_punct(char c) const {
    return kind == TokenKind::Punct && text.size() == 1 && text[0] == c;
  }
  bool is_literal() const { return kind == TokenKind::Literal; }
  bool is_group() const { return kind == TokenKind::Group; }
  bool is_group(Delimiter d) const { return kind == TokenKind::Group && delimiter == d; }
  char punct() const { return text.empty() ? '\0' : text[0]; }

  static Token ident(std::string_view name, Span span, bool raw = false);
  static Token punct(char c, Spacing spacing, Span span);
  static Token literal(LitKind kind, std::string_view text, Span span);
};

// A read-only view of consecutive token trees inside some stream.
struct TokenSlice {
  const Token* first = nullptr;
  const Token* last = nullptr;  // one past the end

  bool empty() const { return first == last; }
  size_t size() const { return static_cast<size_t>(last - first); }  // flattened tokens

  // The tree after `t` (skipping a group's contents).
  static const Token* next(const Token* t) {
    return t + 1 + (t->kind == TokenKind::Group ? t->group_size : 0);
  }
  // The tokens inside the group `g`.
  static TokenSlice contents(const Token* g) { return {g + 1, g + 1 + g->group_size}; }
  // The span of the first and of the last tree; the call site when empty.
  Span first_span() const { return empty() ? Span::call_site() : first->span; }
  Span last_span() const;
  // Number of top-level trees (walks the slice).
  size_t tree_count() const;
};

// An owned, growable token stream.
class TokenStream {
 public:
  TokenStream() = default;
  explicit TokenStream(TokenSlice s) : tokens_(s.first, s.last) {}

  bool empty() const { return tokens_.empty(); }
  size_t size() const { return tokens_.size(); }
  TokenSlice slice() const { return {tokens_.data(), tokens_.data() + tokens_.size()}; }
  operator TokenSlice() const { return slice(); }
  const std::vector<Token>& tokens() const { return tokens_; }
  void reserve(size_t n) { tokens_.reserve(n); }
  // Room for `n` more tokens, growing geometrically so that repeated calls stay linear.
  void reserve_more(size_t n);
  void clear() { tokens_.clear(); }

  void push(Token t);  // a non-group token
  void push_ident(std::string_view name, Span span, bool raw = false);
  void push_punct(char c, Spacing spacing, Span span);
  // A run of punctuation written as one operator, e.g. "::" or "=>": every character but the
  // last is joint.
  void push_op(std::string_view op, Span span);
  void push_literal(LitKind kind, std::string_view text, Span span);
  void append(TokenSlice s);
  void append(const TokenStream& s) { append(s.slice()); }
  void append(TokenStream&& s);
  // A group with the given contents.
  void push_group(Delimiter d, TokenSlice contents, Span span);

  // Incremental group building: open, push the contents, close with the returned handle.
  size_t open_group(Delimiter d, Span span);
  void close_group(size_t handle);

  // Gives every token (group delimiters included) the span `s`.
  void set_spans(Span s);

 private:
  std::vector<Token> tokens_;
};

}  // namespace rs
