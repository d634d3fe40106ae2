// Character properties and full case mappings of the generated Unicode tables.
#include "rust/unicode.h"

#include <gtest/gtest.h>

#include <string>

#include "rust/utf8.h"

namespace {

using namespace rs::unicode;

struct PropertyCase {
  char32_t c;
  bool xid_start, xid_continue, alphanumeric, lowercase, uppercase, whitespace;
};

TEST(Unicode, Properties) {
  const PropertyCase cases[] = {
      // c        start  cont   alnum  lower  upper  space
      {U'a', true, true, true, true, false, false},
      {U'Z', true, true, true, false, true, false},
      {U'0', false, true, true, false, false, false},
      {U'_', false, true, false, false, false, false},
      {U'-', false, false, false, false, false, false},
      {U' ', false, false, false, false, false, true},
      {U'\t', false, false, false, false, false, true},
      {U'\x1F', false, false, false, false, false, false},
      {0x85, false, false, false, false, false, true},      // next line
      {0xA0, false, false, false, false, false, true},      // no-break space
      {0x3000, false, false, false, false, false, true},    // ideographic space
      {0x200B, false, false, false, false, false, false},   // zero width space: not White_Space
      {0xAA, true, true, true, true, false, false},         // feminine ordinal: Lowercase, Lo
      {0xB2, false, false, true, false, false, false},      // superscript two: No
      {0xDF, true, true, true, true, false, false},         // ß
      {0x1E9E, true, true, true, false, true, false},       // ẞ
      {0x3A3, true, true, true, false, true, false},        // Σ
      {0x3C2, true, true, true, true, false, false},        // ς
      {0x1C5, true, true, true, false, false, false},       // ǅ titlecase: neither
      {0x2160, true, true, true, false, true, false},       // Ⅰ roman numeral: Nl, Uppercase
      {0x4E2D, true, true, true, false, false, false},      // 中
      {0x0660, false, true, true, false, false, false},     // Arabic-Indic zero
      {0x0301, false, true, false, false, false, false},    // combining acute
      {0x1F600, false, false, false, false, false, false},  // emoji
      {0x10400, true, true, true, false, true, false},      // 𐐀 Deseret
      {0x10428, true, true, true, true, false, false},      // 𐐨
      {0x10FFFF, false, false, false, false, false, false},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<uint32_t>(t.c));
    EXPECT_EQ(is_xid_start(t.c), t.xid_start);
    EXPECT_EQ(is_xid_continue(t.c), t.xid_continue);
    EXPECT_EQ(is_alphanumeric(t.c), t.alphanumeric);
    EXPECT_EQ(is_lowercase(t.c), t.lowercase);
    EXPECT_EQ(is_uppercase(t.c), t.uppercase);
    EXPECT_EQ(is_whitespace(t.c), t.whitespace);
  }
}

std::string lower(char32_t c) {
  std::string s;
  append_lowercase(c, s);
  return s;
}

std::string upper(char32_t c) {
  std::string s;
  append_uppercase(c, s);
  return s;
}

struct MappingCase {
  char32_t c;
  const char* lower;
  const char* upper;
};

TEST(Unicode, FullCaseMappings) {
  const MappingCase cases[] = {
      {U'a', "a", "A"},
      {U'Q', "q", "Q"},
      {U'5', "5", "5"},
      {U'_', "_", "_"},
      {0xDF, "ß", "SS"},        // ß
      {0x1E9E, "ß", "ẞ"},       // capital sharp s
      {0x130, "i\u0307", "İ"},  // İ lowercases to i + combining dot
      {0x131, "ı", "I"},        // dotless i
      {0x149, "ŉ", "\u02BCN"},  // ŉ
      {0xFB03, "ﬃ", "FFI"},     // ffi ligature
      {0x390, "ΐ", "\u0399\u0308\u0301"},
      {0x1F80, "ᾀ", "\u1F08\u0399"},  // with ypogegrammeni
      {0x1F88, "ᾀ", "\u1F08\u0399"},  // titlecase form: upper expands too
      {0x3A3, "σ", "Σ"},              // final sigma is the caller's business
      {0x3C2, "ς", "Σ"},
      {0x1C5, "ǆ", "Ǆ"},  // titlecase digraph
      {0x100, "ā", "Ā"},  // alternating runs
      {0x101, "ā", "Ā"},
      {0x17F, "ſ", "S"},  // long s
      {0x178, "ÿ", "Ÿ"},
      {0xFF, "ÿ", "Ÿ"},
      {0x212A, "k", "\u212A"},  // Kelvin sign: no uppercase of its own
      {0x10400, "𐐨", "𐐀"},
      {0x4E2D, "中", "中"},
      {0x110000, "\uFFFD", "\uFFFD"},  // not a code point
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<uint32_t>(t.c));
    EXPECT_EQ(lower(t.c), t.lower);
    EXPECT_EQ(upper(t.c), t.upper);
  }
}

// Only letters have case mappings, so a run that strides over every other code point must not
// claim the non-letters it steps over (nor may any other table entry leak onto them). Every
// cased character lies in the first two planes.
TEST(Unicode, OnlyAlphabeticCharactersChangeCase) {
  int changed = 0;
  for (char32_t c = 0; c < 0x20000; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    std::string self;
    rs::utf8::encode(c, self);
    bool changes = lower(c) != self || upper(c) != self;
    if (changes) ++changed;
    if (changes && !is_alphanumeric(c)) {
      ADD_FAILURE() << "U+" << std::hex << static_cast<uint32_t>(c) << " changes case";
      break;
    }
  }
  EXPECT_GT(changed, 2500);
}

}  // namespace
