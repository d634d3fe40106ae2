// Doc comments to help texts. Lines are compared and trimmed by the White_Space property, so
// a comment indented with non-breaking or ideographic spaces reflows like one indented with
// ASCII spaces.
#include "src/utils/doc_comments.h"

#include "rust/literal.h"
#include "rust/optional.h"
#include "rust/unicode.h"
#include "rust/utf8.h"

namespace varlo {
namespace {

// Decodes forward once, noting where the first non-space character starts and where the last one
// ends. An invalid sequence counts as text, so it is kept. For "  a b " `begin` becomes 2 and
// `end` 5, which gives "a b".
std::string_view trim(std::string_view text) {
  size_t begin = text.size(), end = 0;
  for (size_t i = 0; i < text.size();) {
    size_t at = i;
    char32_t c = rs::utf8::decode(text, i);
    if (c != rs::utf8::kInvalid && rs::unicode::is_whitespace(c)) continue;
    if (begin == text.size()) begin = at;
    end = i;
  }
  // Without any non-space character `begin` is still the size and `end` still 0, so the result is
  // empty.
  return begin < end ? text.substr(begin, end - begin) : std::string_view();
}

// The string value of a `#[doc = ...]` attribute, looking through the invisible groups that
// macro-expanded input wraps around a substituted literal.
rs::Optional<std::string> doc_value(const rs::ast::Attribute& attr) {
  if (attr.meta != rs::ast::Attribute::Meta::NameValue) return rs::nullopt;
  const rs::ast::Path& path = attr.path;
  if (path.leading_colon || path.segments.size() != 1) return rs::nullopt;
  const rs::ast::PathSegment& segment = path.segments[0];
  if (!segment.ident.is_ident("doc") || segment.args != rs::ast::PathSegment::Args::None) {
    return rs::nullopt;
  }
  rs::TokenSlice value = attr.value.slice();
  while (value.tree_count() == 1 && value.first->is_group(rs::Delimiter::None)) {
    value = rs::TokenSlice::contents(value.first);
  }
  // A computed value such as `concat!(...)` is several tokens and is ignored here.
  if (value.size() != 1 || !rs::is_string_literal(*value.first)) return rs::nullopt;
  return rs::string_value(*value.first);
}

// Joins only the first `count` parts, so that verbatim mode can take just the lines before a blank
// one; `count` must not exceed `parts.size()`.
std::string join(const std::vector<std::string>& parts, size_t count, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) out += sep;
    out += parts[i];
  }
  return out;
}

bool any_blank(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (is_blank(line)) return true;
  }
  return false;
}

}  // namespace

bool is_blank(std::string_view text) { return trim(text).empty(); }

std::vector<std::string> extract_doc_comment(const std::vector<rs::ast::Attribute>& attrs) {
  std::vector<std::string> lines;
  bool leading = true;
  for (const rs::ast::Attribute& attr : attrs) {
    rs::Optional<std::string> value = doc_value(attr);
    if (!value) continue;
    // Blank values are dropped only until the first value with text; later ones stay, because they
    // separate paragraphs.
    if (leading && is_blank(*value)) continue;
    leading = false;
    std::string_view rest = *value;
    while (true) {
      // One value can hold several lines, as a block comment does. Without a newline `nl` is npos
      // and `substr` takes all that remains.
      size_t nl = rest.find('\n');
      std::string_view line = rest.substr(0, nl);
      // `/// text` arrives as " text". Only that one space goes, so deeper indentation survives
      // for verbatim mode.
      if (!line.empty() && line.front() == ' ') line.remove_prefix(1);
      lines.emplace_back(line);
      if (nl == std::string_view::npos) break;
      rest.remove_prefix(nl + 1);
    }
  }
  while (!lines.empty() && is_blank(lines.back())) lines.pop_back();
  return lines;
}

// A blank line would add an empty piece and leave two spaces together; the callers here pass only
// non-blank lines.
std::string merge_lines(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += ' ';
    out += trim(lines[i]);
  }
  return out;
}

// Each pass skips blank lines, then measures the run after them. For {"a", "b", "", "c"} the first
// pass pushes "a b" and moves `cursor` to 2, the second pushes "c" and moves it to 4, and the
// third finds nothing.
std::vector<std::string> split_paragraphs(const std::vector<std::string>& lines) {
  std::vector<std::string> paragraphs;
  size_t cursor = 0;
  while (true) {
    size_t start = 0;
    while (cursor + start < lines.size() && is_blank(lines[cursor + start])) ++start;
    if (cursor + start == lines.size()) start = 0;
    size_t length = 0;
    while (cursor + start + length < lines.size() && !is_blank(lines[cursor + start + length])) {
      ++length;
    }
    // The only exit: no text is left. Otherwise `cursor` advances by at least one line.
    if (length == 0) break;
    std::vector<std::string> run(lines.begin() + static_cast<long>(cursor + start),
                                 lines.begin() + static_cast<long>(cursor + start + length));
    paragraphs.push_back(merge_lines(run));
    cursor += start + length;
  }
  return paragraphs;
}

DocTexts parse_markdown(const std::vector<std::string>& lines) {
  if (!any_blank(lines)) return {merge_lines(lines), rs::nullopt};
  std::vector<std::string> paragraphs = split_paragraphs(lines);
  // Lines that are all blank give no paragraphs, hence an empty short text.
  std::string first = paragraphs.empty() ? std::string() : paragraphs.front();
  return {std::move(first), join(paragraphs, paragraphs.size(), "\n\n")};
}

// "Done." becomes "Done", while "Wait..." is unchanged. `v` looks into `text`, so it must not be
// read after `pop_back`.
std::string remove_period(std::string text) {
  std::string_view v = text;
  if (v.ends_with('.') && !v.ends_with("..")) text.pop_back();
  return text;
}

DocTexts format_doc_comment(const std::vector<std::string>& lines, bool preprocess,
                            bool force_long) {
  if (preprocess) {
    DocTexts texts = parse_markdown(lines);
    // Copied before the period is removed, so a forced long text keeps it: "Runs it." gives short
    // "Runs it" and long "Runs it.".
    if (!texts.long_text && force_long) texts.long_text = texts.short_text;
    texts.short_text = remove_period(std::move(texts.short_text));
    return texts;
  }
  for (size_t k = 0; k < lines.size(); ++k) {
    // The short text ends before the first blank line, while the long text repeats everything,
    // blank lines included.
    if (is_blank(lines[k])) return {join(lines, k, "\n"), join(lines, lines.size(), "\n")};
  }
  std::string all = join(lines, lines.size(), "\n");
  if (force_long) return {all, all};
  return {std::move(all), rs::nullopt};
}

}  // namespace varlo
