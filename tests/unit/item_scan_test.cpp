// Item scanning: item boundaries by token trees, and derive inputs exactly as rustc builds
// them (checked with a probe derive under rustc 1.95: the derive attribute being expanded and
// every earlier derive attribute are removed, every other attribute stays).
#include "rust/item_scan.h"

#include <gtest/gtest.h>

#include "rust/lexer.h"
#include "rust/printer.h"

namespace rs {
namespace {

// Lexes small Rust sources, scans the tokens for items and derives, and compares the printed
// slices with the expected text. One test covers where items end, one what input each derive
// receives, and one which nested places are searched for derives. Printing puts spaces between
// tokens, so the expected strings differ from the source in layout. The slices point into the
// lexed stream, which therefore has to outlive them.
TEST(ItemScan, SplitsItemsByTokenTrees) {
  SourceMap map;
  auto r =
      lex(map,
          map.add_file("t.rs",
                       "#![allow(x)] use a::b; const X: S = S { a: 1 }; const fn f() {}\n"
                       "#[derive(A)] pub(crate) struct T(u8) where u8: Copy; impl X { fn g() {} }\n"
                       "m! { x } n!(y); macro_rules! z { () => {} } static Y: [u8; 2] = [1, 2];\n"
                       "enum E { A = { 1 } } union U { a: u8 } fn union() {} trailing"));
  ASSERT_TRUE(r.ok());
  std::vector<std::string> items;
  for (TokenSlice item : split_items(*r)) {
    // Only structs, enums and unions set `keyword`; it is tested before `name` is read, and other
    // items get no prefix.
    TypeItem type = type_item(item);
    items.push_back((type.keyword ? type.keyword->text + " " + type.name->text + ": " : "") +
                    print(item));
  }
  // A brace group does not always end an item: `const X: S = S { a: 1 };` runs to its semicolon,
  // while `const fn f() {}` stops at the body. Outer attributes belong to the item after them, but
  // `#![allow(x)]` stands alone. `union` as a function name makes no type, and leftover tokens
  // form a last item.
  EXPECT_EQ(items,
            (std::vector<std::string>{
                "#! [ allow ( x ) ]",
                "use a :: b ;",
                "const X : S = S { a : 1 } ;",
                "const fn f () {}",
                "struct T: # [ derive ( A ) ] pub ( crate ) struct T ( u8 ) where u8 : Copy ;",
                "impl X { fn g () {} }",
                "m ! { x }",
                "n ! ( y ) ;",
                "macro_rules ! z { () => {} }",
                "static Y : [ u8 ; 2 ] = [ 1 , 2 ] ;",
                "enum E: enum E { A = { 1 } }",
                "union U: union U { a : u8 }",
                "fn union () {}",
                "trailing",
            }));
}

TEST(ItemScan, DeriveInputsAreWhatRustcPasses) {
  SourceMap map;
  uint32_t file = map.add_file("t.rs",
                               "/// doc\n"
                               "#[allow(dead_code)]\n"
                               "#[derive(Debug)]\n"
                               "#[derive(varlo::Parser, Clone)]\n"
                               "#[command(x)]\n"
                               "#[derive(::varlo::Args)]\n"
                               "struct S { #[arg] a: u8 }\n");
  auto r = lex(map, file);
  ASSERT_TRUE(r.ok());
  std::vector<DeriveCall> calls = find_derives(*r, map);
  ASSERT_EQ(calls.size(), 4u);
  // Shared by `Parser` and `Clone`: they sit in one attribute, which is removed whole along with
  // the earlier `Debug` one. The later `Args` attribute is still there.
  const char* after_second =
      "# [ doc = \" doc\" ] # [ allow ( dead_code ) ] # [ command ( x ) ] # [ derive ( :: varlo :: "
      "Args ) ] "
      "struct S { # [ arg ] a : u8 }";
  EXPECT_EQ(calls[0].name, "Debug");
  EXPECT_EQ(
      print(calls[0].input),
      "# [ doc = \" doc\" ] # [ allow ( dead_code ) ] # [ derive ( varlo :: Parser , Clone ) ] "
      "# [ command ( x ) ] # [ derive ( :: varlo :: Args ) ] struct S { # [ arg ] a : u8 }");
  EXPECT_EQ(calls[1].name, "Parser");
  EXPECT_EQ(print(calls[1].input), after_second);
  EXPECT_EQ(calls[2].name, "Clone");
  EXPECT_EQ(print(calls[2].input), after_second);
  EXPECT_EQ(calls[3].name, "Args");
  EXPECT_EQ(print(calls[3].input),
            "# [ doc = \" doc\" ] # [ allow ( dead_code ) ] # [ command ( x ) ] struct S { # [ arg "
            "] a : u8 }");
  // The call site is the derive's path as written.
  EXPECT_EQ(map.text(calls[1].call_site), "varlo::Parser");
  EXPECT_EQ(map.text(calls[3].call_site), "::varlo::Args");
}

TEST(ItemScan, DerivesInBodiesButNotInMacroArguments) {
  SourceMap map;
  auto r = lex(map, map.add_file("t.rs",
                                 "mod m { #[derive(A)] struct InMod; }\n"
                                 "fn f() { let x = 1; #[derive(B)] enum InFn {} }\n"
                                 "macro_rules! mk { () => { #[derive(C)] struct InMacro; } }\n"
                                 "m! { #[derive(D)] struct InCall; }\n"
                                 "#[derive(E)] union Top { a: u8 }\n"));
  ASSERT_TRUE(r.ok());
  // Module and function bodies are searched, so `A` and `B` are found. Tokens inside a macro
  // definition or call are not items yet, which leaves out `C` and `D`, and the scan goes on after
  // them to reach `E`.
  std::vector<std::string> names;
  for (const DeriveCall& c : find_derives(*r, map)) names.push_back(c.name);
  EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "E"}));
}

}  // namespace
}  // namespace rs
