// Which of a few known words a misspelt one was meant to be: the nearest by edit distance,
// when it is near enough to be a slip of the keyboard rather than another word.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "rust/optional.h"

namespace varlo {

// Edits (insert, delete, replace, swap two neighbours) from `a` to `b`, counted up to `limit`:
// any larger distance is reported as `limit + 1`. Words whose lengths differ by more than
// `limit` cost nothing, so a long input against short words costs no more than a short one.
size_t edit_distance(std::string_view a, std::string_view b, size_t limit);

// The candidate nearest to `typed` within a third of its length (at least one edit), the
// earliest of equally near ones; nothing when none is near enough or `typed` is a candidate.
rs::Optional<std::string_view> most_similar(std::string_view typed,
                                            std::span<const std::string_view> candidates);

}  // namespace varlo
