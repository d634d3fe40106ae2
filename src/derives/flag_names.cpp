// Flag names read from the fields' recorded calls. Only literals count: a name given by a
// constant or any other expression is unknown here and never refused.
#include "src/derives/flag_names.h"

#include <string>
#include <string_view>
#include <vector>

#include "rust/optional.h"
#include "src/utils/cfg_attrs.h"
#include "src/utils/error.h"
#include "src/utils/literal_tokens.h"
#include "src/utils/name_claims.h"

namespace varlo::derives::args {
namespace {

// One name of one field's argument, and where it was written.
struct FlagName {
  bool is_short;
  bool alias;
  std::string text;  // without dashes; a short name is its character in UTF-8
  const ArgsField* owner;
  rs::Span start;
  rs::Span end;
};

// Which names a recorded call gives.
enum class NameCall { None, Short, Long, ShortAlias, ShortAliases, Alias, Aliases };

NameCall call_of(const rs::Token& name) {
  if (name.raw) return NameCall::None;
  const std::string_view n = name.text;
  if (n == "short") return NameCall::Short;
  if (n == "long") return NameCall::Long;
  if (n == "short_alias" || n == "visible_short_alias") return NameCall::ShortAlias;
  if (n == "short_aliases" || n == "visible_short_aliases") return NameCall::ShortAliases;
  if (n == "alias" || n == "visible_alias") return NameCall::Alias;
  if (n == "aliases" || n == "visible_aliases") return NameCall::Aliases;
  return NameCall::None;
}

// The names of one field, the last `short` and `long` winning as they do at run time. A name
// derived from the field's identifier is located at the setting that asked for it, a written
// one at its literal.
struct FieldNames {
  rs::Optional<FlagName> short_name;
  rs::Optional<FlagName> long_name;
  std::vector<FlagName> aliases;
};

FieldNames names_of(const ArgsField& f) {
  FieldNames out;
  const rs::Span ident = f.field->ident ? f.field->ident->span : rs::Span::call_site();
  for (const Method& m : f.item.methods()) {
    const NameCall call = call_of(m.name);
    if (call == NameCall::None) continue;
    const rs::TokenSlice args = m.args.slice();
    auto name = [&](bool is_short, bool alias, std::string text, rs::TokenSlice at) {
      const bool derived = !at.empty() && at.first_span() == ident && !ident.is_call_site();
      if (derived) return FlagName{is_short, alias, std::move(text), &f, m.name.span, m.name.span};
      return FlagName{is_short, alias, std::move(text), &f, at.first_span(), at.last_span()};
    };
    switch (call) {
      case NameCall::Short:
      case NameCall::Long: {
        const bool is_short = call == NameCall::Short;
        rs::Optional<FlagName>& slot = is_short ? out.short_name : out.long_name;
        const rs::Token* t = single_token(args);
        rs::Optional<std::string> text = is_short ? char_literal_text(t) : string_literal_text(t);
        slot.reset();
        if (text) slot = name(is_short, false, std::move(*text), args);
        break;
      }
      case NameCall::ShortAlias:
      case NameCall::Alias: {
        const bool is_short = call == NameCall::ShortAlias;
        const rs::Token* t = single_token(args);
        rs::Optional<std::string> text = is_short ? char_literal_text(t) : string_literal_text(t);
        if (text) out.aliases.push_back(name(is_short, true, std::move(*text), args));
        break;
      }
      case NameCall::ShortAliases:
      case NameCall::Aliases: {
        const bool is_short = call == NameCall::ShortAliases;
        for (rs::TokenSlice element : array_elements(args)) {
          const rs::Token* t = single_token(element);
          rs::Optional<std::string> text = is_short ? char_literal_text(t) : string_literal_text(t);
          if (text) out.aliases.push_back(name(is_short, true, std::move(*text), element));
        }
        break;
      }
      case NameCall::None:
        break;
    }
  }
  return out;
}

// A field's names in the order they are checked: the short name, the long name, the aliases.
// Slots 0 and 1 hold the short and long name or nullptr.
size_t name_slots(const FieldNames& names) { return 2 + names.aliases.size(); }
const FlagName* name_in_slot(const FieldNames& names, size_t k) {
  if (k == 0) return names.short_name ? &*names.short_name : nullptr;
  if (k == 1) return names.long_name ? &*names.long_name : nullptr;
  return &names.aliases[k - 2];
}

std::string dashed(const FlagName& n) { return (n.is_short ? "-" : "--") + n.text; }

rs::Error clash(const FlagName& first, const FlagName& second) {
  const std::string what = first.is_short ? (first.alias ? "a short alias" : "the short name")
                                          : (first.alias ? "an alias" : "the long name");
  const std::string owner = ident_display(*first.owner->field->ident);
  const std::string other = ident_display(*second.owner->field->ident);
  std::string fix;
  if (second.alias) {
    fix = format_message(
        second.is_short ? "choose another short alias for `{}`" : "choose another alias for `{}`",
        {other});
  } else {
    fix = format_message(second.is_short ? "give `{}` another with `short = '...'`"
                                         : "give `{}` another with `long = \"...\"`",
                         {other});
  }
  return rs::Error::at(
      second.start, second.end,
      format_message("`{}` is already {} of `{}`: {}", {dashed(second), what, owner, fix}));
}

rs::Error id_clash(const FlagName& first, const FlagName& second) {
  return rs::Error::at(
      second.start, second.end,
      format_message("`{}` is already the id of `{}`: give `{}` another with `id = \"...\"`",
                     {second.text, ident_display(*first.owner->field->ident),
                      ident_display(*second.owner->field->ident)}));
}

// --- the generated help and version flags ---

// Whether the command's own calls leave the flag that `disable` turns off.
bool keeps_flag(const Item& command, std::string_view disable) {
  for (const Method& m : command.methods()) {
    if (!m.name.is_ident(disable)) continue;
    const rs::Token* t = single_token(m.args.slice());
    return t && t->is_ident("false");
  }
  return true;
}

bool sets_version(const Item& command) {
  for (const Method& m : command.methods()) {
    if (m.name.is_ident("version")) return true;
  }
  return false;
}

// Whether the argument's action is a path to one of the runtime's actions other than `own`
// (the default actions are): then the argument is plainly not the flag it would replace. A
// constant or any other expression may be that flag's action.
bool other_action(const ArgsField& f, std::initializer_list<std::string_view> own) {
  static constexpr std::string_view kActions[] = {
      "Set", "Append", "SetTrue", "SetFalse", "Count", "Help", "HelpShort", "HelpLong", "Version"};
  const Method action = f.item.action(f.field->ty);
  const rs::Token* last = nullptr;
  for (const rs::Token& t : action.args.tokens()) {
    if (t.is_ident()) {
      last = &t;
    } else if (!t.is_punct(':') && !t.is_group(rs::Delimiter::None)) {
      return false;
    }
  }
  if (!last) return false;
  for (std::string_view a : own) {
    if (last->is_ident(a)) return false;
  }
  for (std::string_view a : kActions) {
    if (last->is_ident(a)) return true;
  }
  return false;
}

// The field's argument id as text, and where it was given; nothing when not a literal.
rs::Optional<FlagName> id_of(const ArgsField& f) {
  const Name& id = f.item.id();
  if (id.is_derived()) {
    const rs::Token& ident = id.ident();
    return FlagName{false, false, std::string(ident.text), &f, ident.span, ident.span};
  }
  const rs::TokenSlice tokens = id.assigned_tokens().slice();
  rs::Optional<std::string> text = string_literal_text(single_token(tokens));
  if (!text) return rs::nullopt;
  return FlagName{false, false, std::move(*text), &f, tokens.first_span(), tokens.last_span()};
}

// A field whose id or long name is that of a generated flag: the runtime then leaves the flag
// out, and the field, unless it is that flag's action, silently takes its place.
struct GeneratedFlag {
  std::string_view id;
  std::string_view dashed;
  std::string_view disable;
  std::initializer_list<std::string_view> actions;
};

rs::Status check_generated(const ArgsField& f, const rs::Optional<FlagName>& id,
                           const FieldNames& names, const GeneratedFlag& flag) {
  const bool by_id = id && id->text == flag.id;
  const bool by_long = names.long_name && names.long_name->text == flag.id;
  if (!by_id && !by_long) return {};
  if (!other_action(f, flag.actions)) return {};
  const std::string field = ident_display(*f.field->ident);
  const std::string fix = format_message("add `#[command({} = true)]`", {flag.disable});
  if (by_id) {
    return rs::Error::at(
        id->start, id->end,
        format_message("field `{}` replaces the generated `{}` flag; {}, or rename the field",
                       {field, flag.dashed, fix}));
  }
  return rs::Error::at(names.long_name->start, names.long_name->end,
                       format_message("`--{}` of `{}` replaces the generated `{}` flag; {}, or "
                                      "give `{}` another long name",
                                      {flag.id, field, flag.dashed, fix, field}));
}

}  // namespace

rs::Status check_flag_names(const ArgsFields& fields, const Item* command) {
  static const GeneratedFlag kHelp{
      "help", "-h/--help", "disable_help_flag", {"Help", "HelpShort", "HelpLong"}};
  static const GeneratedFlag kVersion{
      "version", "-V/--version", "disable_version_flag", {"Version"}};
  const bool help = command && keeps_flag(*command, "disable_help_flag");
  const bool version =
      command && sets_version(*command) && keeps_flag(*command, "disable_version_flag");

  // Each name's first owner, by text: one pass over the fields.
  std::vector<FlagName> owners;
  NameClaims ids;
  NameClaims shorts;
  NameClaims longs;
  ids.reserve(fields.size());
  shorts.reserve(fields.size());
  longs.reserve(fields.size());
  for (const ArgsField& f : fields) {
    if (!f.item.kind()->is(Kind::Arg) || !f.field->ident || is_configured(f.field->attrs)) continue;
    const rs::Optional<FlagName> id = id_of(f);
    if (id) {
      // Two fields of one name are the compiler's to report.
      const size_t first = ids.find(id->text);
      if (first != NameClaims::npos &&
          !(f.item.id().is_derived() && owners[first].owner->item.id().is_derived())) {
        return id_clash(owners[first], *id);
      }
      if (ids.claim(id->text, owners.size())) owners.push_back(*id);
    }
    const FieldNames names = names_of(f);
    if (help) RS_CHECK(check_generated(f, id, names, kHelp));
    if (version) RS_CHECK(check_generated(f, id, names, kVersion));

    for (size_t k = 0; k < name_slots(names); ++k) {
      const FlagName* n = name_in_slot(names, k);
      if (n == nullptr) continue;
      const size_t first = (n->is_short ? shorts : longs).find(n->text);
      if (first != NameClaims::npos) return clash(owners[first], *n);
    }
    // A field's own names may repeat one another; only other fields' count.
    for (size_t k = 0; k < name_slots(names); ++k) {
      const FlagName* n = name_in_slot(names, k);
      if (n != nullptr && (n->is_short ? shorts : longs).claim(n->text, owners.size())) {
        owners.push_back(*n);
      }
    }
  }
  return {};
}

}  // namespace varlo::derives::args
