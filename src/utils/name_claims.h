// Which of several things first claimed each name, for the checks that two fields, variants or
// values do not share a name: one hash lookup per name, whatever the number of them.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

namespace varlo {

// Maps a name's text to the index of its first claimant (in the caller's list of them). One map
// type serves every check, so the hash table is compiled once.
class NameClaims {
 public:
  static constexpr size_t npos = static_cast<size_t>(-1);

  void reserve(size_t n);
  // The index that claimed `text`, or npos.
  size_t find(const std::string& text) const;
  // Claims `text` for `index` unless it is claimed already; whether it was free.
  bool claim(const std::string& text, size_t index);

 private:
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace varlo
