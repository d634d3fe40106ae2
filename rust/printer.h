// The canonical text form of a token stream: tokens separated by one space, joint punctuation
// glued to what follows, groups with their delimiters, invisible groups written transparently.
// Lexing the printout gives the same tokens.
#pragma once

#include <string>

#include "rust/token.h"

namespace rs {

std::string print(TokenSlice tokens);
void print_to(TokenSlice tokens, std::string& out);

}  // namespace rs
