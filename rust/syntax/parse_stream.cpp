// The parse cursor: peeking at and consuming token trees, and the located errors it raises.
#include <string>

#include "rust/lexer.h"
#include "rust/syntax/parse.h"
#include "rust/syntax/parse_internal.h"

namespace rs {

// Steps by whole trees, so a group counts as one however much it contains.
const Token* ParseStream::peek(size_t n) const {
  const Token* t = cur_;
  for (; n > 0 && t < end_; --n) t = TokenSlice::next(t);
  return t < end_ ? t : nullptr;
}

// Each mark except the last must be joint with its successor; the spacing of the last is ignored.
// An operator therefore also matches the start of a longer one: `=` matches in `==`, so callers
// that care must rule out the longer form themselves.
bool ParseStream::peek_op(std::string_view op) const {
  const Token* t = cur_;
  for (size_t i = 0; i < op.size(); ++i, ++t) {
    if (t >= end_ || !t->is_punct(op[i])) return false;
    if (i + 1 < op.size() && t->spacing != Spacing::Joint) return false;
  }
  return true;
}

// A lifetime is two trees, a joint `'` and an identifier.
bool ParseStream::peek_lifetime() const {
  const Token* q = peek(0);
  if (q == nullptr || !q->is_punct('\'') || q->spacing != Spacing::Joint) return false;
  const Token* name = peek(1);
  return name != nullptr && name->is_ident();
}

bool ParseStream::peek_string_literal() const {
  return !is_empty() && cur_->is_literal() &&
         (cur_->lit == LitKind::Str || cur_->lit == LitKind::RawStr);
}

// At the end the cursor stays put and the returned pointer is the end position, not a token, so
// callers peek before they use the result.
const Token* ParseStream::advance() {
  const Token* t = cur_;
  if (cur_ < end_) cur_ = TokenSlice::next(cur_);
  return t;
}

bool ParseStream::eat_op(std::string_view op) {
  if (!peek_op(op)) return false;
  // Each matched character is one punctuation token, so `::` moves the cursor by two.
  cur_ += op.size();
  return true;
}

bool ParseStream::eat_ident(std::string_view name) {
  if (!peek_ident(name)) return false;
  ++cur_;
  return true;
}

Result<Token> ParseStream::parse_ident() {
  if (!is_empty() && cur_->is_ident()) {
    // Raw identifiers skip the keyword test. `_` also arrives as an identifier but is refused,
    // with the plain message below, since it is not a keyword.
    if (cur_->raw || (!is_keyword(cur_->text, edition_) && cur_->text != "_")) return *advance();
    if (cur_->text != "_") return error("expected identifier, found keyword `" + cur_->text + "`");
  }
  return error("expected identifier");
}

Result<Token> ParseStream::parse_ident_or_keyword() {
  if (!is_empty() && cur_->is_ident()) return *advance();
  return error("expected identifier");
}

Status ParseStream::expect_op(std::string_view op) {
  if (eat_op(op)) return {};
  return error("expected `" + std::string(op) + "`");
}

Status ParseStream::expect_keyword(std::string_view kw) {
  if (eat_ident(kw)) return {};
  return error("expected `" + std::string(kw) + "`");
}

Result<Token> ParseStream::parse_string_literal() {
  if (peek_string_literal()) return *advance();
  return error("expected string literal");
}

// Leaves this stream's cursor alone, so the caller must step over the group itself. A stream at
// depth 255 may enter a group and one at 256 may not, the same bound that Nest applies.
Result<ParseStream> ParseStream::enter(const Token* g) const {
  if (depth_ + 1 > kMaxNesting) return Error::at(g->span, std::string(detail::kTooDeep));
  return ParseStream(TokenSlice::contents(g), g->span, depth_ + 1, edition_);
}

Status ParseStream::expect_end() const {
  if (is_empty()) return {};
  return Error::at(cur_->span, "unexpected token");
}

Error ParseStream::error(std::string_view message) const {
  if (is_empty()) return Error::at(end_span_, "unexpected end of input, " + std::string(message));
  return Error::at(cur_->span, std::string(message));
}

namespace detail {

TokenStream own(TokenSlice tokens) {
  if (tokens.empty()) return {};
  const Token* last_tree = tokens.first;
  // Walks tree by tree so that a slice ending in a group yields the group itself, not a token
  // inside it.
  for (const Token* t = tokens.first; t < tokens.last; t = TokenSlice::next(t)) last_tree = t;
  if (!last_tree->is_punct() || last_tree->spacing == Spacing::Alone) return TokenStream(tokens);
  TokenStream out;
  out.reserve(tokens.size());
  // Copies everything before the final mark, then adds that mark again with its own span and only
  // the spacing changed.
  out.append(TokenSlice{tokens.first, last_tree});
  out.push_punct(last_tree->punct(), Spacing::Alone, last_tree->span);
  return out;
}

// Joint spacing alone does not prove a `::`. In `'a:'b` the colon is joint with the `'`, so the
// next tree has to be checked too.
bool is_single_colon(const ParseStream& in, size_t n) {
  const Token* t = in.peek(n);
  if (t == nullptr || !t->is_punct(':')) return false;
  if (t->spacing != Spacing::Joint) return true;
  const Token* after = in.peek(n + 1);
  return after == nullptr || !after->is_punct(':');
}

bool is_underscore(const Token* t) { return t != nullptr && t->is_ident("_"); }

bool is_path_segment_word(const Token* t, Edition edition) {
  if (t == nullptr || !t->is_ident()) return false;
  // Comes before the keyword tests so that a raw word such as `r#type` can be a segment.
  if (t->raw) return true;
  if (t->text == "self" || t->text == "Self" || t->text == "super" || t->text == "crate" ||
      t->text == "$crate") {
    return true;
  }
  return t->text != "_" && !is_keyword(t->text, edition);
}

Status skip_lifetime(ParseStream& in) {
  if (!in.peek_lifetime()) return in.error("expected lifetime");
  // peek_lifetime has confirmed both trees, so the two steps consume the `'` and then the name.
  in.advance();
  in.advance();
  return {};
}

}  // namespace detail
}  // namespace rs
