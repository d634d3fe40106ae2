// Every message a derive may report, with `{}` standing for any inserted text. The syntax
// parser's own errors are recognised by their opening words.
#pragma once

#include <string_view>

namespace fuzz {

inline constexpr std::string_view kDeriveMessages[] = {
    "`#[derive(Parser)]` only supports non-tuple structs and enums",
    "`#[derive(Args)]` only supports non-tuple structs",
    "`#[derive(Subcommand)]` only supports enums",
    "`#[derive(ValueEnum)]` only supports enums",
    "`#[derive(ValueEnum)]` only supports unit variants. Non-unit variants must be skipped",
    "expected `string literal` or `expression` after `=`",
    "attribute `{}` requires a value",
    "attribute `{}` can only accept string literals",
    "attribute `{}` does not accept a value",
    "expected `{}` attribute instead of `{}`",
    "unknown `#[{}({})]` attribute ({} exists)",
    "`{}` cannot be used with `#[{}(skip)]",
    "`{}` cannot be used with `#[arg(from_global)]",
    "cannot derive `{}` from Cargo.toml\n\n= note: `{}` environment variable is not set\n\n= help: use `{} = \"...\"` to set {} manually\n\n",
    "unsupported casing: `{}`",
    "`{}` cannot be used with `{}`",
    "#[arg(default_value_t)] (without an argument) can be used only on field level{}",
    "#[arg(default_value_os_t)] (without an argument) can be used only on field level{}",
    "#[arg(default_values_t)] (without an argument) can be used only on field level{}",
    "#[arg(default_values_os_t)] (without an argument) can be used only on field level{}",
    "#[arg(default_values_t)] can be used only on Vec types{}",
    "#[arg(default_values_os_t)] can be used only on Vec types{}",
    "methods in attributes are not allowed for subcommand",
    "methods are not allowed for flattened entry",
    "{} doesn't exist for `ValueEnum` enums",
    "`#[command(subcommand)]` can only be used once per container",
    "`{}` is an invalid `#[command(subcommand)]` type",
    "`{}` is an invalid `#[command(flatten)]` type",
    "`{}` cannot be used with `#[arg]`",
    "`{}` cannot be used with `#[command]`",
    "`{}` cannot be used with `#[value]`",
    "invalid variant for `#[command(subcommand)]`, expected a newtype variant",
    "`#[command(external_subcommand)] can only be specified once and has already been specified",
    "invalid type for `#[command(external_subcommand)]`, expected a newtype variant with either a `Vec<String>` or `Vec<OsString>`",
    "invalid type for `#[command(external_subcommand)]`, expected a `Vec<String>` or `Vec<OsString>`",
    "{}: tuple enums are not supported",
    "invalid variant for `#[command(flatten)]`, expected newtype variant",
};

inline constexpr std::string_view kSyntaxPrefixes[] = {"expected", "unexpected"};

// Glob match where `{}` matches any text.
inline bool matches(std::string_view pattern, std::string_view text) {
  size_t hole = pattern.find("{}");
  if (hole == std::string_view::npos) return pattern == text;
  if (text.substr(0, hole) != pattern.substr(0, hole)) return false;
  std::string_view rest = pattern.substr(hole + 2);
  for (size_t i = hole; i <= text.size(); ++i) {
    if (matches(rest, text.substr(i))) return true;
  }
  return false;
}

inline bool is_known_message(std::string_view message) {
  for (std::string_view m : kDeriveMessages) {
    if (matches(m, message)) return true;
  }
  for (std::string_view p : kSyntaxPrefixes) {
    if (message.substr(0, p.size()) == p) return true;
  }
  return false;
}

}  // namespace fuzz
