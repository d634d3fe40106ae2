// Nearest known word by edit distance (optimal string alignment: adjacent swaps are one edit,
// so `lnog` is one edit from `long`).
#include "src/utils/similar.h"

#include <algorithm>
#include <vector>

#include "rust/optional.h"

namespace varlo {

size_t edit_distance(std::string_view a, std::string_view b, size_t limit) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > limit) return limit + 1;
  // Three rows of the distance table: the one before the previous is needed for swaps.
  const size_t n = a.size();
  std::vector<size_t> before(n + 1), prev(n + 1), row(n + 1);
  for (size_t i = 0; i <= n; ++i) prev[i] = i;
  for (size_t j = 1; j <= b.size(); ++j) {
    row[0] = j;
    size_t best = row[0];
    for (size_t i = 1; i <= n; ++i) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      size_t d = std::min({prev[i] + 1, row[i - 1] + 1, prev[i - 1] + cost});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d = std::min(d, before[i - 2] + 1);
      }
      row[i] = d;
      best = std::min(best, d);
    }
    // Every later row is at least the smallest entry of this one.
    if (best > limit) return limit + 1;
    std::swap(before, prev);
    std::swap(prev, row);
  }
  return std::min(prev[n], limit + 1);
}

rs::Optional<std::string_view> most_similar(std::string_view typed,
                                            std::span<const std::string_view> candidates) {
  const size_t limit = std::max<size_t>(1, typed.size() / 3);
  rs::Optional<std::string_view> best;
  size_t best_distance = limit + 1;
  for (std::string_view candidate : candidates) {
    if (candidate == typed) return rs::nullopt;
    const size_t d = edit_distance(typed, candidate, limit);
    if (d < best_distance) {
      best = candidate;
      best_distance = d;
    }
  }
  return best;
}

}  // namespace varlo
