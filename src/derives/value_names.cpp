// Possible-value names read from the variants' names and recorded `alias` calls.
#include "src/derives/value_names.h"

#include <string>
#include <vector>

#include "rust/optional.h"
#include "src/utils/cfg_attrs.h"
#include "src/utils/error.h"
#include "src/utils/literal_tokens.h"
#include "src/utils/name_claims.h"

namespace varlo::derives::value_enum {
namespace {

// One text that a variant answers to, with the tokens that wrote it. `owner` points into the
// vector given to `check_value_names`, which must not be resized while these records live.
struct ValueName {
  bool alias;
  std::string text;
  const ValueVariant* owner;
  rs::Span start;
  rs::Span end;
};

// Only a lone string literal yields a name. For other tokens the result is empty, and the callers
// pass over it without an error.
rs::Optional<ValueName> value_name_at(const ValueVariant& v, bool alias, rs::TokenSlice tokens) {
  rs::Optional<std::string> text = string_literal_text(single_token(tokens));
  if (!text) return rs::nullopt;
  return ValueName{alias, std::move(*text), &v, tokens.first_span(), tokens.last_span()};
}

std::vector<ValueName> value_names_of(const ValueVariant& v) {
  std::vector<ValueName> out;
  const rs::TokenStream name = v.item.cased_name();
  if (rs::Optional<ValueName> n = value_name_at(v, false, name.slice())) out.push_back(*n);
  for (const Method& m : v.item.methods()) {
    if (m.name.is_ident("alias")) {
      if (rs::Optional<ValueName> n = value_name_at(v, true, m.args.slice())) out.push_back(*n);
    } else if (m.name.is_ident("aliases")) {
      // `aliases(["a", "b"])` gives two names. An element that is not a literal is dropped alone;
      // its neighbours still count.
      for (rs::TokenSlice element : array_elements(m.args.slice())) {
        if (rs::Optional<ValueName> n = value_name_at(v, true, element)) out.push_back(*n);
      }
    }
  }
  return out;
}

}  // namespace

rs::Status check_value_names(const std::vector<ValueVariant>& variants) {
  std::vector<ValueName> owners;
  // `seen` maps a text to an index into `owners`, so the two must grow together.
  NameClaims seen;
  for (const ValueVariant& v : variants) {
    // A variant under a configuration attribute neither claims names nor is checked, since it may
    // be absent from the build where the other one exists.
    if (v.item.kind()->is(Kind::Skip) || is_configured(v.variant->attrs)) continue;
    const std::vector<ValueName> names = value_names_of(v);
    for (const ValueName& n : names) {
      // If one variant has the alias "f" and a later one is named "f", the error covers the later
      // "f", calls it "already an alias of" the first variant, and suggests a new `name`.
      const size_t claimed = seen.find(n.text);
      if (claimed == NameClaims::npos) continue;
      const ValueName& owner = owners[claimed];
      const std::string first = ident_display(owner.owner->variant->ident);
      const std::string second = ident_display(v.variant->ident);
      const std::string fix =
          n.alias ? format_message("choose another alias for `{}`", {second})
                  : format_message("give `{}` another with `name = \"...\"`", {second});
      return rs::Error::at(
          n.start, n.end,
          format_message("`{}` is already {} of `{}`: {}",
                         {n.text, owner.alias ? "an alias" : "the name", first, fix}));
    }
    // A variant's own names may repeat one another; only other variants' count.
    for (const ValueName& n : names) {
      // `owners.size()` is the index the pushed entry will get. Pushing only after a successful
      // claim keeps that true when a variant repeats its own name.
      if (seen.claim(n.text, owners.size())) owners.push_back(n);
    }
  }
  return {};
}

}  // namespace varlo::derives::value_enum
