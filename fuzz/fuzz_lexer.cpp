// Any text: the lexer never crashes, and lexing the printout of its tokens gives them back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rs::SourceMap map;
  uint32_t file = map.add_file("input.rs", std::string(reinterpret_cast<const char*>(data), size));
  auto tokens = rs::lex(map, file);
  if (!tokens.ok()) {
    (void)map.render(tokens.error());
    return 0;
  }
  uint32_t printed = map.add_file("printed.rs", rs::print(*tokens));
  auto again = rs::lex(map, printed);
  if (!again.ok()) fuzz::fail("printout does not lex");
  if (!fuzz::same_tokens(*tokens, *again)) fuzz::fail("printout lexes to different tokens");
  return 0;
}
