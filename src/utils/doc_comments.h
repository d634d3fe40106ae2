// Doc comments to help texts: extracting the lines of `#[doc = "..."]` attributes and turning
// them into a short and an optional long text, cleaned up or kept verbatim.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "rust/optional.h"
#include "rust/syntax/ast.h"

namespace varlo {

// The two help texts of one item: `about`/`help` and `long_about`/`long_help`.
struct DocTexts {
  std::string short_text;
  rs::Optional<std::string> long_text;

  friend bool operator==(const DocTexts&, const DocTexts&) = default;
};

// The lines of the item's string-valued `doc` attributes, with one leading space dropped per
// line, leading blank values and trailing blank lines removed. Other `doc` forms are ignored.
std::vector<std::string> extract_doc_comment(const std::vector<rs::ast::Attribute>& attrs);

// Empty after trimming White_Space at both ends.
bool is_blank(std::string_view text);

// Every line trimmed, joined with single spaces.
std::string merge_lines(const std::vector<std::string>& lines);

// The merged runs of non-blank lines.
std::vector<std::string> split_paragraphs(const std::vector<std::string>& lines);

// Cleaned mode: the first paragraph, and all paragraphs joined by blank lines when there is
// more than one run of lines. No markup is interpreted.
DocTexts parse_markdown(const std::vector<std::string>& lines);

// Drops one trailing "." unless the text ends with "..".
std::string remove_period(std::string text);

// `preprocess` selects cleaned mode (trimmed, reflowed, short text without its period) over
// verbatim mode; `force_long` makes a long text even from a single paragraph.
DocTexts format_doc_comment(const std::vector<std::string>& lines, bool preprocess,
                            bool force_long);

}  // namespace varlo
