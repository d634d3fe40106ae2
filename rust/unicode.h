// Unicode character properties and case mappings, from tables generated out of the Unicode
// Character Database by tools/gen_unicode_tables.py.
#pragma once

#include <string>

namespace rs::unicode {

bool is_xid_start(char32_t c);
bool is_xid_continue(char32_t c);
// Alphabetic or Numeric (general categories Nd, Nl, No), as Rust's char::is_alphanumeric.
bool is_alphanumeric(char32_t c);
bool is_lowercase(char32_t c);   // the Lowercase property
bool is_uppercase(char32_t c);   // the Uppercase property
bool is_whitespace(char32_t c);  // the White_Space property
// Cased and Case_Ignorable: the context of the final-sigma rule of whole-text lowercasing.
bool is_cased(char32_t c);
bool is_case_ignorable(char32_t c);

// Full (possibly multi-character) case mappings, appended to `out` as UTF-8: `ß` uppercases
// to "SS", `İ` lowercases to "i̇". Final-sigma handling is the caller's business.
void append_lowercase(char32_t c, std::string& out);
void append_uppercase(char32_t c, std::string& out);

}  // namespace rs::unicode
