// Positions and rustc-style rendering of located errors, for the tools and tests that lex whole
// files: the derives report their errors through the compiler's spans instead, so the
// proc-macro crate's build leaves this file out.
#include "rust/source_map.h"

#include <algorithm>
#include <string>

#include "rust/utf8.h"

namespace rs {
namespace {

// Characters (not bytes) in `s`; malformed bytes count one each.
uint32_t char_count(std::string_view s) {
  uint32_t n = 0;
  for (size_t i = 0; i < s.size(); ++n) utf8::decode(s, i);
  return n;
}

}  // namespace

LineColumn SourceMap::position(uint32_t file, uint32_t offset) const {
  const File& f = files_.at(file);
  offset = std::min<uint32_t>(offset, static_cast<uint32_t>(f.text.size()));
  auto it = std::upper_bound(f.line_starts.begin(), f.line_starts.end(), offset);
  size_t line = static_cast<size_t>(it - f.line_starts.begin());  // 1-based
  uint32_t start = f.line_starts[line - 1];
  std::string_view before = std::string_view(f.text).substr(start, offset - start);
  return LineColumn{static_cast<uint32_t>(line), char_count(before) + 1};
}

std::string SourceMap::render(const Error& e, std::string_view severity) const {
  std::string out(severity);
  out += ": ";
  out += e.message;
  out += '\n';
  Span start = has_position(e.start) ? e.start : e.end;
  if (!has_position(start)) return out;
  const SpanInfo a = spans_[start.id];
  uint32_t hi = a.hi;
  if (has_position(e.end)) {
    const SpanInfo b = spans_[e.end.id];
    if (b.file == a.file && b.hi >= a.lo) hi = std::max(a.hi, b.hi);
  }
  const File& f = files_[a.file];
  LineColumn lc = position(a.file, a.lo);
  std::string_view text = f.text;
  uint32_t line_start = f.line_starts[lc.line - 1];
  size_t line_end = text.find('\n', line_start);
  if (line_end == std::string_view::npos) line_end = text.size();
  std::string_view line = text.substr(line_start, line_end - line_start);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  uint32_t underline_end = std::min<uint32_t>(hi, static_cast<uint32_t>(line_start + line.size()));
  uint32_t width = underline_end > a.lo ? char_count(text.substr(a.lo, underline_end - a.lo)) : 0;

  std::string number = std::to_string(lc.line);
  std::string pad(number.size(), ' ');
  out += pad + "--> " + f.name + ":" + number + ":" + std::to_string(lc.column) + "\n";
  out += pad + " |\n";
  out += number + " | ";
  out += line;
  out += '\n';
  out += pad + " | ";
  // Keep tabs of the line so that the carets sit under the span in any tab width.
  std::string_view before = line.substr(0, std::min<size_t>(a.lo - line_start, line.size()));
  for (size_t i = 0; i < before.size();) {
    char32_t c = utf8::decode(before, i);
    out += c == '\t' ? '\t' : ' ';
  }
  out.append(std::max<uint32_t>(width, 1), '^');
  out += '\n';
  return out;
}

}  // namespace rs
