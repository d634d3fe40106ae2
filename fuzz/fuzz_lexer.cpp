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
  std::string text = rs::print(*tokens);
  uint32_t printed = map.add_file("printed.rs", text);
  auto again = rs::lex(map, printed);
  if (!again.ok() || !fuzz::same_tokens(*tokens, *again)) {
    __builtin_fprintf(stderr, "printout: %s\n", text.c_str());
    fuzz::dump("lexed", *tokens);
    if (!again.ok()) {
      __builtin_fprintf(stderr, "error: %s\n", again.error().message.c_str());
      fuzz::fail("printout does not lex");
    }
    fuzz::dump("printout lexed", *again);
    fuzz::fail("printout lexes to different tokens");
  }
  return 0;
}
