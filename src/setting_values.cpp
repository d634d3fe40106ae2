// Literal values of the wrong kind, by setting. The runtime's builders take characters only as
// `char` and text only as string types: no other literal converts to either.
#include "src/setting_values.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rust/literal.h"
#include "rust/optional.h"
#include "rust/printer.h"
#include "rust/utf8.h"
#include "src/utils/error.h"
#include "src/utils/literal_tokens.h"

namespace varlo {
namespace {

// A setting that takes one character, and the one beside it that takes a whole name.
struct CharSetting {
  std::string_view name;
  std::string_view whole_name;
};
constexpr CharSetting kArgCharSettings[] = {
    {"short", "long"}, {"short_alias", "alias"}, {"visible_short_alias", "visible_alias"}};
constexpr CharSetting kCommandCharSettings[] = {
    {"short_flag", "long_flag"},
    {"short_flag_alias", "long_flag_alias"},
    {"visible_short_flag_alias", "visible_long_flag_alias"}};

// Settings that take a name as text.
constexpr std::string_view kArgNameSettings[] = {"long", "alias", "visible_alias"};
constexpr std::string_view kCommandNameSettings[] = {"long_flag", "long_flag_alias",
                                                     "visible_long_flag_alias"};

// Settings that take text, and the one that takes a typed value in its place (if any).
struct TextSetting {
  std::string_view name;
  std::string_view typed;
  bool many;
};
constexpr TextSetting kArgTextSettings[] = {
    {"default_value", "default_value_t", false},
    {"default_values", "default_values_t", true},
    {"default_missing_value", "", false},
    {"default_missing_values", "", true},
};

// A literal as the value of a setting: `lit`, `-lit`, or either inside invisible groups (a
// `$v:literal` of a `macro_rules!` macro). `true` and `false` count as literals.
struct LoneLiteral {
  const rs::Token* token = nullptr;
  bool negative = false;

  explicit operator bool() const { return token != nullptr; }
  bool is_bool() const { return token->is_ident(); }
  bool is(rs::LitKind kind) const { return token->is_literal() && token->lit == kind; }
  bool is_text() const {
    return is(rs::LitKind::Str) || is(rs::LitKind::RawStr) || is(rs::LitKind::ByteStr) ||
           is(rs::LitKind::RawByteStr) || is(rs::LitKind::CStr) || is(rs::LitKind::RawCStr);
  }
  // A number, character or truth value: what a typed default takes and text cannot be.
  bool is_typed() const {
    if (is(rs::LitKind::Integer) || is(rs::LitKind::Float)) return true;
    return !negative && (is_bool() || is(rs::LitKind::Char) || is(rs::LitKind::Byte));
  }
  std::string written() const { return (negative ? "-" : "") + std::string(token->text); }
};

LoneLiteral lone_literal(rs::TokenSlice tokens) {
  LoneLiteral out;
  // Every step goes past a token, so this ends within the number of tokens.
  while (!tokens.empty()) {
    const rs::Token* t = tokens.first;
    const bool alone = rs::TokenSlice::next(t) == tokens.last;
    if (t->is_group(rs::Delimiter::None) && alone) {
      tokens = rs::TokenSlice::contents(t);
    } else if (t->is_punct('-') && !out.negative && !alone) {
      out.negative = true;
      tokens.first = t + 1;
    } else {
      if (alone && (t->is_literal() || t->is_ident("true") || t->is_ident("false"))) out.token = t;
      break;
    }
  }
  return out;
}

// The one expression of `name = v` or `name(v)`; null for a call of several.
const rs::TokenStream* single_value(const AttrValue& value) {
  if (value.is_call() && value.exprs().size() != 1) return nullptr;
  if (value.is_call()) return &value.exprs().front().tokens;
  return &value.tokens();
}

// The character a literal plainly stands for: the first of a text, a byte, a single digit.
rs::Optional<char32_t> meant_char(const LoneLiteral& lit) {
  if (lit.negative) return rs::nullopt;
  if (lit.is(rs::LitKind::Str) || lit.is(rs::LitKind::RawStr)) {
    const rs::Optional<std::string> text = rs::string_value(*lit.token);
    if (!text || text->empty()) return rs::nullopt;
    size_t i = 0;
    const char32_t c = rs::utf8::decode(*text, i);
    if (c == rs::utf8::kInvalid) return rs::nullopt;
    return c;
  }
  const std::string_view text = lit.token->text;
  if (lit.is(rs::LitKind::Byte) && text.size() == 4 && text[2] != '\\') {
    return static_cast<char32_t>(static_cast<unsigned char>(text[2]));
  }
  if (lit.is(rs::LitKind::Integer) && text.size() == 1) return static_cast<char32_t>(text[0]);
  return rs::nullopt;
}

// Whether a text literal holds more than one character.
bool several_chars(const LoneLiteral& lit) {
  if (!lit.is(rs::LitKind::Str) && !lit.is(rs::LitKind::RawStr)) return false;
  const rs::Optional<std::string> text = rs::string_value(*lit.token);
  if (!text || text->empty()) return false;
  size_t i = 0;
  rs::utf8::decode(*text, i);
  return i < text->size();
}

rs::Status check_char(const VarloAttr& attr, const CharSetting& setting, const AttrValue& value) {
  const rs::TokenStream* tokens = single_value(value);
  if (!tokens) return {};
  const LoneLiteral lit = lone_literal(tokens->slice());
  if (!lit || lit.is(rs::LitKind::Char)) return {};
  const std::string name = ident_display(attr.name);
  const rs::Optional<char32_t> c = meant_char(lit);
  if (!c) {
    return error_at(
        *tokens, format_message("write a character in single quotes, such as `{} = 'x'`", {name}));
  }
  std::string message = format_message("write a character: `{} = {}`",
                                       {name, std::string(rs::make_char(*c, {}).text)});
  if (several_chars(lit)) {
    message += format_message("; for a name of several characters, use `{} = {}`",
                              {setting.whole_name, std::string(lit.token->text)});
  }
  return error_at(*tokens, std::move(message));
}

rs::Status check_name(const VarloAttr& attr, const AttrValue& value) {
  const rs::TokenStream* tokens = single_value(value);
  if (!tokens) return {};
  const LoneLiteral lit = lone_literal(tokens->slice());
  if (!lit || lit.is_text()) return {};
  std::string text = lit.written();
  if (lit.is(rs::LitKind::Char)) {
    if (rs::Optional<char32_t> c = rs::char_value(*lit.token)) {
      text.clear();
      rs::utf8::encode(*c, text);
    }
  }
  return error_at(*tokens, format_message("write a string: `{} = {}`",
                                          {ident_display(attr.name), rs::quote_string(text)}));
}

rs::Status check_text(const VarloAttr& attr, const TextSetting& setting, const AttrValue& value) {
  const rs::TokenStream* tokens = single_value(value);
  if (!tokens) return {};
  const std::string name = ident_display(attr.name);
  std::string written;
  if (setting.many) {
    bool typed = false;
    const std::vector<rs::TokenSlice> elements = array_elements(tokens->slice());
    for (rs::TokenSlice element : elements) {
      const LoneLiteral lit = lone_literal(element);
      if (lit && lit.is_typed()) typed = true;
      if (!written.empty()) written += ", ";
      written += lit ? lit.written() : rs::print(element);
    }
    if (!typed) return {};
    written = "[" + written + "]";
    if (setting.typed.empty()) {
      return error_at(
          *tokens, format_message("`{}` takes strings: write each value in double quotes", {name}));
    }
    return error_at(*tokens, format_message("`{}` takes strings; for typed values use `{} = {}`",
                                            {name, setting.typed, written}));
  }
  const LoneLiteral lit = lone_literal(tokens->slice());
  if (!lit || !lit.is_typed()) return {};
  if (setting.typed.empty()) {
    return error_at(*tokens, format_message("`{}` takes a string: write `{} = {}`",
                                            {name, name, rs::quote_string(lit.written())}));
  }
  return error_at(*tokens, format_message("`{}` takes a string; for a typed value use `{} = {}`",
                                          {name, setting.typed, lit.written()}));
}

}  // namespace

rs::Status check_literal_value(const VarloAttr& attr, AttrKind expected) {
  if (!attr.value || attr.name.raw) return {};
  const std::string_view name = attr.name.text;
  const bool arg = expected == AttrKind::Arg;
  if (!arg && expected != AttrKind::Command) return {};
  const std::span<const CharSetting> chars = arg ? kArgCharSettings : kCommandCharSettings;
  for (const CharSetting& s : chars) {
    if (s.name == name) return check_char(attr, s, *attr.value);
  }
  const std::span<const std::string_view> names = arg ? kArgNameSettings : kCommandNameSettings;
  for (std::string_view s : names) {
    if (s == name) return check_name(attr, *attr.value);
  }
  if (arg) {
    for (const TextSetting& s : kArgTextSettings) {
      if (s.name == name) return check_text(attr, s, *attr.value);
    }
  }
  return {};
}

}  // namespace varlo
