// Writes the seed corpus of fuzz_wire: for each Rust item file given, one request per derive
// (with varying build variables and no fault) and the response that derive returns, encoded
// with the exchange's own encoders. Usage: make_wire_seeds OUT_DIR FILE.rs...
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "abi/wire.h"
#include "rust/lexer.h"
#include "src/lib.h"

namespace {

class RequestEnv final : public varlo::Env {
 public:
  explicit RequestEnv(const varlo::wire::Request& r) : r_(r) {}
  std::optional<std::string> get(std::string_view name) const override {
    for (int i = 0; i < varlo::wire::kEnvCount; ++i) {
      if (varlo::wire::kEnvNames[i] == name) return r_.env[i];
    }
    return std::nullopt;
  }

 private:
  const varlo::wire::Request& r_;
};

bool write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUT_DIR FILE.rs...\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1];
  for (int a = 2; a < argc; ++a) {
    std::ifstream in(argv[a], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rs::SourceMap map;
    auto tokens = rs::lex(map, map.add_file(argv[a], text));
    if (!tokens.ok()) continue;
    std::string stem = argv[a];
    stem = stem.substr(stem.find_last_of('/') + 1);
    stem = stem.substr(0, stem.find('.'));
    for (uint8_t derive = 0; derive < varlo::wire::kDeriveCount; ++derive) {
      varlo::wire::Request r;
      r.derive = derive;
      r.tokens = *tokens;
      uint32_t spans = 1;
      for (const rs::Token& t : tokens->tokens()) spans = std::max(spans, t.span.id + 1);
      r.span_count = spans;
      // Alternate between all variables set (with awkward text) and none set.
      if (a % 2 == 0) {
        r.env[0] = "tool";
        r.env[1] = "1.2.3-beta+\"x\"";
        r.env[2] = "A \"a\" <a@x>:B\\b";
        r.env[3] = "Line one\nline two\t\u00e9";
      }
      std::string request;
      varlo::wire::encode_request(r, request);
      std::string name = dir + "/" + stem + "_d" + std::to_string(derive);
      if (!write(name + ".req", request)) return 1;
      RequestEnv env(r);
      std::string response;
      varlo::wire::encode_response(varlo::expand(static_cast<varlo::Derive>(derive), r.tokens, env),
                                   response);
      if (!write(name + ".resp", response)) return 1;
    }
  }
  return 0;
}
