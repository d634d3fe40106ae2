// Source files, the span table of lexed text, and rustc-style rendering of located errors.
#include "rust/source_map.h"

#include <algorithm>

#include "rust/utf8.h"

namespace rs {
namespace {

// Characters (not bytes) in `s`; malformed bytes count one each.
uint32_t char_count(std::string_view s) {
  uint32_t n = 0;
  // `decode` moves `i` past the character it reads, so the loop header steps the count and leaves
  // `i` alone.
  for (size_t i = 0; i < s.size(); ++n) utf8::decode(s, i);
  return n;
}

}  // namespace

// Entry 0 stands for the call site and has to stay first: `has_position` refuses id 0, and `info`
// falls back to this entry for any span without a position.
SourceMap::SourceMap() { spans_.push_back(SpanInfo{UINT32_MAX, 0, 0}); }

uint32_t SourceMap::add_file(std::string name, std::string text) {
  File f;
  f.name = std::move(name);
  f.text = std::move(text);
  // The first line starts at 0 even in an empty file, so `position` finds a line for any offset.
  f.line_starts.push_back(0);
  for (size_t i = 0; i < f.text.size(); ++i) {
    // For "ab\ncd" the starts are 0 and 3. A text that ends in a newline gets a last start equal
    // to its size.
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
  // An end that lies wholly before the start cannot be joined. Overlap is fine, and the larger end
  // wins: 4..10 joined with 6..8 covers 4..10.
  if (a.file != b.file || b.hi < a.lo) return start;
  return add_span(a.file, a.lo, std::max(a.hi, b.hi));
}

bool SourceMap::has_position(Span s) const { return s.id != 0 && s.id < spans_.size(); }

// The reference points into `spans_`, so a later `add_span` or `join` can invalidate it.
const SpanInfo& SourceMap::info(Span s) const { return spans_[has_position(s) ? s.id : 0]; }

LineColumn SourceMap::position(uint32_t file, uint32_t offset) const {
  const File& f = files_.at(file);
  offset = std::min<uint32_t>(offset, static_cast<uint32_t>(f.text.size()));
  auto it = std::upper_bound(f.line_starts.begin(), f.line_starts.end(), offset);
  size_t line = static_cast<size_t>(it - f.line_starts.begin());  // 1-based
  uint32_t start = f.line_starts[line - 1];
  std::string_view before = std::string_view(f.text).substr(start, offset - start);
  return LineColumn{static_cast<uint32_t>(line), char_count(before) + 1};
}

std::string_view SourceMap::text(Span s) const {
  if (!has_position(s)) return {};
  const SpanInfo& i = spans_[s.id];
  return std::string_view(files_[i.file].text).substr(i.lo, i.hi - i.lo);
}

std::string SourceMap::render(const Error& e, std::string_view severity) const {
  std::string out(severity);
  out += ": ";
  out += e.message;
  out += '\n';
  // An error whose start has no position is shown at its end span instead.
  Span start = has_position(e.start) ? e.start : e.end;
  if (!has_position(start)) return out;
  const SpanInfo a = spans_[start.id];
  uint32_t hi = a.hi;
  if (has_position(e.end)) {
    const SpanInfo b = spans_[e.end.id];
    // An end span in another file, or one that ends before the start, is ignored and the start
    // span alone is underlined.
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
  // Just the first line of the span is printed, so the underline stops at the end of that line
  // when the span runs on. The `\r` removed above is not underlined either.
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
  // An empty span, or one that starts at the line break, has width 0 and still gets one caret.
  out.append(std::max<uint32_t>(width, 1), '^');
  out += '\n';
  return out;
}

}  // namespace rs
