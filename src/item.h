// The item model: one `Item` per container, named field or variant, built from its
// identifier, type, settings and doc comments. It decides names and casings, the kind, the
// action and value parser, and the builder calls the generators emit. Generators only read
// items, through the accessors below.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rust/error.h"
#include "rust/optional.h"
#include "rust/syntax/ast.h"
#include "rust/token.h"
#include "src/attr.h"
#include "src/ctx.h"
#include "src/utils/spanned.h"
#include "src/utils/ty.h"

namespace varlo {

// ---------------------------------------------------------------------------------------------
// Casing styles and names

// Converts to its `Tag`, so it can be switched on and compared with `CasingStyle::Kebab`.
class CasingStyle {
 public:
  enum Tag : uint8_t { Camel, Kebab, Pascal, ScreamingSnake, Snake, Lower, Upper, Verbatim };

  constexpr CasingStyle(Tag tag) : tag_(tag) {}    // NOLINT(google-explicit-constructor)
  constexpr operator Tag() const { return tag_; }  // NOLINT(google-explicit-constructor)

  // The style a `rename_all = "..."` string selects, spanned at the literal. Separators and
  // letter case of the written text do not matter; an unknown style fails with
  // "unsupported casing: `{}`" (the normalised text) at the literal.
  static rs::Result<Sp<CasingStyle>> from_lit(const rs::Token& literal);
  // The normalised form `from_lit` compares: upper camel case, then lowercased.
  static std::string normalize(std::string_view text);

  // `text` (an identifier without raw prefix) converted to this style.
  std::string apply(std::string_view text) const;

 private:
  Tag tag_;
};

// The name of an item: derived from a Rust identifier (converted by a casing whenever a cased
// form is asked for) or assigned by the user / the caller (emitted as written, never cased).
class Name {
 public:
  static Name derived(rs::Token ident);
  static Name assigned(rs::TokenStream tokens);

  bool is_derived() const { return derived_; }
  bool is_assigned() const { return !derived_; }
  // Derived only: the identifier.
  const rs::Token& ident() const { return ident_; }
  // Assigned only: the tokens.
  const rs::TokenStream& assigned_tokens() const { return tokens_; }

  // Derived: one string literal of the converted identifier text, spanned at the identifier.
  // Assigned: the tokens unchanged.
  rs::TokenStream translate(CasingStyle style) const;
  // Derived: one char literal of the first converted character, spanned at the identifier;
  // nothing when the conversion leaves no character (an identifier such as `__`).
  // Assigned: "( $tokens ) . chars ( ) . next ( ) . unwrap ( )", evaluated at run time.
  rs::Optional<rs::TokenStream> translate_char(CasingStyle style) const;

  // As interpolated into generated code (the argument id): a derived name is a string literal
  // of the identifier text, uncased and without raw prefix; an assigned name its tokens.
  rs::TokenStream to_tokens() const;
  void to_tokens(rs::TokenStream& out) const;

 private:
  Name(bool derived, rs::Token ident, rs::TokenStream tokens);

  bool derived_;
  rs::Token ident_;
  rs::TokenStream tokens_;
};

// ---------------------------------------------------------------------------------------------
// Builder calls, kinds, actions, value parsers

// One builder call of the generated code: ". $name ( $args )".
struct Method {
  Method(rs::Token name, rs::TokenStream args) : name(std::move(name)), args(std::move(args)) {}

  // A method named by the setting's identifier whose argument is the build variable's
  // value as a string literal (spanned at the identifier; for `author`, with its separators
  // rewritten by `process_author_str`). Nothing when the variable is set but empty; a located
  // error at the identifier when it is unset.
  static rs::Result<rs::Optional<Method>> from_env(const rs::Token& ident,
                                                   std::string_view variable, const Env& env);

  void to_tokens(rs::TokenStream& out) const;
  rs::TokenStream to_tokens() const;

  rs::Token name;
  rs::TokenStream args;  // without the parentheses
};

// What an item is. Converts to its `Tag` for switching: `switch (item.kind()->tag())`.
class Kind {
 public:
  enum Tag : uint8_t {
    Arg,
    Command,
    Value,
    FromGlobal,
    Subcommand,
    Flatten,
    Skip,
    ExternalSubcommand,
  };

  static Kind arg(Sp<Ty> ty) { return Kind(Arg, std::move(ty)); }
  static Kind command(Sp<Ty> ty) { return Kind(Command, std::move(ty)); }
  static Kind value() { return Kind(Value, rs::nullopt); }
  static Kind from_global(Sp<Ty> ty) { return Kind(FromGlobal, std::move(ty)); }
  static Kind subcommand(Sp<Ty> ty) { return Kind(Subcommand, std::move(ty)); }
  static Kind flatten(Sp<Ty> ty) { return Kind(Flatten, std::move(ty)); }
  // `value` is what was written with `skip` (absent for a bare `skip`); `attr` the attribute
  // kind expected by the item before it was skipped.
  static Kind skip(rs::Optional<AttrValue> value, AttrKind attr);
  static Kind external_subcommand() { return Kind(ExternalSubcommand, rs::nullopt); }

  Tag tag() const { return tag_; }
  bool is(Tag t) const { return tag_ == t; }
  // The word messages use: "arg", "command", "value", "from_global", "subcommand",
  // "flatten", "skip", "external_subcommand".
  std::string_view name() const;
  // The attribute in which this item's settings are expected.
  AttrKind attr_kind() const;
  // The shape carried by Arg, Command, FromGlobal, Subcommand and Flatten; null otherwise.
  const Sp<Ty>* ty() const { return ty_ ? &*ty_ : nullptr; }
  // Skip only: the value written with `skip`, or null.
  const AttrValue* skip_value() const { return skip_value_ ? &*skip_value_ : nullptr; }

 private:
  Kind(Tag tag, rs::Optional<Sp<Ty>> ty) : tag_(tag), ty_(std::move(ty)) {}

  Tag tag_;
  rs::Optional<Sp<Ty>> ty_;
  rs::Optional<AttrValue> skip_value_;
  AttrKind skip_attr_ = AttrKind::Arg;
};

// The user's `action` setting: written (`action = expr`, a method named `action`) or bare
// (`action`, resolved to the default action at the setting's identifier).
class Action {
 public:
  static Action written(Method method) { return Action(std::move(method), rs::nullopt); }
  static Action bare(rs::Token ident) { return Action(rs::nullopt, std::move(ident)); }

  bool is_bare() const { return !method_; }
  // The written method unchanged, or `default_action(field_ty, span of the identifier)`.
  Method resolve(const rs::ast::Type& field_ty) const;
  // The written method's name span, or the bare identifier's.
  rs::Span span() const;

 private:
  Action(rs::Optional<Method> m, rs::Optional<rs::Token> ident)
      : method_(std::move(m)), ident_(std::move(ident)) {}
  rs::Optional<Method> method_;
  rs::Optional<rs::Token> ident_;
};

// The user's `value_parser` setting, in the same two forms.
class ValueParser {
 public:
  static ValueParser written(Method method) { return ValueParser(std::move(method), rs::nullopt); }
  static ValueParser bare(rs::Token ident) { return ValueParser(rs::nullopt, std::move(ident)); }

  bool is_bare() const { return !method_; }
  // The written method unchanged, or `default_value_parser(inner_ty, span of the identifier)`.
  Method resolve(const rs::ast::Type& inner_ty) const;
  rs::Span span() const;

 private:
  ValueParser(rs::Optional<Method> m, rs::Optional<rs::Token> ident)
      : method_(std::move(m)), ident_(std::move(ident)) {}
  rs::Optional<Method> method_;
  rs::Optional<rs::Token> ident_;
};

// ".action(varlo::ArgAction::...)" chosen by the shape of `field_ty`, every token at `span`.
Method default_action(const rs::ast::Type& field_ty, rs::Span span);
// ".value_parser(varlo::value_parser!($ty))", the written tokens at `span`, `$ty` keeping its own.
Method default_value_parser(const rs::ast::Type& ty, rs::Span span);

// `A:B` becomes `A, B`; a ':' between angle brackets is kept.
std::string process_author_str(std::string_view text);
// Passes for legacy attributes and for a setting written in one of `allowed`; otherwise
// "unknown `#[{}({})]` attribute ({} exists)" at the setting's name.
rs::Status assert_attr_kind(const VarloAttr& attr, std::initializer_list<AttrKind> allowed);

// ---------------------------------------------------------------------------------------------
// The item

class Item {
 public:
  // A fresh item: no methods, no settings applied, positional, group id derived from `ident`.
  Item(Name name, const rs::Token& ident, rs::Optional<rs::ast::Type> ty, Sp<CasingStyle> casing,
       Sp<CasingStyle> env_casing, Sp<Kind> kind);

  // Constructors: the whole pipeline (create, parse settings, infer kind, apply settings,
  // doc comments, final check). `name` is the container's name as the caller chose it.
  static rs::Result<Item> from_args_struct(const rs::ast::DeriveInput& input, Name name,
                                           const Ctx& ctx);
  static rs::Result<Item> from_subcommand_enum(const rs::ast::DeriveInput& input, Name name,
                                               const Ctx& ctx);
  static rs::Result<Item> from_value_enum(const rs::ast::DeriveInput& input, Name name,
                                          const Ctx& ctx);
  // Children take the container's casings (`Item::casing`, `Item::env_casing`).
  static rs::Result<Item> from_args_field(const rs::ast::Field& field, Sp<CasingStyle> casing,
                                          Sp<CasingStyle> env_casing, const Ctx& ctx);
  static rs::Result<Item> from_subcommand_variant(const rs::ast::Variant& variant,
                                                  Sp<CasingStyle> casing,
                                                  Sp<CasingStyle> env_casing, const Ctx& ctx);
  static rs::Result<Item> from_value_enum_variant(const rs::ast::Variant& variant,
                                                  Sp<CasingStyle> casing,
                                                  Sp<CasingStyle> env_casing, const Ctx& ctx);

  // --- accessors (what the generators read) ---

  // The name; render it with `Name::to_tokens` for the argument id.
  const Name& id() const { return name_; }
  // The name under the item's name casing (command, subcommand, possible-value names).
  rs::TokenStream cased_name() const { return name_.translate(*casing_); }
  // The name under screaming snake case (an argument's value name).
  rs::TokenStream value_name() const { return name_.translate(CasingStyle::ScreamingSnake); }
  Sp<CasingStyle> casing() const { return casing_; }
  Sp<CasingStyle> env_casing() const { return env_casing_; }
  Sp<Kind> kind() const { return kind_; }
  // The declared type of a field; null for containers and variants.
  const rs::ast::Type* ty() const { return ty_ ? &*ty_ : nullptr; }
  const Name& group_id() const { return group_id_; }
  bool is_positional() const { return is_positional_; }
  bool skip_group() const { return skip_group_; }

  // Doc-comment calls, then the settings' calls, each in order.
  rs::TokenStream field_methods() const;
  rs::TokenStream final_top_level_methods() const { return field_methods(); }
  // The next_display_order call, then the next_help_heading call, each if present.
  rs::TokenStream initial_top_level_methods() const;
  rs::TokenStream next_display_order() const;
  rs::TokenStream next_help_heading() const;
  rs::TokenStream group_methods() const;
  // The first recorded call named default_value or default_value_os.
  const Method* find_default_method() const;
  // Some recorded call other than help and long_help.
  bool has_explicit_methods() const;

  // ".action(...)" and ".value_parser(...)" for an argument of type `field_ty`: the user's
  // settings resolved, or the defaults spanned at the other setting or at the kind.
  Method action(const rs::ast::Type& field_ty) const;
  Method value_parser(const rs::ast::Type& field_ty) const;

  const std::vector<Method>& methods() const { return methods_; }
  const std::vector<Method>& doc_methods() const { return doc_methods_; }
  bool verbatim_doc_comment() const { return verbatim_doc_comment_; }
  bool force_long_help() const { return force_long_help_; }

  // --- the pipeline steps (used by the constructors; public for tests) ---

  // Moves the kind along the kind keywords (`flatten`, `from_global`, `subcommand`,
  // `external_subcommand`, `skip`) of `attrs`.
  rs::Status infer_kind(const std::vector<VarloAttr>& attrs);
  rs::Status set_kind(Sp<Kind> kind);
  // Applies every setting, in order; then rejects explicit calls on skipped/from-global items.
  rs::Status push_attrs(const std::vector<VarloAttr>& attrs, const Ctx& ctx);
  // Records one builder call by its name and attribute kind (ids, names, group calls, value
  // parsers and actions go to their own fields).
  void push_method(AttrKind kind, const rs::Token& name, rs::TokenStream args);
  // Appends the doc comment's calls: `short_name` with the short text and, when `long_name`
  // is given, `long_name` with the long text or `None`.
  void push_doc_comment(const std::vector<rs::ast::Attribute>& attrs, std::string_view short_name,
                        rs::Optional<std::string_view> long_name);

 private:
  rs::Status push_typed_default(const VarloAttr& attr, const std::vector<VarloAttr>& attrs);

  Name name_;
  Sp<CasingStyle> casing_;
  Sp<CasingStyle> env_casing_;
  rs::Optional<rs::ast::Type> ty_;
  std::vector<Method> doc_methods_;
  std::vector<Method> methods_;
  rs::Optional<ValueParser> value_parser_;
  rs::Optional<Action> action_;
  bool verbatim_doc_comment_ = false;
  bool force_long_help_ = false;
  rs::Optional<Method> next_display_order_;
  rs::Optional<Method> next_help_heading_;
  bool is_positional_ = true;
  bool skip_group_ = false;
  Name group_id_;
  std::vector<Method> group_methods_;
  Sp<Kind> kind_;
};

}  // namespace varlo
