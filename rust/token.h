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
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

// A token's text. Up to 15 bytes (nearly every identifier and punctuation of generated code) are
// kept inline, longer texts on the heap. It takes 16 bytes where a std::string takes 32, which
// makes a token 32 bytes instead of 48: a large derive writes hundreds of thousands of tokens
// into fresh memory, so their size is much of its cost.
class TokenText {
 public:
  // Texts of at most kInline bytes are inline, and data() then points at kInlineBuffer readable
  // bytes, so that a writer may copy them as one block.
  static constexpr size_t kInline = 15;
  static constexpr size_t kInlineBuffer = 16;

  TokenText() { buf_[kTag] = 0; }
  TokenText(std::string_view s) { init(s); }  // NOLINT(google-explicit-constructor)
  TokenText(const TokenText& o) {
    if (o.on_heap()) {
      init(o.view());
    } else {
      std::memcpy(buf_, o.buf_, sizeof buf_);
    }
  }
  TokenText(TokenText&& o) noexcept {
    std::memcpy(buf_, o.buf_, sizeof buf_);
    o.buf_[kTag] = 0;
  }
  TokenText& operator=(const TokenText& o) {
    if (this != &o) *this = TokenText(o);
    return *this;
  }
  TokenText& operator=(TokenText&& o) noexcept {
    if (this != &o) {
      release();
      std::memcpy(buf_, o.buf_, sizeof buf_);
      o.buf_[kTag] = 0;
    }
    return *this;
  }
  TokenText& operator=(std::string_view s) { return *this = TokenText(s); }
  ~TokenText() { release(); }

  std::string_view view() const {
    if (!on_heap()) return {buf_, static_cast<size_t>(buf_[kTag])};
    return {heap_ptr(), heap_size()};
  }
  operator std::string_view() const { return view(); }  // NOLINT(google-explicit-constructor)
  size_t size() const { return on_heap() ? heap_size() : static_cast<size_t>(buf_[kTag]); }
  bool empty() const { return size() == 0; }
  const char* data() const { return on_heap() ? heap_ptr() : buf_; }
  char operator[](size_t i) const { return data()[i]; }
  size_t find(std::string_view s) const { return view().find(s); }

  friend bool operator==(const TokenText& a, const TokenText& b) { return a.view() == b.view(); }
  friend bool operator==(const TokenText& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const TokenText& a, const char* b) { return a.view() == b; }
  friend std::string operator+(std::string_view a, const TokenText& b) {
    std::string out(a);
    out += b.view();
    return out;
  }
  friend std::string operator+(const TokenText& a, std::string_view b) {
    std::string out(a.view());
    out += b;
    return out;
  }
  friend std::string operator+(const TokenText& a, const TokenText& b) { return a + b.view(); }
  // For streams and test diagnostics, without pulling <ostream> in here.
  template <class Stream>
  friend Stream& operator<<(Stream& os, const TokenText& t) {
    os << t.view();
    return os;
  }

 private:
  // buf_[kTag] holds the size of an inline text, or kHeap: then buf_ starts with a pointer to a
  // heap block of the size followed by the text.
  static constexpr size_t kTag = kInline;
  static constexpr char kHeap = kInline + 1;

  bool on_heap() const { return buf_[kTag] == kHeap; }
  const char* block() const {
    const char* p;
    std::memcpy(&p, buf_, sizeof p);
    return p;
  }
  const char* heap_ptr() const { return block() + sizeof(size_t); }
  size_t heap_size() const {
    size_t n;
    std::memcpy(&n, block(), sizeof n);
    return n;
  }
  void init(std::string_view s) {
    const size_t n = s.size();
    if (n <= kInline) {
      if (n > 0) std::memcpy(buf_, s.data(), n);
      buf_[kTag] = static_cast<char>(n);
      return;
    }
    char* p = new char[sizeof n + n];
    std::memcpy(p, &n, sizeof n);
    std::memcpy(p + sizeof n, s.data(), n);
    std::memcpy(buf_, &p, sizeof p);
    buf_[kTag] = kHeap;
  }
  void release() {
    if (on_heap()) delete[] block();
  }

  char buf_[kInlineBuffer] = {};
};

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
  TokenText text;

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
static_assert(sizeof(Token) == 32, "tokens are copied by the hundred thousand: keep them small");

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
  // A copy of the non-group token `t` at `span`, made in place.
  void push_copy(const Token& t, Span span) {
    tokens_.push_back(t);
    tokens_.back().span = span;
  }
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
