// Arbitrary bytes: the exchange decoders return a message or an error, never crash; whatever
// decodes re-encodes to the same tokens. The same bytes then go through the C entry point, which
// must answer every request, however malformed, with exactly one response that decodes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "abi/entry.h"
#include "abi/validate.h"
#include "abi/wire.h"
#include "fuzz/fuzz_util.h"
#include "fuzz/messages.h"
#include "rust/literal.h"

namespace {

struct Received {
  int calls = 0;
  std::string bytes;
  static void sink(void* context, const uint8_t* data, size_t len) {
    auto* self = static_cast<Received*>(context);
    ++self->calls;
    self->bytes.assign(reinterpret_cast<const char*>(data), len);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto request = varlo::wire::decode_request(bytes);
  if (request.ok()) {
    std::string again;
    varlo::wire::encode_request(*request, again);
    auto decoded = varlo::wire::decode_request(again);
    if (!decoded.ok()) fuzz::fail("a decoded request does not decode after encoding");
    if (!fuzz::same_tokens(request->tokens, decoded->tokens)) fuzz::fail("request tokens changed");
  }
  auto response = varlo::wire::decode_response(bytes, 1u << 16);
  if (response.ok()) {
    std::string again;
    varlo::wire::encode_response(*response, again);
    auto decoded = varlo::wire::decode_response(again, 1u << 16);
    if (!decoded.ok() || !fuzz::same_tokens(*response, *decoded)) {
      fuzz::fail("response tokens changed");
    }
  }
  Received got;
  if (varlo_derive_expand(data, size, &got, &Received::sink) != 0) {
    fuzz::fail("the entry point gave no response");
  }
  if (got.calls != 1) fuzz::fail("the entry point did not respond exactly once");
  // This test fault answers with an identifier the compiler refuses, on purpose: it proves that
  // the crate's decoder turns bad output into a compile error.
  if (request.ok() && request->fault == varlo::wire::Fault::BadOutput) return 0;
  // A refusal of a request that does not decode as a whole may still point at one of its tokens,
  // whose span was checked against the span count of the header (at byte 8).
  uint32_t spans = 1;
  if (request.ok()) {
    spans = request->span_count;
  } else if (size >= 12) {
    spans = std::max<uint32_t>(
        1, data[8] | data[9] << 8 | data[10] << 16 | static_cast<uint32_t>(data[11]) << 24);
  }
  auto answer = varlo::wire::decode_response(got.bytes, spans);
  if (!answer.ok()) {
    __builtin_fprintf(stderr, "decoding: %s\n", answer.error().message.c_str());
    fuzz::fail("the entry point's response does not decode");
  }
  // A request of tokens the compiler could have made, without a test fault, must never end in
  // an internal error: that would mean the core emitted tokens the compiler refuses, or threw.
  if (request.ok() && request->fault == varlo::wire::Fault::None &&
      varlo::wire::validate_output(request->tokens, request->span_count).ok()) {
    const auto& t = answer->tokens();
    // The entry point's own error is `:: core :: compile_error ! { "..." }` and nothing else.
    if (t.size() == 9 && t[5].is_ident("compile_error") && t[8].is_literal()) {
      auto message = rs::string_value(t[8]);
      if (message && fuzz::matches(fuzz::kInternalError, *message)) {
        __builtin_fprintf(stderr, "response: %s\n", message->c_str());
        fuzz::fail("a well-formed request ended in an internal error");
      }
    }
  }
  return 0;
}
