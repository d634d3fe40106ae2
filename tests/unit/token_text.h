// A compact, exact description of a token stream for test expectations: every token with its
// kind, text and spacing, groups with their delimiter. The same notation as a proc macro that
// dumps what rustc hands it, so expectations can be taken from the real compiler.
//   `P&A` punct alone, `P:J` punct joint, `Ix` identifier, `Ir#x` raw identifier, `L1u8`
//   literal, `G(...)` `G{...}` `G[...]` `G<...>` (invisible) groups.
#pragma once

#include <string>

#include "rust/token.h"

namespace rs::testing {

inline void describe_to(TokenSlice tokens, std::string& out) {
  for (const Token* t = tokens.first; t < tokens.last; t = TokenSlice::next(t)) {
    if (!out.empty() && out.back() != '(' && out.back() != '{' && out.back() != '[' &&
        out.back() != '<')
      out += ' ';
    switch (t->kind) {
      case TokenKind::Ident:
        out += t->raw ? "Ir#" : "I";
        out += t->text;
        break;
      case TokenKind::Punct:
        out += 'P';
        out += t->text;
        out += t->spacing == Spacing::Joint ? 'J' : 'A';
        break;
      case TokenKind::Literal:
        out += 'L';
        out += t->text;
        break;
      case TokenKind::Group: {
        static const char kOpen[] = "({[<";
        static const char kClose[] = ")}]>";
        out += 'G';
        out += kOpen[static_cast<int>(t->delimiter)];
        describe_to(TokenSlice::contents(t), out);
        out += kClose[static_cast<int>(t->delimiter)];
        break;
      }
    }
  }
}

inline std::string describe(TokenSlice tokens) {
  std::string out;
  describe_to(tokens, out);
  return out;
}

}  // namespace rs::testing
