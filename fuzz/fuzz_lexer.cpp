// Any text, in every edition: the lexer never crashes, and lexing the printout of its tokens
// by the same edition gives them back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_util.h"

namespace {

void check(std::string_view source, rs::Edition edition) {
  rs::SourceMap map;
  uint32_t file = map.add_file("input.rs", std::string(source));
  auto tokens = rs::lex(map, file, edition);
  // Text that does not lex is a valid outcome; rendering its error still exercises the error's
  // location against the source.
  if (!tokens.ok()) {
    (void)map.render(tokens.error());
    return;
  }
  std::string text = rs::print(*tokens);
  uint32_t printed = map.add_file("printed.rs", text);
  // The edition must match the first pass, since the same text can split into different tokens in
  // another edition.
  auto again = rs::lex(map, printed, edition);
  // The comparison runs only if the second pass succeeded, so `*again` is never read from an
  // error.
  if (!again.ok() || !fuzz::same_tokens(*tokens, *again)) {
    __builtin_fprintf(stderr, "edition %s, printout: %s\n",
                      std::string(rs::edition_name(edition)).c_str(), text.c_str());
    fuzz::dump("lexed", *tokens);
    if (!again.ok()) {
      __builtin_fprintf(stderr, "error: %s\n", again.error().message.c_str());
      fuzz::fail("printout does not lex");
    }
    fuzz::dump("printout lexed", *again);
    fuzz::fail("printout lexes to different tokens");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view source(reinterpret_cast<const char*>(data), size);
  // Every edition starts with a fresh source map inside `check`.
  for (rs::Edition edition : rs::kEditions) check(source, edition);
  return 0;
}
