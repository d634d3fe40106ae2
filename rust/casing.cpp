// Case conversion: every style is the same word split followed by a per-word transform and a
// separator, so the split rules live in one place.
#include "rust/casing.h"

#include <vector>

#include "rust/unicode.h"
#include "rust/utf8.h"

namespace rs::casing {
namespace {

using unicode::is_lowercase;
using unicode::is_uppercase;

constexpr char32_t kCapitalSigma = 0x3A3;
constexpr char32_t kSmallSigma = 0x3C3;
constexpr char32_t kFinalSigma = 0x3C2;

// Calls emit(first, last) for every word of `s`: pieces between non-alphanumerics, each cut
// further where the letter case says a new word starts. Digits and uncased letters extend the
// word they follow.
template <typename Emit>
void for_each_word(std::string_view s, Emit&& emit) {
  enum class Mode { kNone, kLower, kUpper };
  std::vector<char32_t> piece;
  auto split_piece = [&] {
    const char32_t* chars = piece.data();
    size_t n = piece.size();
    size_t start = 0;
    Mode mode = Mode::kNone;
    for (size_t i = 0; i + 1 < n; ++i) {
      char32_t c = chars[i], next = chars[i + 1];
      Mode tentative = is_lowercase(c) ? Mode::kLower : is_uppercase(c) ? Mode::kUpper : mode;
      if (tentative == Mode::kLower && is_uppercase(next)) {
        emit(chars + start, chars + i + 1);
        start = i + 1;
        mode = Mode::kNone;
      } else if (mode == Mode::kUpper && is_uppercase(c) && is_lowercase(next)) {
        // An uppercase run followed by a capitalised word: the run's last letter starts it.
        emit(chars + start, chars + i);
        start = i;
        mode = Mode::kNone;
      } else {
        mode = tentative;
      }
    }
    if (start < n) emit(chars + start, chars + n);
    piece.clear();
  };
  for (size_t i = 0; i < s.size();) {
    char32_t c = utf8::decode(s, i);
    if (c != utf8::kInvalid && unicode::is_alphanumeric(c)) {
      piece.push_back(c);
    } else if (!piece.empty()) {
      split_piece();
    }
  }
  if (!piece.empty()) split_piece();
}

enum class WordCase { kLower, kUpper, kCapitalised };

void append_lower_word(const char32_t* first, const char32_t* last, std::string& out) {
  for (const char32_t* p = first; p != last; ++p) {
    if (*p == kCapitalSigma && p + 1 == last) {
      utf8::encode(kFinalSigma, out);
    } else {
      unicode::append_lowercase(*p, out);
    }
  }
}

void append_word(WordCase word_case, const char32_t* first, const char32_t* last,
                 std::string& out) {
  switch (word_case) {
    case WordCase::kLower:
      append_lower_word(first, last, out);
      break;
    case WordCase::kUpper:
      for (const char32_t* p = first; p != last; ++p) unicode::append_uppercase(*p, out);
      break;
    case WordCase::kCapitalised:
      unicode::append_uppercase(*first, out);
      append_lower_word(first + 1, last, out);
      break;
  }
}

std::string convert(std::string_view s, WordCase first_word, WordCase other_words,
                    std::string_view separator) {
  std::string out;
  out.reserve(s.size() + 4);
  bool first = true;
  for_each_word(s, [&](const char32_t* begin, const char32_t* end) {
    if (!first) out += separator;
    append_word(first ? first_word : other_words, begin, end, out);
    first = false;
  });
  return out;
}

}  // namespace

std::string to_lower_camel(std::string_view s) {
  return convert(s, WordCase::kLower, WordCase::kCapitalised, "");
}

std::string to_upper_camel(std::string_view s) {
  return convert(s, WordCase::kCapitalised, WordCase::kCapitalised, "");
}

std::string to_kebab(std::string_view s) {
  return convert(s, WordCase::kLower, WordCase::kLower, "-");
}

std::string to_snake(std::string_view s) {
  return convert(s, WordCase::kLower, WordCase::kLower, "_");
}

std::string to_screaming_snake(std::string_view s) {
  return convert(s, WordCase::kUpper, WordCase::kUpper, "_");
}

// A capital sigma lowercases to the final form when a cased letter precedes it and none follows
// it, looking through case-ignorable characters (apostrophes, combining marks) on both sides.
std::string to_lowercase(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  bool ascii = true;
  for (char b : s) ascii = ascii && static_cast<unsigned char>(b) < 0x80;
  if (ascii) {
    for (char b : s) unicode::append_lowercase(static_cast<unsigned char>(b), out);
    return out;
  }
  // Stray bytes of malformed text are kept as they are, marked by values above the code space.
  std::vector<char32_t> chars;
  chars.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t at = i;
    char32_t c = utf8::decode(s, i);
    chars.push_back(c != utf8::kInvalid ? c : 0x110000 + static_cast<unsigned char>(s[at]));
  }
  auto is_cased_context = [&](size_t from, int step) {
    for (long k = static_cast<long>(from) + step; k >= 0 && k < static_cast<long>(chars.size());
         k += step) {
      char32_t c = chars[k];
      if (c > 0x10FFFF) return false;
      if (unicode::is_case_ignorable(c)) continue;
      return unicode::is_cased(c);
    }
    return false;
  };
  for (size_t i = 0; i < chars.size(); ++i) {
    char32_t c = chars[i];
    if (c > 0x10FFFF) {
      out += static_cast<char>(c - 0x110000);
    } else if (c == kCapitalSigma) {
      bool final = is_cased_context(i, -1) && !is_cased_context(i, +1);
      utf8::encode(final ? kFinalSigma : kSmallSigma, out);
    } else {
      unicode::append_lowercase(c, out);
    }
  }
  return out;
}

}  // namespace rs::casing
