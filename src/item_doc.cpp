// Turning an item's doc comment into its help-text builder calls.
#include "rust/literal.h"
#include "rust/optional.h"
#include "src/item.h"
#include "src/utils/doc_comments.h"

namespace varlo {

void Item::push_doc_comment(const std::vector<rs::ast::Attribute>& attrs,
                            std::string_view short_name, rs::Optional<std::string_view> long_name) {
  const std::vector<std::string> lines = extract_doc_comment(attrs);
  if (lines.empty()) return;
  const DocTexts texts = format_doc_comment(lines, !verbatim_doc_comment_, force_long_help_);
  const rs::Span site = rs::Span::call_site();

  rs::TokenStream short_args;
  short_args.push(rs::make_string(texts.short_text, site));
  doc_methods_.emplace_back(rs::Token::ident(short_name, site), std::move(short_args));
  if (!long_name) return;
  rs::TokenStream long_args;
  if (texts.long_text) {
    long_args.push(rs::make_string(*texts.long_text, site));
  } else {
    long_args.push_ident("None", site);
  }
  doc_methods_.emplace_back(rs::Token::ident(*long_name, site), std::move(long_args));
}

}  // namespace varlo
