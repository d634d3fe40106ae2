// Applying an item's settings: the attribute check, the magic names, and recording every
// other setting as a builder call.
#include <string>

#include "rust/literal.h"
#include "rust/optional.h"
#include "src/item.h"
#include "src/known_settings.h"
#include "src/setting_values.h"
#include "src/utils/error.h"
#include "src/utils/similar.h"

namespace varlo {
namespace {

// Read when `about`, `author` or `version` is written without a value.
constexpr std::string_view kDescriptionVar = "CARGO_PKG_DESCRIPTION";
constexpr std::string_view kAuthorsVar = "CARGO_PKG_AUTHORS";
constexpr std::string_view kVersionVar = "CARGO_PKG_VERSION";

// These two kinds may hold settings of whichever attribute the item expects, so the checks on
// attribute kind let them pass.
bool is_legacy(AttrKind kind) { return kind == AttrKind::Varlo || kind == AttrKind::Fendrel; }

// The message names the setting, but the error is placed on the value, the part that has to go.
rs::Error does_not_accept_value(const VarloAttr& attr, const AttrValue& value) {
  return error_at(value.tokens(), format_message("attribute `{}` does not accept a value",
                                                 {ident_display(attr.name)}));
}

// "attribute `{}` requires a value" for a setting without a meaning of its own: most often a
// misspelt one, so the message names the known setting of `kind` nearest to it.
rs::Error requires_value(const VarloAttr& attr, AttrKind kind) {
  std::string message =
      format_message("attribute `{}` requires a value", {ident_display(attr.name)});
  // `bare` picks the form of the hint: a setting usable without a value is suggested as `long`,
  // one that needs a value as `help = ...`. With no near match the message ends after "requires a
  // value".
  if (rs::Optional<KnownSetting> known = similar_setting(kind, attr.name.text)) {
    message += format_message(known->bare ? "; did you mean `{}`?" : "; did you mean `{} = ...`?",
                              {known->name});
  }
  return error_at(attr.name, std::move(message));
}

// A `#[command(...)]` on a field is right only with the keywords that make the field a flattened
// struct or a subcommand; one near them is a misspelt keyword rather than the wrong attribute.
rs::Optional<rs::Error> misspelt_field_kind(const VarloAttr& attr, AttrKind expected) {
  static constexpr std::string_view kKeywords[] = {"flatten", "subcommand"};
  // A recognised name is not a misspelling, so `magic` rules it out. On an empty result the caller
  // falls back to its general "expected ... instead of ..." error.
  if (*attr.kind != AttrKind::Command || expected != AttrKind::Arg || attr.magic) {
    return rs::nullopt;
  }
  const rs::Optional<std::string_view> keyword = most_similar(attr.name.text, kKeywords);
  if (!keyword) return rs::nullopt;
  return error_at(attr.name, format_message("`#[command({})]` on a field: did you mean "
                                            "`#[command({})]`?",
                                            {ident_display(attr.name), *keyword}));
}

}  // namespace

// Tracks the nesting of angle brackets and rewrites only the colons at depth zero: "A <m:n>:B"
// becomes "A <m:n>, B". An unclosed '<' therefore keeps the colons after it.
std::string process_author_str(std::string_view text) {
  std::string out;
  // Each replaced colon adds one byte, so this leaves room for eight separators before the string
  // must grow.
  out.reserve(text.size() + 8);
  size_t depth = 0;
  for (char c : text) {
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      // The guard matters because `depth` is unsigned: a stray '>' at zero would wrap it to a huge
      // value, and later colons would no longer be replaced.
      if (depth > 0) --depth;
    } else if (c == ':' && depth == 0) {
      out.append(", ");
      continue;
    }
    out.push_back(c);
  }
  return out;
}

// The message lists where the setting would be valid. With Command and Arg allowed,
// `rename_all_env` in a group attribute is answered with "`#[command(rename_all_env)]`,
// `#[arg(rename_all_env)]` exists".
rs::Status assert_attr_kind(const VarloAttr& attr, std::initializer_list<AttrKind> allowed) {
  const AttrKind actual = *attr.kind;
  if (is_legacy(actual)) return {};
  std::string exists;
  for (AttrKind k : allowed) {
    if (k == actual) return {};
    if (!exists.empty()) exists.append(", ");
    exists.append(format_message("`#[{}({})]`", {k.as_str(), ident_display(attr.name)}));
  }
  return error_at(attr.name, format_message("unknown `#[{}({})]` attribute ({} exists)",
                                            {actual.as_str(), ident_display(attr.name), exists}));
}

rs::Result<rs::Optional<Method>> Method::from_env(const rs::Token& ident, std::string_view variable,
                                                  const Env& env) {
  std::optional<std::string> value = env.get(variable);
  if (!value) {
    const std::string name = ident_display(ident);
    return error_at(ident, format_message("cannot derive `{}` from Cargo.toml\n\n= note: `{}` "
                                          "environment variable is not set\n\n= help: use `{} = "
                                          "\"...\"` to set {} manually\n\n",
                                          {name, variable, name, name}));
  }
  // Cargo sets these variables to an empty string when the manifest lacks the field, so empty
  // means there is nothing to say and no call is made. An unset variable is the error above.
  if (value->empty()) return rs::Optional<Method>();
  // Cargo joins several authors with ':', so only this variable needs its separators rewritten.
  if (ident.is_ident("author")) *value = process_author_str(*value);
  rs::TokenStream args;
  args.push(rs::make_string(*value, ident.span));
  return rs::Optional<Method>(Method(ident, std::move(args)));
}

// Sorts a call into its place. Ids, names, the value parser and the action have one slot each,
// where the last setting wins; the rest are appended, so repeats are kept in order.
void Item::push_method(AttrKind kind, const rs::Token& name, rs::TokenStream args) {
  if (name.is_ident("id")) {
    if (kind == AttrKind::Group) {
      group_id_ = Name::assigned(std::move(args));
    } else {
      name_ = Name::assigned(std::move(args));
    }
    return;
  }
  // Inside a group attribute `name` has no special meaning and goes on to `group_methods_` like
  // other calls.
  if (name.is_ident("name") && kind != AttrKind::Group) {
    name_ = Name::assigned(std::move(args));
    return;
  }
  if (name.is_ident("value_parser")) {
    value_parser_ = ValueParser::written(Method(name, std::move(args)));
    return;
  }
  if (name.is_ident("action")) {
    action_ = Action::written(Method(name, std::move(args)));
    return;
  }
  // An item starts out positional and this is where that ends. The bare forms of `short` and
  // `long` must therefore come through this method too, not be added to `methods_` directly.
  if (name.is_ident("short") || name.is_ident("long")) is_positional_ = false;
  if (kind == AttrKind::Group) {
    group_methods_.emplace_back(name, std::move(args));
  } else {
    methods_.emplace_back(name, std::move(args));
  }
}

// Needs `infer_kind` to have run, since the kind decides which attribute is expected. Settings
// take effect one by one and the first error ends the work, leaving the earlier ones applied.
rs::Status Item::push_attrs(const std::vector<VarloAttr>& attrs, const Ctx& ctx) {
  for (const VarloAttr& attr : attrs) {
    const AttrKind actual = *attr.kind;
    const AttrKind expected = kind_->attr_kind();
    if (!is_legacy(actual) && actual != expected &&
        !(actual == AttrKind::Group && expected == AttrKind::Command)) {
      if (rs::Optional<rs::Error> typo = misspelt_field_kind(attr, expected)) return *typo;
      return error_at(attr.kind.span(), format_message("expected `{}` attribute instead of `{}`",
                                                       {expected.as_str(), actual.as_str()}));
    }

    // The attribute whose settings this one is among: a legacy attribute holds those of the
    // attribute the item expects.
    const AttrKind among = is_legacy(actual) ? expected : actual;
    RS_CHECK(check_literal_value(attr, among));

    // A call form is a builder call whatever its name, before any magic meaning.
    if (attr.value && attr.value->is_call()) {
      // `rename_all("x")` is thus emitted as a builder call and leaves the casing alone, and the
      // attribute checks of the bare forms below are not made. `push_method` still routes names
      // such as `id` or `action`.
      push_method(actual, attr.name, attr.value->tokens());
      continue;
    }

    const bool bare = attr.is_bare();
    auto record_value = [&]() -> rs::Status {
      RS_TRY(const AttrValue* value, attr.value_or_abort());
      push_method(actual, attr.name, value->tokens());
      return {};
    };
    auto from_env = [&](std::string_view variable) -> rs::Status {
      RS_CHECK(assert_attr_kind(attr, {AttrKind::Command}));
      RS_TRY(rs::Optional<Method> method, Method::from_env(attr.name, variable, ctx.env));
      // Added directly, as none of the three names that get here has a slot in `push_method`. An
      // empty variable adds nothing.
      if (method) methods_.push_back(std::move(*method));
      return {};
    };
    // Fills a slot of its own and not `methods_`, because the generators read these calls
    // separately through `initial_top_level_methods` and its neighbours.
    auto next_method = [&](rs::Optional<Method>& slot) -> rs::Status {
      RS_CHECK(assert_attr_kind(attr, {AttrKind::Command}));
      RS_TRY(const AttrValue* value, attr.value_or_abort());
      slot.emplace(attr.name, value->tokens());
      return {};
    };

    // An ordinary setting: `help = "x"` is recorded as `.help("x")`, while a bare one has no
    // meaning and is an error.
    if (!attr.magic) {
      if (bare) return requires_value(attr, among);
      RS_CHECK(record_value());
      continue;
    }
    switch (*attr.magic) {
      case MagicAttrName::Short:
        if (!bare) {
          RS_CHECK(record_value());
          break;
        }
        RS_CHECK(assert_attr_kind(attr, {AttrKind::Arg}));
        // A field `verbose` in kebab case gives 'v'. An identifier like `__` can lose its
        // characters in the conversion, and then there is no letter to use.
        if (rs::Optional<rs::TokenStream> letter = name_.translate_char(*casing_)) {
          push_method(actual, attr.name, std::move(*letter));
        } else {
          return error_at(attr.name, "`short` requires a name with at least one character");
        }
        break;
      case MagicAttrName::Long:
        if (!bare) {
          RS_CHECK(record_value());
          break;
        }
        RS_CHECK(assert_attr_kind(attr, {AttrKind::Arg}));
        // Uses the name and casing as they stand at this point: after `id = "x"` the flag is "x",
        // but an `id` written later does not change a flag already recorded.
        push_method(actual, attr.name, name_.translate(*casing_));
        break;
      case MagicAttrName::Env:
        if (!bare) {
          RS_CHECK(record_value());
          break;
        }
        RS_CHECK(assert_attr_kind(attr, {AttrKind::Arg}));
        // Environment names have their own casing, so `rename_all` does not affect them; `port` in
        // screaming snake case becomes "PORT".
        push_method(actual, attr.name, name_.translate(*env_casing_));
        break;
      case MagicAttrName::ValueParser:
        if (!bare) {
          RS_CHECK(record_value());
          break;
        }
        RS_CHECK(assert_attr_kind(attr, {AttrKind::Arg}));
        // Only the identifier is kept, because the default depends on the field's type;
        // `ValueParser::resolve` is given that later. The same holds for a bare `action`.
        value_parser_ = ValueParser::bare(attr.name);
        break;
      case MagicAttrName::Action:
        if (!bare) {
          RS_CHECK(record_value());
          break;
        }
        RS_CHECK(assert_attr_kind(attr, {AttrKind::Arg}));
        action_ = Action::bare(attr.name);
        break;
      case MagicAttrName::ValueEnum:
        if (!bare) return does_not_accept_value(attr, *attr.value);
        RS_CHECK(assert_attr_kind(attr, {AttrKind::Arg}));
        // Nothing is recorded; the setting is only checked for its place and for having no value.
        break;
      case MagicAttrName::VerbatimDocComment:
        if (!bare) return does_not_accept_value(attr, *attr.value);
        // Settings are applied before doc comments are added, so the flag is in place by then.
        verbatim_doc_comment_ = true;
        break;
      case MagicAttrName::About:
        RS_CHECK(bare ? from_env(kDescriptionVar) : record_value());
        break;
      case MagicAttrName::Author:
        RS_CHECK(bare ? from_env(kAuthorsVar) : record_value());
        break;
      case MagicAttrName::Version:
        RS_CHECK(bare ? from_env(kVersionVar) : record_value());
        break;
      case MagicAttrName::LongAbout:
        if (!bare) {
          RS_CHECK(record_value());
          break;
        }
        RS_CHECK(assert_attr_kind(attr, {AttrKind::Command}));
        // The bare form makes no builder call, it only raises the flag; the same goes for a bare
        // `long_help`.
        force_long_help_ = true;
        break;
      case MagicAttrName::LongHelp:
        if (!bare) {
          RS_CHECK(record_value());
          break;
        }
        RS_CHECK(assert_attr_kind(attr, {AttrKind::Arg}));
        force_long_help_ = true;
        break;
      case MagicAttrName::RenameAll: {
        RS_TRY(rs::Token lit, attr.lit_str_or_abort());
        // Replaces the casing inherited from the container, and affects only bare names derived
        // after this setting and the later `cased_name`.
        RS_TRY(casing_, CasingStyle::from_lit(lit));
        break;
      }
      case MagicAttrName::RenameAllEnv: {
        RS_CHECK(assert_attr_kind(attr, {AttrKind::Command, AttrKind::Arg}));
        RS_TRY(rs::Token lit, attr.lit_str_or_abort());
        RS_TRY(env_casing_, CasingStyle::from_lit(lit));
        break;
      }
      case MagicAttrName::Skip:
        // As a kind keyword it was handled by `infer_kind`.
        if (actual == AttrKind::Group) skip_group_ = true;
        break;
      // These did their work when the kind was inferred; they are listed so that they pass here
      // without being recorded as calls.
      case MagicAttrName::Flatten:
      case MagicAttrName::FromGlobal:
      case MagicAttrName::Subcommand:
      case MagicAttrName::ExternalSubcommand:
        break;
      case MagicAttrName::NextDisplayOrder:
        RS_CHECK(next_method(next_display_order_));
        break;
      case MagicAttrName::NextHelpHeading:
        RS_CHECK(next_method(next_help_heading_));
        break;
      case MagicAttrName::DefaultValueT:
      case MagicAttrName::DefaultValuesT:
      case MagicAttrName::DefaultValueOsT:
      case MagicAttrName::DefaultValuesOsT:
        RS_CHECK(push_typed_default(attr, attrs));
        break;
    }
  }

  // Runs after the loop so that order does not matter: `#[arg(long, skip)]` and `#[arg(skip,
  // long)]` are both refused.
  if (has_explicit_methods()) {
    const Method& first = methods_.front();
    if (kind_->is(Kind::Skip)) {
      return error_at(first.name,
                      format_message("`{}` cannot be used with `#[{}(skip)]",
                                     {ident_display(first.name), kind_->attr_kind().as_str()}));
    }
    if (kind_->is(Kind::FromGlobal)) {
      return error_at(first.name, format_message("`{}` cannot be used with `#[arg(from_global)]",
                                                 {ident_display(first.name)}));
    }
  }
  return {};
}

}  // namespace varlo
