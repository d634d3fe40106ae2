// Any source text that lexes: each of the four derives keeps the output properties.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/derive_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rs::SourceMap map;
  uint32_t file = map.add_file("input.rs", std::string(reinterpret_cast<const char*>(data), size));
  auto tokens = rs::lex(map, file);
  if (tokens.ok()) fuzz::check_all_derives(*tokens);
  return 0;
}
