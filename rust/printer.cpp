// The canonical text form of a token stream. Spacing is the one piece of token information
// that text carries only by adjacency, so the rules here are exactly the lexer's: a joint
// punctuation is glued to the punctuation after it, everything else is separated by a space.
#include "rust/printer.h"

#include <vector>

namespace rs {
namespace {

char open_char(Delimiter d) {
  switch (d) {
    case Delimiter::Parenthesis:
      return '(';
    case Delimiter::Brace:
      return '{';
    case Delimiter::Bracket:
      return '[';
    case Delimiter::None:
      return '\0';
  }
  return '\0';
}

char close_char(Delimiter d) {
  switch (d) {
    case Delimiter::Parenthesis:
      return ')';
    case Delimiter::Brace:
      return '}';
    case Delimiter::Bracket:
      return ']';
    case Delimiter::None:
      return '\0';
  }
  return '\0';
}

// Whether `t` is written directly against `next`, the following token in the same stream.
bool glued(const Token& t, const Token* next) {
  if (!next || !t.is_punct() || t.spacing != Spacing::Joint) return false;
  if (t.punct() == '\'') return next->is_ident();  // a lifetime
  if (!next->is_punct() || next->punct() == '\'') return false;
  // `//` and `/*` would start a comment.
  return !(t.punct() == '/' && (next->punct() == '/' || next->punct() == '*'));
}

}  // namespace

void print_to(TokenSlice tokens, std::string& out) {
  // The groups entered: each group token (`first`) and where the level around it ends (`last`).
  std::vector<TokenSlice> frames;
  bool need_space = false;
  auto separate = [&] {
    if (need_space) out += ' ';
    need_space = false;
  };
  const Token* t = tokens.first;
  const Token* end = tokens.last;
  while (true) {
    while (t == end && !frames.empty()) {
      if (const char close = close_char(frames.back().first->delimiter)) {
        separate();
        out += close;
        need_space = true;
      }
      end = frames.back().last;
      frames.pop_back();
    }
    if (t >= end) break;
    const Token* next = TokenSlice::next(t);
    switch (t->kind) {
      case TokenKind::Group: {
        char open = open_char(t->delimiter);
        if (open) {
          separate();
          out += open;
          need_space = t->group_size > 0;
        }
        frames.push_back(TokenSlice{t, end});
        end = next;
        ++t;
        continue;
      }
      case TokenKind::Ident:
        separate();
        if (t->raw) out += "r#";
        out += t->text;
        need_space = true;
        break;
      case TokenKind::Literal:
        separate();
        out += t->text;
        need_space = true;
        break;
      case TokenKind::Punct:
        separate();
        out += t->text;
        need_space = !glued(*t, next < end ? next : nullptr);
        break;
    }
    t = next;
  }
}

std::string print(TokenSlice tokens) {
  std::string out;
  out.reserve(tokens.size() * 4);
  print_to(tokens, out);
  // Text that begins with `#!` not followed by `[` reads back as a shebang line.
  if (out.starts_with("#!")) {
    size_t after = out.find_first_not_of(' ', 2);
    if (after == std::string::npos || out[after] != '[') out.insert(0, 1, ' ');
  }
  return out;
}

}  // namespace rs
