// Every message a derive may report, with `{}` standing for any inserted text: the derive
// library's own, the syntax parser's, and the exchange's internal-error wording. Kept in step
// with src/ and rust/syntax/ (grep them for error texts when a message is added).
#pragma once

#include <string_view>

namespace fuzz {

inline constexpr std::string_view kDeriveMessages[] = {
    // Shapes of the item.
    "`#[derive(Parser)]` only supports non-tuple structs and enums",
    "`#[derive(Args)]` only supports non-tuple structs",
    "`#[derive(Subcommand)]` only supports enums",
    "`#[derive(ValueEnum)]` only supports enums",
    "`#[derive(ValueEnum)]` only supports unit variants. Non-unit variants must be skipped",
    "expected a named field",
    // Attribute syntax.
    "expected `string literal` or `expression` after `=`",
    "expected attribute arguments in parentheses: #[{}(...)]",
    "expected parentheses: #[{}(...)]",
    "attribute `{}` requires a value",
    "attribute `{}` requires a value; did you mean `{}`?",
    "`#[command({})]` on a field: did you mean `#[command({})]`?",
    "attribute `{}` requires a value; did you mean `{} = ...`?",
    "attribute `{}` can only accept string literals",
    "attribute `{}` does not accept a value",
    // Literals a setting cannot take.
    "write a character in single quotes, such as `{} = 'x'`",
    "write a character: `{} = {}`",
    "write a character: `{} = {}`; for a name of several characters, use `{} = {}`",
    "write a string: `{} = {}`",
    "`{}` takes strings: write each value in double quotes",
    "`{}` takes strings; for typed values use `{} = {}`",
    "`{}` takes a string: write `{} = {}`",
    "`{}` takes a string; for a typed value use `{} = {}`",
    // Settings.
    "expected `{}` attribute instead of `{}`",
    "unknown `#[{}({})]` attribute ({} exists)",
    "`short` requires a name with at least one character",
    "`{}` cannot be used with `#[{}(skip)]",
    "`{}` cannot be used with `#[arg(from_global)]",
    "cannot derive `{}` from Cargo.toml\n\n= note: `{}` environment variable is not set\n\n= help: "
    "use `{} = \"...\"` to set {} manually\n\n",
    "unsupported casing: `{}`",
    "`{}` cannot be used with `{}`",
    "#[arg({})] (without an argument) can be used only on field level{}",
    "#[arg({})] can be used only on Vec types{}",
    "methods in attributes are not allowed for subcommand",
    "methods are not allowed for flattened entry",
    "{} doesn't exist for `ValueEnum` enums",
    // Flag names.
    "`{}` is already {} of `{}`: {}",
    "field `{}` replaces the generated `{}` flag; {}, or rename the field",
    "`--{}` of `{}` replaces the generated `{}` flag; {}, or give `{}` another long name",
    "`{}` is already the id of `{}`: give `{}` another with `id = \"...\"`",
    // Generators.
    "`#[command(subcommand)]` can only be used once per container",
    "`{}` is an invalid `#[command(subcommand)]` type",
    "`{}` is an invalid `#[command(flatten)]` type",
    "`{}` cannot be used with `#[arg]`",
    "`{}` cannot be used with `#[command]`",
    "`{}` cannot be used with `#[value]`",
    "invalid variant for `#[command(subcommand)]`, expected a newtype variant",
    "`#[command(external_subcommand)] can only be specified once and has already been specified",
    "invalid type for `#[command(external_subcommand)]`, expected a newtype variant with either a "
    "`Vec<String>` or `Vec<OsString>`",
    "invalid type for `#[command(external_subcommand)]`, expected a `Vec<String>` or "
    "`Vec<OsString>`",
    "{}: tuple enums are not supported",
    "invalid variant for `#[command(flatten)]`, expected newtype variant",
};

// The syntax parser's errors; any of them may also come as "unexpected end of input, " + message.
inline constexpr std::string_view kSyntaxMessages[] = {
    "expected `{}`",
    "expected `(`, `[`, `{` or `=`",
    "expected `,` or `>`",
    "expected `,` or `|`",
    "expected `loop`, `while`, `for` or a block after a label",
    "expected `mut` or `const` keyword in raw pointer type",
    "expected `struct`, `enum` or `union`",
    "expected `where` or `{`",
    "expected a const argument",
    "expected a literal",
    "expected a pattern",
    "expected a pattern, found keyword `{}`",
    "expected a type",
    "expected a type, found keyword `{}`",
    "expected an expression",
    "expected an expression, found `let` statement",
    "expected an expression, found keyword `{}`",
    "expected identifier",
    "expected identifier, found keyword `{}`",
    "expected lifetime",
    "expected string literal",
    "expected trait bound",
    "unexpected token",
    "syntax nested more than 256 levels deep",
};

// What the C entry point answers for an item nested deeper than the parsers go (abi/wire.h).
inline constexpr std::string_view kExchangeTooDeep =
    "varlo-derive does not support delimiters nested more than 256 deep";

// What the C entry point answers for a failure that is not a located error.
inline constexpr std::string_view kInternalError =
    "internal error of varlo-derive: {}; this is a bug in varlo-derive, please report it";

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

inline bool is_syntax_message(std::string_view message) {
  constexpr std::string_view kAtEnd = "unexpected end of input, ";
  if (message.substr(0, kAtEnd.size()) == kAtEnd) message.remove_prefix(kAtEnd.size());
  for (std::string_view m : kSyntaxMessages) {
    if (matches(m, message)) return true;
  }
  return false;
}

// A message a derive may return from varlo::expand (never the internal error, which only the
// entry point makes).
inline bool is_known_message(std::string_view message) {
  for (std::string_view m : kDeriveMessages) {
    if (matches(m, message)) return true;
  }
  return is_syntax_message(message);
}

// A message the C entry point may answer with for a well-formed request: any derive message,
// or its refusal of a too-deep item.
inline bool is_known_entry_message(std::string_view message) {
  return message == kExchangeTooDeep || is_known_message(message);
}

}  // namespace fuzz
