// Names and casing: selecting a style from a user's string, converting identifiers, and
// rendering names into generated code.
#include <array>

#include "rust/casing.h"
#include "rust/literal.h"
#include "rust/optional.h"
#include "rust/quote.h"
#include "rust/utf8.h"
#include "src/item.h"
#include "src/utils/error.h"

namespace varlo {
namespace {

// Reads a casing style from a string literal and applies it to names on their way into generated
// code. A `Name` is either derived from an identifier, which is recased each time it is
// translated, or assigned as ready tokens, which pass through whatever the style. Derived names
// come out as string or character literals that carry the identifier's span.
std::string without_underscores(std::string s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    if (c != '_') out.push_back(c);
  }
  return out;
}

}  // namespace

// Camel-casing drops the separators and lowercasing then drops the case, so `SCREAMING_SNAKE` and
// `screaming-snake` both become `screamingsnake`. Keys in the style table have to be written in
// this form or they can't match.
std::string CasingStyle::normalize(std::string_view text) {
  return rs::casing::to_lowercase(rs::casing::to_upper_camel(text));
}

rs::Result<Sp<CasingStyle>> CasingStyle::from_lit(const rs::Token& literal) {
  static constexpr std::array<std::pair<std::string_view, Tag>, 16> kStyles = {{
      {"camel", Camel},
      {"camelcase", Camel},
      {"kebab", Kebab},
      {"kebabcase", Kebab},
      {"pascal", Pascal},
      {"pascalcase", Pascal},
      {"screamingsnake", ScreamingSnake},
      {"screamingsnakecase", ScreamingSnake},
      {"snake", Snake},
      {"snakecase", Snake},
      {"lower", Lower},
      {"lowercase", Lower},
      {"upper", Upper},
      {"uppercase", Upper},
      {"verbatim", Verbatim},
      {"verbatimcase", Verbatim},
  }};
  rs::Optional<std::string> value = rs::string_value(literal);
  const std::string normalized = normalize(value ? *value : std::string());
  for (const auto& [text, style] : kStyles) {
    if (text == normalized) return Sp<CasingStyle>(style, literal.span);
  }
  return error_at(literal, format_message("unsupported casing: `{}`", {normalized}));
}

std::string CasingStyle::apply(std::string_view text) const {
  switch (tag_) {
    case Camel:
      return rs::casing::to_lower_camel(text);
    case Kebab:
      return rs::casing::to_kebab(text);
    case Pascal:
      return rs::casing::to_upper_camel(text);
    case ScreamingSnake:
      return rs::casing::to_screaming_snake(text);
    case Snake:
      return rs::casing::to_snake(text);
    case Lower:
      // Snake case comes first so that words are split and lowered by the same rules, then the
      // joints are removed: `FooBar` becomes `foo_bar`, then `foobar`. `Upper` works the same way
      // and gives `FOOBAR`.
      return without_underscores(rs::casing::to_snake(text));
    case Upper:
      return without_underscores(rs::casing::to_screaming_snake(text));
    case Verbatim:
      break;
  }
  return std::string(text);
}

Name::Name(bool derived, rs::Token ident, rs::TokenStream tokens)
    : derived_(derived), ident_(std::move(ident)), tokens_(std::move(tokens)) {}

Name Name::derived(rs::Token ident) { return Name(true, std::move(ident), {}); }

Name Name::assigned(rs::TokenStream tokens) { return Name(false, rs::Token{}, std::move(tokens)); }

rs::TokenStream Name::translate(CasingStyle style) const {
  if (!derived_) return tokens_;
  rs::TokenStream out;
  out.push(rs::make_string(style.apply(ident_.text), ident_.span));
  return out;
}

rs::Optional<rs::TokenStream> Name::translate_char(CasingStyle style) const {
  if (!derived_) {
    static const rs::Template kFirstChar{"( $tokens ) . chars ( ) . next ( ) . unwrap ( )"};
    return kFirstChar.expand({{"tokens", tokens_}});
  }
  const std::string text = style.apply(ident_.text);
  if (text.empty()) return rs::nullopt;
  size_t i = 0;
  const char32_t first = rs::utf8::decode(text, i);
  if (first == rs::utf8::kInvalid) return rs::nullopt;
  rs::TokenStream out;
  out.push(rs::make_char(first, ident_.span));
  return out;
}

// Takes no style: a derived name appears exactly as the identifier's text.
void Name::to_tokens(rs::TokenStream& out) const {
  if (derived_) {
    out.push(rs::make_string(ident_.text, ident_.span));
  } else {
    out.append(tokens_);
  }
}

rs::TokenStream Name::to_tokens() const {
  rs::TokenStream out;
  to_tokens(out);
  return out;
}

}  // namespace varlo
