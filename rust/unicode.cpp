// Unicode character properties and case mappings: binary searches over the generated tables,
// with ASCII answered directly since nearly every identifier is ASCII.
#include "rust/unicode.h"

#include <cstdint>

#include "rust/utf8.h"

namespace rs::unicode {
namespace {

// Answers property questions about one code point and appends its case mapping as UTF-8. The
// predicates hand code points from 0x80 up to in_ranges, and the two append functions hand theirs
// to append_mapped. Both helpers rest on find_last_at_or_below, so each table must be sorted by
// its key in ascending order. Nothing here keeps state between calls.
struct Range {
  char32_t first;
  char32_t last;
};

// Code points first, first + stride, ..., last all map to themselves plus delta.
struct CaseRun {
  char32_t first;
  char32_t last;
  int32_t delta;
  // Must not be zero, since append_mapped divides by it. With first 0x100 and stride 2, a run
  // covers 0x100 and 0x102 but not 0x101.
  uint8_t stride;
};

// A full mapping to two or three characters; unused slots are zero.
struct MultiMapping {
  char32_t from;
  char32_t to[3];
};

#include "rust/unicode_tables.inc"

// Index of the last element whose key is <= c, or -1.
template <typename T, size_t N, typename Key>
long find_last_at_or_below(const T (&table)[N], char32_t c, Key key) {
  // Keys before lo are <= c and keys from hi on are > c. For keys 10, 20, 30 and c = 25, lo goes
  // 0, 2, then hi drops to 2, and the result is index 1.
  size_t lo = 0, hi = N;
  while (lo < hi) {
    size_t mid = lo + (hi - lo) / 2;
    if (key(table[mid]) <= c) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  // The cast comes before the subtraction so that lo = 0 gives -1.
  return static_cast<long>(lo) - 1;
}

template <size_t N>
bool in_ranges(const Range (&table)[N], char32_t c) {
  // Only this one candidate is tested, so the ranges must not overlap.
  long i = find_last_at_or_below(table, c, [](const Range& r) { return r.first; });
  return i >= 0 && c <= table[i].last;
}

template <size_t R, size_t M>
void append_mapped(const CaseRun (&runs)[R], const MultiMapping (&multi)[M], char32_t c,
                   std::string& out) {
  long i = find_last_at_or_below(runs, c, [](const CaseRun& r) { return r.first; });
  if (i >= 0 && c <= runs[i].last && (c - runs[i].first) % runs[i].stride == 0) {
    // Signed arithmetic lets delta be negative: 0xE0 with delta -32 gives 0xC0.
    utf8::encode(static_cast<char32_t>(static_cast<int32_t>(c) + runs[i].delta), out);
    return;
  }
  long j = find_last_at_or_below(multi, c, [](const MultiMapping& m) { return m.from; });
  if (j >= 0 && multi[j].from == c) {
    for (char32_t t : multi[j].to) {
      if (t != 0) utf8::encode(t, out);
    }
    return;
  }
  // In neither table, so the character maps to itself.
  utf8::encode(c, out);
}

bool is_ascii_lower(char32_t c) { return c >= 'a' && c <= 'z'; }
bool is_ascii_upper(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }

}  // namespace

bool is_xid_start(char32_t c) {
  // '_' is no start here, though is_xid_continue accepts it.
  if (c < 0x80) return is_ascii_lower(c) || is_ascii_upper(c);
  return in_ranges(kXidStart, c);
}

bool is_xid_continue(char32_t c) {
  if (c < 0x80) return is_ascii_lower(c) || is_ascii_upper(c) || is_ascii_digit(c) || c == '_';
  return in_ranges(kXidContinue, c);
}

bool is_alphanumeric(char32_t c) {
  if (c < 0x80) return is_ascii_lower(c) || is_ascii_upper(c) || is_ascii_digit(c);
  return in_ranges(kAlphanumeric, c);
}

bool is_lowercase(char32_t c) {
  if (c < 0x80) return is_ascii_lower(c);
  return in_ranges(kLowercase, c);
}

bool is_uppercase(char32_t c) {
  if (c < 0x80) return is_ascii_upper(c);
  return in_ranges(kUppercase, c);
}

bool is_whitespace(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
  return in_ranges(kWhiteSpace, c);
}

bool is_cased(char32_t c) {
  if (c < 0x80) return is_ascii_lower(c) || is_ascii_upper(c);
  return in_ranges(kCased, c);
}

bool is_case_ignorable(char32_t c) {
  if (c < 0x80) return c == '\'' || c == '.' || c == ':' || c == '^' || c == '`';
  return in_ranges(kCaseIgnorable, c);
}

void append_lowercase(char32_t c, std::string& out) {
  // utf8::encode has no range check, so larger values, utf8::kInvalid among them, become U+FFFD
  // first.
  if (c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(is_ascii_upper(c) ? c + ('a' - 'A') : c);
    return;
  }
  append_mapped(kLowerRuns, kLowerMulti, c, out);
}

void append_uppercase(char32_t c, std::string& out) {
  if (c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(is_ascii_lower(c) ? c - ('a' - 'A') : c);
    return;
  }
  append_mapped(kUpperRuns, kUpperMulti, c, out);
}

}  // namespace rs::unicode
