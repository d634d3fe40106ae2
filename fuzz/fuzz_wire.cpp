// Arbitrary bytes: the exchange decoders return a message or an error, never crash; whatever
// decodes re-encodes to the same tokens.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "abi/wire.h"
#include "fuzz/fuzz_util.h"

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
  return 0;
}
