// Source map: positions in characters, span joining and rustc-style error rendering.
#include "rust/source_map.h"

#include <gtest/gtest.h>

namespace rs {
namespace {

// Checks how byte offsets in added files become lines and columns, how two spans are joined, and
// how errors are rendered with the source line and carets. Each test adds its files to a fresh
// `SourceMap` first, since the spans it then creates refer to them. A call-site span belongs to no
// file, so the tests also fix what it yields in each of these operations.
TEST(SourceMap, PositionsAreInCharacters) {
  SourceMap map;
  uint32_t f = map.add_file("a.rs", "ab\né x\n\nlast");
  struct Case {
    uint32_t offset, line, column;
  };
  // Offsets count bytes but columns count characters: `é` fills bytes 3 and 4, so offset 5 is
  // column 2. Offset 13 is one past the last character and still has a position.
  const Case cases[] = {{0, 1, 1}, {2, 1, 3}, {3, 2, 1}, {5, 2, 2},
                        {6, 2, 3}, {8, 3, 1}, {9, 4, 1}, {13, 4, 5}};
  for (const Case& c : cases) {
    LineColumn lc = map.position(f, c.offset);
    EXPECT_EQ(lc.line, c.line) << c.offset;
    EXPECT_EQ(lc.column, c.column) << c.offset;
  }
}

TEST(SourceMap, CallSiteHasNoPosition) {
  SourceMap map;
  uint32_t f = map.add_file("a.rs", "x");
  EXPECT_FALSE(map.has_position(Span::call_site()));
  EXPECT_TRUE(map.has_position(map.add_span(f, 0, 1)));
  EXPECT_EQ(map.text(Span::call_site()), "");
  EXPECT_EQ(map.render(Error::call_site("no place")), "error: no place\n");
}

TEST(SourceMap, JoinCoversBothOrKeepsTheStart) {
  SourceMap map;
  uint32_t f = map.add_file("a.rs", "Vec<String>");
  uint32_t g = map.add_file("b.rs", "other");
  Span vec = map.add_span(f, 0, 3), gt = map.add_span(f, 10, 11), elsewhere = map.add_span(g, 0, 5);
  // End offsets are exclusive, so joining 0..3 with 10..11 covers all 11 bytes. With different
  // files, reversed order or a call site first, the first span comes back unchanged.
  EXPECT_EQ(map.text(map.join(vec, gt)), "Vec<String>");
  EXPECT_EQ(map.join(vec, elsewhere), vec);
  EXPECT_EQ(map.join(gt, vec), gt);
  EXPECT_EQ(map.join(Span::call_site(), vec), Span::call_site());
}

TEST(SourceMap, RendersLikeRustc) {
  SourceMap map;
  std::string text = "struct S {\n\t#[arg(bogus)]\n    f: Vec<String>,\n}\n";
  for (int i = 0; i < 8; ++i) text += "\n";
  text += "  é tail(\nmore)\n";
  uint32_t f = map.add_file("src/main.rs", text);
  Span bogus = map.add_span(f, 18, 23);
  EXPECT_EQ(map.render(Error::at(bogus, "attribute `bogus` requires a value")),
            "error: attribute `bogus` requires a value\n"
            " --> src/main.rs:2:8\n"
            "  |\n"
            "2 | \t#[arg(bogus)]\n"
            "  | \t      ^^^^^\n");
  Span vec = map.add_span(f, 33, 36), gt = map.add_span(f, 43, 44);
  EXPECT_EQ(map.render(Error::at(vec, gt, "bad type"), "warning"),
            "warning: bad type\n"
            " --> src/main.rs:3:8\n"
            "  |\n"
            "3 |     f: Vec<String>,\n"
            "  |        ^^^^^^^^^^^\n");
  // Line 13: a wider gutter; a span running past the line is underlined to its end.
  size_t tail = text.find("tail");
  Span multi = map.add_span(f, static_cast<uint32_t>(tail), static_cast<uint32_t>(text.size() - 1));
  EXPECT_EQ(map.render(Error::at(multi, "m")),
            "error: m\n"
            "  --> src/main.rs:13:5\n"
            "   |\n"
            "13 |   é tail(\n"
            "   |     ^^^^^\n");
}

}  // namespace
}  // namespace rs
