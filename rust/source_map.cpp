// Source files and the span table of lexed text.
#include "rust/source_map.h"

#include <algorithm>

namespace rs {

// Stores file texts and a table of byte ranges, where a span is just an index into the table.
// Entry 0 is taken here, so added spans start at id 1 and id 0 means no position.
SourceMap::SourceMap() { spans_.push_back(SpanInfo{UINT32_MAX, 0, 0}); }

uint32_t SourceMap::add_file(std::string name, std::string text) {
  File f;
  f.name = std::move(name);
  f.text = std::move(text);
  f.line_starts.push_back(0);
  for (size_t i = 0; i < f.text.size(); ++i) {
    // "ab\ncd" gives starts 0 and 3.
    if (f.text[i] == '\n') f.line_starts.push_back(static_cast<uint32_t>(i + 1));
  }
  files_.push_back(std::move(f));
  return static_cast<uint32_t>(files_.size() - 1);
}

const std::string& SourceMap::file_name(uint32_t file) const { return files_.at(file).name; }

std::string_view SourceMap::file_text(uint32_t file) const { return files_.at(file).text; }

Span SourceMap::add_span(uint32_t file, uint32_t lo, uint32_t hi) {
  spans_.push_back(SpanInfo{file, lo, hi});
  return Span{static_cast<uint32_t>(spans_.size() - 1)};
}

void SourceMap::set_end(Span s, uint32_t hi) {
  if (has_position(s)) spans_[s.id].hi = hi;
}

Span SourceMap::join(Span start, Span end) {
  if (!has_position(start) || !has_position(end)) return start;
  const SpanInfo a = spans_[start.id];
  const SpanInfo b = spans_[end.id];
  if (a.file != b.file || b.hi < a.lo) return start;
  // The larger end wins, so 10..30 joined with 15..20 stays 10..30.
  return add_span(a.file, a.lo, std::max(a.hi, b.hi));
}

bool SourceMap::has_position(Span s) const { return s.id != 0 && s.id < spans_.size(); }

// Ids outside the table fall back to entry 0; the reference holds only until a later add_span
// grows the table.
const SpanInfo& SourceMap::info(Span s) const { return spans_[has_position(s) ? s.id : 0]; }

std::string_view SourceMap::text(Span s) const {
  if (!has_position(s)) return {};
  const SpanInfo& i = spans_[s.id];
  return std::string_view(files_[i.file].text).substr(i.lo, i.hi - i.lo);
}

}  // namespace rs
