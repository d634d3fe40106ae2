// Edit distance and the nearest known word.
#include "src/utils/similar.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace varlo {
namespace {

// Checks a bounded edit distance and the suggestion lookup over a list of known words. Two tables
// pair inputs with exact results, and a megabyte-long name exercises the length cutoff in both
// functions.
TEST(EditDistance, Table) {
  struct Case {
    const char* a;
    const char* b;
    size_t limit;
    size_t distance;
  };
  // An adjacent swap counts as one edit, so `lnog` is 1 from `long`. A swapped pair is not edited
  // again: `ca` to `abc` is 3, not 2 by swapping and then inserting `b`. Past the limit the result
  // is limit + 1, so `a` to `abcdef` under 2 gives 3 rather than 5.
  const Case cases[] = {
      {"long", "long", 3, 0},      {"lnog", "long", 3, 1},     {"lon", "long", 3, 1},
      {"logn", "long", 3, 1},      {"", "abc", 5, 3},          {"abc", "", 5, 3},
      {"kitten", "sitting", 5, 3}, {"ca", "abc", 5, 3},        {"short", "long", 1, 2},
      {"a", "abcdef", 2, 3},       {"abcdef", "ghijkl", 2, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(edit_distance(c.a, c.b, c.limit), c.distance) << c.a << " / " << c.b;
  }
}

// Against a short word, a long input costs a length check, not a table of its size.
TEST(EditDistance, LongInputIsCheap) {
  const std::string long_name(1 << 20, 'x');
  // The lengths differ by far more than 4, which alone proves the limit is exceeded; hence 4 + 1.
  EXPECT_EQ(edit_distance(long_name, "long", 4), 5u);
  constexpr std::array<std::string_view, 1> known = {"long"};
  EXPECT_FALSE(most_similar(long_name, known).has_value());
}

TEST(MostSimilar, Table) {
  constexpr std::array<std::string_view, 5> known = {"short", "long", "hide", "id", "value_name"};
  struct Case {
    const char* typed;
    const char* expected;  // nullptr: nothing suggested
  };
  // An exact match suggests nothing. Two edits are accepted for `vlaue_naem` but refused for `lo`,
  // though `long` is also two away.
  const Case cases[] = {
      {"lnog", "long"},
      {"shrot", "short"},
      {"Long", "long"},
      {"hid", "hide"},
      {"value_nam", "value_name"},
      {"long", nullptr},
      {"x", nullptr},
      {"lo", nullptr},
      {"valuename", "value_name"},
      {"vlaue_naem", "value_name"},
      {"frobnicate", nullptr},
  };
  for (const Case& c : cases) {
    const rs::Optional<std::string_view> got = most_similar(c.typed, known);
    if (c.expected) {
      EXPECT_EQ(got.value_or("<none>"), c.expected) << c.typed;
    } else {
      // The streamed operands are evaluated only on failure, when `got` holds a value to
      // dereference.
      EXPECT_FALSE(got.has_value()) << c.typed << " -> " << *got;
    }
  }
}

}  // namespace
}  // namespace varlo
