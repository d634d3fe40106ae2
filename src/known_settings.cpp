// The tables of known settings, by attribute. Names the derive gives a meaning of its own come
// first, so that of two equally near names the more common one is suggested.
#include "src/known_settings.h"

#include <span>

#include "rust/optional.h"
#include "src/utils/similar.h"

namespace varlo {
namespace {

// Settings that may also be written bare; every other known setting needs a value.
constexpr std::string_view kBareSettings[] = {
    // arg
    "short", "long", "env", "value_parser", "action", "value_enum", "verbatim_doc_comment",
    "long_help", "from_global", "skip", "default_value_t", "default_value_os_t",
    // command
    "about", "long_about", "author", "version", "flatten", "subcommand", "external_subcommand"};

constexpr std::string_view kArgSettings[] = {
    // the derive's
    "short", "long", "env", "value_parser", "action", "value_enum", "verbatim_doc_comment",
    "long_help", "from_global", "skip", "default_value_t", "default_value_os_t", "default_values_t",
    "default_values_os_t", "rename_all", "rename_all_env", "id", "name",
    // the runtime's `Arg`
    "add", "alias", "aliases", "allow_hyphen_values", "allow_negative_numbers", "conflicts_with",
    "conflicts_with_all", "default_missing_value", "default_missing_value_os",
    "default_missing_values", "default_value", "default_value_if", "default_value_ifs",
    "default_value_os", "default_values", "default_values_os", "display_order", "exclusive",
    "global", "group", "groups", "help", "help_heading", "hide", "hide_default_value", "hide_env",
    "hide_env_values", "hide_long_help", "hide_possible_values", "hide_short_help", "ignore_case",
    "index", "last", "next_line_help", "num_args", "overrides_with", "overrides_with_all", "raw",
    "require_equals", "required", "required_if_eq", "required_if_eq_all", "required_if_eq_any",
    "required_unless_present", "required_unless_present_all", "required_unless_present_any",
    "requires", "requires_all", "requires_if", "requires_ifs", "short_alias", "short_aliases",
    "trailing_var_arg", "value_delimiter", "value_hint", "value_name", "value_names",
    "value_terminator", "visible_alias", "visible_aliases", "visible_short_alias",
    "visible_short_aliases"};

constexpr std::string_view kCommandSettings[] = {
    // the derive's
    "about", "long_about", "author", "version", "verbatim_doc_comment", "flatten", "subcommand",
    "external_subcommand", "skip", "rename_all", "rename_all_env", "next_display_order",
    "next_help_heading", "id", "name",
    // the runtime's `Command`
    "add", "after_help", "after_long_help", "alias", "aliases", "allow_external_subcommands",
    "allow_hyphen_values", "allow_missing_positional", "allow_negative_numbers", "arg",
    "arg_required_else_help", "args", "args_conflicts_with_subcommands", "args_override_self",
    "before_help", "before_long_help", "bin_name", "color", "disable_colored_help",
    "disable_help_flag", "disable_help_subcommand", "disable_version_flag", "display_name",
    "display_order", "dont_collapse_args_in_usage", "dont_delimit_trailing_values",
    "external_subcommand_value_parser", "flatten_help", "group", "groups", "help_expected",
    "help_template", "hide", "hide_possible_values", "ignore_errors", "infer_long_args",
    "infer_subcommands", "long_flag", "long_flag_alias", "long_flag_aliases", "long_version",
    "max_term_width", "multicall", "mut_arg", "mut_args", "mut_group", "mut_subcommand",
    "next_line_help", "no_binary_name", "override_help", "override_usage", "propagate_version",
    "short_flag", "short_flag_alias", "short_flag_aliases", "styles", "subcommand_help_heading",
    "subcommand_negates_reqs", "subcommand_precedence_over_arg", "subcommand_required",
    "subcommand_value_name", "subcommands", "term_width", "trailing_var_arg", "visible_alias",
    "visible_aliases", "visible_long_flag_alias", "visible_long_flag_aliases",
    "visible_short_flag_alias", "visible_short_flag_aliases"};

constexpr std::string_view kGroupSettings[] = {"skip",
                                               "id",
                                               "name",
                                               "arg",
                                               "args",
                                               "conflicts_with",
                                               "conflicts_with_all",
                                               "multiple",
                                               "required",
                                               "requires",
                                               "requires_all"};

constexpr std::string_view kValueSettings[] = {"skip",  "name",    "help", "hide",
                                               "alias", "aliases", "id"};

std::span<const std::string_view> settings_of(AttrKind kind) {
  switch (kind) {
    case AttrKind::Arg:
      return kArgSettings;
    case AttrKind::Command:
      return kCommandSettings;
    case AttrKind::Group:
      return kGroupSettings;
    case AttrKind::Value:
      return kValueSettings;
    case AttrKind::Varlo:
    case AttrKind::Fendrel:
      break;
  }
  return {};
}

}  // namespace

rs::Optional<KnownSetting> similar_setting(AttrKind kind, std::string_view typed) {
  rs::Optional<std::string_view> name = most_similar(typed, settings_of(kind));
  if (!name) return rs::nullopt;
  bool bare = false;
  for (std::string_view b : kBareSettings) bare = bare || b == *name;
  return KnownSetting{*name, bare};
}

}  // namespace varlo
