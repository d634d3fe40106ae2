/*
 * Builds and measures token streams stored as one flat buffer. The fill functions set up a default
 * token, either a local one in the factories or one just appended by a push function. Groups are
 * built in two steps: open_group appends the group token and returns its index, and close_group
 * later stores how many tokens have followed it. Until then the size is zero and a walk over the
 * trees would take the contents for siblings, so a group must be closed after its last inner token
 * and before anything is pushed behind it.
 */
#include "rust/token.h"

#include <iterator>

namespace rs {

namespace {

// Shared by the factories and by the push functions, which fill a token in place rather than
// moving a finished one in: they make most of a derive's output.
void fill_ident(Token& t, std::string_view name, Span span, bool raw) {
  // Only the fields of this kind are written; the rest rely on the token being freshly
  // constructed.
  t.kind = TokenKind::Ident;
  t.raw = raw;
  t.span = span;
  t.text = name;
}

void fill_punct(Token& t, char c, Spacing spacing, Span span) {
  t.kind = TokenKind::Punct;
  t.spacing = spacing;
  t.span = span;
  // The view points at the parameter, which is fine because TokenText copies the bytes.
  t.text = std::string_view(&c, 1);
}

void fill_literal(Token& t, LitKind kind, std::string_view text, Span span) {
  t.kind = TokenKind::Literal;
  t.lit = kind;
  t.span = span;
  t.text = text;
}

}  // namespace

Token Token::ident(std::string_view name, Span span, bool raw) {
  Token t;
  fill_ident(t, name, span, raw);
  return t;
}

Token Token::punct(char c, Spacing spacing, Span span) {
  Token t;
  fill_punct(t, c, spacing, span);
  return t;
}

Token Token::literal(LitKind kind, std::string_view text, Span span) {
  Token t;
  fill_literal(t, kind, text, span);
  return t;
}

Span TokenSlice::last_span() const {
  if (empty()) return Span::call_site();
  const Token* last_tree = first;
  // The last token of the buffer may lie inside a group: in `a (b)` it is `b`, but the last tree
  // is the group. Hence the walk from the front.
  for (const Token* t = first; t < last; t = next(t)) last_tree = t;
  return last_tree->span;
}

size_t TokenSlice::tree_count() const {
  size_t n = 0;
  // `a (b c) d` is five flattened tokens but three trees.
  for (const Token* t = first; t < last; t = next(t)) ++n;
  return n;
}

void TokenStream::reserve_more(size_t n) {
  size_t needed = tokens_.size() + n;
  size_t doubled = 2 * tokens_.capacity();
  // With 100 tokens in a capacity of 100, asking for 1 more reserves 200 and asking for 150 more
  // reserves 250.
  if (needed > tokens_.capacity()) tokens_.reserve(needed > doubled ? needed : doubled);
}

void TokenStream::push(Token t) { tokens_.push_back(std::move(t)); }

void TokenStream::push_ident(std::string_view name, Span span, bool raw) {
  fill_ident(tokens_.emplace_back(), name, span, raw);
}

void TokenStream::push_punct(char c, Spacing spacing, Span span) {
  fill_punct(tokens_.emplace_back(), c, spacing, span);
}

void TokenStream::push_op(std::string_view op, Span span) {
  for (size_t i = 0; i < op.size(); ++i) {
    // `..=` becomes `.` joint, `.` joint, `=` alone, all with the same span.
    push_punct(op[i], i + 1 < op.size() ? Spacing::Joint : Spacing::Alone, span);
  }
}

void TokenStream::push_literal(LitKind kind, std::string_view text, Span span) {
  fill_literal(tokens_.emplace_back(), kind, text, span);
}

void TokenStream::append(TokenSlice s) {
  const Token* data = tokens_.data();
  if (s.first >= data && s.first < data + tokens_.size()) {  // a slice of this very stream
    // Inserting a vector's own range into itself is not allowed, since growth may move the source,
    // so the slice is copied out first.
    std::vector<Token> copy(s.first, s.last);
    tokens_.insert(tokens_.end(), std::make_move_iterator(copy.begin()),
                   std::make_move_iterator(copy.end()));
    return;
  }
  tokens_.insert(tokens_.end(), s.first, s.last);
}

void TokenStream::append(TokenStream&& s) {
  if (tokens_.empty()) {
    // Takes over the whole buffer, replacing any capacity reserved here before.
    tokens_ = std::move(s.tokens_);
    return;
  }
  tokens_.insert(tokens_.end(), std::make_move_iterator(s.tokens_.begin()),
                 std::make_move_iterator(s.tokens_.end()));
}

void TokenStream::push_group(Delimiter d, TokenSlice contents, Span span) {
  size_t h = open_group(d, span);
  append(contents);
  close_group(h);
}

size_t TokenStream::open_group(Delimiter d, Span span) {
  Token& t = tokens_.emplace_back();
  t.kind = TokenKind::Group;
  t.delimiter = d;
  t.span = span;
  // An index rather than a pointer, because later pushes may reallocate the buffer.
  return tokens_.size() - 1;
}

void TokenStream::close_group(size_t handle) {
  // With handle 3 and 8 tokens in the stream the size is 4, for the tokens at 4 to 7, nested ones
  // included.
  tokens_[handle].group_size = static_cast<uint32_t>(tokens_.size() - handle - 1);
}

void TokenStream::set_spans(Span s) {
  for (Token& t : tokens_) t.span = s;
}

}  // namespace rs
