// Finding items in a lexed Rust file without parsing their bodies: the top-level item
// boundaries, the struct/enum/union items, and the derives written on them, with the input
// tokens rustc hands each derive.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rust/source_map.h"
#include "rust/token.h"

namespace varlo_expand {

// The consecutive items of `tokens`: outer attributes plus the tokens up to a terminating
// `;` or body braces. An inner attribute `#![...]` is an item of its own.
std::vector<rs::TokenSlice> split_items(rs::TokenSlice tokens);

// The `struct`/`enum`/`union` keyword and the name of a type item; nothing otherwise.
struct TypeItem {
  const rs::Token* keyword = nullptr;
  const rs::Token* name = nullptr;
};
TypeItem type_item(rs::TokenSlice item);

struct DeriveCall {
  std::string name;       // the last segment of the derive's path: `Parser` of `varlo::Parser`
  rs::Span call_site;     // the path inside `#[derive(...)]`
  rs::TokenStream input;  // the item without this and every earlier `#[derive]` attribute
};

// Every derive on every struct, enum and union of `tokens` in source order, also those in
// module, function and impl bodies (but not inside macro invocations, whose contents are not
// yet code).
std::vector<DeriveCall> find_derives(rs::TokenSlice tokens, rs::SourceMap& map);

}  // namespace varlo_expand
