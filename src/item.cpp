// The item record: creation, the accessors the generators read, and the small value types
// (`Method`, `Kind`) it is made of.
#include "src/item.h"

#include "rust/optional.h"

namespace varlo {

// --- Method ---

void Method::to_tokens(rs::TokenStream& out) const {
  // The dot and the parentheses take the call site's span, while the name and arguments keep
  // theirs, so an error about the method can point at the setting the user wrote.
  out.push_punct('.', rs::Spacing::Alone, rs::Span::call_site());
  out.push(name);
  out.push_group(rs::Delimiter::Parenthesis, args.slice(), rs::Span::call_site());
}

rs::TokenStream Method::to_tokens() const {
  rs::TokenStream out;
  to_tokens(out);
  return out;
}

// --- Kind ---

Kind Kind::skip(rs::Optional<AttrValue> value, AttrKind attr) {
  // The shape is left empty, so `ty()` is null for a skipped item. The attribute kind is stored
  // because the `Skip` tag alone no longer tells which attribute the item expected.
  Kind k(Skip, rs::nullopt);
  k.skip_value_ = std::move(value);
  k.skip_attr_ = attr;
  return k;
}

std::string_view Kind::name() const {
  switch (tag_) {
    case Arg:
      return "arg";
    case Command:
      return "command";
    case Value:
      return "value";
    case FromGlobal:
      return "from_global";
    case Subcommand:
      return "subcommand";
    case Flatten:
      return "flatten";
    case Skip:
      return "skip";
    case ExternalSubcommand:
      return "external_subcommand";
  }
  // Not reached for the tags above, each of which returns; it gives the function a value on the
  // remaining path.
  return "arg";
}

AttrKind Kind::attr_kind() const {
  switch (tag_) {
    case Arg:
    case FromGlobal:
      return AttrKind::Arg;
    case Value:
      return AttrKind::Value;
    case Skip:
      // A field skipped while it expected `arg` goes on expecting `arg`, so its other settings are
      // still checked against the right attribute.
      return skip_attr_;
    case Command:
    case Subcommand:
    case Flatten:
    case ExternalSubcommand:
      break;
  }
  return AttrKind::Command;
}

// --- Item ---

Item::Item(Name name, const rs::Token& ident, rs::Optional<rs::ast::Type> ty,
           Sp<CasingStyle> casing, Sp<CasingStyle> env_casing, Sp<Kind> kind)
    : name_(std::move(name)),
      casing_(casing),
      env_casing_(env_casing),
      ty_(std::move(ty)),
      group_id_(Name::derived(ident)),
      kind_(std::move(kind)) {}

// With both a doc comment and an explicit `help`, both calls are emitted, the explicit one later
// in the chain.
rs::TokenStream Item::field_methods() const {
  rs::TokenStream out;
  for (const Method& m : doc_methods_) m.to_tokens(out);
  for (const Method& m : methods_) m.to_tokens(out);
  return out;
}

// Each slot holds at most one call, since a repeated setting replaces the earlier one in
// `push_attrs`.
rs::TokenStream Item::initial_top_level_methods() const {
  rs::TokenStream out;
  if (next_display_order_) next_display_order_->to_tokens(out);
  if (next_help_heading_) next_help_heading_->to_tokens(out);
  return out;
}

rs::TokenStream Item::next_display_order() const {
  rs::TokenStream out;
  if (next_display_order_) next_display_order_->to_tokens(out);
  return out;
}

rs::TokenStream Item::next_help_heading() const {
  rs::TokenStream out;
  if (next_help_heading_) next_help_heading_->to_tokens(out);
  return out;
}

rs::TokenStream Item::group_methods() const {
  rs::TokenStream out;
  for (const Method& m : group_methods_) m.to_tokens(out);
  return out;
}

// The pointer leads into `methods_`, so recording another method may invalidate it. It is null
// when neither name was recorded; `default_values` does not match.
const Method* Item::find_default_method() const {
  for (const Method& m : methods_) {
    if (m.name.is_ident("default_value") || m.name.is_ident("default_value_os")) return &m;
  }
  return nullptr;
}

// Calls made from doc comments are kept in `doc_methods_` and so do not count. `push_attrs` relies
// on this to let a skipped field keep its documentation while refusing a setting such as `long`.
bool Item::has_explicit_methods() const {
  for (const Method& m : methods_) {
    if (!m.name.is_ident("help") && !m.name.is_ident("long_help")) return true;
  }
  return false;
}

}  // namespace varlo
