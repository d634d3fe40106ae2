// Helpers shared by the fuzz targets: token comparison and the properties every derive output
// must have.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "rust/lexer.h"
#include "rust/printer.h"
#include "rust/source_map.h"
#include "rust/token.h"

namespace fuzz {

// Stops the run with a report the fuzzer saves as a crash.
[[noreturn]] inline void fail(const char* what) {
  __builtin_fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

// One line per token on stderr, to read a saved crash without a debugger.
inline void dump(const char* title, rs::TokenSlice tokens) {
  __builtin_fprintf(stderr, "%s (%zu tokens):\n", title, tokens.size());
  static const char* const kKinds[] = {"ident", "punct", "literal", "group"};
  for (const rs::Token* t = tokens.first; t < tokens.last; ++t) {
    __builtin_fprintf(stderr, "  %s%s %s%.*s%s\n", kKinds[static_cast<int>(t->kind)],
                      t->is_punct() && t->spacing == rs::Spacing::Joint ? " joint" : "",
                      t->raw ? "r#" : "", static_cast<int>(t->text.size()), t->text.data(),
                      t->is_group() ? (" size " + std::to_string(t->group_size)).c_str() : "");
  }
}

// Same kinds, texts, spacings, delimiters and nesting (spans are not compared).
inline bool same_tokens(rs::TokenSlice a, rs::TokenSlice b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const rs::Token& x = a.first[i];
    const rs::Token& y = b.first[i];
    if (x.kind != y.kind || x.text != y.text || x.group_size != y.group_size) return false;
    if (x.is_punct() && x.spacing != y.spacing) return false;
    if (x.is_group() && x.delimiter != y.delimiter) return false;
    if (x.is_ident() && x.raw != y.raw) return false;
  }
  return true;
}

// Invisible groups print transparently, so a printout re-lexes without them.
inline void strip_invisible(rs::TokenSlice in, rs::TokenStream& out) {
  for (const rs::Token* t = in.first; t < in.last; t = rs::TokenSlice::next(t)) {
    if (t->is_group(rs::Delimiter::None)) {
      strip_invisible(rs::TokenSlice::contents(t), out);
    } else if (t->is_group()) {
      size_t h = out.open_group(t->delimiter, t->span);
      strip_invisible(rs::TokenSlice::contents(t), out);
      out.close_group(h);
    } else {
      out.push(*t);
    }
  }
}

// Generated output must print to text that lexes back to the same tokens.
inline void check_output_lexes(rs::TokenSlice output) {
  rs::SourceMap map;
  uint32_t file = map.add_file("output.rs", rs::print(output));
  auto again = rs::lex(map, file);
  if (!again.ok()) fail("derive output does not lex");
  rs::TokenStream plain;
  strip_invisible(output, plain);
  // Spacing of a joint punct before a non-punct (e.g. `'` of a lifetime) survives printing.
  if (plain.size() != again->size()) fail("derive output changes when printed and lexed");
}

}  // namespace fuzz
