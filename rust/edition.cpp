// Edition names and the keyword set of each edition.
#include "rust/edition.h"

#include <algorithm>
#include <array>

#include "rust/optional.h"

namespace rs {

// Compares against edition_name, so the two directions share one table of names. The match is
// exact: an empty text, "21" or " 2021" gives nothing.
rs::Optional<Edition> edition_named(std::string_view year) {
  for (Edition e : kEditions) {
    if (edition_name(e) == year) return e;
  }
  return rs::nullopt;
}

std::string_view edition_name(Edition edition) {
  switch (edition) {
    case Edition::E2015:
      return "2015";
    case Edition::E2018:
      return "2018";
    case Edition::E2021:
      return "2021";
    case Edition::E2024:
      return "2024";
  }
  // Reached only when the value is none of the enumerators, for instance after a cast from an
  // integer.
  return "2021";
}

bool is_keyword(std::string_view word, Edition edition) {
  // Keywords of every edition, sorted for binary search.
  static constexpr std::array<std::string_view, 47> kKeywords = {
      "Self",   "abstract", "as",     "become",   "box",    "break", "const", "continue",
      "crate",  "do",       "else",   "enum",     "extern", "false", "final", "fn",
      "for",    "if",       "impl",   "in",       "let",    "loop",  "macro", "match",
      "mod",    "move",     "mut",    "override", "priv",   "pub",   "ref",   "return",
      "self",   "static",   "struct", "super",    "trait",  "true",  "type",  "typeof",
      "unsafe", "unsized",  "use",    "virtual",  "where",  "while", "yield",
  };
  // binary_search needs byte order, in which "Self" comes before every lowercase word. A word
  // inserted out of place stops the build here.
  static_assert(std::is_sorted(kKeywords.begin(), kKeywords.end()));
  if (std::binary_search(kKeywords.begin(), kKeywords.end(), word)) return true;
  // These comparisons rely on the enumerators being declared from oldest to newest. `async` is
  // therefore a keyword in E2021 too, but not in E2015.
  if (edition >= Edition::E2018 &&
      (word == "async" || word == "await" || word == "dyn" || word == "try")) {
    return true;
  }
  return edition >= Edition::E2024 && word == "gen";
}

}  // namespace rs
