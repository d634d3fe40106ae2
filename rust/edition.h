// Rust editions: a crate opts into one, and its files are lexed and parsed by that edition's
// rules. Tokens carry no edition, so whoever lexes or parses a file says which one applies.
#pragma once

#include <cstdint>
#include <string_view>

#include "rust/optional.h"

namespace rs {

enum class Edition : uint8_t { E2015, E2018, E2021, E2024 };

inline constexpr Edition kEditions[] = {Edition::E2015, Edition::E2018, Edition::E2021,
                                        Edition::E2024};

// "2015", "2018", "2021" or "2024"; nothing for any other text.
rs::Optional<Edition> edition_named(std::string_view year);
std::string_view edition_name(Edition edition);

// Strict and reserved keywords of `edition`, which cannot be identifiers unless raw.
// `async`, `await` and `dyn` are keywords and `try` is reserved from 2018 on, `gen` is
// reserved from 2024 on; `union`, `macro_rules`, `raw`, `safe` and `'static` stay identifiers.
bool is_keyword(std::string_view word, Edition edition);

}  // namespace rs
