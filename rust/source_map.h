// Source files and the span table for text we lex ourselves, with rustc-style rendering of a
// located error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rust/error.h"
#include "rust/token.h"

namespace rs {

struct SpanInfo {
  uint32_t file = 0;
  uint32_t lo = 0;  // byte offset of the first byte
  uint32_t hi = 0;  // byte offset one past the last byte
};

struct LineColumn {
  uint32_t line = 0;    // 1-based
  uint32_t column = 0;  // 1-based, in characters
};

class SourceMap {
 public:
  SourceMap();  // span 0 (the call site) maps to no file

  // Registers a file; the returned id is what the lexer takes.
  uint32_t add_file(std::string name, std::string text);
  const std::string& file_name(uint32_t file) const;
  std::string_view file_text(uint32_t file) const;

  Span add_span(uint32_t file, uint32_t lo, uint32_t hi);
  // Moves the end of a span registered here (a group's span grows to its closing delimiter).
  void set_end(Span s, uint32_t hi);
  // A span covering `start` to `end` (same file); `start` when they cannot be joined.
  Span join(Span start, Span end);
  bool has_position(Span s) const;
  const SpanInfo& info(Span s) const;
  LineColumn position(uint32_t file, uint32_t offset) const;
  // The source text a span covers (empty for the call site).
  std::string_view text(Span s) const;

  // "error: MESSAGE\n --> FILE:LINE:COL\n  |\nN | source line\n  |     ^^^\n"; spans without
  // a position render the message and nothing else.
  // (This and `position` are in source_render.cpp, which only the tools and tests link.)
  std::string render(const Error& e, std::string_view severity = "error") const;

 private:
  struct File {
    std::string name;
    std::string text;
    std::vector<uint32_t> line_starts;
  };
  std::vector<File> files_;
  std::vector<SpanInfo> spans_;
};

}  // namespace rs
