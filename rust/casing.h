// Case conversion of identifiers and phrases: one word-splitting transform shared by every
// style, with Unicode case mapping.
#pragma once

#include <string>
#include <string_view>

namespace rs::casing {

std::string to_lower_camel(std::string_view s);      // fooBar
std::string to_upper_camel(std::string_view s);      // FooBar
std::string to_kebab(std::string_view s);            // foo-bar
std::string to_snake(std::string_view s);            // foo_bar
std::string to_screaming_snake(std::string_view s);  // FOO_BAR

// Plain Unicode lowercasing of the whole text (final sigma applied at word ends).
std::string to_lowercase(std::string_view s);

}  // namespace rs::casing
