// The ValueEnum derive: one `varlo::ValueEnum` implementation listing the possible values.
#include "src/derives/value_enum.h"

#include <utility>

#include "rust/quote.h"
#include "src/derives/generators.h"
#include "src/derives/value_names.h"
#include "src/utils/error.h"

namespace varlo {

namespace derives::value_enum {

// Works in a fixed order: the kind is checked first, then `lits` builds the expressions and
// refuses variants with fields, then the names are compared, so a misplaced field is reported
// before a name clash. Both generated functions are written from the one `list`, which keeps the
// slice and the match arms in step: same variants, same order.
rs::Result<rs::TokenStream> gen_for_enum(const Item& enum_item, const rs::Token& enum_ident,
                                         const std::vector<ValueVariant>& variants) {
  static const rs::Template kImpl{R"rs(
    #[allow(dead_code, unreachable_code, unused_variables, unused_braces, unused_qualifications,)]
    #[allow(clippy::style, clippy::complexity, clippy::pedantic, clippy::restriction, clippy::perf, clippy::deprecated, clippy::nursery, clippy::cargo, clippy::suspicious_else_formatting, clippy::almost_swapped, clippy::redundant_locals,)]
    #[automatically_derived]
    impl varlo::ValueEnum for $name {
      $value_variants
      $to_possible_value
    }
  )rs"};

  const Sp<Kind> kind = enum_item.kind();
  // The kind belongs to the enum item itself, not to a variant. With kind `Subcommand`, for
  // instance, the message reads "`subcommand` cannot be used with `#[value]`".
  if (!kind->is(Kind::Value)) {
    return error_at(kind, format_message("`{}` cannot be used with `#[value]`", {kind->name()}));
  }
  RS_TRY(const std::vector<PossibleValueLit> list, lits(variants));
  RS_CHECK(check_value_names(variants));

  rs::TokenStream out;
  kImpl.expand_into(out, {{"name", enum_ident},
                          {"value_variants", gen_value_variants(list)},
                          {"to_possible_value", gen_to_possible_value(enum_item, list)}});
  return out;
}

rs::Result<std::vector<PossibleValueLit>> lits(const std::vector<ValueVariant>& variants) {
  static const rs::Template kValue{"{ varlo::builder::PossibleValue::new($value_name) $methods }"};

  std::vector<PossibleValueLit> out;
  for (const ValueVariant& v : variants) {
    // A skipped variant is left out whatever its fields.
    if (v.item.kind()->is(Kind::Skip)) continue;
    if (v.variant->fields.style != rs::ast::Fields::Style::Unit) {
      return error_at(*v.variant,
                      "`#[derive(ValueEnum)]` only supports unit variants. Non-unit variants must "
                      "be skipped");
    }
    // The expansion is given the variant's own position, so that trouble in the builder expression
    // can be shown at that variant and not at the derive as a whole.
    const rs::Span at = v.variant->tokens.slice().first_span();
    rs::TokenStream value;
    // The recorded methods each start with a dot, so they chain straight onto the constructor. A
    // variant cased as "fast" with `alias = "f"` gives `{
    // varlo::builder::PossibleValue::new("fast") .alias("f") }`; with no methods the bare
    // constructor call remains.
    kValue.expand_into(value, at,
                       {{"value_name", v.item.cased_name()}, {"methods", v.item.field_methods()}});
    out.push_back(PossibleValueLit{std::move(value), v.variant->ident});
  }
  return out;
}

// Because `lits` lets only unit variants through, `Self::Name` is a complete constant expression,
// which is what allows a reference to the array literal to be returned for any `'a`. An empty list
// gives an empty slice.
rs::TokenStream gen_value_variants(const std::vector<PossibleValueLit>& list) {
  static const rs::Template kFn{"fn value_variants<'a>() -> &'a [Self] { &[ $variants ] }"};
  static const rs::Template kVariant{"Self::$variant"};

  rs::TokenStream variants;
  for (size_t i = 0; i < list.size(); ++i) {
    // The comma goes before each element but the first, so two variants give `Self::A, Self::B`
    // and no variants leave the brackets empty.
    if (i > 0) variants.push_punct(',', rs::Spacing::Alone, rs::Span::call_site());
    kVariant.expand_into(variants, {{"variant", list[i].variant}});
  }
  return kFn.expand({{"variants", variants}});
}

// Skipped variants have no arm and fall to `_ => None`. That last arm also keeps the match
// exhaustive when the list is empty, so it must stay even though it is not reached when no variant
// is skipped.
rs::TokenStream gen_to_possible_value(const Item& /*enum_item*/,
                                      const std::vector<PossibleValueLit>& list) {
  static const rs::Template kFn{
      "fn to_possible_value<'a>(&self) -> ::std::option::Option<varlo::builder::PossibleValue> { "
      "match self { $arms _ => None } }"};
  static const rs::Template kArm{"Self::$variant => Some($value),"};

  rs::TokenStream arms;
  for (const PossibleValueLit& lit : list) {
    kArm.expand_into(arms, {{"variant", lit.variant}, {"value", lit.value}});
  }
  return kFn.expand({{"arms", arms}});
}

}  // namespace derives::value_enum

rs::Result<rs::TokenStream> derive_value_enum(const rs::ast::DeriveInput& input, const Ctx& ctx) {
  if (input.body != rs::ast::DeriveInput::Body::Enum) {
    return error_at_call_site("`#[derive(ValueEnum)]` only supports enums");
  }
  RS_TRY(const Item enum_item, Item::from_value_enum(input, Name::derived(input.ident), ctx));
  std::vector<derives::value_enum::ValueVariant> variants;
  variants.reserve(input.variants.size());
  for (const rs::ast::Variant& variant : input.variants) {
    // The enum's item has to be complete before this loop: its settings may have changed its
    // casings, and each variant starts from them.
    RS_TRY(Item item,
           Item::from_value_enum_variant(variant, enum_item.casing(), enum_item.env_casing(), ctx));
    // Stores the address of an element of `input.variants`, so `input` must outlive the vector;
    // here both are used only within this call.
    variants.push_back({&variant, std::move(item)});
  }
  return derives::value_enum::gen_for_enum(enum_item, input.ident, variants);
}

}  // namespace varlo
