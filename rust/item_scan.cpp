// Item boundaries by token trees, and the derive inputs the compiler builds for each item:
// the `#[derive]` attribute being expanded and the ones before it are gone, every other
// attribute (helper attributes, doc comments, later derives) stays.
#include "rust/item_scan.h"

namespace rs {
namespace {

// Cuts a flat token sequence into items and works out the input of each derive written on a type.
// split_items finds the boundaries, type_item recognises struct, enum and union items, and walk
// recurses through brace bodies to collect them. find_derives then builds one call per derive path
// of those items. Group tokens are stepped over with TokenSlice::next, so punctuation nested in a
// group does not end an item. The slices point into the caller's tokens, which must outlive them.
bool is_outer_attr(const Token* t, const Token* end) {
  return t + 1 < end && t->is_punct('#') && t[1].is_group(Delimiter::Bracket);
}

bool is_inner_attr(const Token* t, const Token* end) {
  return t + 2 < end && t->is_punct('#') && t[1].is_punct('!') && t[2].is_group(Delimiter::Bracket);
}

// Past the outer attributes and the visibility at `t`.
const Token* skip_attrs_and_vis(const Token* t, const Token* end) {
  while (t < end && is_outer_attr(t, end)) t = TokenSlice::next(t + 1);
  // A parenthesised restriction as in pub(crate) belongs to pub alone; a bare crate is skipped as
  // a visibility by itself.
  if (t < end && (t->is_ident("pub") || t->is_ident("crate"))) {
    bool is_pub = t->is_ident("pub");
    ++t;
    if (is_pub && t < end && t->is_group(Delimiter::Parenthesis)) t = TokenSlice::next(t);
  }
  return t;
}

// Items whose end is their `;` even when braces come first (`const X: S = S { .. };`).
bool ends_at_semicolon(const Token* t, const Token* end) {
  if (t >= end || !t->is_ident()) return false;
  if (t->is_ident("static") || t->is_ident("type") || t->is_ident("use")) return true;
  // An extern crate item ends at its semicolon, while an extern block or function can end at its
  // braces.
  if (t->is_ident("extern")) return t + 1 < end && t[1].is_ident("crate");
  if (t->is_ident("const")) {
    if (t + 1 >= end) return true;
    const Token& n = t[1];
    // These words after const begin a function, whose body braces end the item.
    return !(n.is_ident("fn") || n.is_ident("unsafe") || n.is_ident("async") ||
             n.is_ident("extern"));
  }
  return false;
}

// The `#[derive(...)]` paths of an attribute (the `#`), or nothing.
std::vector<TokenSlice> derive_paths(const Token* hash) {
  std::vector<TokenSlice> paths;
  TokenSlice inside = TokenSlice::contents(hash + 1);
  // The derive word and its parenthesised list must fill the brackets exactly; anything else
  // yields no paths.
  if (inside.size() < 2 || !inside.first->is_ident("derive") ||
      !inside.first[1].is_group(Delimiter::Parenthesis) ||
      TokenSlice::next(inside.first + 1) != inside.last) {
    return paths;
  }
  TokenSlice list = TokenSlice::contents(inside.first + 1);
  const Token* start = list.first;
  // The end of the list acts like a final comma, which flushes the last path. For (A, b::C,) the
  // result is A and b::C, and the trailing comma adds no empty path.
  for (const Token* t = list.first;; t = TokenSlice::next(t)) {
    if (t >= list.last || t->is_punct(',')) {
      if (t > start) paths.push_back(TokenSlice{start, t});
      if (t >= list.last) break;
      start = t + 1;
    }
  }
  return paths;
}

bool is_derive_attr(const Token* hash) { return !derive_paths(hash).empty(); }

// For #[derive(A)] #[x] #[derive(B, C)] struct S; the input of A is #[x] #[derive(B, C)] struct S;
// while B and C both receive #[x] struct S;.
void derives_of_item(TokenSlice item, SourceMap& map, std::vector<DeriveCall>& out) {
  std::vector<const Token*> attrs;
  const Token* t = item.first;
  while (is_outer_attr(t, item.last)) {
    attrs.push_back(t);
    t = TokenSlice::next(t + 1);
  }
  for (size_t k = 0; k < attrs.size(); ++k) {
    std::vector<TokenSlice> paths = derive_paths(attrs[k]);
    if (paths.empty()) continue;
    TokenStream input;
    for (size_t j = 0; j < attrs.size(); ++j) {
      if (j <= k && is_derive_attr(attrs[j])) continue;
      input.append(TokenSlice{attrs[j], TokenSlice::next(attrs[j] + 1)});
    }
    // After the attribute loop t stands at the visibility or keyword, so this adds the rest of the
    // item.
    input.append(TokenSlice{t, item.last});
    for (TokenSlice path : paths) {
      const Token* last_ident = nullptr;
      for (const Token* p = path.first; p < path.last; p = TokenSlice::next(p)) {
        if (p->is_ident()) last_ident = p;
      }
      if (!last_ident) continue;
      out.push_back(DeriveCall{std::string(last_ident->text),
                               map.join(path.first_span(), path.last_span()), input});
    }
  }
}

void walk(TokenSlice tokens, std::vector<TokenSlice>& out) {
  for (TokenSlice item : split_items(tokens)) {
    // A type item is recorded whole and its body is not searched.
    if (type_item(item).keyword) {
      out.push_back(item);
      continue;
    }
    // Bodies of modules, functions, impls and blocks hold items too; macro arguments do not.
    const Token* before[2] = {nullptr, nullptr};  // the two previous trees
    for (const Token* t = item.first; t < item.last; t = TokenSlice::next(t)) {
      if (t->is_group(Delimiter::Brace)) {
        // Covers both m! { .. } and macro_rules! name { .. }, where a name sits between the
        // exclamation mark and the braces.
        bool macro_args = (before[0] && before[0]->is_punct('!')) ||
                          (before[1] && before[0]->is_ident() && before[1]->is_punct('!'));
        if (!macro_args) walk(TokenSlice::contents(t), out);
      }
      before[1] = before[0];
      before[0] = t;
    }
  }
}

}  // namespace

std::vector<TokenSlice> split_items(TokenSlice tokens) {
  std::vector<TokenSlice> items;
  const Token* t = tokens.first;
  const Token* end = tokens.last;
  while (t < end) {
    const Token* start = t;
    if (is_inner_attr(t, end)) {
      t = TokenSlice::next(t + 2);
      items.push_back(TokenSlice{start, t});
      continue;
    }
    // Attributes and visibility are passed first so that the choice of terminator looks at the
    // item's leading word.
    const Token* head = skip_attrs_and_vis(t, end);
    bool semicolon_only = ends_at_semicolon(head, end);
    t = head;
    while (t < end) {
      const Token* next = TokenSlice::next(t);
      // A tuple struct runs to its semicolon and a braced struct to its body. Tokens with no
      // terminator become a last item reaching the end.
      if (t->is_punct(';') || (!semicolon_only && t->is_group(Delimiter::Brace))) {
        t = next;
        break;
      }
      t = next;
    }
    items.push_back(TokenSlice{start, t});
  }
  return items;
}

TypeItem type_item(TokenSlice item) {
  const Token* t = skip_attrs_and_vis(item.first, item.last);
  // Requiring a name after the keyword matters for union, which is an ordinary identifier
  // elsewhere: union = 1 is not a type item.
  if (t + 1 >= item.last || !t[1].is_ident()) return {};
  if (t->is_ident("struct") || t->is_ident("enum") || t->is_ident("union"))
    return TypeItem{t, t + 1};
  return {};
}

std::vector<TokenSlice> type_items(TokenSlice tokens) {
  std::vector<TokenSlice> out;
  walk(tokens, out);
  return out;
}

std::vector<DeriveCall> find_derives(TokenSlice tokens, SourceMap& map) {
  std::vector<DeriveCall> out;
  for (TokenSlice item : type_items(tokens)) derives_of_item(item, map, out);
  return out;
}

}  // namespace rs
