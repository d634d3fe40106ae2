// Arbitrary token streams: every parser returns a node or a located error, never crashes.
#include <cstddef>
#include <cstdint>

#include "fuzz/token_builder.h"
#include "rust/syntax/parse.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  rs::TokenStream tokens = fuzz::TokenBuilder(data + 1, size - 1).build();
  switch (data[0] % 4) {
    case 0:
      (void)rs::parse_derive_input(tokens);
      break;
    case 1: {
      rs::ParseStream in(tokens);
      while (!in.is_empty() && rs::parse_type(in).ok()) (void)in.eat_op(",");
      break;
    }
    case 2: {
      rs::ParseStream in(tokens);
      while (!in.is_empty() && rs::parse_expr(in).ok()) (void)in.eat_op(",");
      break;
    }
    case 3: {
      rs::ParseStream in(tokens);
      auto generics = rs::parse_generics(in);
      if (generics.ok()) {
        (void)rs::parse_where_clause(in, *generics);
        (void)generics->impl_generics();
        (void)generics->ty_generics();
      }
      break;
    }
  }
  return 0;
}
