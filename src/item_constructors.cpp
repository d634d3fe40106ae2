// The six item constructors: one fixed pipeline (create, parse the settings, infer the kind,
// apply the settings, read the doc comment, final check) with per-constructor starting
// values and checks.
#include "rust/optional.h"
#include "src/item.h"
#include "src/utils/error.h"

namespace varlo {
namespace {

// `value` spanned over a whole field or variant, from its first token to its last.
template <class T, class Node>
Sp<T> over(T value, const Node& node) {
  return Sp<T>(std::move(value), node.tokens.slice().first_span(), node.tokens.slice().last_span());
}

rs::Result<Item> container(const rs::ast::DeriveInput& input, Name name, Kind kind, const Ctx& ctx,
                           bool doc_comment) {
  const rs::Span span = input.ident.span;
  Item item(std::move(name), input.ident, rs::nullopt, Sp<CasingStyle>(CasingStyle::Kebab, span),
            Sp<CasingStyle>(CasingStyle::ScreamingSnake, span), Sp<Kind>(std::move(kind), span));
  RS_TRY(const std::vector<VarloAttr> attrs, VarloAttr::parse_all(input.attrs));
  RS_CHECK(item.infer_kind(attrs));
  RS_CHECK(item.push_attrs(attrs, ctx));
  if (doc_comment) item.push_doc_comment(input.attrs, "about", "long_about");
  return item;
}

// The check shared by fields and subcommand variants: the settings of a flattened (or
// subcommand) entry belong to the other type, so calls recorded here would be lost.
rs::Status check_no_methods(const Item& item, bool subcommand_too) {
  if (!item.has_explicit_methods()) return {};
  const Sp<Kind> kind = item.kind();
  // Only fields pass true here. A variant that is itself a subcommand may carry methods, and
  // from_subcommand_variant reads its doc comment as `about` too.
  if (subcommand_too && kind->is(Kind::Subcommand)) {
    return error_at(kind, "methods in attributes are not allowed for subcommand");
  }
  if (kind->is(Kind::Flatten)) {
    return error_at(kind, "methods are not allowed for flattened entry");
  }
  return {};
}

}  // namespace

rs::Result<Item> Item::from_args_struct(const rs::ast::DeriveInput& input, Name name,
                                        const Ctx& ctx) {
  // A container has no field type to classify, so it gets Ty::Other, located at the type's name
  // for error messages.
  const Sp<Ty> ty(Ty::Other, input.ident.span);
  return container(input, std::move(name), Kind::command(ty), ctx, true);
}

rs::Result<Item> Item::from_subcommand_enum(const rs::ast::DeriveInput& input, Name name,
                                            const Ctx& ctx) {
  const Sp<Ty> ty(Ty::Other, input.ident.span);
  return container(input, std::move(name), Kind::command(ty), ctx, true);
}

// Passes false to container, so the enum's doc comment is not read, and then rejects recorded
// methods. Settings such as rename_all still work, because they change casing_ and add nothing to
// methods_.
rs::Result<Item> Item::from_value_enum(const rs::ast::DeriveInput& input, Name name,
                                       const Ctx& ctx) {
  RS_TRY(Item item, container(input, std::move(name), Kind::value(), ctx, false));
  if (item.has_explicit_methods()) {
    const Method& first = item.methods().front();
    return error_at(first.name, format_message("{} doesn't exist for `ValueEnum` enums",
                                               {ident_display(first.name)}));
  }
  return item;
}

// The casings come from the caller as starting values; a rename_all on the field changes only this
// item's copy.
rs::Result<Item> Item::from_args_field(const rs::ast::Field& field, Sp<CasingStyle> casing,
                                       Sp<CasingStyle> env_casing, const Ctx& ctx) {
  // Callers pass named fields only; a tuple field here is a caller's mistake, reported
  // rather than trusted.
  if (!field.ident) return error_at(field, "expected a named field");
  const rs::Token& ident = *field.ident;
  // Here the declared type is handed over, which is what lets typed defaults work on fields. It
  // also gives the initial argument kind its Ty.
  Item item(Name::derived(ident), ident, field.ty, casing, env_casing,
            over(Kind::arg(Ty::from_type(field.ty)), field));
  RS_TRY(const std::vector<VarloAttr> attrs, VarloAttr::parse_all(field.attrs));
  RS_CHECK(item.infer_kind(attrs));
  RS_CHECK(item.push_attrs(attrs, ctx));
  // The kind may no longer be Arg after infer_kind. For a flattened or subcommand field the doc
  // comment is then left unread.
  if (item.kind()->is(Kind::Arg)) item.push_doc_comment(field.attrs, "help", "long_help");
  RS_CHECK(check_no_methods(item, true));
  return item;
}

rs::Result<Item> Item::from_subcommand_variant(const rs::ast::Variant& variant,
                                               Sp<CasingStyle> casing, Sp<CasingStyle> env_casing,
                                               const Ctx& ctx) {
  const bool newtype =
      variant.fields.style == rs::ast::Fields::Style::Unnamed && variant.fields.fields.size() == 1;
  const Sp<Ty> ty =
      newtype ? Ty::from_type(variant.fields.fields.front().ty) : over(Ty(Ty::Other), variant);
  Item item(Name::derived(variant.ident), variant.ident, rs::nullopt, casing, env_casing,
            over(Kind::command(ty), variant));
  RS_TRY(const std::vector<VarloAttr> attrs, VarloAttr::parse_all(variant.attrs));
  RS_CHECK(item.infer_kind(attrs));
  RS_CHECK(item.push_attrs(attrs, ctx));
  const Sp<Kind> kind = item.kind();
  if (kind->is(Kind::Command) || kind->is(Kind::Subcommand)) {
    item.push_doc_comment(variant.attrs, "about", "long_about");
  }
  RS_CHECK(check_no_methods(item, false));
  return item;
}

rs::Result<Item> Item::from_value_enum_variant(const rs::ast::Variant& variant,
                                               Sp<CasingStyle> casing, Sp<CasingStyle> env_casing,
                                               const Ctx& ctx) {
  Item item(Name::derived(variant.ident), variant.ident, rs::nullopt, casing, env_casing,
            over(Kind::value(), variant));
  RS_TRY(const std::vector<VarloAttr> attrs, VarloAttr::parse_all(variant.attrs));
  RS_CHECK(item.infer_kind(attrs));
  RS_CHECK(item.push_attrs(attrs, ctx));
  if (item.kind()->is(Kind::Value)) item.push_doc_comment(variant.attrs, "help", rs::nullopt);
  return item;
}

}  // namespace varlo
