// Arbitrary token streams: every parser returns a node or a located error, never crashes or
// loops. The first byte picks the parser, the edition (bits 3 and 4; 0 is 2021) and whether the
// rest is source text to lex (reaching real syntax quickly) or bytes the token builder turns
// into streams the lexer never makes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_util.h"
#include "fuzz/token_builder.h"
#include "rust/syntax/parse.h"

namespace {

// Parses `parse_one` repeatedly, comma-separated, until it fails or stops making progress.
template <class F>
void parse_all(rs::TokenSlice tokens, rs::Edition edition, F parse_one) {
  rs::ParseStream in(tokens, rs::Span::call_site(), 0, edition);
  while (!in.is_empty()) {
    const rs::Token* before = in.position();
    if (!parse_one(in).ok()) return;
    (void)in.eat_op(",");
    (void)in.eat_op(";");
    if (in.position() == before) return;
  }
}

void run(int parser, rs::Edition edition, rs::TokenSlice tokens) {
  switch (parser) {
    case 0:
      (void)rs::parse_derive_input(tokens, edition);
      break;
    case 1:
      parse_all(tokens, edition, [](rs::ParseStream& in) { return rs::parse_type(in); });
      break;
    case 2:
      parse_all(tokens, edition, [](rs::ParseStream& in) { return rs::parse_expr(in); });
      break;
    case 3: {
      rs::ParseStream in(tokens, rs::Span::call_site(), 0, edition);
      auto generics = rs::parse_generics(in);
      if (generics.ok() && rs::parse_where_clause(in, *generics).ok()) {
        (void)generics->impl_generics();
        (void)generics->ty_generics();
        (void)generics->where_clause_tokens();
      }
      break;
    }
    case 4:
      parse_all(tokens, edition, [](rs::ParseStream& in) { return rs::parse_pattern(in); });
      break;
    case 5:
      parse_all(tokens, edition, [](rs::ParseStream& in) { return rs::parse_path(in); });
      break;
    case 6:
      parse_all(tokens, edition, [](rs::ParseStream& in) { return rs::parse_mod_style_path(in); });
      break;
    case 7: {
      rs::ParseStream in(tokens, rs::Span::call_site(), 0, edition);
      if (rs::parse_outer_attributes(in).ok()) (void)rs::parse_visibility(in);
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  int parser = data[0] % 8;
  rs::Edition edition = rs::kEditions[(2 + ((data[0] >> 3) & 3)) % 4];
  if (data[0] & 0x80) {
    rs::SourceMap map;
    uint32_t file =
        map.add_file("input.rs", std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    auto tokens = rs::lex(map, file, edition);
    if (tokens.ok()) run(parser, edition, *tokens);
  } else {
    run(parser, edition, fuzz::TokenBuilder(data + 1, size - 1).build());
  }
  return 0;
}
