// Rust source text to tokens, following the compiler's own lexer decision by decision
// (where a number ends, lifetime or char, raw strings, reserved prefixes and the other edition
// rules) so that the tokens are the ones a macro would receive from rustc.
#include "rust/lexer.h"

#include <vector>

#include "rust/literal.h"
#include "rust/unicode.h"
#include "rust/utf8.h"

namespace rs {
namespace {

// Scans Rust source once from left to right and appends tokens to a flat stream. The main loop
// looks at the character under the cursor and hands over to a scanner for comments, words,
// numbers, quotes or delimiters, which either pushes tokens and moves the cursor past them or
// returns an error that ends the run. A stack of open delimiters pairs each closer with its group.
// With a source map, tokens get spans of their own positions; without one, as for templates, they
// share a single given span. The edition decides which prefixes and guarded strings are reserved.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// Setting bit 0x20 folds ASCII capitals onto lowercase, so one range test covers both cases. The
// neighbours of the capitals stay outside: @ becomes a backquote and [ becomes {.
bool is_ascii_ident_start(char c) { return c == '_' || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }
bool is_ascii_ident_continue(char c) { return is_ascii_ident_start(c) || is_digit(c); }

// Characters that form punctuation tokens. `'` is absent: it only starts lifetimes and
// char literals, which never make the punctuation before them joint.
bool is_punct_char(char c) {
  switch (c) {
    case '=':
    case '<':
    case '>':
    case '!':
    case '~':
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '^':
    case '&':
    case '|':
    case '@':
    case '.':
    case ',':
    case ';':
    case ':':
    case '#':
    case '$':
    case '?':
      return true;
    default:
      return false;
  }
}

// Pattern_White_Space.
bool is_whitespace(char32_t c) {
  // The range from tab to carriage return also takes in line feed, vertical tab and form feed.
  return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85 || c == 0x200E || c == 0x200F ||
         c == 0x2028 || c == 0x2029;
}

std::string describe_char(char32_t c) {
  std::string s;
  if (c < 0x20 || c == 0x7F || c == utf8::kInvalid) {
    static const char kHex[] = "0123456789abcdef";
    s = "\\u{";
    if (c >= 16) s += kHex[(c >> 4) & 0xF];
    s += kHex[c & 0xF];
    s += '}';
  } else {
    utf8::encode(c, s);
  }
  return s;
}

// Holds the state of one scan. The result is moved out at the end, so an instance serves for a
// single run.
class Lexer {
 public:
  Lexer(std::string_view src, SourceMap* map, uint32_t file, Span fixed, Edition edition)
      : src_(src),
        map_(map),
        file_(file),
        fixed_(fixed),
        reserved_prefixes_(edition >= Edition::E2021),
        guarded_strings_(edition >= Edition::E2024) {}

  Result<TokenStream> run() {
    Status s = lex_all();
    if (!s.ok()) return s.take_error();
    return std::move(out_);
  }

 private:
  // A delimiter still waiting for its partner: the stream's handle for closing the group, the
  // closer it expects, and the position and span of the opener.
  struct Open {
    size_t handle;
    char close;
    uint32_t lo;
    Span span;
  };

  // Reading past the end gives NUL, which matches none of the characters the scanners look for, so
  // lookahead needs no bounds checks. Where a real NUL must be told from the end, the caller also
  // compares the index with the size.
  char at(size_t i) const { return i < src_.size() ? src_[i] : '\0'; }

  // Identifier start at byte `i`; `len` gets its byte length.
  bool ident_start_at(size_t i, size_t* len = nullptr) const {
    if (i >= src_.size()) return false;
    if (static_cast<unsigned char>(src_[i]) < 0x80) {
      if (len) *len = 1;
      return is_ascii_ident_start(src_[i]);
    }
    size_t k = i;
    char32_t c = utf8::decode(src_, k);
    // The length is stored even when the character cannot start an identifier; lifetime_or_char
    // relies on that to look beyond any first character.
    if (len) *len = k - i;
    return c != utf8::kInvalid && unicode::is_xid_start(c);
  }

  // Returns the index of the first byte that does not continue an identifier, or i itself if there
  // is none to take. ASCII is decided without decoding.
  size_t eat_ident_continue(size_t i) const {
    while (i < src_.size()) {
      if (static_cast<unsigned char>(src_[i]) < 0x80) {
        if (!is_ascii_ident_continue(src_[i])) break;
        ++i;
        continue;
      }
      size_t k = i;
      char32_t c = utf8::decode(src_, k);
      if (c == utf8::kInvalid || !unicode::is_xid_continue(c)) break;
      i = k;
    }
    return i;
  }

  // In a file, each call registers a new span with the map, so callers that want several tokens to
  // share one must keep the returned value.
  Span span(size_t lo, size_t hi) {
    if (!map_) return fixed_;
    return map_->add_span(file_, static_cast<uint32_t>(lo), static_cast<uint32_t>(hi));
  }

  Error error(size_t lo, size_t hi, std::string message) {
    // The fixed span cannot tell where inside a template the problem lies, so the message carries
    // the byte offset.
    if (!map_) message += " (at byte " + std::to_string(lo) + " of the template)";
    return Error::at(span(lo, hi), std::move(message));
  }

  Status lex_all() {
    // The whole text is validated before any token is made. Later scanners depend on this, as they
    // step through bytes and decode without checking for malformed sequences.
    for (size_t i = 0; i < src_.size();) {
      size_t at_byte = i;
      if (utf8::decode(src_, i) == utf8::kInvalid) {
        return error(at_byte, at_byte + 1, "stream did not contain valid UTF-8");
      }
    }
    if (map_) {  // files, not templates, may start with a byte order mark and a shebang
      // The byte order mark goes first because the shebang test looks at the cursor.
      if (src_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
      skip_shebang();
    }
    while (pos_ < src_.size()) {
      char c = src_[pos_];
      if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
        ++pos_;
        continue;
      }
      // Comments must be recognised before punctuation, since a slash is also a punctuation
      // character.
      if (c == '/' && at(pos_ + 1) == '/') {
        RS_CHECK(line_comment());
        continue;
      }
      if (c == '/' && at(pos_ + 1) == '*') {
        RS_CHECK(block_comment());
        continue;
      }
      if (static_cast<unsigned char>(c) >= 0x80) {
        size_t k = pos_;
        char32_t cp = utf8::decode(src_, k);
        if (is_whitespace(cp)) {
          pos_ = k;
          continue;
        }
        if (!unicode::is_xid_start(cp)) {
          return error(pos_, k, "unknown start of token: " + describe_char(cp));
        }
        RS_CHECK(ident_or_prefixed());
        continue;
      }
      if (is_ascii_ident_start(c)) {
        RS_CHECK(ident_or_prefixed());
        continue;
      }
      if (is_digit(c)) {
        RS_CHECK(number());
        continue;
      }
      switch (c) {
        case '\'':
          RS_CHECK(lifetime_or_char());
          continue;
        case '"':
          RS_CHECK(quoted(0, LitKind::Str));
          continue;
        case '(':
          RS_CHECK(open(Delimiter::Parenthesis, ')'));
          continue;
        case '[':
          RS_CHECK(open(Delimiter::Bracket, ']'));
          continue;
        case '{':
          RS_CHECK(open(Delimiter::Brace, '}'));
          continue;
        case ')':
        case ']':
        case '}':
          RS_CHECK(close(c));
          continue;
        case '#':
          if (guarded_strings_ && (at(pos_ + 1) == '"' || at(pos_ + 1) == '#')) {
            return guarded_string();
          }
          break;
        default:
          break;
      }
      if (!is_punct_char(c))
        return error(pos_, pos_ + 1, "unknown start of token: " + describe_char(c));
      char next = at(pos_ + 1);
      // Punctuation is joint when another punctuation character follows directly: in => the = is
      // joint, and the > is alone if a space comes next. A slash that opens a comment does not
      // count, so the + in +// is alone.
      bool joint =
          is_punct_char(next) && !(next == '/' && (at(pos_ + 2) == '/' || at(pos_ + 2) == '*'));
      out_.push_punct(c, joint ? Spacing::Joint : Spacing::Alone, span(pos_, pos_ + 1));
      ++pos_;
    }
    // The innermost unclosed group is the one reported, being the last on the stack.
    if (!open_.empty()) {
      const Open& o = open_.back();
      return error(o.lo, o.lo + 1, "this file contains an unclosed delimiter");
    }
    return {};
  }

  // `#!` on the first line is a shebang unless it starts an inner attribute `#![...]`.
  void skip_shebang() {
    if (src_.substr(pos_, 2) != "#!") return;
    size_t i = pos_ + 2;
    // Whitespace and comments may separate #! from the bracket, so they are passed over in a
    // lookahead that leaves the cursor alone. For #!/bin/sh it stops at once at the slash, finds
    // no bracket, and the line is skipped.
    while (i < src_.size()) {
      char c = src_[i];
      if (c == ' ' || c == '\n' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '/' && at(i + 1) == '/') {
        size_t e = src_.find('\n', i);
        i = e == std::string_view::npos ? src_.size() : e;
      } else if (c == '/' && at(i + 1) == '*') {
        size_t e = src_.find("*/", i + 2);
        i = e == std::string_view::npos ? src_.size() : e + 2;
      } else {
        break;
      }
    }
    if (at(i) == '[') return;
    size_t e = src_.find('\n', pos_);
    // Stops at the newline, which the main loop then takes as whitespace.
    pos_ = e == std::string_view::npos ? src_.size() : e;
  }

  Status open(Delimiter d, char close) {
    // Tested before pushing, so at most kMaxNesting delimiters are open at a time.
    if (open_.size() >= static_cast<size_t>(kMaxNesting)) {
      return error(pos_, pos_ + 1,
                   "delimiters nested more than " + std::to_string(kMaxNesting) + " levels deep");
    }
    Span s = span(pos_, pos_ + 1);
    open_.push_back(Open{out_.open_group(d, s), close, static_cast<uint32_t>(pos_), s});
    ++pos_;
    return {};
  }

  Status close(char c) {
    if (open_.empty())
      return error(pos_, pos_ + 1, std::string("unexpected closing delimiter: `") + c + "`");
    if (open_.back().close != c) {
      return error(pos_, pos_ + 1, std::string("mismatched closing delimiter: `") + c + "`");
    }
    out_.close_group(open_.back().handle);
    // The span made for the opener covered one byte; extending it makes the group's span run
    // through its closer.
    if (map_) map_->set_end(open_.back().span, static_cast<uint32_t>(pos_ + 1));
    open_.pop_back();
    ++pos_;
    return {};
  }

  Status line_comment() {
    size_t start = pos_;
    size_t end = src_.find('\n', pos_);
    if (end == std::string_view::npos) end = src_.size();
    char c2 = at(start + 2);
    bool inner = c2 == '!';
    // Three slashes start a doc comment but four or more make an ordinary one.
    bool outer = c2 == '/' && at(start + 3) != '/';
    pos_ = end;
    if (!inner && !outer) return {};
    size_t content_end = end;
    // Drops the carriage return of a CRLF line end. The length test keeps the end from moving
    // before the content.
    if (content_end > start + 3 && src_[content_end - 1] == '\r') --content_end;
    std::string_view content = src_.substr(start + 3, content_end - (start + 3));
    if (content.find('\r') != std::string_view::npos) {
      return error(start, content_end, "bare CR not allowed in doc-comment");
    }
    return doc_attribute(inner, std::string(content), start, content_end);
  }

  Status block_comment() {
    size_t start = pos_;
    char c2 = at(start + 2);
    bool inner = c2 == '!';
    bool outer = c2 == '*' && at(start + 3) != '*' && at(start + 3) != '/';
    size_t i = start + 2;
    int depth = 1;
    while (i < src_.size()) {
      if (src_[i] == '/' && at(i + 1) == '*') {
        ++depth;
        i += 2;
      } else if (src_[i] == '*' && at(i + 1) == '/') {
        i += 2;
        if (--depth == 0) break;
      } else {
        ++i;
      }
    }
    if (depth > 0) {
      return error(
          start, start + 2,
          inner || outer ? "unterminated block doc-comment" : "unterminated block comment");
    }
    pos_ = i;
    if (!inner && !outer) return {};
    std::string_view raw = src_.substr(start + 3, i - 2 - (start + 3));
    std::string content;
    content.reserve(raw.size());
    for (size_t k = 0; k < raw.size(); ++k) {
      if (raw[k] == '\r') {
        // CRLF becomes a plain line feed in the content, while a carriage return on its own is an
        // error.
        if (k + 1 < raw.size() && raw[k + 1] == '\n') continue;
        return error(start, i, "bare CR not allowed in block doc-comment");
      }
      content += raw[k];
    }
    return doc_attribute(inner, content, start, i);
  }

  // `#[doc = "..."]` (or `#![doc = "..."]`), every token spanning the whole comment, as the
  // compiler hands doc comments to macros.
  Status doc_attribute(bool inner, const std::string& content, size_t lo, size_t hi) {
    // The bracket group made here adds a nesting level, so it obeys the same limit. It is closed
    // at once and needs no entry on the stack.
    if (open_.size() >= static_cast<size_t>(kMaxNesting)) {
      return error(lo, hi,
                   "delimiters nested more than " + std::to_string(kMaxNesting) + " levels deep");
    }
    Span s = span(lo, hi);
    out_.push_punct('#', Spacing::Alone, s);
    if (inner) out_.push_punct('!', Spacing::Alone, s);
    size_t h = out_.open_group(Delimiter::Bracket, s);
    out_.push_ident("doc", s);
    out_.push_punct('=', Spacing::Alone, s);
    out_.push_literal(LitKind::Str, quote_string(content, true), s);
    out_.close_group(h);
    return {};
  }

  Status ident_or_prefixed() {
    size_t start = pos_;
    char c0 = src_[pos_], c1 = at(pos_ + 1), c2 = at(pos_ + 2);
    // Comes before the raw string test because both begin with r#. A character that can start an
    // identifier selects r#name; otherwise r#"..." goes to raw_string, which also reports input
    // such as r#1.
    if (c0 == 'r' && c1 == '#' && ident_start_at(pos_ + 2)) {
      size_t end = eat_ident_continue(pos_ + 2);
      std::string_view name = src_.substr(pos_ + 2, end - pos_ - 2);
      if (name == "self" || name == "super" || name == "crate" || name == "Self" || name == "_") {
        return error(start, end, "`" + std::string(name) + "` cannot be a raw identifier");
      }
      out_.push_ident(name, span(start, end), true);
      pos_ = end;
      return {};
    }
    if (c0 == 'r' && (c1 == '#' || c1 == '"')) return raw_string(1, LitKind::RawStr);
    if (c0 == 'b' && c1 == '\'') return quoted(1, LitKind::Byte);
    if (c0 == 'b' && c1 == '"') return quoted(1, LitKind::ByteStr);
    if (c0 == 'b' && c1 == 'r' && (c2 == '"' || c2 == '#'))
      return raw_string(2, LitKind::RawByteStr);
    // Before 2021 this prefix has no meaning, and c"x" falls through to become the identifier c
    // followed by a string.
    if (c0 == 'c' && c1 == '"' && reserved_prefixes_) return quoted(1, LitKind::CStr);
    if (c0 == 'c' && c1 == 'r' && (c2 == '"' || c2 == '#') && reserved_prefixes_) {
      return raw_string(2, LitKind::RawCStr);
    }
    size_t first_len = 1;
    // Called for the length alone: the main loop has already established that an identifier starts
    // here.
    ident_start_at(pos_, &first_len);
    size_t end = eat_ident_continue(pos_ + first_len);
    std::string_view name = src_.substr(start, end - start);
    char next = at(end);
    // From 2021 on a word touching a quote or # is reserved, so z"x" is an error. In older
    // editions it gives the word and then whatever follows.
    if (reserved_prefixes_ && (next == '#' || next == '"' || next == '\'')) {
      return error(start, end, "prefix `" + std::string(name) + "` is unknown");
    }
    out_.push_ident(name, span(start, end));
    pos_ = end;
    return {};
  }

  // A suffix belongs to the literal's token, as in 1u8. Without one the index comes back
  // unchanged.
  size_t eat_suffix(size_t i) const {
    size_t len = 1;
    if (!ident_start_at(i, &len)) return i;
    return eat_ident_continue(i + len);
  }

  Status push_literal(LitKind kind, size_t start, size_t end) {
    Token t = Token::literal(kind, src_.substr(start, end - start), span(start, end));
    // The scanners find where a literal ends, and its contents are checked here; an empty message
    // means there is no problem. The token is pushed and the cursor moved just on success.
    std::string problem = literal_error(t);
    if (!problem.empty()) return Error::at(t.span, map_ ? problem : problem + " (in a template)");
    out_.push(std::move(t));
    pos_ = end;
    return {};
  }

  // A string, byte string, C string or byte literal whose opening quote follows a prefix of
  // `prefix_len` bytes.
  Status quoted(size_t prefix_len, LitKind kind) {
    size_t start = pos_;
    size_t i = pos_ + prefix_len;
    if (kind == LitKind::Byte) {
      if (!single_quoted(i)) return error(start, start + 2, "unterminated byte constant");
    } else {
      ++i;
      while (true) {
        if (i >= src_.size()) {
          const char* what = kind == LitKind::ByteStr ? "unterminated double quote byte string"
                             : kind == LitKind::CStr  ? "unterminated C string"
                                                      : "unterminated double quote string";
          return error(start, start + prefix_len + 1, what);
        }
        char c = src_[i];
        if (c == '"') break;
        // A backslash takes the next byte with it, so \" does not close the string. Landing inside
        // a multibyte character does no harm, because its continuation bytes cannot equal a quote
        // or backslash. A backslash at the very end steps by one, and the string is reported as
        // unterminated.
        i += c == '\\' && i + 1 < src_.size() ? 2 : 1;
      }
      ++i;
    }
    return push_literal(kind, start, eat_suffix(i));
  }

  // The compiler's scan of a quoted char or byte: `i` is at the opening quote and ends past
  // the closing one. False when unterminated.
  bool single_quoted(size_t& i) const {
    ++i;
    size_t first_len = 1;
    if (i < src_.size() && static_cast<unsigned char>(src_[i]) >= 0x80) {
      size_t k = i;
      utf8::decode(src_, k);
      first_len = k - i;
    }
    // One character followed by a quote is accepted at once, which lets '/' through although the
    // loop below gives up at a slash. A backslash must go to the loop: in '\'' the quote after it
    // is escaped, so the loop skips both and closes at the last one.
    if (at(i + first_len) == '\'' && at(i) != '\\' && i < src_.size()) {
      i += first_len + 1;
      return true;
    }
    while (i < src_.size()) {
      char c = src_[i];
      if (c == '\'') {
        ++i;
        return true;
      }
      // Giving up at a slash, or at a newline not followed by a quote, keeps a stray apostrophe
      // from swallowing the code after it.
      if (c == '/') return false;
      if (c == '\n' && at(i + 1) != '\'') return false;
      i += c == '\\' ? 2 : 1;
    }
    return false;
  }

  Status raw_string(size_t prefix_len, LitKind kind) {
    size_t start = pos_;
    size_t i = pos_ + prefix_len;
    size_t hashes = 0;
    while (at(i) == '#') ++hashes, ++i;
    if (hashes > 255) {
      return error(start, i,
                   "too many `#` symbols: raw strings may be delimited by up to 255 `#` symbols");
    }
    if (at(i) != '"') {
      return error(start, i + 1,
                   "found invalid character; only `#` is allowed in raw string delimitation");
    }
    ++i;
    // There are no escapes, so the string ends at the first quote followed by as many # as opened
    // it. In r#"a"b"# the quote after a has none behind it and is content; the next has one and
    // closes. Further # characters are left for the next token.
    while (true) {
      size_t q = src_.find('"', i);
      if (q == std::string_view::npos)
        return error(start, start + prefix_len + hashes + 1, "unterminated raw string");
      size_t k = q + 1;
      while (k < src_.size() && k - q - 1 < hashes && src_[k] == '#') ++k;
      if (k - q - 1 == hashes) {
        i = k;
        break;
      }
      i = q + 1;
    }
    return push_literal(kind, start, eat_suffix(i));
  }

  // `#"..."#` or `##` at the cursor, reserved from 2024 on: always an error. The compiler scans
  // a whole guarded string first, so an unterminated one is reported as such.
  Status guarded_string() {
    size_t start = pos_;
    size_t i = pos_;
    while (at(i) == '#') ++i;
    if (at(i) != '"') return error(start, start + 2, "reserved multi-hash token is forbidden");
    // The position of the opening quote is kept so that an unterminated string is reported from
    // there.
    size_t quote = i++;
    while (i < src_.size() && src_[i] != '"') i += src_[i] == '\\' ? 2 : 1;
    if (i >= src_.size()) return error(quote, src_.size(), "unterminated double quote string");
    return error(start, i + 1, "invalid string literal");
  }

  Status lifetime_or_char() {
    size_t start = pos_;
    if (reserved_prefixes_ && at(pos_ + 1) == 'r' && at(pos_ + 2) == '#' &&
        ident_start_at(pos_ + 3)) {
      size_t end = eat_ident_continue(pos_ + 3);
      std::string_view name = src_.substr(pos_ + 3, end - pos_ - 3);
      // A closing quote shows that this was meant as a character, as in 'r#a', and not as a raw
      // lifetime.
      if (at(end) == '\'') {
        return error(start, end + 1, "character literal may only contain one codepoint");
      }
      if (name == "self" || name == "super" || name == "crate" || name == "Self" || name == "_") {
        return error(start, end, "`" + std::string(name) + "` cannot be a raw lifetime");
      }
      // A lifetime is two tokens, an apostrophe marked joint and then the name, which is how Rust
      // presents lifetimes to macros.
      out_.push_punct('\'', Spacing::Joint, span(start, start + 1));
      out_.push_ident(name, span(start + 1, end), true);
      pos_ = end;
      return {};
    }
    size_t first_len = 1;
    bool id_start = ident_start_at(pos_ + 1, &first_len);
    // The character after the first one decides: 'a' has a quote there and is a char, while 'a
    // followed by a space is a lifetime. Digits are let in so that '1a gets its own message
    // further down.
    bool can_be_lifetime = at(pos_ + 1 + first_len) != '\'' && (id_start || is_digit(at(pos_ + 1)));
    if (!can_be_lifetime) {
      size_t i = pos_;
      if (!single_quoted(i)) return error(start, start + 1, "unterminated character literal");
      return push_literal(LitKind::Char, start, eat_suffix(i));
    }
    bool starts_with_number = is_digit(at(pos_ + 1));
    size_t end = eat_ident_continue(pos_ + 1 + first_len);
    // Several characters before a closing quote, as in 'ab', are passed on as one char literal, so
    // the literal check sees the whole text.
    if (at(end) == '\'') return push_literal(LitKind::Char, start, eat_suffix(end + 1));
    if (starts_with_number) return error(start, end, "lifetimes cannot start with a number");
    if (reserved_prefixes_ && at(end) == '#') {
      return error(start, end,
                   "prefix `" + std::string(src_.substr(start, end - start)) + "` is unknown");
    }
    out_.push_punct('\'', Spacing::Joint, span(start, start + 1));
    out_.push_ident(src_.substr(start + 1, end - start - 1), span(start + 1, end));
    pos_ = end;
    return {};
  }

  Status number() {
    size_t start = pos_;
    size_t i = pos_;
    // Reports whether a real digit was eaten, since underscores alone do not make a number. It
    // advances the enclosing index by reference.
    auto eat_decimal = [&] {
      bool has = false;
      while (is_digit(at(i)) || at(i) == '_') has |= at(i++) != '_';
      return has;
    };
    bool is_float = false;
    char first = src_[i++];
    char base_char = at(i);
    if (first == '0' && (base_char == 'b' || base_char == 'o' || base_char == 'x')) {
      int base = base_char == 'b' ? 2 : base_char == 'o' ? 8 : 16;
      size_t digits = ++i;
      bool has = false;
      // In hex, e is a digit, so 0x1e3 is an integer without an exponent.
      if (base == 16) {
        while (is_digit(at(i)) || at(i) == '_' ||
               ((at(i) | 0x20) >= 'a' && (at(i) | 0x20) <= 'f')) {
          has |= at(i++) != '_';
        }
      } else {
        has = eat_decimal();
      }
      if (!has) return error(start, i, "no valid digits found for number");
      // Binary and octal literals first take all decimal digits and are checked afterwards, so
      // 0b12 is an error pointing at the 2 instead of two tokens.
      for (size_t k = digits; k < i && base < 10; ++k) {
        if (src_[k] != '_' && src_[k] - '0' >= base) {
          return error(k, k + 1, "invalid digit for a base " + std::to_string(base) + " literal");
        }
      }
    } else {
      eat_decimal();
      char c = at(i);
      // The dot belongs to the number in 1. and 1.5, but not in the range 1..2 or the method call
      // 1.max(2), where the integer ends before it.
      if (c == '.' && at(i + 1) != '.' && !ident_start_at(i + 1)) {
        ++i;
        is_float = true;
        if (is_digit(at(i))) {
          eat_decimal();
          if (at(i) == 'e' || at(i) == 'E') RS_CHECK(exponent(start, i, eat_decimal));
        }
      } else if (c == 'e' || c == 'E') {
        is_float = true;
        RS_CHECK(exponent(start, i, eat_decimal));
      }
    }
    // The kind follows the digits and not the suffix: 1f32 is pushed as an integer literal with
    // suffix f32.
    return push_literal(is_float ? LitKind::Float : LitKind::Integer, start, eat_suffix(i));
  }

  template <class EatDecimal>
  Status exponent(size_t start, size_t& i, EatDecimal& eat_decimal) {
    // The index must be the caller's own variable, passed by reference, because eat_decimal
    // advances that same variable. With a copy the sign would be skipped here but not there, and
    // 1e+5 would fail.
    ++i;
    if (at(i) == '+' || at(i) == '-') ++i;
    if (!eat_decimal()) return error(start, i, "expected at least one digit in exponent");
    return {};
  }

  std::string_view src_;
  size_t pos_ = 0;
  // Null for templates, which is how the methods tell the two modes apart.
  SourceMap* map_;
  uint32_t file_;
  Span fixed_;
  bool reserved_prefixes_;  // also enables C strings and raw lifetimes
  bool guarded_strings_;
  TokenStream out_;
  std::vector<Open> open_;
};

}  // namespace

Result<TokenStream> lex(SourceMap& map, uint32_t file, Edition edition) {
  return Lexer(map.file_text(file), &map, file, Span::call_site(), edition).run();
}

Result<TokenStream> lex_template(std::string_view text, Span span) {
  // Templates are read by the 2021 rules whatever the user's edition, so C strings and raw
  // lifetimes work in them and guarded strings are not reserved.
  return Lexer(text, nullptr, 0, span, Edition::E2021).run();
}

}  // namespace rs
