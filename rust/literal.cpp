// Literal tokens: splitting their text into prefix, body and suffix, resolving escapes the
// way the compiler does (with its diagnostics), and writing escaped literals from values.
#include "rust/literal.h"

#include "rust/optional.h"
#include "rust/unicode.h"
#include "rust/utf8.h"

namespace rs {
namespace {

// What the body of a quoted literal may hold.
enum class Mode { Str, Char, Byte, ByteStr, CStr };

// Both views point into the token's text, so they must not outlive it. The body lies between the
// quotes with its escapes still unresolved.
struct Parts {
  bool raw = false;
  std::string_view body;
  std::string_view suffix;
};

// Setting bit 0x20 folds ASCII capitals onto small letters, so one range test covers both: 'A'
// (0x41) becomes 'a' (0x61), while '[' (0x5B) becomes 0x7B, just past 'z'.
bool is_ident_start(char32_t c) {
  return c == '_' || (c < 0x80 ? (c | 0x20) >= 'a' && (c | 0x20) <= 'z' : unicode::is_xid_start(c));
}

bool is_ident_continue(char32_t c) {
  if (c < 0x80)
    return c == '_' || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
  return unicode::is_xid_continue(c);
}

// An empty suffix is accepted, since most literals have none. Otherwise the whole text must have
// the form of an identifier; each decode call moves `i` past the character it read.
bool is_suffix(std::string_view s) {
  size_t i = 0;
  if (s.empty()) return true;
  if (!is_ident_start(utf8::decode(s, i))) return false;
  while (i < s.size()) {
    if (!is_ident_continue(utf8::decode(s, i))) return false;
  }
  return true;
}

// The literal's expected prefix and quote character for the quoted kinds.
bool quoted_form(LitKind kind, std::string_view& prefix, char& quote, Mode& mode) {
  // The common case; only Char and Byte replace it below.
  quote = '"';
  switch (kind) {
    case LitKind::Str:
      prefix = "", mode = Mode::Str;
      return true;
    case LitKind::RawStr:
      prefix = "r", mode = Mode::Str;
      return true;
    case LitKind::ByteStr:
      prefix = "b", mode = Mode::ByteStr;
      return true;
    case LitKind::RawByteStr:
      prefix = "br", mode = Mode::ByteStr;
      return true;
    case LitKind::CStr:
      prefix = "c", mode = Mode::CStr;
      return true;
    case LitKind::RawCStr:
      prefix = "cr", mode = Mode::CStr;
      return true;
    case LitKind::Char:
      prefix = "", quote = '\'', mode = Mode::Char;
      return true;
    case LitKind::Byte:
      prefix = "b", quote = '\'', mode = Mode::Byte;
      return true;
    // Numbers have no quotes. `prefix` and `mode` stay as the caller left them, so they may be
    // read only after a true return.
    case LitKind::Integer:
    case LitKind::Float:
      return false;
  }
  return false;
}

// Cuts the text at the closing quote without judging the body, which the decoders do later.
// Nothing is returned for a wrong prefix, a missing quote or a tail that cannot be a suffix.
rs::Optional<Parts> split(std::string_view text, std::string_view prefix, char quote) {
  if (text.substr(0, prefix.size()) != prefix) return rs::nullopt;
  Parts p;
  // Holds for "r", "br" and "cr", where a backslash is ordinary text and the closing quote is
  // found by counting hashes.
  p.raw = !prefix.empty() && prefix.back() == 'r';
  size_t i = prefix.size();
  if (p.raw) {
    size_t hashes = 0;
    while (i < text.size() && text[i] == '#') ++hashes, ++i;
    if (i >= text.size() || text[i] != '"') return rs::nullopt;
    size_t start = ++i;
    for (; i < text.size(); ++i) {
      // A quote closes the body only when as many hashes follow as were opened. In `r#"a"b"#` the
      // quote after `a` is followed by `b` and is passed over; the last one has its hash, so the
      // body is `a"b` and the suffix is empty.
      if (text[i] != '"' || text.size() - i - 1 < hashes) continue;
      if (text.substr(i + 1, hashes).find_first_not_of('#') != std::string_view::npos) continue;
      p.body = text.substr(start, i - start);
      p.suffix = text.substr(i + 1 + hashes);
      return is_suffix(p.suffix) ? rs::Optional<Parts>(p) : rs::nullopt;
    }
    return rs::nullopt;
  }
  if (i >= text.size() || text[i] != quote) return rs::nullopt;
  // A backslash takes the next byte with it, so an escaped quote does not end the body: `"a\"b"`
  // has the body `a\"b`. A backslash as the last byte moves `i` beyond the end, which is why the
  // test after the loop is `>=`.
  size_t start = ++i;
  while (i < text.size() && text[i] != quote) i += text[i] == '\\' ? 2 : 1;
  if (i >= text.size()) return rs::nullopt;
  p.body = text.substr(start, i - start);
  p.suffix = text.substr(i + 1);
  return is_suffix(p.suffix) ? rs::Optional<Parts>(p) : rs::nullopt;
}

// Takes both letter cases and returns -1 for anything else, so callers can test the sign.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'f') return (c | 0x20) - 'a' + 10;
  return -1;
}

bool is_byte_mode(Mode m) { return m == Mode::Byte || m == Mode::ByteStr; }
bool is_single(Mode m) { return m == Mode::Char || m == Mode::Byte; }

std::string bare_cr_message(Mode m) {
  switch (m) {
    case Mode::Char:
      return "character constant must be escaped: `\\r`";
    case Mode::Byte:
      return "byte constant must be escaped: `\\r`";
    case Mode::ByteStr:
      return "bare CR not allowed in byte string, use \\r instead";
    default:
      return "bare CR not allowed in string, use \\r instead";
  }
}

// Resolves the escapes of a non-raw body into `out` (UTF-8 text, or bytes for byte and C
// strings). Returns the compiler's message for the first fault, or empty.
std::string decode_escaped(std::string_view body, Mode mode, std::string& out) {
  // Counts source characters and escapes, not output bytes, so `é` is one unit although it is two
  // bytes long. Only the length check of character and byte literals at the end reads it.
  size_t units = 0;
  size_t i = 0;
  const size_t n = body.size();
  while (i < n) {
    char c = body[i];
    ++units;
    // Printable ASCII other than a backslash (and a quote in a character) stands for itself:
    // the bulk of a literal, taken without decoding.
    if (c >= 0x20 && c < 0x7F && c != '\\' && (c != '\'' || !is_single(mode))) {
      out += c;
      ++i;
      continue;
    }
    if (c != '\\') {
      if (c == '\r') {
        // Only the CR is skipped here; the next pass appends the LF. A CR without an LF is refused
        // in every mode.
        if (i + 1 < n && body[i + 1] == '\n' && !is_single(mode)) {
          ++i;  // CRLF is a line feed, as when the compiler loads the file
          continue;
        }
        return bare_cr_message(mode);
      }
      if (is_single(mode) && (c == '\n' || c == '\t' || c == '\'')) {
        std::string shown = c == '\n' ? "\\n" : c == '\t' ? "\\t" : "'";
        return std::string(mode == Mode::Byte ? "byte" : "character") +
               " constant must be escaped: `" + shown + "`";
      }
      if (c == '\0' && mode == Mode::CStr)
        return "null characters in C string literals are not supported";
      size_t start = i;
      // Moves `i` past the whole character, so the bytes from `start` to `i` are its source form
      // and are copied unchanged.
      char32_t cp = utf8::decode(body, i);
      if (cp == utf8::kInvalid) return "invalid UTF-8 in literal";
      if (cp >= 0x80 && is_byte_mode(mode)) {
        return mode == Mode::Byte ? "non-ASCII character in byte literal"
                                  : "non-ASCII character in byte string literal";
      }
      out.append(body.substr(start, i - start));
      continue;
    }
    if (i + 1 >= n) return "invalid trailing slash in literal";
    char e = body[i + 1];
    i += 2;
    switch (e) {
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case '\\':
        out += '\\';
        break;
      case '\'':
        out += '\'';
        break;
      case '"':
        out += '"';
        break;
      case '0':
        if (mode == Mode::CStr) return "null characters in C string literals are not supported";
        out += '\0';
        break;
      case 'x': {
        // The bounds are tested before each read, so a body that ends early counts as a missing
        // digit. `\x4A` gives 4 and 10, hence 74, the letter `J`.
        int hi = i < n ? hex_digit(body[i]) : -1;
        int lo = i + 1 < n ? hex_digit(body[i + 1]) : -1;
        if (hi < 0 || lo < 0) return "numeric character escape is too short";
        i += 2;
        int v = hi * 16 + lo;
        // In text a lone byte above 0x7F would not be UTF-8. Byte and C strings take the full
        // range, so their decoded output need not be valid UTF-8.
        if (v > 0x7F && !is_byte_mode(mode) && mode != Mode::CStr) return "out of range hex escape";
        if (v == 0 && mode == Mode::CStr)
          return "null characters in C string literals are not supported";
        out += static_cast<char>(v);
        break;
      }
      case 'u': {
        if (i >= n || body[i] != '{') return "incorrect unicode escape sequence";
        ++i;
        if (i < n && body[i] == '_') return "invalid start of unicode escape: `_`";
        uint32_t v = 0;
        int digits = 0;
        while (i < n && body[i] != '}') {
          if (body[i] != '_') {
            int d = hex_digit(body[i]);
            if (d < 0) {
              return body[i] == '"' || body[i] == '\''
                         ? "unterminated unicode escape"
                         : "invalid character in unicode escape: `" + std::string(1, body[i]) + "`";
            }
            if (++digits > 6) return "overlong unicode escape";
            v = v * 16 + static_cast<uint32_t>(d);
          }
          ++i;
        }
        if (i >= n) return "unterminated unicode escape";
        ++i;
        if (digits == 0) return "empty unicode escape";
        // Tested after the escape has been read to its brace, so a malformed escape in a byte
        // literal reports its syntax fault first.
        if (is_byte_mode(mode)) {
          return mode == Mode::Byte ? "unicode escape in byte string"
                                    : "unicode escape in byte string";
        }
        if (v > 0x10FFFF) return "invalid unicode character escape: must be at most 10FFFF";
        // Surrogates are not Unicode scalar values and have no UTF-8 form, so they must be stopped
        // before encoding.
        if (v >= 0xD800 && v <= 0xDFFF)
          return "invalid unicode character escape: must not be a surrogate";
        if (v == 0 && mode == Mode::CStr)
          return "null characters in C string literals are not supported";
        utf8::encode(v, out);
        break;
      }
      case '\n':
      case '\r':
        if (is_single(mode)) return "unknown character escape: `\\n`";
        // A CR continues the line only as part of CRLF; its LF is then consumed by the loop below.
        if (e == '\r' && (i >= n || body[i] != '\n')) return bare_cr_message(mode);
        --units;
        // A continued line loses its break, the indentation after it and any further blank lines,
        // so `ab\` followed by a line `   cd` decodes to `abcd`.
        while (i < n && (body[i] == ' ' || body[i] == '\t' || body[i] == '\n' || body[i] == '\r'))
          ++i;
        break;
      default: {
        // Steps back to the escape letter, which may be the first byte of a longer character, so
        // that the message shows the whole character and not one byte of it. Working on a copy
        // leaves `i` alone.
        size_t k = i - 1;
        char32_t cp = utf8::decode(body, k);
        std::string shown;
        if (cp != utf8::kInvalid) utf8::encode(cp, shown);
        return "unknown character escape: `" + shown + "`";
      }
    }
  }
  if (is_single(mode)) {
    if (units == 0) return mode == Mode::Byte ? "empty byte literal" : "empty character literal";
    if (units > 1) {
      return mode == Mode::Byte ? "byte literal may only contain one byte"
                                : "character literal may only contain one codepoint";
    }
  }
  return {};
}

// Backslashes are copied like any other byte. The CR of a CRLF is dropped and its LF is appended
// on the next round, as in non-raw literals.
std::string decode_raw(std::string_view body, Mode mode, std::string& out) {
  for (size_t i = 0; i < body.size(); ++i) {
    char c = body[i];
    if (c == '\r') {
      if (i + 1 < body.size() && body[i + 1] == '\n') continue;
      return mode == Mode::ByteStr ? "bare CR not allowed in raw byte string"
                                   : "bare CR not allowed in raw string";
    }
    // `char` may be signed, and without the cast a byte such as 0xC3 would compare as negative.
    if (static_cast<unsigned char>(c) >= 0x80 && mode == Mode::ByteStr) {
      return "non-ASCII character in raw byte string literal";
    }
    if (c == '\0' && mode == Mode::CStr)
      return "null characters in C string literals are not supported";
    out += c;
  }
  // The loop goes byte by byte and cannot judge multi-byte characters, so text is checked once as
  // a whole. Raw byte strings are already known to be ASCII.
  if (mode != Mode::ByteStr && !utf8::is_valid(out)) return "invalid UTF-8 in literal";
  return {};
}

// Decodes a quoted literal token; the message of the first fault, or empty.
std::string decode(const Token& t, std::string& out) {
  std::string_view prefix;
  char quote;
  Mode mode;
  // The order matters: quoted_form fills `prefix`, `quote` and `mode`, and the lines below may use
  // them only once it has returned true.
  if (!t.is_literal() || !quoted_form(t.lit, prefix, quote, mode)) return "not a quoted literal";
  auto parts = split(t.text, prefix, quote);
  if (!parts) return "malformed literal";
  // After a fault `out` may hold the part decoded so far, so callers must look at the message
  // before using it.
  return parts->raw ? decode_raw(parts->body, mode, out) : decode_escaped(parts->body, mode, out);
}

// Characters `char::escape_debug` writes as `\u{...}` although they are not ASCII controls:
// the invisible format and separator characters. Printable text is kept as it is.
bool is_invisible(char32_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
         (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
         (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE007F);
}

void append_hex_escape(char32_t c, std::string& out) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\u{";
  int shift = 20;
  while (shift > 0 && ((c >> shift) & 0xF) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
  out += '}';
}

// `single` and `dbl` say which quote needs a backslash, which depends on the quote that encloses
// the literal. The other one can stand as it is.
void append_escaped(char32_t c, bool single, bool dbl, std::string& out) {
  switch (c) {
    case '\0':
      out += "\\0";
      return;
    case '\t':
      out += "\\t";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\\':
      out += "\\\\";
      return;
    case '\'':
      out += single ? "\\'" : "'";
      return;
    case '"':
      out += dbl ? "\\\"" : "\"";
      return;
    default:
      break;
  }
  if (c < 0x20 || c == 0x7F || is_invisible(c)) {
    append_hex_escape(c, out);
    return;
  }
  utf8::encode(c, out);
}

}  // namespace

// A suffix disqualifies the token: `"x"` passes and `"x"abc` does not. The body is not decoded
// here, so string_value may still return nothing.
bool is_string_literal(const Token& t) {
  return t.is_literal() && (t.lit == LitKind::Str || t.lit == LitKind::RawStr) &&
         literal_suffix(t).empty();
}

// Accepts a suffixed literal and ignores the suffix; callers that must refuse one use
// is_string_literal. Byte and C strings give nothing, as their bytes need not be text.
rs::Optional<std::string> string_value(const Token& t) {
  if (!t.is_literal() || (t.lit != LitKind::Str && t.lit != LitKind::RawStr)) return rs::nullopt;
  std::string out;
  if (!decode(t, out).empty()) return rs::nullopt;
  return out;
}

rs::Optional<char32_t> char_value(const Token& t) {
  if (!t.is_literal() || t.lit != LitKind::Char) return rs::nullopt;
  std::string out;
  if (!decode(t, out).empty()) return rs::nullopt;
  // decode has already refused empty and longer bodies, so the first code point is the whole
  // value.
  size_t i = 0;
  char32_t c = utf8::decode(out, i);
  if (c == utf8::kInvalid) return rs::nullopt;
  return c;
}

// The result is a view into the token's text. It is also empty when a quoted literal is malformed,
// so literal_error is the way to tell the two apart.
std::string_view literal_suffix(const Token& t) {
  if (!t.is_literal()) return {};
  std::string_view prefix;
  char quote;
  Mode mode;
  std::string_view s = t.text;
  if (quoted_form(t.lit, prefix, quote, mode)) {
    auto parts = split(s, prefix, quote);
    return parts ? parts->suffix : std::string_view{};
  }
  size_t i = 0;
  auto is_digit = [&](char c) { return (c >= '0' && c <= '9') || c == '_'; };
  // After `0x` the letters a to f are digits: `0xffu8` has the suffix `u8`, but `0x1f32` is all
  // digits and has none. After `0o` and `0b` the first letter starts the suffix.
  if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'o' || s[1] == 'b')) {
    bool hex = s[1] == 'x';
    i = 2;
    while (i < s.size() && (is_digit(s[i]) || (hex && hex_digit(s[i]) >= 0))) ++i;
    return s.substr(i);
  }
  while (i < s.size() && is_digit(s[i])) ++i;
  // Fraction and exponent are looked for only in floats. In `1.5e-3f64` the scan passes `1`, `.5`
  // and `e-3` and leaves `f64`; in `1f32` it stops right after the `1`.
  if (t.lit == LitKind::Float) {
    if (i < s.size() && s[i] == '.') {
      ++i;
      while (i < s.size() && is_digit(s[i])) ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
      ++i;
      if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
      while (i < s.size() && is_digit(s[i])) ++i;
    }
  }
  return s.substr(i);
}

std::string literal_error(const Token& t) {
  if (!t.is_literal()) return "expected a literal";
  if (t.lit == LitKind::Integer || t.lit == LitKind::Float) {
    // The empty test guards the read of the first character. A sign is not part of the literal, so
    // `-1` as token text is refused.
    if (t.text.empty() || !(t.text[0] >= '0' && t.text[0] <= '9'))
      return "malformed number literal";
    // Whatever follows the digits counts as the suffix, so stray characters show up here: `12+`
    // leaves `+`, which no identifier starts with.
    return is_suffix(literal_suffix(t)) ? std::string() : "malformed number literal";
  }
  std::string out;
  return decode(t, out);
}

std::string quote_string(std::string_view value, bool escape_single_quote) {
  // Printable ASCII other than quotes and backslashes stands for itself: runs of it (most of a
  // help text) are copied whole.
  auto plain = [escape_single_quote](char ch) {
    const auto b = static_cast<unsigned char>(ch);
    return b >= 0x20 && b < 0x7F && b != '\\' && b != '"' && (b != '\'' || !escape_single_quote);
  };
  std::string out;
  // Room for the text and its two quotes; escapes may make the string grow further.
  out.reserve(value.size() + 2);
  out += '"';
  for (size_t i = 0; i < value.size();) {
    size_t run = i;
    while (run < value.size() && plain(value[run])) ++run;
    out.append(value.data() + i, run - i);
    i = run;
    // The text may end with a plain run, and decode needs at least one byte to read.
    if (i == value.size()) break;
    char32_t c = utf8::decode(value, i);
    // Malformed UTF-8 becomes U+FFFD, so the literal written is valid text whatever the input. For
    // `a"b` the loop copies `a`, writes `\"` here and copies `b` on the next round.
    append_escaped(c == utf8::kInvalid ? 0xFFFD : c, escape_single_quote, true, out);
  }
  out += '"';
  return out;
}

Token make_string(std::string_view value, Span span) {
  return Token::literal(LitKind::Str, quote_string(value), span);
}

Token make_char(char32_t value, Span span) {
  // Neither a surrogate nor a value above 0x10FFFF can be a Rust `char`, so both become U+FFFD and
  // the token stays a valid literal.
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) value = 0xFFFD;
  std::string text = "'";
  append_escaped(value, true, false, text);
  text += '\'';
  return Token::literal(LitKind::Char, text, span);
}

// The suffix is appended unchecked: 7 with "u8" gives `7u8`. The value is unsigned, so a negative
// number needs its minus sign as a separate token.
Token make_integer(uint64_t value, Span span, std::string_view suffix) {
  std::string text = std::to_string(value);
  text += suffix;
  return Token::literal(LitKind::Integer, text, span);
}

}  // namespace rs
