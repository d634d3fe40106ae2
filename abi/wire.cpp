/*
 * Turns requests and responses into bytes and back. Both encoders append a header and end in
 * `put_tokens`; both decoders run a Reader through `read_header` and `read_tokens`, which takes
 * tokens one by one from `read_token` and checks the nesting of groups itself. Nothing in the
 * bytes names a field, so reads must follow the order of the writes exactly. Errors come in two
 * sorts: `malformed` for a broken message, and fixed refusal texts that `is_refusal` later
 * recognises by their wording.
 */
#include "abi/wire.h"

#include <bit>
#include <cstring>

#include "abi/validate.h"
#include "rust/lexer.h"
#include "rust/utf8.h"

namespace varlo::wire {
namespace {

// The sum is 1 + 1 + 4 + 4 bytes. The encoder sizes its buffer with it and the decoder bounds the
// token count with it, so it must change along with the layout.
constexpr size_t kTokenHeader = 10;  // kind, detail, span, n
// The refusal messages spell their limits out as digits in a string. Changing a limit stops the
// build here until the message is changed too.
static_assert(rs::kMaxNesting == 256, "kTooDeep states the limit");
static_assert(kMaxTokens == 16777216 && kMaxText == 16777216, "the refusals state the limits");
static_assert(kMaxOutputNesting == 2 * rs::kMaxNesting);

void put_u16(uint16_t v, std::string& out) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}

void put_u32(uint32_t v, std::string& out) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((v >> shift) & 0xff);
}

void put_text(std::string_view text, std::string& out) {
  put_u32(static_cast<uint32_t>(text.size()), out);
  out.append(text);
}

// These enum values go onto the wire as they are, so renumbering an enumerator changes the format.
uint8_t detail_of(const rs::Token& t) {
  switch (t.kind) {
    case rs::TokenKind::Ident:
      return t.raw ? 1 : 0;
    case rs::TokenKind::Punct:
      return static_cast<uint8_t>(t.spacing);
    case rs::TokenKind::Literal:
      return static_cast<uint8_t>(t.lit);
    case rs::TokenKind::Group:
      return static_cast<uint8_t>(t.delimiter);
  }
  return 0;
}

// Copies bytes instead of storing through a uint32_t pointer, because `p` is seldom aligned:
// headers are 10 bytes long and texts have any length. Returns the position after the value.
char* write_u32(uint32_t v, char* p) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(p, &v, sizeof v);
    return p + sizeof v;
  }
  for (int shift = 0; shift < 32; shift += 8) *p++ = static_cast<char>((v >> shift) & 0xff);
  return p;
}

// Responses run to millions of bytes, so the tokens are written into a buffer sized up front.
// A short text is copied as its whole inline buffer, in one move: the slack at the end of the
// buffer leaves room for the bytes past the last one.
void put_tokens(rs::TokenSlice tokens, std::string& out) {
  constexpr size_t kSlack = rs::TokenText::kInlineBuffer;
  // The exact encoded size: a stream holding just the identifier `core` takes 4 + 10 + 4 = 18
  // bytes. The slack is added on top and must not be counted here.
  size_t size = 4 + tokens.size() * kTokenHeader;
  for (const rs::Token* t = tokens.first; t != tokens.last; ++t) size += t->text.size();
  // The message header is already in `out`, so the tokens are written after it rather than from
  // the beginning.
  size_t start = out.size();
  out.resize(start + size + kSlack);
  char* p = write_u32(static_cast<uint32_t>(tokens.size()), out.data() + start);
  for (const rs::Token* t = tokens.first; t != tokens.last; ++t) {
    // A group's text is empty.
    const size_t n = t->text.size();
    p[0] = static_cast<char>(t->kind);
    p[1] = static_cast<char>(detail_of(*t));
    write_u32(t->span.id, p + 2);
    // For a group this is the number of tokens inside, nested ones included, and no text bytes
    // follow the header.
    write_u32(t->is_group() ? t->group_size : static_cast<uint32_t>(n), p + 6);
    p += kTokenHeader;
    // Copies a fixed kSlack bytes but advances by only `n`, so the next header overwrites the
    // surplus. Longer texts are copied by their exact length, since they may exceed the slack.
    if (n <= rs::TokenText::kInline) {
      std::memcpy(p, t->text.data(), kSlack);
    } else {
      std::memcpy(p, t->text.data(), n);
    }
    p += n;
  }
  // Cuts off the slack, including surplus bytes left by the last short text; otherwise the decoder
  // would refuse the message for trailing bytes.
  out.resize(start + size);
}

// The prefix keeps these messages from ever equalling a refusal text, so `is_refusal` is false for
// them and they are reported as internal errors.
rs::Error malformed(std::string_view what) {
  return rs::Error::call_site("malformed token exchange: " + std::string(what));
}

// Bounds-checked reading of the message; every read fails cleanly at the end of the bytes.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  // Cannot wrap below zero: `pos_` moves only after a read has checked that enough bytes are left.
  size_t remaining() const { return bytes_.size() - pos_; }
  bool u8(uint8_t& v) {
    if (remaining() < 1) return false;
    v = static_cast<uint8_t>(bytes_[pos_++]);
    return true;
  }
  bool u16(uint16_t& v) {
    if (remaining() < 2) return false;
    v = static_cast<uint16_t>(byte(0) | byte(1) << 8);
    pos_ += 2;
    return true;
  }
  bool u32(uint32_t& v) {
    if (remaining() < 4) return false;
    v = byte(0) | byte(1) << 8 | byte(2) << 16 | byte(3) << 24;
    pos_ += 4;
    return true;
  }
  // The result is a view into the message, not a copy, so it lives only as long as the message
  // bytes. A length of 0 succeeds, even at the end.
  bool bytes(uint32_t n, std::string_view& v) {
    if (remaining() < n) return false;
    v = bytes_.substr(pos_, n);
    pos_ += n;
    return true;
  }

 private:
  // Going through unsigned char avoids sign extension: where char is signed, 0x80 would otherwise
  // widen to 0xffffff80 and spoil the higher bytes of the value being put together.
  uint32_t byte(size_t k) const { return static_cast<unsigned char>(bytes_[pos_ + k]); }

  std::string_view bytes_;
  size_t pos_ = 0;
};

rs::Status read_header(Reader& r) {
  uint32_t magic = 0;
  uint16_t version = 0;
  if (!r.u32(magic) || magic != kMagic) return malformed("bad magic number");
  if (!r.u16(version)) return malformed("truncated header");
  if (version != kVersion) {
    return malformed("version " + std::to_string(version) + ", expected " +
                     std::to_string(kVersion));
  }
  return {};
}

// The length is checked before the bytes: the crate's encoder writes the largest length for a
// text past the format's range, so that it reaches this refusal rather than a misread.
rs::Status read_text(Reader& r, uint32_t n, std::string_view& text, std::string_view too_long,
                     rs::Span span) {
  // A length of 16777216 passes and 16777217 is refused, whether or not that many bytes follow.
  if (n > kMaxText) return rs::Error::at(span, std::string(too_long));
  if (!r.bytes(n, text)) return malformed("truncated text");
  if (!rs::utf8::is_valid(text)) return malformed("text is not UTF-8");
  return {};
}

// Leaves the raw `n` with the caller, since whether a group fits inside its parent depends on the
// tokens around it.
rs::Status read_token(Reader& r, uint32_t span_count, rs::Token& t, uint32_t& n) {
  uint8_t kind = 0, detail = 0;
  uint32_t span = 0;
  if (!r.u8(kind) || !r.u8(detail) || !r.u32(span) || !r.u32(n))
    return malformed("truncated token");
  // Checked before the text is read, because a refusal of an overlong text is located at this
  // span.
  if (span >= span_count) return malformed("span index out of range");
  t.span = rs::Span{span};
  std::string_view text;
  switch (kind) {
    case static_cast<uint8_t>(rs::TokenKind::Ident):
      if (detail > 1) return malformed("bad raw flag");
      RS_CHECK(read_text(r, n, text, kIdentTooLong, t.span));
      if (!is_valid_ident(text, detail == 1)) return malformed("invalid identifier");
      t.kind = rs::TokenKind::Ident;
      t.raw = detail == 1;
      break;
    case static_cast<uint8_t>(rs::TokenKind::Punct):
      if (detail > 1) return malformed("bad spacing");
      // The order matters: `text[0]` may be read only once the length is known to be 1 and the
      // byte has been fetched.
      if (n != 1 || !r.bytes(1, text) || !is_punct_char(text[0]))
        return malformed("bad punctuation");
      t.kind = rs::TokenKind::Punct;
      t.spacing = static_cast<rs::Spacing>(detail);
      break;
    case static_cast<uint8_t>(rs::TokenKind::Literal):
      if (detail > static_cast<uint8_t>(rs::LitKind::Float)) return malformed("bad literal kind");
      RS_CHECK(read_text(r, n, text, kLiteralTooLong, t.span));
      if (text.empty()) return malformed("empty literal");
      t.kind = rs::TokenKind::Literal;
      t.lit = static_cast<rs::LitKind>(detail);
      break;
    case static_cast<uint8_t>(rs::TokenKind::Group):
      if (detail > static_cast<uint8_t>(rs::Delimiter::None)) return malformed("bad delimiter");
      t.kind = rs::TokenKind::Group;
      t.delimiter = static_cast<rs::Delimiter>(detail);
      t.group_size = n;
      break;
    default:
      return malformed("bad token kind");
  }
  t.text = text;
  return {};
}

rs::Status read_tokens(Reader& r, uint32_t span_count, int max_depth, rs::TokenStream& out) {
  uint32_t count = 0;
  if (!r.u32(count)) return malformed("truncated token count");
  // Both limits on the count are applied before `reserve`, so memory is requested only for tokens
  // the message has room for.
  if (count > kMaxTokens) return rs::Error::call_site(std::string(kTooManyTokens));
  // Every token takes at least a header. With 49 bytes left, 49 / 10 gives 4, so a count of 5 is
  // refused. Dividing also avoids any overflow from multiplying the count.
  if (count > r.remaining() / kTokenHeader) return malformed("truncated tokens");
  out.reserve(count);
  // The end (one past the last token) of every group still open, innermost last.
  uint32_t ends[kMaxOutputNesting];
  // Several groups may end at one token, so they are closed in a loop. With 5 tokens, a group of 3
  // at index 0 and a group of 2 at index 1 both store the end 4, and both are popped at token 4.
  int depth = 0;
  for (uint32_t i = 0; i < count; ++i) {
    while (depth > 0 && ends[depth - 1] == i) --depth;
    rs::Token t;
    uint32_t n = 0;
    RS_CHECK(read_token(r, span_count, t, n));
    if (t.is_group()) {
      uint32_t end = depth > 0 ? ends[depth - 1] : count;
      // `end` is above `i` here, as finished groups were popped and `i` is below `count`, so the
      // subtraction cannot wrap. Comparing sizes also avoids computing `i + 1 + n`, which a huge
      // `n` could overflow.
      if (n > end - i - 1) return malformed("group overruns its parent");
      // Also guards the write to `ends`, so `max_depth` must not exceed kMaxOutputNesting. An
      // empty group at the limit is refused too, although it would not keep a level open.
      if (depth == max_depth) return rs::Error::call_site(std::string(kTooDeep));
      if (n > 0) ends[depth++] = i + 1 + n;
    }
    out.push(std::move(t));
  }
  return {};
}

}  // namespace

void encode_request(const Request& request, std::string& out) {
  put_u32(kMagic, out);
  put_u16(kVersion, out);
  out += static_cast<char>(request.derive);
  out += static_cast<char>(request.fault);
  put_u32(request.span_count, out);
  // Absent and empty stay distinct: an absent variable is a single 0 byte, an empty one is a 1
  // followed by a length of 0.
  for (const auto& value : request.env) {
    out += static_cast<char>(value ? 1 : 0);
    if (value) put_text(*value, out);
  }
  put_tokens(request.tokens, out);
}

void encode_response(rs::TokenSlice tokens, std::string& out) {
  put_u32(kMagic, out);
  put_u16(kVersion, out);
  put_tokens(tokens, out);
}

rs::Result<Request> decode_request(std::string_view bytes) {
  Reader r(bytes);
  RS_CHECK(read_header(r));
  Request request;
  uint8_t fault = 0;
  if (!r.u8(request.derive) || !r.u8(fault) || !r.u32(request.span_count)) {
    return malformed("truncated header");
  }
  // The entry point casts this number to varlo::Derive without another check, so values out of
  // range must stop here.
  if (request.derive >= kDeriveCount) return malformed("unknown derive");
  if (fault > static_cast<uint8_t>(Fault::BadOutput)) return malformed("unknown fault");
  // Index 0 is the call site and must exist; with a count of 0 no token could pass the span check.
  if (request.span_count == 0) return malformed("empty span table");
  request.fault = static_cast<Fault>(fault);
  for (auto& value : request.env) {
    uint8_t present = 0;
    if (!r.u8(present) || present > 1) return malformed("bad environment entry");
    if (present == 0) continue;
    uint32_t n = 0;
    std::string_view text;
    if (!r.u32(n)) return malformed("truncated environment entry");
    RS_CHECK(read_text(r, n, text, kMetadataTooLong, rs::Span::call_site()));
    // Copies the text into a string of its own, so the environment does not depend on the message
    // bytes staying alive.
    value.emplace(text);
  }
  RS_CHECK(read_tokens(r, request.span_count, rs::kMaxNesting, request.tokens));
  if (r.remaining() != 0) return malformed("trailing bytes");
  return request;
}

// Compares whole messages, so a refusal must be raised with the constant's text unaltered; adding
// a prefix or detail would turn it into an internal error.
bool is_refusal(const rs::Error& error) {
  for (std::string_view refusal :
       {kTooDeep, kTooManyTokens, kLiteralTooLong, kIdentTooLong, kMetadataTooLong}) {
    if (error.message == refusal) return true;
  }
  return false;
}

// Allows the deeper nesting of generated code, where `decode_request` stops at rs::kMaxNesting.
rs::Result<rs::TokenStream> decode_response(std::string_view bytes, uint32_t span_count) {
  Reader r(bytes);
  RS_CHECK(read_header(r));
  rs::TokenStream tokens;
  RS_CHECK(read_tokens(r, span_count, kMaxOutputNesting, tokens));
  if (r.remaining() != 0) return malformed("trailing bytes");
  return tokens;
}

}  // namespace varlo::wire
