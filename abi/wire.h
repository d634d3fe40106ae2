// The byte format in which the proc-macro crate and the core exchange token streams.
//
// Both directions share one token encoding. All integers are little-endian.
//
//   request  := magic:u32 version:u16 derive:u8 fault:u8 span_count:u32
//               env[4] token_count:u32 token*
//   env      := 0:u8 | 1:u8 len:u32 utf8-bytes
//   response := magic:u32 version:u16 token_count:u32 token*
//   token    := kind:u8 detail:u8 span:u32 n:u32 [n bytes of text unless kind is Group]
//
// `detail` is the raw flag of an identifier, the spacing of a punctuation, the literal kind of a
// literal or the delimiter of a group (the numeric values of rust/token.h). `n` is the byte
// length of the text, or for a group the number of tokens inside it: tokens are sent in the
// flattened order of rs::TokenStream. A span is an index into the span table that the Rust side
// keeps; index 0 is the call site. The crate's decoder
// (crates/varlo_derive_exchange/src/wire.rs) mirrors this file and the two must change together,
// with a new version.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rust/error.h"
#include "rust/token.h"

namespace varlo::wire {

inline constexpr uint32_t kMagic = 0x4f4c5256;  // "VRLO"
inline constexpr uint16_t kVersion = 1;
inline constexpr uint8_t kDeriveCount = 4;  // the values of varlo::Derive

// The build variables a request carries, in wire order.
inline constexpr int kEnvCount = 4;
inline constexpr std::string_view kEnvNames[kEnvCount] = {
    "CARGO_PKG_NAME", "CARGO_PKG_VERSION", "CARGO_PKG_AUTHORS", "CARGO_PKG_DESCRIPTION"};

// Ceilings that keep a malformed message from asking for unbounded memory.
inline constexpr uint32_t kMaxTokens = 1u << 24;
inline constexpr uint32_t kMaxText = 1u << 24;

// The refusals that are about the user's item rather than a fault of the exchange: the parsers
// bound their recursion and the format bounds sizes, so a request past those bounds is answered
// with one of these, at the offending token where there is one (see `is_refusal`).
inline constexpr std::string_view kTooDeep =
    "varlo-derive does not support delimiters nested more than 256 deep";
inline constexpr std::string_view kTooManyTokens =
    "varlo-derive does not support items of more than 16777216 tokens";
inline constexpr std::string_view kLiteralTooLong =
    "varlo-derive does not support literals longer than 16777216 bytes";
inline constexpr std::string_view kIdentTooLong =
    "varlo-derive does not support identifiers longer than 16777216 bytes";
inline constexpr std::string_view kMetadataTooLong =
    "varlo-derive does not support package metadata longer than 16777216 bytes";
// Generators wrap the user's tokens in a few groups of their own, so a response may nest deeper
// than any accepted request.
inline constexpr int kMaxOutputNesting = 512;  // twice rs::kMaxNesting (checked in wire.cpp)

// A test-only request that the core fail, to prove that failures become compile errors.
// `BadOutput` answers with an identifier the compiler refuses, past the core's own checks, to
// prove that the crate's decoder turns it into a compile error too.
enum class Fault : uint8_t { None = 0, Exception = 1, OutOfMemory = 2, Foreign = 3, BadOutput = 4 };

struct Request {
  uint8_t derive = 0;
  Fault fault = Fault::None;
  uint32_t span_count = 1;  // valid span indices are below this
  std::optional<std::string> env[kEnvCount];
  rs::TokenStream tokens;
};

void encode_request(const Request& request, std::string& out);
void encode_response(rs::TokenSlice tokens, std::string& out);

// Every malformation (truncation, bad kinds, group sizes that overrun their parent, invalid UTF-8,
// spans outside the table, text that is no valid identifier or punctuation, see abi/validate.h) is
// an error at the call site, whatever the bytes.
rs::Result<Request> decode_request(std::string_view bytes);
// Whether a decoding error is one of the refusals above, to be shown to the user as it stands.
bool is_refusal(const rs::Error& error);
// `span_count` bounds the spans the tokens may carry.
rs::Result<rs::TokenStream> decode_response(std::string_view bytes, uint32_t span_count);

}  // namespace varlo::wire
