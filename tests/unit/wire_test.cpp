// The token exchange with the proc-macro crate: the byte format both ways, the checks on what
// the core emits, and the C entry point's promise to turn every failure into a compile error.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "abi/entry.h"
#include "abi/validate.h"
#include "abi/wire.h"
#include "rust/lexer.h"

namespace varlo::wire {
namespace {

using rs::Delimiter;
using rs::LitKind;
using rs::Spacing;
using rs::Span;

// A request with every kind of token and detail the format carries.
Request sample_request() {
  // Slot 1 of the environment is left unset on purpose, so the four slots cover a plain value, an
  // absent one, an empty one, and one with non-ASCII letters and quotes.
  Request r;
  r.derive = 2;
  // The highest span used below is 25. Tests that pass a smaller table size, such as 10 or 20,
  // rely on this to get an index out of range.
  r.span_count = 40;
  r.env[0] = "my-tool";
  r.env[2] = "";  // present but empty is not absent
  r.env[3] = "Grüße, \"tool\"";
  rs::TokenStream& t = r.tokens;
  t.push_punct('#', Spacing::Alone, Span{1});
  // open_group returns the group's index, and close_group needs it back once the contents are
  // pushed. Groups must close innermost first, or the sizes would not nest.
  size_t attr = t.open_group(Delimiter::Bracket, Span{2});
  t.push_ident("doc", Span{3});
  t.push_punct('=', Spacing::Alone, Span{4});
  t.push_literal(LitKind::Str, "\" Größe \\n\"", Span{5});
  t.close_group(attr);
  t.push_ident("struct", Span{6});
  t.push_ident("type", Span{7}, /*raw=*/true);
  size_t body = t.open_group(Delimiter::Brace, Span{8});
  t.push_ident("größe", Span{9});
  t.push_punct(':', Spacing::Alone, Span{10});
  // A group without visible delimiters still has to survive the trip, since it holds its contents
  // together. Inside it, the lifetime is a joint apostrophe followed by an identifier.
  size_t invisible = t.open_group(Delimiter::None, Span{11});
  t.push_punct('&', Spacing::Alone, Span{12});
  t.push_punct('\'', Spacing::Joint, Span{13});
  t.push_ident("a", Span{14});
  // Closed at once, so the format also has to carry a group of size zero.
  size_t empty = t.open_group(Delimiter::Parenthesis, Span{15});
  t.close_group(empty);
  t.close_group(invisible);
  t.push_literal(LitKind::RawStr, "r#\"x\"#", Span{16});
  t.push_literal(LitKind::ByteStr, "b\"x\"", Span{17});
  t.push_literal(LitKind::RawByteStr, "br\"x\"", Span{18});
  t.push_literal(LitKind::CStr, "c\"x\"", Span{19});
  t.push_literal(LitKind::RawCStr, "cr\"x\"", Span{20});
  t.push_literal(LitKind::Char, "'\\u{e9}'", Span{21});
  t.push_literal(LitKind::Byte, "b'x'", Span{22});
  t.push_literal(LitKind::Integer, "0x1f_u8", Span{23});
  t.push_literal(LitKind::Float, "2.5e3f64", Span{24});
  // The decoder refuses a punctuation token longer than one character, so this operator has to
  // enter the stream as two `:` tokens that share span 25.
  t.push_op("::", Span{25});
  t.close_group(body);
  t.push_ident("$crate", Span::call_site());
  return r;
}

void expect_same_tokens(rs::TokenSlice a, rs::TokenSlice b) {
  // Fatal, because the loop below indexes both slices by the size of the first. ASSERT leaves only
  // this helper, and the calling test goes on.
  ASSERT_EQ(a.size(), b.size());
  // The stream is flat: a group token is followed directly by its contents. One loop therefore
  // reaches nested tokens too, and comparing group_size is enough to compare the nesting.
  for (size_t i = 0; i < a.size(); ++i) {
    const rs::Token& x = a.first[i];
    const rs::Token& y = b.first[i];
    SCOPED_TRACE("token " + std::to_string(i) + " `" + x.text + "`");
    EXPECT_EQ(x.kind, y.kind);
    EXPECT_EQ(x.text, y.text);
    EXPECT_EQ(x.span, y.span);
    // Only the detail that belongs to the token's kind is compared.
    switch (x.kind) {
      case rs::TokenKind::Ident:
        EXPECT_EQ(x.raw, y.raw);
        break;
      case rs::TokenKind::Punct:
        EXPECT_EQ(x.spacing, y.spacing);
        break;
      case rs::TokenKind::Literal:
        EXPECT_EQ(x.lit, y.lit);
        break;
      case rs::TokenKind::Group:
        EXPECT_EQ(x.delimiter, y.delimiter);
        EXPECT_EQ(x.group_size, y.group_size);
        break;
    }
  }
}

std::string encoded(const Request& r) {
  std::string bytes;
  encode_request(r, bytes);
  return bytes;
}

TEST(Wire, RequestRoundTrips) {
  Request r = sample_request();
  auto back = decode_request(encoded(r));
  ASSERT_TRUE(back.ok()) << back.error().message;
  EXPECT_EQ(back->derive, r.derive);
  EXPECT_EQ(back->fault, Fault::None);
  EXPECT_EQ(back->span_count, r.span_count);
  for (int i = 0; i < kEnvCount; ++i) EXPECT_EQ(back->env[i], r.env[i]) << kEnvNames[i];
  expect_same_tokens(back->tokens, r.tokens);
}

TEST(Wire, ResponseRoundTrips) {
  Request r = sample_request();
  std::string bytes;
  encode_response(r.tokens, bytes);
  auto back = decode_response(bytes, r.span_count);
  ASSERT_TRUE(back.ok()) << back.error().message;
  expect_same_tokens(*back, r.tokens);
  // The span table bounds the response too.
  EXPECT_FALSE(decode_response(bytes, 20).ok());
}

TEST(Wire, EveryTruncationIsAnError) {
  std::string bytes = encoded(sample_request());
  // Stops one short of the full length, which does decode. The prefixes cut through the header,
  // the environment, and token fields, so an error for every length shows that no trailing part is
  // optional.
  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(decode_request(std::string_view(bytes).substr(0, n)).ok()) << "length " << n;
  }
  std::string response;
  encode_response(sample_request().tokens, response);
  for (size_t n = 0; n < response.size(); ++n) {
    EXPECT_FALSE(decode_response(std::string_view(response).substr(0, n), 40).ok()) << n;
  }
}

// Whatever a decoded stream is, its groups nest inside their parents.
void expect_well_nested(rs::TokenSlice s) {
  // A stack of the ends of the open groups, innermost at the back. The slice's own end sits at the
  // bottom and is not popped, because the loop stops before reaching it.
  std::vector<const rs::Token*> ends{s.last};
  for (const rs::Token* t = s.first; t != s.last; ++t) {
    while (ends.back() == t) ends.pop_back();
    if (t->is_group()) {
      // The end is one past the group's last content token. With a group of size 1 at index 0, a
      // group at index 1 may end at 2 at the latest, so it has to be empty.
      ASSERT_LE(t + 1 + t->group_size, ends.back());
      // Several groups can end at the same token, which is why the loop above pops with `while`.
      // An empty group's end is the very next token and is popped there.
      ends.push_back(t + 1 + t->group_size);
    }
  }
}

TEST(Wire, CorruptedBytesNeverBreakTheDecoder) {
  const std::string good = encoded(sample_request());
  for (size_t i = 0; i < good.size(); ++i) {
    // The values mix small numbers, which are plausible flags and kinds, with 0x7f, the last ASCII
    // byte, and bytes that break UTF-8 when they stand alone: a continuation byte, a lead byte,
    // and 0xff.
    for (unsigned char v : {0x00, 0x01, 0x02, 0x03, 0x04, 0x7f, 0x80, 0xc3, 0xff}) {
      std::string bytes = good;
      bytes[i] = static_cast<char>(v);
      auto r = decode_request(bytes);
      // Success is allowed, since some changes leave a valid message, for instance when the byte
      // already had that value. What must hold then is that the group sizes still nest.
      if (r.ok()) expect_well_nested(r->tokens);
    }
  }
}

// Bytes written field by field, for messages the encoder cannot produce.
struct Bytes {
  std::string s;
  // The writers return the object itself, so a message reads as a chain of its fields in order.
  Bytes& u8(uint8_t v) {
    s += static_cast<char>(v);
    return *this;
  }
  // Low byte first: 0x1234 is written as 34 12. u32 builds on this, so 0x12345678 comes out as 78
  // 56 34 12.
  Bytes& u16(uint16_t v) { return u8(v & 0xff).u8(v >> 8); }
  Bytes& u32(uint32_t v) { return u16(v & 0xffff).u16(v >> 16); }
  Bytes& text(std::string_view t) {
    // The prefix counts bytes, not characters, and no terminator follows. Nothing checks the text,
    // so invalid UTF-8 can be written as well.
    u32(static_cast<uint32_t>(t.size()));
    s += t;
    return *this;
  }
  // A request header with no environment, followed by `count` tokens.
  static Bytes request(uint32_t count, uint8_t derive = 0, uint32_t spans = 4) {
    // The fault byte is zero and the four zero bytes after the span count mark the environment
    // entries as absent. `count` is only announced: the caller must append that many tokens, or
    // leave them out to provoke an error. With the default of 4 spans, indexes 0 to 3 are valid.
    Bytes b;
    b.u32(kMagic).u16(kVersion).u8(derive).u8(0).u32(spans).u8(0).u8(0).u8(0).u8(0).u32(count);
    return b;
  }
  Bytes& token(rs::TokenKind kind, uint8_t detail, uint32_t span, std::string_view t) {
    return u8(static_cast<uint8_t>(kind)).u8(detail).u32(span).text(t);
  }
  Bytes& group(Delimiter d, uint32_t size, uint32_t span = 0) {
    // A group has its content count where other tokens have a length and text. The contents are
    // then appended as ordinary tokens.
    return u8(static_cast<uint8_t>(rs::TokenKind::Group))
        .u8(static_cast<uint8_t>(d))
        .u32(span)
        .u32(size);
  }
};

TEST(Wire, MalformedRequestsAreRefused) {
  using K = rs::TokenKind;
  // A chain of groups, each holding all the later ones. If the limit were 3, this would write four
  // groups of sizes 3, 2, 1, 0, while `deepest` would write three of sizes 2, 1, 0.
  Bytes too_deep = Bytes::request(rs::kMaxNesting + 1);
  for (int i = 0; i <= rs::kMaxNesting; ++i)
    too_deep.group(Delimiter::Parenthesis, rs::kMaxNesting - i);
  Bytes deepest = Bytes::request(rs::kMaxNesting);
  for (int i = 0; i < rs::kMaxNesting; ++i)
    deepest.group(Delimiter::Parenthesis, rs::kMaxNesting - 1 - i);
  // The control case: nesting exactly at the limit decodes, so `too_deep` is refused for its one
  // extra level and not for the way it is built.
  ASSERT_TRUE(decode_request(deepest.s).ok());

  // Several messages end right after the bad field, which shows that it is reported before the
  // rest is missed. In "group past parent" the outer group at index 0 ends at 2 and the inner one
  // at 3: that fits the stream of three tokens, but not the parent.
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty", "", "bad magic number"},
      {"magic", Bytes().u32(0x12345678).u16(kVersion).s, "bad magic number"},
      {"version", Bytes().u32(kMagic).u16(kVersion + 1).s, "version 2, expected 1"},
      {"derive", Bytes::request(0, kDeriveCount).s, "unknown derive"},
      {"no spans", Bytes::request(0, 0, 0).s, "empty span table"},
      {"fault", Bytes().u32(kMagic).u16(kVersion).u8(0).u8(5).u32(1).s, "unknown fault"},
      {"env flag", Bytes().u32(kMagic).u16(kVersion).u8(0).u8(0).u32(1).u8(2).s,
       "bad environment entry"},
      {"env utf8", Bytes().u32(kMagic).u16(kVersion).u8(0).u8(0).u32(1).u8(1).text("\xff").s,
       "text is not UTF-8"},
      {"count beyond bytes", Bytes::request(1000).s, "truncated tokens"},
      {"kind", Bytes::request(1).token(K(7), 0, 0, "x").s, "bad token kind"},
      {"span", Bytes::request(1).token(K::Ident, 0, 4, "x").s, "span index out of range"},
      {"raw flag", Bytes::request(1).token(K::Ident, 2, 0, "x").s, "bad raw flag"},
      {"ident text", Bytes::request(1).token(K::Ident, 0, 0, "1x").s, "invalid identifier"},
      {"raw self", Bytes::request(1).token(K::Ident, 1, 0, "self").s, "invalid identifier"},
      {"ident utf8", Bytes::request(1).token(K::Ident, 0, 0, "a\xc3").s, "text is not UTF-8"},
      {"punct char", Bytes::request(1).token(K::Punct, 0, 0, "a").s, "bad punctuation"},
      {"punct length", Bytes::request(1).token(K::Punct, 0, 0, "::").s, "bad punctuation"},
      {"spacing", Bytes::request(1).token(K::Punct, 2, 0, ":").s, "bad spacing"},
      {"literal kind", Bytes::request(1).token(K::Literal, 10, 0, "1").s, "bad literal kind"},
      {"empty literal", Bytes::request(1).token(K::Literal, 8, 0, "").s, "empty literal"},
      {"delimiter", Bytes::request(1).u8(3).u8(4).u32(0).u32(0).s, "bad delimiter"},
      {"group past end", Bytes::request(1).group(Delimiter::Brace, 1).s,
       "group overruns its parent"},
      {"group past parent",
       Bytes::request(3)
           .group(Delimiter::Brace, 1)
           .group(Delimiter::Bracket, 1)
           .token(K::Ident, 0, 0, "x")
           .s,
       "group overruns its parent"},
      {"trailing", Bytes::request(0).u8(0).s, "trailing bytes"},
  };
  for (const Case& c : cases) {
    auto r = decode_request(c.bytes);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_EQ(r.error().message, std::string("malformed token exchange: ") + c.message) << c.name;
    // Even when a single token is at fault, a malformed message is reported at the call site,
    // unlike the refusals below.
    EXPECT_TRUE(r.error().start.is_call_site()) << c.name;
  }
  // Past the format's bounds is the user's doing, and says so, at the token where there is one.
  struct Refusal {
    const char* name;
    std::string bytes;
    std::string_view message;
    uint32_t span;
  } refusals[] = {
      {"too deep", too_deep.s, kTooDeep, 0},
      {"too many tokens", Bytes::request(kMaxTokens + 1).s, kTooManyTokens, 0},
      {"long literal", Bytes::request(1, 0, 3).u8(2).u8(0).u32(2).u32(kMaxText + 1).s,
       kLiteralTooLong, 2},
      {"long identifier", Bytes::request(1, 0, 3).u8(0).u8(0).u32(1).u32(UINT32_MAX).s,
       kIdentTooLong, 1},
      {"long metadata",
       Bytes().u32(kMagic).u16(kVersion).u8(0).u8(0).u32(1).u8(1).u32(kMaxText + 1).s,
       kMetadataTooLong, 0},
  };
  // The oversized entries announce a length or count without sending the data. Getting the refusal
  // instead of a truncation error shows that the limit is checked first, before the decoder looks
  // for the bytes.
  for (const Refusal& c : refusals) {
    auto r = decode_request(c.bytes);
    ASSERT_FALSE(r.ok()) << c.name;
    EXPECT_TRUE(is_refusal(r.error())) << c.name;
    EXPECT_EQ(r.error().message, c.message) << c.name;
    // Index 0 is the call site, used where no token can be blamed. The long literal and the long
    // identifier report the span from their own token header.
    EXPECT_EQ(r.error().start.id, c.span) << c.name;
  }
}

TEST(Validate, Identifiers) {
  struct Case {
    const char* text;
    // Whether the text is accepted as it stands, and whether it is accepted with the raw flag set.
    // Rawness is a flag beside the text, so `r#a` fails both ways. Keywords such as `fn` pass as
    // plain identifiers, while `_`, `self`, `Self`, `super`, `crate` and `$crate` have no raw
    // form. A combining accent may continue an identifier but not start one.
    bool plain, raw;
  } cases[] = {
      {"x", true, true},       {"_x", true, true},      {"fn", true, true},
      {"größe", true, true},   {"_", true, false},      {"self", true, false},
      {"Self", true, false},   {"super", true, false},  {"crate", true, false},
      {"$crate", true, false}, {"", false, false},      {"1a", false, false},
      {"a-b", false, false},   {"r#a", false, false},   {"'a", false, false},
      {"a b", false, false},   {"\xc3", false, false},  {"\u00e9t\u00e9", true, true},
      {"\u2160", true, true},  {"a\u0301", true, true}, {"\u0301a", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_valid_ident(c.text, false), c.plain) << c.text;
    EXPECT_EQ(is_valid_ident(c.text, true), c.raw) << "r#" << c.text;
  }
}

TEST(Validate, Punctuation) {
  for (char c : std::string_view("=<>!~+-*/%^&|@.,;:#$?'")) EXPECT_TRUE(is_punct_char(c)) << c;
  for (char c : std::string_view("a_0\"`\\()[]{} \n")) EXPECT_FALSE(is_punct_char(c)) << c;
  // Checked apart because a string_view made from a C string ends at the first NUL, so the list
  // above could not contain it.
  EXPECT_FALSE(is_punct_char('\0'));
}

TEST(Validate, Literals) {
  // A minus sign is accepted directly in front of a number, but not before a string or with a
  // space after it, as the list below shows.
  for (const char* ok : {"\"x\"", "\"a\\n\\u{e9}\\\"\"", "r#\"a\"b\"#", "'x'", "'\\''", "b'x'",
                         "b\"x\"", "1", "1u8", "0x1f", "1.5", "1e3", "2.5f32", "-1", "-1.5",
                         "-0x1f_i64", "\"\"", "\"tab\there\"", "007"}) {
    EXPECT_TRUE(is_valid_literal(ok)) << ok;
  }
  // The whole text has to be exactly one literal: a second literal, a comment, or even a trailing
  // newline is refused.
  for (const char* bad :
       {"", "-", "\"x", "\"\\q\"", "'ab'", "'\\q'", "\"a\" \"b\"", "1 2", "x", "-x", "-\"x\"",
        "--1", "- 1", "1e", "// c", "\"x\"\n", "\"a\rb\"", "\"\xff\""}) {
    EXPECT_FALSE(is_valid_literal(bad)) << bad;
  }
}

TEST(Validate, Output) {
  Request r = sample_request();
  EXPECT_TRUE(validate_output(r.tokens, r.span_count).ok());
  // With a table of 10 the valid indexes are 0 to 9, so the token with span 10 is already outside.
  EXPECT_FALSE(validate_output(r.tokens, 10).ok());  // spans beyond the table

  struct Case {
    rs::Token token;
    const char* message;
  } cases[] = {
      {rs::Token::ident("1a", Span{}), "generated an invalid identifier `1a`"},
      {rs::Token::ident("self", Span{}, true), "generated an invalid raw identifier `self`"},
      {rs::Token::punct('a', Spacing::Alone, Span{}), "generated invalid punctuation `a`"},
      {rs::Token::literal(LitKind::Str, "\"\\q\"", Span{}),
       "generated an invalid literal `\"\\q\"`"},
  };
  for (const Case& c : cases) {
    rs::TokenStream s;
    // A valid token comes first, so the check has to go past it to find the bad one.
    s.push_ident("ok", Span{});
    s.push(c.token);
    auto v = validate_output(s, 1);
    ASSERT_FALSE(v.ok()) << c.message;
    EXPECT_EQ(v.error().message, c.message);
  }

  // Output may nest deeper than input, within bounds.
  for (auto [depth, ok] : {std::pair{300, true}, std::pair{2 * rs::kMaxNesting + 1, false}}) {
    rs::TokenStream deep;
    for (int i = 0; i < depth; ++i) deep.open_group(Delimiter::Bracket, Span{});
    // The groups were opened back to back, so the i-th one has index i. Counting down closes the
    // innermost first.
    for (int i = depth - 1; i >= 0; --i) deep.close_group(static_cast<size_t>(i));
    EXPECT_EQ(validate_output(deep, 1).ok(), ok) << depth;
  }

  rs::TokenStream overrun;
  size_t outer = overrun.open_group(Delimiter::Brace, Span{});
  size_t inner = overrun.open_group(Delimiter::Parenthesis, Span{});
  overrun.push_ident("x", Span{});
  overrun.close_group(inner);
  overrun.close_group(outer);
  // This token after the outer group gives the broken copy room to overrun its parent without
  // leaving the stream.
  overrun.push_ident("y", Span{});
  EXPECT_TRUE(validate_output(overrun, 1).ok());
  rs::TokenStream broken = overrun;
  // The inner group at index 1 now claims two tokens and ends at 4, while its parent ends at 3.
  // The stream is four tokens long, so only a check against the parent can catch it. The cast is
  // allowed because `broken` itself is not const.
  const_cast<rs::Token&>(broken.tokens()[1]).group_size = 2;
  EXPECT_FALSE(validate_output(broken, 1).ok());
}

// What the sink was handed.
struct Received {
  int calls = 0;
  std::string bytes;
  // Static, so that it can be passed as a plain function pointer. The Received object travels
  // through `context` instead.
  static void sink(void* context, const uint8_t* data, size_t len) {
    auto* self = static_cast<Received*>(context);
    ++self->calls;
    // Copied, so the tests can decode the answer after the call has returned. A second call would
    // overwrite the first, and `calls` is there to reveal that.
    self->bytes.assign(reinterpret_cast<const char*>(data), len);
  }
};

int32_t call(std::string_view bytes, Received& out) {
  return varlo_derive_expand(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &out,
                             &Received::sink);
}

// An internal failure is answered with a compile error at the call site, whose text says so.
void expect_internal_error(const Received& got, std::string_view detail) {
  ASSERT_EQ(got.calls, 1);
  // A table of one span admits only index 0, so decoding alone already fails if a token points
  // anywhere but the call site.
  auto tokens = decode_response(got.bytes, 1);
  ASSERT_TRUE(tokens.ok()) << tokens.error().message;
  const auto& t = tokens->tokens();
  // Nine because the stream is flat: seven tokens up to the `!`, then the brace group, then the
  // message literal inside it.
  ASSERT_EQ(t.size(), 9u);
  EXPECT_TRUE(t[0].is_punct(':') && t[1].is_punct(':') && t[2].is_ident("core") &&
              t[3].is_punct(':') && t[4].is_punct(':') && t[5].is_ident("compile_error") &&
              t[6].is_punct('!') && t[7].is_group(Delimiter::Brace) && t[8].is_literal());
  for (const rs::Token& token : t) EXPECT_TRUE(token.span.is_call_site());
  EXPECT_NE(t[8].text.find("internal error of varlo-derive: " + std::string(detail)),
            std::string::npos)
      << t[8].text;
}

TEST(Entry, FailuresBecomeCompileErrors) {
  struct Case {
    Fault fault;
    const char* detail;
  } cases[] = {
      {Fault::Exception, "test fault requested by VARLO_DERIVE_TEST_INTERNAL_ERROR"},
      {Fault::OutOfMemory, "out of memory"},
      {Fault::Foreign, "unknown exception"},
  };
  for (const Case& c : cases) {
    Request r = sample_request();
    r.fault = c.fault;
    Received got;
    // Zero means that an answer was delivered, not that the expansion worked. The failure shows
    // only in the tokens.
    EXPECT_EQ(call(encoded(r), got), 0);
    expect_internal_error(got, c.detail);
  }
  Received got;
  // Here decoding itself fails, so the error has to be built without anything from the request.
  EXPECT_EQ(call("garbage", got), 0);
  expect_internal_error(got, "malformed token exchange: bad magic number");
}

TEST(Entry, TooDeepAnItemIsTheUsersError) {
  Request r;
  // Runs one past the limit, giving kMaxNesting + 1 groups with the innermost empty.
  for (int i = 0; i <= rs::kMaxNesting; ++i) r.tokens.open_group(Delimiter::Parenthesis, Span{});
  for (int i = rs::kMaxNesting; i >= 0; --i) r.tokens.close_group(static_cast<size_t>(i));
  Received got;
  EXPECT_EQ(call(encoded(r), got), 0);
  auto tokens = decode_response(got.bytes, 1);
  ASSERT_TRUE(tokens.ok());
  ASSERT_EQ(tokens->size(), 9u);
  // Compared whole, quotes included, so the text cannot carry the internal error prefix that the
  // other failures have.
  EXPECT_EQ(tokens->tokens()[8].text, "\"" + std::string(kTooDeep) + "\"");
}

TEST(Entry, ALiteralTooLongIsRefusedWhereItStands) {
  Received got;
  // A token header alone: kind 2, detail 0, span 2, and a length one over the limit, with no text
  // after it.
  EXPECT_EQ(call(Bytes::request(1, 0, 3).u8(2).u8(0).u32(2).u32(kMaxText + 1).s, got), 0);
  auto tokens = decode_response(got.bytes, 3);
  ASSERT_TRUE(tokens.ok());
  ASSERT_EQ(tokens->size(), 9u);
  EXPECT_EQ(tokens->tokens()[8].text, "\"" + std::string(kLiteralTooLong) + "\"");
  // The entire invocation carries the literal's span, so the compiler points at the literal and
  // not at the derive.
  for (const rs::Token& t : tokens->tokens()) EXPECT_EQ(t.span.id, 2u);
}

TEST(Entry, ExpandsEveryDerive) {
  // Whatever a derive makes of this struct, it comes back as a valid response.
  Request r;
  // Makes 3, the span given to the lexed struct, the last valid index.
  r.span_count = 4;
  auto tokens = rs::lex_template("struct S { a: u8 }", Span{3});
  ASSERT_TRUE(tokens.ok());
  r.tokens = *tokens;
  for (uint8_t derive = 0; derive < kDeriveCount; ++derive) {
    r.derive = derive;
    Received got;
    EXPECT_EQ(call(encoded(r), got), 0);
    ASSERT_EQ(got.calls, 1);
    auto out = decode_response(got.bytes, r.span_count);
    // A derive that rejects this struct passes too, provided its compile error is a well-formed
    // response.
    ASSERT_TRUE(out.ok()) << out.error().message;
    EXPECT_FALSE(out->empty());
  }
}

}  // namespace
}  // namespace varlo::wire
