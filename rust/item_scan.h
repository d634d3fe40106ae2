// Finding items in lexed Rust source without parsing their bodies: item boundaries, the
// struct/enum/union items, and the derives written on them with the input tokens the
// compiler hands each derive. Used by tools and corpus tests, not by the derives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rust/source_map.h"
#include "rust/token.h"

namespace rs {

// The consecutive items of `tokens`: outer attributes plus the tokens up to a terminating
// `;` or body braces. An inner attribute `#![...]` is an item of its own.
std::vector<TokenSlice> split_items(TokenSlice tokens);

// The `struct`/`enum`/`union` keyword and the name of a type item; nothing otherwise.
struct TypeItem {
  const Token* keyword = nullptr;
  const Token* name = nullptr;
};
TypeItem type_item(TokenSlice item);

// Every struct, enum and union item of `tokens` in source order, also those in module,
// function and impl bodies (but not inside macro invocations, whose contents are not yet
// code).
std::vector<TokenSlice> type_items(TokenSlice tokens);

struct DeriveCall {
  std::string name;   // the last segment of the derive's path: `Parser` of `varlo::Parser`
  Span call_site;     // the path inside `#[derive(...)]`
  TokenStream input;  // the item without this and every earlier `#[derive]` attribute
};

// Every derive on every item of `type_items(tokens)`, in source order.
std::vector<DeriveCall> find_derives(TokenSlice tokens, SourceMap& map);

}  // namespace rs
