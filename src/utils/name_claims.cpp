/*
 * Keeps the first claimant of each name: `emplace` leaves an existing entry untouched, so a later
 * claim returns false.
 */
#include "src/utils/name_claims.h"

namespace varlo {

void NameClaims::reserve(size_t n) { index_.reserve(n); }

size_t NameClaims::find(const std::string& text) const {
  auto it = index_.find(text);
  return it == index_.end() ? npos : it->second;
}

bool NameClaims::claim(const std::string& text, size_t index) {
  return index_.emplace(text, index).second;
}

}  // namespace varlo
