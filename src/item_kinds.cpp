// Kinds, actions and value parsers: moving an item along its kind keywords, and the builder
// calls an argument's action and value parser become.
#include <utility>

#include "rust/optional.h"
#include "rust/quote.h"
#include "src/item.h"
#include "src/utils/error.h"

namespace varlo {
namespace {

// Moves an item from its starting kind to the one a keyword asks for, through a table of permitted
// changes; a change outside the table becomes a located error. The rest decides which `action` and
// `value_parser` call an argument gets: the user's own method if one is stored, otherwise a
// default built from the field's type. A default takes its span from the user's attribute for
// either of the two if there is one, and from the kind otherwise. The last five kinds in the table
// permit no further change, so a repeated keyword is refused as well.
bool kind_change_permitted(Kind::Tag from, Kind::Tag to) {
  switch (from) {
    case Kind::Arg:
      return to == Kind::FromGlobal || to == Kind::Subcommand || to == Kind::Flatten ||
             to == Kind::Skip;
    case Kind::Command:
      return to == Kind::Subcommand || to == Kind::Flatten || to == Kind::Skip ||
             to == Kind::ExternalSubcommand;
    case Kind::Value:
      return to == Kind::Skip;
    case Kind::FromGlobal:
    case Kind::Subcommand:
    case Kind::Flatten:
    case Kind::Skip:
    case Kind::ExternalSubcommand:
      break;
  }
  return false;
}

}  // namespace

rs::Status Item::infer_kind(const std::vector<VarloAttr>& attrs) {
  for (const VarloAttr& attr : attrs) {
    if (attr.value && attr.value->is_call()) continue;
    if (!attr.magic) continue;
    // Only reached when the change is then refused: a kind without a shape changes to none
    // that carries one.
    const Sp<Ty> ty =
        kind_->ty() ? *kind_->ty() : Sp<Ty>(Ty::Other, kind_.span(), kind_.end_span());
    rs::Optional<Kind> next;
    switch (*attr.magic) {
      case MagicAttrName::Flatten:
        if (attr.is_bare()) next = Kind::flatten(ty);
        break;
      case MagicAttrName::FromGlobal:
        if (attr.value) {
          return error_at(
              attr.value->tokens(),
              format_message("attribute `{}` does not accept a value", {ident_display(attr.name)}));
        }
        next = Kind::from_global(ty);
        break;
      case MagicAttrName::Subcommand:
        if (attr.is_bare()) next = Kind::subcommand(ty);
        break;
      case MagicAttrName::ExternalSubcommand:
        if (attr.is_bare()) next = Kind::external_subcommand();
        break;
      case MagicAttrName::Skip:
        if (*attr.kind != AttrKind::Group) next = Kind::skip(attr.value, kind_->attr_kind());
        break;
      default:
        break;
    }
    if (next) RS_CHECK(set_kind(Sp<Kind>(std::move(*next), attr.name.span)));
  }
  return {};
}

rs::Status Item::set_kind(Sp<Kind> kind) {
  // The check comes before the assignment, so a refused change leaves `kind_` untouched and the
  // message can still name both kinds.
  if (!kind_change_permitted(kind_->tag(), kind->tag())) {
    return error_at(kind,
                    format_message("`{}` cannot be used with `{}`", {kind->name(), kind_->name()}));
  }
  kind_ = std::move(kind);
  return {};
}

Method default_action(const rs::ast::Type& field_ty, rs::Span span) {
  static const rs::Template kAppend{"varlo::ArgAction::Append"};
  static const rs::Template kSet{"varlo::ArgAction::Set"};
  static const rs::Template kSetTrue{"varlo::ArgAction::SetTrue"};
  const rs::Template* action = &kSet;
  // Only the outer shape counts: `Vec<bool>` appends and `Option<bool>` sets, while a plain `bool`
  // becomes `SetTrue`.
  switch (*Ty::from_type(field_ty)) {
    case Ty::Vec:
    case Ty::OptionVec:
      action = &kAppend;
      break;
    case Ty::Option:
    case Ty::OptionOption:
      break;
    case Ty::Unit:
    case Ty::Other:
      if (is_simple_ty(field_ty, "bool")) action = &kSetTrue;
      break;
  }
  return Method(rs::Token::ident("action", span), action->expand(span, {}));
}

// The macro call spans the type from its first token to its last: what rustc finds wrong with
// the type's parser (no parser at all, most often) is reported at the type.
Method default_value_parser(const rs::ast::Type& ty, rs::Span span) {
  static const rs::Template kValueParser{"varlo::value_parser!"};
  const rs::TokenSlice ty_tokens = ty.tokens.slice();
  rs::TokenStream args = kValueParser.expand(ty_tokens.first_span(), {});
  args.push_group(rs::Delimiter::Parenthesis, ty_tokens, ty_tokens.last_span());
  return Method(rs::Token::ident("value_parser", span), std::move(args));
}

// `ident_` is read without a test, so it has to be set whenever `method_` is not.
Method Action::resolve(const rs::ast::Type& field_ty) const {
  if (method_) return *method_;
  return default_action(field_ty, ident_->span);
}

rs::Span Action::span() const { return method_ ? method_->name.span : ident_->span; }

Method ValueParser::resolve(const rs::ast::Type& inner_ty) const {
  if (method_) return *method_;
  return default_value_parser(inner_ty, ident_->span);
}

rs::Span ValueParser::span() const { return method_ ? method_->name.span : ident_->span; }

Method Item::action(const rs::ast::Type& field_ty) const {
  if (action_) return action_->resolve(field_ty);
  return default_action(field_ty, value_parser_ ? value_parser_->span() : kind_.span());
}

Method Item::value_parser(const rs::ast::Type& field_ty) const {
  // Parsing works on one value at a time: a field of type `Option<Vec<u8>>` gets
  // `varlo::value_parser!(u8)`. `inner` refers into `field_ty`, which must outlive its use here.
  const rs::ast::Type& inner = inner_type(field_ty);
  if (value_parser_) return value_parser_->resolve(inner);
  return default_value_parser(inner, action_ ? action_->span() : kind_.span());
}

}  // namespace varlo
