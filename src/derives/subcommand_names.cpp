// Subcommand names read from the variants' names and recorded calls. Only literals count.
#include "src/derives/subcommand_names.h"

#include <string>
#include <string_view>
#include <vector>

#include "rust/optional.h"
#include "src/utils/cfg_attrs.h"
#include "src/utils/error.h"
#include "src/utils/literal_tokens.h"
#include "src/utils/name_claims.h"

namespace varlo::derives::subcommand {
namespace {

// The three ways a subcommand is called on the command line, each its own set of words.
enum class Way { Name, ShortFlag, LongFlag };

struct SubcommandName {
  Way way;
  bool alias;
  std::string text;
  const SubcommandVariant* owner;
  rs::Span start;
  rs::Span end;
};

// Which names a recorded call gives, and how many: one, or an array of them.
struct NameCall {
  std::string_view call;
  Way way;
  bool alias;
  bool many;
};
constexpr NameCall kNameCalls[] = {
    {"alias", Way::Name, true, false},
    {"visible_alias", Way::Name, true, false},
    {"aliases", Way::Name, true, true},
    {"visible_aliases", Way::Name, true, true},
    {"short_flag", Way::ShortFlag, false, false},
    {"short_flag_alias", Way::ShortFlag, true, false},
    {"visible_short_flag_alias", Way::ShortFlag, true, false},
    {"short_flag_aliases", Way::ShortFlag, true, true},
    {"visible_short_flag_aliases", Way::ShortFlag, true, true},
    {"long_flag", Way::LongFlag, false, false},
    {"long_flag_alias", Way::LongFlag, true, false},
    {"visible_long_flag_alias", Way::LongFlag, true, false},
    {"long_flag_aliases", Way::LongFlag, true, true},
    {"visible_long_flag_aliases", Way::LongFlag, true, true},
};

rs::Optional<SubcommandName> name_at(const SubcommandVariant& v, Way way, bool alias,
                                     rs::TokenSlice tokens) {
  const rs::Token* t = single_token(tokens);
  rs::Optional<std::string> text =
      way == Way::ShortFlag ? char_literal_text(t) : string_literal_text(t);
  if (!text) return rs::nullopt;
  return SubcommandName{way, alias, std::move(*text), &v, tokens.first_span(), tokens.last_span()};
}

// The names of one variant's subcommand, a later `short_flag` or `long_flag` replacing an
// earlier one as at run time.
std::vector<SubcommandName> names_of(const SubcommandVariant& v) {
  std::vector<SubcommandName> out;
  if (rs::Optional<SubcommandName> name = name_at(v, Way::Name, false, v.cased_name.slice())) {
    out.push_back(std::move(*name));
  }
  rs::Optional<SubcommandName> short_flag;
  rs::Optional<SubcommandName> long_flag;
  for (const Method& m : v.item.methods()) {
    if (m.name.raw) continue;
    for (const NameCall& c : kNameCalls) {
      if (m.name.text != c.call) continue;
      if (c.many) {
        for (rs::TokenSlice element : array_elements(m.args.slice())) {
          if (rs::Optional<SubcommandName> n = name_at(v, c.way, c.alias, element)) {
            out.push_back(std::move(*n));
          }
        }
      } else if (!c.alias) {
        (c.way == Way::ShortFlag ? short_flag : long_flag) =
            name_at(v, c.way, c.alias, m.args.slice());
      } else if (rs::Optional<SubcommandName> n = name_at(v, c.way, c.alias, m.args.slice())) {
        out.push_back(std::move(*n));
      }
    }
  }
  if (short_flag) out.push_back(std::move(*short_flag));
  if (long_flag) out.push_back(std::move(*long_flag));
  return out;
}

std::string written(const SubcommandName& n) {
  switch (n.way) {
    case Way::ShortFlag:
      return "-" + n.text;
    case Way::LongFlag:
      return "--" + n.text;
    case Way::Name:
      break;
  }
  return n.text;
}

rs::Error subcommand_clash(const SubcommandName& first, const SubcommandName& second) {
  std::string_view what;
  switch (first.way) {
    case Way::Name:
      what = first.alias ? "an alias" : "the name";
      break;
    case Way::ShortFlag:
      what = first.alias ? "a short flag alias" : "the short flag";
      break;
    case Way::LongFlag:
      what = first.alias ? "a long flag alias" : "the long flag";
      break;
  }
  const std::string other = ident_display(second.owner->variant->ident);
  std::string fix;
  if (second.alias) {
    fix = format_message("choose another alias for `{}`", {other});
  } else {
    static constexpr std::string_view kFix[] = {"name = \"...\"", "short_flag = '...'",
                                                "long_flag = \"...\""};
    fix = format_message("give `{}` another with `{}`",
                         {other, kFix[static_cast<size_t>(second.way)]});
  }
  return rs::Error::at(
      second.start, second.end,
      format_message("`{}` is already {} of `{}`: {}",
                     {written(second), what, ident_display(first.owner->variant->ident), fix}));
}

}  // namespace

rs::Status check_subcommand_names(const SubcommandVariants& variants) {
  // Each word's first owner, per way of calling: one pass over the variants.
  std::vector<SubcommandName> owners;
  NameClaims seen[3];
  for (const SubcommandVariant& v : variants) {
    const Kind::Tag kind = v.item.kind()->tag();
    if ((kind != Kind::Command && kind != Kind::Subcommand) || is_configured(v.variant->attrs))
      continue;
    const std::vector<SubcommandName> names = names_of(v);
    for (const SubcommandName& n : names) {
      const size_t first = seen[static_cast<size_t>(n.way)].find(n.text);
      if (first != NameClaims::npos) return subcommand_clash(owners[first], n);
    }
    // A variant's own names may repeat one another; only other variants' count.
    for (const SubcommandName& n : names) {
      if (seen[static_cast<size_t>(n.way)].claim(n.text, owners.size())) owners.push_back(n);
    }
  }
  return {};
}

}  // namespace varlo::derives::subcommand
