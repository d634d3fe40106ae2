// Parsing the derive's attributes into settings.
#include "src/attr.h"

#include <array>
#include <string>

#include "rust/literal.h"
#include "rust/optional.h"
#include "src/utils/error.h"

namespace varlo {
namespace {

// In declaration order of MagicAttrName.
constexpr std::array<std::string_view, kMagicAttrNameCount> kMagicNames = {
    "short",
    "long",
    "value_parser",
    "action",
    "env",
    "flatten",
    "value_enum",
    "from_global",
    "subcommand",
    "verbatim_doc_comment",
    "external_subcommand",
    "about",
    "long_about",
    "long_help",
    "author",
    "version",
    "rename_all_env",
    "rename_all",
    "skip",
    "default_value_t",
    "default_values_t",
    "default_value_os_t",
    "default_values_os_t",
    "next_display_order",
    "next_help_heading",
};

// The one identifier of a path written as exactly that: no leading `::`, one segment, no
// generic arguments.
const rs::Token* single_ident(const rs::ast::Path& path) {
  // The returned token belongs to `path`, so it must not outlive it. A path such as `a::arg` has
  // two segments and gives null, which `parse_all` treats as not ours.
  if (path.leading_colon || path.segments.size() != 1) return nullptr;
  const rs::ast::PathSegment& seg = path.segments[0];
  if (seg.args != rs::ast::PathSegment::Args::None) return nullptr;
  return &seg.ident;
}

// Reads one argument of a `name(e1, e2)` value; `VarloAttr::parse` passes it to `parse_terminated`
// as the element parser.
rs::Result<rs::ast::Expr> parse_call_arg(rs::ParseStream& in) { return rs::parse_expr(in); }

}  // namespace

std::string_view AttrKind::as_str() const {
  switch (tag_) {
    case Varlo:
      return "varlo";
    case Fendrel:
      return "fendrel";
    case Command:
      return "command";
    case Group:
      return "group";
    case Arg:
      return "arg";
    case Value:
      return "value";
  }
  // Reached only if `tag_` holds something other than the six enumerators.
  return "arg";
}

rs::Optional<AttrKind> AttrKind::from_word(std::string_view word) {
  // A new `Tag` needs an entry here as well as a case in `as_str`; without one its attribute word
  // is not recognised and `parse_all` skips the attribute.
  static constexpr std::array<std::pair<std::string_view, Tag>, 6> kWords = {{
      {"varlo", Varlo},
      {"fendrel", Fendrel},
      {"command", Command},
      {"group", Group},
      {"arg", Arg},
      {"value", Value},
  }};
  for (const auto& [w, tag] : kWords) {
    if (w == word) return AttrKind(tag);
  }
  return rs::nullopt;
}

rs::Optional<MagicAttrName> magic_attr_name(std::string_view name) {
  for (size_t i = 0; i < kMagicNames.size(); ++i) {
    // The position in the table is the enum value: "long" sits at index 1, which is
    // `MagicAttrName::Long`. Reordering only one of the two lists would silently give names the
    // wrong meaning.
    if (kMagicNames[i] == name) return static_cast<MagicAttrName>(i);
  }
  return rs::nullopt;
}

std::string_view as_str(MagicAttrName name) { return kMagicNames[static_cast<size_t>(name)]; }

AttrValue::AttrValue(Form form, rs::Token literal, std::vector<rs::ast::Expr> exprs)
    : form_(form), literal_(std::move(literal)), exprs_(std::move(exprs)) {
  // The parameters have been moved from by now, so the body reads the members instead.
  switch (form_) {
    case Form::StringLiteral:
      tokens_.push(literal_);
      break;
    case Form::Expression:
      // `front()` needs at least one element; `expression()` is the factory for this form and puts
      // in exactly one.
      tokens_ = exprs_.front().tokens;
      break;
    case Form::Call:
      // The comma goes before each argument but the first, so `name(a, b)` yields `a , b` and
      // `name()` leaves `tokens_` empty.
      for (size_t i = 0; i < exprs_.size(); ++i) {
        if (i > 0) tokens_.push_punct(',', rs::Spacing::Alone, rs::Span::call_site());
        tokens_.append(exprs_[i].tokens);
      }
      break;
  }
}

AttrValue AttrValue::string_literal(rs::Token literal) {
  return AttrValue(Form::StringLiteral, std::move(literal), {});
}

AttrValue AttrValue::expression(rs::ast::Expr expr) {
  // Filled with `push_back` because a braced initialiser list would copy the expression instead of
  // moving it.
  std::vector<rs::ast::Expr> exprs;
  exprs.push_back(std::move(expr));
  return AttrValue(Form::Expression, rs::Token{}, std::move(exprs));
}

AttrValue AttrValue::call(std::vector<rs::ast::Expr> args) {
  return AttrValue(Form::Call, rs::Token{}, std::move(args));
}

namespace {

// A `$s:literal` of a `macro_rules!` macro reaches the derive as an invisible group holding the
// literal; it is the same string literal as when written in place.
const rs::Token* invisibly_grouped_string_literal(const rs::ParseStream& in) {
  if (!in.peek_group(rs::Delimiter::None)) return nullptr;
  // Looks inside through a second stream, so the cursor of `in` stays before the group and the
  // caller has to step over it.
  rs::Result<rs::ParseStream> inner = in.enter(in.peek());
  if (!inner || !inner->peek_string_literal()) return nullptr;
  const rs::Token* lit = inner->advance();
  // The literal must be the group's whole content: a group holding `"a".len()` gives null and is
  // then parsed as an expression.
  return inner->is_empty() ? lit : nullptr;
}

}  // namespace

rs::Result<VarloAttr> VarloAttr::parse(rs::ParseStream& in, Sp<AttrKind> kind) {
  RS_TRY(rs::Token name, in.parse_ident());
  // A raw identifier is never one of the magic names.
  rs::Optional<MagicAttrName> magic =
      name.raw ? rs::nullopt : magic_attr_name(std::string_view(name.text));

  // Stays empty when neither `=` nor a parenthesis follows the name; whatever does follow is left
  // in the stream for the caller.
  rs::Optional<AttrValue> value;
  if (in.peek_punct('=')) {
    const rs::Token eq = *in.advance();
    // Tried before the general expression, since a string literal would also parse as one and
    // `lit_str_or_abort` accepts only the `StringLiteral` form.
    if (in.peek_string_literal()) {
      value = AttrValue::string_literal(*in.advance());
    } else if (const rs::Token* lit = invisibly_grouped_string_literal(in)) {
      in.advance();
      value = AttrValue::string_literal(*lit);
    } else {
      rs::Result<rs::ast::Expr> expr = rs::parse_expr(in);
      // The expression parser's own error is dropped for one placed at the `=`, which is why that
      // token was kept.
      if (!expr) return error_at(eq, "expected `string literal` or `expression` after `=`");
      value = AttrValue::expression(std::move(*expr));
    }
  } else if (in.peek_group(rs::Delimiter::Parenthesis)) {
    // Advancing moves the outer cursor past the whole group while `inner` reads its content. Empty
    // parentheses still give a `Call` value, so `name()` is not bare.
    RS_TRY(rs::ParseStream inner, in.enter(in.advance()));
    RS_TRY(std::vector<rs::ast::Expr> args,
           rs::parse_terminated<rs::ast::Expr>(inner, parse_call_arg));
    value = AttrValue::call(std::move(args));
  }
  return VarloAttr{kind, std::move(name), magic, std::move(value)};
}

rs::Result<std::vector<VarloAttr>> VarloAttr::parse_all(
    const std::vector<rs::ast::Attribute>& attrs) {
  std::vector<VarloAttr> out;
  for (const rs::ast::Attribute& attr : attrs) {
    const rs::Token* word = single_ident(attr.path);
    // A raw word such as `r#arg` is skipped like a foreign attribute, not reported.
    if (word == nullptr || word->raw) continue;
    rs::Optional<AttrKind> kind = AttrKind::from_word(word->text);
    if (!kind) continue;
    const std::string shown = "#[" + word->text + "(...)]";
    // `#[arg]` and `#[arg = 1]` are errors rather than skipped, because the word has already
    // matched one of the derive's own.
    switch (attr.meta) {
      case rs::ast::Attribute::Meta::Path:
        return error_at(*word, "expected attribute arguments in parentheses: " + shown);
      case rs::ast::Attribute::Meta::NameValue:
        return error_at(attr.eq, "expected parentheses: " + shown);
      case rs::ast::Attribute::Meta::List:
        break;
    }
    // A list may also be written with brackets or braces, as in `#[arg[short]]`, which is refused
    // here.
    if (attr.args_group.delimiter != rs::Delimiter::Parenthesis) {
      return error_at(attr.args_group, "expected parentheses: " + shown);
    }
    const Sp<AttrKind> spanned_kind(*kind, word->span);
    rs::ParseStream in(attr.args.slice(), attr.args_group.span, 1);
    RS_TRY(std::vector<VarloAttr> settings,
           rs::parse_terminated<VarloAttr>(
               in, [&](rs::ParseStream& s) { return VarloAttr::parse(s, spanned_kind); }));
    // Settings of separate attributes end up in one flat list: `#[arg(short)] #[arg(long)]` gives
    // `short`, then `long`, each with the kind and span of its own attribute.
    for (VarloAttr& setting : settings) out.push_back(std::move(setting));
  }
  return out;
}

rs::Result<const AttrValue*> VarloAttr::value_or_abort() const {
  if (!value)
    return error_at(name, format_message("attribute `{}` requires a value", {ident_display(name)}));
  // Points into this object, so it is valid only while the setting lives and its `value` is not
  // replaced.
  return &*value;
}

rs::Result<rs::Token> VarloAttr::lit_str_or_abort() const {
  // Runs first so that a bare setting reports the missing value, not the wrong kind of value.
  RS_TRY(const AttrValue* v, value_or_abort());
  if (!v->is_string_literal()) {
    return error_at(name, format_message("attribute `{}` can only accept string literals",
                                         {ident_display(name)}));
  }
  return v->literal();
}

}  // namespace varlo
