// Doc comments to help texts: which attributes count, how lines are cut and cleaned, and the
// short and long texts of both modes.
#include "src/utils/doc_comments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rust/literal.h"

namespace {

using rs::ast::Attribute;
using varlo::DocTexts;
using Lines = std::vector<std::string>;

// The same ident token goes into the segment and into the path's own token stream, so code that
// reads `segments` and code that reads `tokens` find the same name.
rs::ast::Path single_path(std::string_view name) {
  rs::ast::Path path;
  rs::ast::PathSegment segment;
  segment.ident = rs::Token::ident(name, rs::Span::call_site());
  segment.tokens.push(segment.ident);
  path.segments.push_back(segment);
  path.tokens = segment.tokens;
  return path;
}

// Builds the `path = value` form. The value is a token stream, not a string, so the helpers below
// can pass a literal, a macro call or a group through the same function.
Attribute name_value(rs::ast::Path path, rs::TokenStream value) {
  Attribute attr;
  attr.meta = Attribute::Meta::NameValue;
  attr.path = std::move(path);
  attr.eq = rs::Token::punct('=', rs::Spacing::Alone, rs::Span::call_site());
  attr.value = std::move(value);
  return attr;
}

rs::TokenStream one_token(rs::Token t) {
  rs::TokenStream s;
  s.push(std::move(t));
  return s;
}

// `#[doc = "value"]`, as a `///value` line desugars.
Attribute doc(std::string_view value) {
  // `value` is the decoded text: `make_string` turns it into a literal token, so callers write a
  // real line feed or quote here and not its escape.
  return name_value(single_path("doc"), one_token(rs::make_string(value, rs::Span::call_site())));
}

// `#[doc = <literal written as source>]`.
Attribute doc_literal(rs::LitKind kind, std::string_view source) {
  // Here `source` is the token's text as it would stand in Rust code, with its own quotes, prefix
  // and escapes, such as `b"bytes"` for a byte string or `3` for an integer. That lets a case test
  // how escapes and raw strings are read.
  return name_value(single_path("doc"),
                    one_token(rs::Token::literal(kind, source, rs::Span::call_site())));
}

// The list form carries its content in `args` and leaves `eq` and `value` unset, so it has no text
// to extract.
Attribute doc_hidden() {
  Attribute attr;
  attr.meta = Attribute::Meta::List;
  attr.path = single_path("doc");
  attr.args.push_ident("hidden", rs::Span::call_site());
  return attr;
}

// The value is three token trees, `include_str`, `!` and a parenthesised group, so it is no lone
// literal and adds no line in the Extract test.
Attribute doc_macro() {  // #[doc = include_str!("x")]
  rs::TokenStream value;
  value.push_ident("include_str", rs::Span::call_site());
  value.push_punct('!', rs::Spacing::Alone, rs::Span::call_site());
  rs::TokenStream args = one_token(rs::make_string("x", rs::Span::call_site()));
  value.push_group(rs::Delimiter::Parenthesis, args, rs::Span::call_site());
  return name_value(single_path("doc"), std::move(value));
}

// The string literal sits inside a group with no delimiters, so the first tree of the value is a
// group. Extraction has to look through it to reach the text.
Attribute doc_in_invisible_group(std::string_view text) {  // `#[doc = $text]` from a macro
  rs::TokenStream value;
  value.push_group(rs::Delimiter::None, one_token(rs::make_string(text, rs::Span::call_site())),
                   rs::Span::call_site());
  return name_value(single_path("doc"), std::move(value));
}

// Only `segments` gets the leading `a`; `path.tokens` still holds `doc` alone. The case that uses
// this expects no line, so the match must go by the segments and not by the tokens or the last
// name.
Attribute two_segment_doc() {  // #[a::doc = "x"]
  Attribute attr = doc("x");
  attr.path.segments.insert(attr.path.segments.begin(), single_path("a").segments[0]);
  return attr;
}

Attribute other(std::string_view name) {
  return name_value(single_path(name), one_token(rs::make_string("x", rs::Span::call_site())));
}

struct ExtractCase {
  const char* what;
  std::vector<Attribute> attrs;
  Lines lines;
};

// Lines are cut at line feeds, and each loses at most one leading space: `" First\n   second"`
// gives `First` and `  second`. Blank values before the first text are dropped whole, but a value
// with text keeps its own blank first line, so `"\n item\n"` gives an empty line and then `item`.
// Blank lines at the end go in either case, and inner ones become empty lines.
TEST(DocComments, Extract) {
  const ExtractCase cases[] = {
      {"no attributes", {}, {}},
      {"one line comment", {doc(" Sets the level.")}, {"Sets the level."}},
      {"only one leading space goes", {doc("    indented")}, {"   indented"}},
      {"no space to drop", {doc("tight")}, {"tight"}},
      {"paragraphs",
       {doc(" Frobnicates the widgets."), doc(""), doc(" Second paragraph"),
        doc(" continues here.")},
       {"Frobnicates the widgets.", "", "Second paragraph", "continues here."}},
      {"leading blank values dropped, inner blank kept",
       {doc(""), doc(" \t"), doc(" a"), doc(" "), doc(" b")},
       {"a", "", "b"}},
      {"a blank value with line feeds is dropped whole", {doc("\n \n"), doc(" a")}, {"a"}},
      {"trailing blank lines dropped", {doc(" a"), doc(""), doc("  "), doc("\u00A0")}, {"a"}},
      {"block comment opening on its own line", {doc("\n item\n")}, {"", "item"}},
      {"block comment on several lines",
       {doc(" First\n   second\n\n third ")},
       {"First", "  second", "", "third "}},
      {"carriage return stays in its line", {doc(" a\r\n b")}, {"a\r", "b"}},
      {"all blank", {doc(""), doc("   "), doc("\n")}, {}},
      {"doc(hidden) and other forms ignored",
       {doc_hidden(), doc(" a"), doc_macro(), doc_literal(rs::LitKind::Integer, "3"),
        doc_literal(rs::LitKind::ByteStr, "b\"bytes\""), two_segment_doc(), other("note"),
        doc(" b")},
       {"a", "b"}},
      {"escapes resolved",
       {doc_literal(rs::LitKind::Str, R"(" tab\there\n \u{e9}t\u{e9}")")},
       {"tab\there", "été"}},
      {"raw string", {doc_literal(rs::LitKind::RawStr, "r#\" raw \\n \"#")}, {"raw \\n "}},
      {"invisible group around the literal",
       {doc_in_invisible_group(" from a macro")},
       {"from a macro"}},
  };
  for (const auto& t : cases) {
    EXPECT_EQ(varlo::extract_doc_comment(t.attrs), t.lines) << t.what;
  }
}

// Blank means that no character lies outside Unicode's White_Space property, so the empty string
// counts too. The texts are UTF-8 with characters of several bytes, so a test on single ASCII
// bytes would not pass.
TEST(DocComments, IsBlankUsesWhiteSpace) {
  const std::pair<const char*, bool> cases[] = {
      {"", true},
      {" \t\r\n\v\f", true},
      {"\u00A0\u3000\u2028\u0085", true},  // no-break, ideographic, line separator, next line
      {"\u200B", false},                   // zero width space is not White_Space
      {" x ", false},
      {".", false},
  };
  for (const auto& [text, blank] : cases) EXPECT_EQ(varlo::is_blank(text), blank) << text;
}

// Merging trims both ends of each line, Unicode spaces included, and joins them with one space.
// Splitting merges each run of lines between blank ones: `a` and ` b ` become `a b`, the three
// blank lines after them make one break, and `c` follows. Blank lines at either end add no empty
// paragraph.
TEST(DocComments, MergeLinesAndSplitParagraphs) {
  EXPECT_EQ(varlo::merge_lines({}), "");
  EXPECT_EQ(varlo::merge_lines({"  a ", "\u3000b\u00A0", "c\r"}), "a b c");
  EXPECT_EQ(varlo::split_paragraphs({}), Lines{});
  EXPECT_EQ(varlo::split_paragraphs({"", " "}), Lines{});
  EXPECT_EQ(varlo::split_paragraphs({"", "a", " b ", "", " ", "", "c", ""}), (Lines{"a b", "c"}));
  EXPECT_EQ(varlo::split_paragraphs({"one"}), Lines{"one"});
}

// A single final period goes, but a text ending in two or more keeps them all, so an ellipsis
// survives. A lone `.` becomes empty.
TEST(DocComments, RemovePeriod) {
  const std::pair<const char*, const char*> cases[] = {
      {"Done.", "Done"}, {"Wait...", "Wait..."},     {"etc..", "etc.."}, {".", ""},
      {"", ""},          {"No period", "No period"}, {"a. b", "a. b"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(varlo::remove_period(text), expected);
}

// An expected `long_text` of `nullopt` means that no long text is made, which is different from an
// empty one.
struct FormatCase {
  const char* what;
  Lines lines;
  bool preprocess;
  bool force_long;
  DocTexts expected;
};

// In cleaned mode the short text is the first paragraph, reflowed and without its final period,
// and the long text is every paragraph with its periods. In verbatim mode the short text is the
// lines before the first blank one and the long text is all lines, both joined with line feeds and
// otherwise unchanged. A long text appears when there is a blank line anywhere, even a leading
// one, or when `force_long` is set.
TEST(DocComments, Format) {
  const Lines paragraphs = {"Frobnicates the widgets.", "", "Second paragraph", "continues here."};
  const FormatCase cases[] = {
      // Cleaned mode.
      {"single line", {"Sets the level."}, true, false, {"Sets the level", rs::nullopt}},
      {"single line, forced long keeps the period",
       {"Sets the level."},
       true,
       true,
       {"Sets the level", "Sets the level."}},
      {"paragraphs",
       paragraphs,
       true,
       false,
       {"Frobnicates the widgets", "Frobnicates the widgets.\n\nSecond paragraph continues here."}},
      {"paragraphs, forced long changes nothing",
       paragraphs,
       true,
       true,
       {"Frobnicates the widgets", "Frobnicates the widgets.\n\nSecond paragraph continues here."}},
      {"lines of one paragraph are reflowed and trimmed",
       {"  first ", "   indented"},
       true,
       false,
       {"first indented", rs::nullopt}},
      {"runs of blank lines make one break",
       {"a.", "", " ", "", "b."},
       true,
       false,
       {"a", "a.\n\nb."}},
      {"ellipsis kept", {"Wait..."}, true, false, {"Wait...", rs::nullopt}},
      {"leading blank line makes paragraphs", {"", "item"}, true, false, {"item", "item"}},
      // Verbatim mode.
      {"verbatim keeps indentation", {"   indented."}, false, false, {"   indented.", rs::nullopt}},
      {"verbatim, forced long", {"a.", "  b."}, false, true, {"a.\n  b.", "a.\n  b."}},
      {"verbatim paragraphs",
       {"a", "  b", "", "", "c."},
       false,
       false,
       {"a\n  b", "a\n  b\n\n\nc."}},
      {"verbatim leading blank line", {"", "item"}, false, false, {"", "\nitem"}},
      {"verbatim blank line of spaces is cut but kept",
       {"a", "  ", "b"},
       false,
       false,
       {"a", "a\n  \nb"}},
  };
  for (const auto& t : cases) {
    DocTexts got = varlo::format_doc_comment(t.lines, t.preprocess, t.force_long);
    // The two texts are compared apart, so a failure shows which one differs.
    EXPECT_EQ(got.short_text, t.expected.short_text) << t.what;
    EXPECT_EQ(got.long_text, t.expected.long_text) << t.what;
  }
}

// The result is that of cleaned mode without a forced long text: two adjoining lines flow into one
// even after a heading mark, and only a blank line gives a long text.
TEST(DocComments, ParseMarkdownInterpretsNoMarkup) {
  EXPECT_EQ(varlo::parse_markdown({"# Title", "*not* `code`"}),
            (DocTexts{"# Title *not* `code`", rs::nullopt}));
  EXPECT_EQ(varlo::parse_markdown({"- a", "", "- b"}), (DocTexts{"- a", "- a\n\n- b"}));
}

// From attributes to texts, as an item would see them.
TEST(DocComments, ExtractThenFormat) {
  // Extraction leaves an empty line and `item`. The empty line causes the long text in both modes;
  // cleaned mode then skips it, while verbatim mode takes it as the end of an empty short text.
  const std::vector<Attribute> block = {doc("\n item\n")};
  const Lines lines = varlo::extract_doc_comment(block);
  EXPECT_EQ(varlo::format_doc_comment(lines, true, false), (DocTexts{"item", "item"}));
  EXPECT_EQ(varlo::format_doc_comment(lines, false, false), (DocTexts{"", "\nitem"}));

  // Extraction takes one of the four spaces. Cleaning trims the other three, and verbatim mode
  // keeps them.
  const std::vector<Attribute> indented = {doc("    indented")};
  EXPECT_EQ(varlo::format_doc_comment(varlo::extract_doc_comment(indented), true, false),
            (DocTexts{"indented", rs::nullopt}));
  EXPECT_EQ(varlo::format_doc_comment(varlo::extract_doc_comment(indented), false, false),
            (DocTexts{"   indented", rs::nullopt}));
}

}  // namespace
