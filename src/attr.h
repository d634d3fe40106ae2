// The settings written inside the derive's attributes (`#[arg(short, long = "x")]` and the
// like): which attribute they came from, their names, and their values. This file knows the
// grammar only; what a setting means is decided by the item model.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "rust/error.h"
#include "rust/optional.h"
#include "rust/syntax/ast.h"
#include "rust/syntax/parse.h"
#include "rust/token.h"
#include "src/utils/spanned.h"

namespace varlo {

// The attribute a setting was written in. Converts to its `Tag`, so it can be switched on
// and compared with `AttrKind::Arg` directly.
class AttrKind {
 public:
  enum Tag : uint8_t { Varlo, Fendrel, Command, Group, Arg, Value };

  constexpr AttrKind(Tag tag) : tag_(tag) {}       // NOLINT(google-explicit-constructor)
  constexpr operator Tag() const { return tag_; }  // NOLINT(google-explicit-constructor)

  // The word messages use: "varlo", "fendrel", "command", "group", "arg", "value".
  std::string_view as_str() const;
  // The kind selected by an attribute path word; nothing for any other word.
  static rs::Optional<AttrKind> from_word(std::string_view word);

 private:
  Tag tag_;
};

// Setting names with a meaning of their own, in this order.
enum class MagicAttrName : uint8_t {
  Short,
  Long,
  ValueParser,
  Action,
  Env,
  Flatten,
  ValueEnum,
  FromGlobal,
  Subcommand,
  VerbatimDocComment,
  ExternalSubcommand,
  About,
  LongAbout,
  LongHelp,
  Author,
  Version,
  RenameAllEnv,
  RenameAll,
  Skip,
  DefaultValueT,
  DefaultValuesT,
  DefaultValueOsT,
  DefaultValuesOsT,
  NextDisplayOrder,
  NextHelpHeading,
};
inline constexpr int kMagicAttrNameCount = 25;

// Exact, case-sensitive match on the setting's name.
rs::Optional<MagicAttrName> magic_attr_name(std::string_view name);
std::string_view as_str(MagicAttrName name);

// The value of a setting: `name = "text"`, `name = expression` or `name(e1, e2, ...)`.
class AttrValue {
 public:
  enum class Form : uint8_t { StringLiteral, Expression, Call };

  static AttrValue string_literal(rs::Token literal);
  static AttrValue expression(rs::ast::Expr expr);
  static AttrValue call(std::vector<rs::ast::Expr> args);

  Form form() const { return form_; }
  bool is_string_literal() const { return form_ == Form::StringLiteral; }
  bool is_expression() const { return form_ == Form::Expression; }
  bool is_call() const { return form_ == Form::Call; }

  // Form::StringLiteral: the literal token as written.
  const rs::Token& literal() const { return literal_; }
  // Form::Expression: the expression. Form::Call: the arguments, in order (may be empty).
  const std::vector<rs::ast::Expr>& exprs() const { return exprs_; }

  // The value as it is interpolated into generated code: the literal, the expression's
  // tokens, or the call's expressions separated by single commas (no parentheses, no
  // trailing comma; nothing for `name()`).
  const rs::TokenStream& tokens() const { return tokens_; }

 private:
  AttrValue(Form form, rs::Token literal, std::vector<rs::ast::Expr> exprs);

  Form form_;
  rs::Token literal_;
  std::vector<rs::ast::Expr> exprs_;
  rs::TokenStream tokens_;
};

// One parsed setting.
struct VarloAttr {
  // The attribute it was written in, spanned at that attribute's path word.
  Sp<AttrKind> kind;
  // The setting's identifier, with its own span.
  rs::Token name;
  rs::Optional<MagicAttrName> magic;
  // Absent for a bare `name`.
  rs::Optional<AttrValue> value;

  // Every setting of the derive's attributes among `attrs`, in source order; attributes with
  // any other path are skipped. The first error ends the parse.
  static rs::Result<std::vector<VarloAttr>> parse_all(const std::vector<rs::ast::Attribute>& attrs);
  // One setting at the cursor of an attribute's argument list.
  static rs::Result<VarloAttr> parse(rs::ParseStream& in, Sp<AttrKind> kind);

  bool is(MagicAttrName m) const { return magic == m; }
  bool is_bare() const { return !value.has_value(); }

  // The value (never null on success), or "attribute `{}` requires a value" at the name.
  rs::Result<const AttrValue*> value_or_abort() const;
  // The string literal of a `name = "..."` setting; a bare setting fails as in
  // `value_or_abort`, any other value with "attribute `{}` can only accept string literals".
  rs::Result<rs::Token> lit_str_or_abort() const;
};

}  // namespace varlo
