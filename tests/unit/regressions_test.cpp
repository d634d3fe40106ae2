// Inputs the fuzzers found, minimised, each with the property it broke.
#include <gtest/gtest.h>

#include <string>

#include "rust/lexer.h"
#include "rust/printer.h"
#include "rust/source_map.h"

namespace rs {
namespace {

// Lexing the printout gives the same tokens (fuzz_lexer). `#` `!` at the start of a printout
// used to read back as a shebang line and vanish.
TEST(Regressions, PrintoutLexesToTheSameTokens) {
  const char* const cases[] = {
      " #!",         // crash-65a2de10: the tokens `#` `!`
      "\n#!l=%",     // crash-72daa4c3: a shebang-looking line that is not the first
      " #!/bin/sh",  // a path after it
      "#![a] x",     // an inner attribute stays as it is
      "# ! [a]",
  };
  for (const char* text : cases) {
    SourceMap map;
    auto tokens = lex(map, map.add_file("in.rs", text));
    ASSERT_TRUE(tokens.ok()) << text;
    const std::string printed = print(*tokens);
    auto again = lex(map, map.add_file("printed.rs", printed));
    ASSERT_TRUE(again.ok()) << printed;
    EXPECT_EQ(print(*again), printed) << text;
    EXPECT_EQ(again->size(), tokens->size()) << text << " printed as " << printed;
  }
}

}  // namespace
}  // namespace rs
