// Message helpers shared by every part of the derive.
#include "src/utils/error.h"

namespace varlo {

// Builds message text by appending in one pass from left to right, so an argument that itself
// contains `{}` is copied as it is and never filled.
std::string format_message(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size() + 32);
  auto next = args.begin();
  size_t i = 0;
  while (i < pattern.size()) {
    // `compare` stops at the end of the pattern, so a final lone `{` doesn't match and is copied
    // as text.
    if (next != args.end() && pattern.compare(i, 2, "{}") == 0) {
      out.append(*next++);
      i += 2;
    } else {
      out.push_back(pattern[i++]);
    }
  }
  return out;
}

std::string ident_display(const rs::Token& ident) {
  return ident.raw ? "r#" + ident.text : std::string(ident.text);
}

std::string with_derive_note(std::string message, std::string_view anchor) {
  message.append("\n\n= note: see ");
  message.append(kDocHost);
  message.append(kDeriveReferencePath);
  message.append(anchor);
  message.append("\n\n");
  return message;
}

}  // namespace varlo
