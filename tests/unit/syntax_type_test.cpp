// Types and paths: every type form of the Rust Reference, the path structure later type
// operations read (segments, arguments and their kinds, qualified paths, invisible groups),
// where a type ends, and malformed or deeply nested types.
#include <gtest/gtest.h>

#include <string>

#include "rust/source_map.h"
#include "syntax_test_util.h"

namespace rs {
namespace {

using syntax_test::canon;
using syntax_test::Extent;
using syntax_test::extent_of;
using syntax_test::lexed;
using syntax_test::repeat;
using Kind = ast::Type::Kind;

// Parses the whole of `tokens` as one type. Both checks are EXPECTs, so a failure is recorded and
// the caller goes on with a default Type. Callers may pass a temporary stream and read the node
// afterwards, so a node has to hold its own tokens and not point into the stream.
ast::Type must_parse(const TokenStream& tokens) {
  ParseStream in(tokens.slice());
  Result<ast::Type> ty = parse_type(in);
  EXPECT_TRUE(ty.ok()) << print(tokens) << ": " << (ty ? "" : ty.error().message);
  // A valid type followed by leftovers fails here, which keeps a row from passing when only its
  // first part was parsed.
  EXPECT_TRUE(in.is_empty()) << print(tokens) << ": left " << print(in.rest());
  return ty ? std::move(*ty) : ast::Type{};
}

TEST(SyntaxType, KindsAndElements) {
  struct Case {
    const char* text;
    Kind kind;
    // Counts the child types held directly, not all those nested deeper: `[[u8; 4]; { N * 2 }]`
    // has 1, its inner array. Types inside path arguments, `fn` signatures and trait bounds are
    // not counted, hence the 0 in those rows.
    size_t elems;
  };
  // Several rows differ by one mark that decides the kind. `(u8)` is Paren but `(u8,)` is a Tuple
  // of one, and `[T]` is a Slice but `[T; N + 1]` an Array. Bounds joined by `+` are a TraitObject
  // even without `dyn`, as in `Error + Send`.
  const Case cases[] = {
      {"u8", Kind::Path, 0},
      {"Vec<Vec<u8>>", Kind::Path, 0},
      {"::std::vec::Vec<u8>", Kind::Path, 0},
      {"<X as T>::Option<u8>", Kind::Path, 0},
      {"<X>::Y", Kind::Path, 0},
      {"Self", Kind::Path, 0},
      {"crate::a::B", Kind::Path, 0},
      {"()", Kind::Tuple, 0},
      {"(u8,)", Kind::Tuple, 1},
      {"(A, B, C)", Kind::Tuple, 3},
      {"((),)", Kind::Tuple, 1},
      {"(u8)", Kind::Paren, 1},
      {"(dyn A + B)", Kind::Paren, 1},
      {"&'a mut T", Kind::Reference, 1},
      {"&&T", Kind::Reference, 1},
      {"&'static str", Kind::Reference, 1},
      {"*const T", Kind::Ptr, 1},
      {"*mut *const T", Kind::Ptr, 1},
      {"[T]", Kind::Slice, 1},
      {"[T; N + 1]", Kind::Array, 1},
      {"[[u8; 4]; { N * 2 }]", Kind::Array, 1},
      {"fn(u8) -> u8", Kind::BareFn, 0},
      {"fn()", Kind::BareFn, 0},
      {"for<'a> fn(&'a u8) -> &'a u8", Kind::BareFn, 0},
      {"unsafe extern \"C\" fn(x: i32, _: u8, ...) -> !", Kind::BareFn, 0},
      {"extern fn(#[attr] u8)", Kind::BareFn, 0},
      {"dyn Fn(u8) -> u8 + Send + 'static", Kind::TraitObject, 0},
      {"dyn for<'a> Fn(&'a u8)", Kind::TraitObject, 0},
      {"dyn (Trait) + ?Sized", Kind::TraitObject, 0},
      {"for<'a> Tr<'a> + Send", Kind::TraitObject, 0},
      {"Error + Send", Kind::TraitObject, 0},
      {"'a + Send", Kind::TraitObject, 0},
      {"impl Iterator<Item = u8> + '_", Kind::ImplTrait, 0},
      {"impl Sized + use<'a, T>", Kind::ImplTrait, 0},
      {"impl ~const Tr", Kind::ImplTrait, 0},
      {"Box<dyn Error + Send + Sync>", Kind::Path, 0},
      {"!", Kind::Never, 0},
      {"_", Kind::Infer, 0},
      {"m!(u8)", Kind::Macro, 0},
      {"a::m![u8, 2]", Kind::Macro, 0},
      {"Option<fn(&u8) -> bool>", Kind::Path, 0},
      {"HashMap<K, V, S>", Kind::Path, 0},
      {"r#type", Kind::Path, 0},
      {"$crate::X", Kind::Path, 0},
  };
  for (const Case& c : cases) {
    TokenStream tokens = lexed(c.text);
    // Taking the first six characters is fine for shorter texts such as `u8`, because substr
    // clamps the length and position 0 is valid even in an empty string.
    if (std::string_view(c.text).substr(0, 6) == "$crate") {
      // The compiler hands `$crate` over as one identifier.
      tokens = TokenStream();
      tokens.push_ident("$crate", Span::call_site());
      tokens.push_op("::", Span::call_site());
      tokens.push_ident("X", Span::call_site());
    }
    ast::Type ty = must_parse(tokens);
    EXPECT_EQ(ty.kind, c.kind) << c.text;
    EXPECT_EQ(ty.elems.size(), c.elems) << c.text;
    // The node must hold each token it was parsed from, in order. Comparing printed forms leaves
    // the spacing of the case text out of it.
    EXPECT_EQ(print(ty.tokens), print(tokens)) << c.text;
  }
}

TEST(SyntaxType, PathStructure) {
  using Arg = ast::GenericArgument::Kind;
  using Args = ast::PathSegment::Args;
  // Expected shape of the last segment and of the path around it. The trait in `<X as
  // T>::Option<u8>` is not part of the segments: that row has qself set and one segment, `Option`.
  struct Case {
    const char* text;
    bool leading_colon;
    bool qself;
    size_t segments;
    const char* last_ident;
    Args args;
    std::vector<Arg> arg_kinds;
  };
  // `args` separates rows whose `arg_kinds` are all empty: `::std::x` has None, `bool<>` has
  // AngleBracketed with nothing inside, and `Fn(A, B) -> C` has Parenthesized, whose inputs do not
  // show up in angle_args. In `X<...>`, `Item = ...` is an AssocType while `N = 3` is an
  // AssocConst, so the value after `=` picks the kind.
  const Case cases[] = {
      {"Vec<T>", false, false, 1, "Vec", Args::AngleBracketed, {Arg::Type}},
      {"Option<Vec<T>>", false, false, 1, "Option", Args::AngleBracketed, {Arg::Type}},
      {"::std::x", true, false, 2, "x", Args::None, {}},
      {"<X as T>::Option<u8>", false, true, 1, "Option", Args::AngleBracketed, {Arg::Type}},
      {"Option<'a>", false, false, 1, "Option", Args::AngleBracketed, {Arg::Lifetime}},
      {"Vec<3>", false, false, 1, "Vec", Args::AngleBracketed, {Arg::Const}},
      {"A<-1, { N }, true, 'b'>",
       false,
       false,
       1,
       "A",
       Args::AngleBracketed,
       {Arg::Const, Arg::Const, Arg::Const, Arg::Const}},
      {"bool<>", false, false, 1, "bool", Args::AngleBracketed, {}},
      {"Vec::<u8>", false, false, 1, "Vec", Args::AngleBracketed, {Arg::Type}},
      {"Option<u8, u16>", false, false, 1, "Option", Args::AngleBracketed, {Arg::Type, Arg::Type}},
      {"Iterator<Item = Vec<u8>>",
       false,
       false,
       1,
       "Iterator",
       Args::AngleBracketed,
       {Arg::AssocType}},
      {"X<Item<'a> = &'a u8>", false, false, 1, "X", Args::AngleBracketed, {Arg::AssocType}},
      {"X<N = 3>", false, false, 1, "X", Args::AngleBracketed, {Arg::AssocConst}},
      {"X<Item: Send + 'static>", false, false, 1, "X", Args::AngleBracketed, {Arg::Constraint}},
      {"X<'a, T, 3, A = B, C: D>",
       false,
       false,
       1,
       "X",
       Args::AngleBracketed,
       {Arg::Lifetime, Arg::Type, Arg::Const, Arg::AssocType, Arg::Constraint}},
      {"X<A::B>", false, false, 1, "X", Args::AngleBracketed, {Arg::Type}},
      {"Fn(A, B) -> C", false, false, 1, "Fn", Args::Parenthesized, {}},
      {"a::b<T>::c", false, false, 3, "c", Args::None, {}},
      {"std::primitive::bool", false, false, 3, "bool", Args::None, {}},
  };
  for (const Case& c : cases) {
    ast::Type ty = must_parse(lexed(c.text));
    ASSERT_EQ(ty.kind, Kind::Path) << c.text;
    EXPECT_EQ(ty.path.leading_colon, c.leading_colon) << c.text;
    EXPECT_EQ(ty.qself, c.qself) << c.text;
    // Must stop the test on a mismatch, since calling back() on an empty segment list would be
    // undefined.
    ASSERT_EQ(ty.path.segments.size(), c.segments) << c.text;
    const ast::PathSegment& last = ty.path.segments.back();
    EXPECT_EQ(last.ident.text, c.last_ident) << c.text;
    EXPECT_EQ(last.args, c.args) << c.text;
    std::vector<Arg> kinds;
    for (const ast::GenericArgument& a : last.angle_args) kinds.push_back(a.kind);
    EXPECT_EQ(kinds, c.arg_kinds) << c.text;
    // `type` holds one element for a plain type argument and none for the other kinds, so
    // `type[0]` may be read only after checking the kind. The right-hand side of `Item = Vec<u8>`
    // is not stored there.
    for (const ast::GenericArgument& a : last.angle_args) {
      EXPECT_EQ(a.type.size(), a.kind == Arg::Type ? 1u : 0u) << c.text;
    }
  }
  // Each node keeps exactly its own tokens.
  ast::Type ty = must_parse(lexed("a::Map<'a, Vec<u8>, 3>"));
  EXPECT_EQ(print(ty.path.tokens), canon("a::Map<'a, Vec<u8>, 3>"));
  // Segment 0 is `a`, so segment 1 is `Map` together with its arguments, without the `::` before
  // it.
  EXPECT_EQ(print(ty.path.segments[1].tokens), canon("Map<'a, Vec<u8>, 3>"));
  const auto& args = ty.path.segments[1].angle_args;
  EXPECT_EQ(print(args[0].tokens), canon("'a"));
  EXPECT_EQ(print(args[1].tokens), canon("Vec<u8>"));
  // The argument and the type node inside it cover the same tokens here, as a type argument has
  // nothing around its type.
  EXPECT_EQ(print(args[1].type[0].tokens), canon("Vec<u8>"));
  EXPECT_EQ(print(args[2].tokens), canon("3"));
}

// A type that passed through `macro_rules!` as `$t:ty` arrives in an invisible group.
TEST(SyntaxType, InvisibleGroups) {
  // Builds a group within a group around `Vec<T>`. The parser is expected to keep one Group node
  // for each layer, each with a single element, and not to collapse them.
  TokenStream inner = lexed("Vec<T>");
  TokenStream once;
  once.push_group(Delimiter::None, inner.slice(), Span::call_site());
  TokenStream twice;
  twice.push_group(Delimiter::None, once.slice(), Span::call_site());
  ast::Type ty = must_parse(twice);
  ASSERT_EQ(ty.kind, Kind::Group);
  ASSERT_EQ(ty.elems.size(), 1u);
  ASSERT_EQ(ty.elems[0].kind, Kind::Group);
  ASSERT_EQ(ty.elems[0].elems.size(), 1u);
  EXPECT_EQ(ty.elems[0].elems[0].kind, Kind::Path);
  EXPECT_EQ(print(ty.elems[0].elems[0].tokens), canon("Vec<T>"));
  // Invisible groups leave no mark in printed text, so comparing print() results would not notice
  // a lost layer. The token count does.
  EXPECT_EQ(ty.tokens.size(), twice.size());

  // Inside generic arguments too: `Option<$t>`.
  TokenStream option = lexed("Option<");
  // The stream is put together by hand because an invisible group cannot be written in source
  // text. `Option<` lexes on its own, since angle brackets are plain punctuation and need no
  // partner.
  option.append(once);
  option.push_punct('>', Spacing::Alone, Span::call_site());
  ast::Type opt = must_parse(option);
  ASSERT_EQ(opt.path.segments[0].angle_args.size(), 1u);
  EXPECT_EQ(opt.path.segments[0].angle_args[0].type[0].kind, Kind::Group);
}

// `>>`, `>=` and `>>=` after nested arguments arrive as joint punctuation; the type takes
// only the `>` marks it needs.
TEST(SyntaxType, EndsInsideJointPunctuation) {
  // `type` is what the parser should take and `rest` what it should leave in the stream. In
  // `Vec<Vec<u8>>= x` the type takes two marks of `>>=` and leaves `= x`; in `Vec<u8>>= x` it
  // takes one and leaves `>= x`. After `&` or a `fn` return arrow an unparenthesised `+` ends the
  // type, so `+ B` is left over.
  struct Case {
    const char* text;
    const char* type;
    const char* rest;
  };
  const Case cases[] = {
      {"Vec<u8>= x", "Vec<u8>", "= x"},   {"Vec<Vec<u8>>= x", "Vec<Vec<u8>>", "= x"},
      {"Vec<u8>>= x", "Vec<u8>", ">= x"}, {"Vec<u8>>> x", "Vec<u8>", ">> x"},
      {"&dyn A + B", "&dyn A", "+ B"},    {"fn() -> A + B", "fn() -> A", "+ B"},
      {"u8, u16", "u8", ", u16"},         {"T: Copy", "T", ": Copy"},
      {"T::X: Copy", "T::X", ": Copy"},
  };
  for (const Case& c : cases) {
    TokenStream tokens = lexed(c.text);
    ParseStream in(tokens.slice());
    Result<ast::Type> ty = parse_type(in);
    ASSERT_TRUE(ty.ok()) << c.text << ": " << ty.error().message;
    EXPECT_EQ(print(ty->tokens), canon(c.type)) << c.text;
    EXPECT_EQ(print(in.rest()), canon(c.rest)) << c.text;
    // In `Vec<u8>= x` the closing `>` was joined to the `=` after it. The node's copy must end in
    // Alone, or the mark would seem to join whatever token is later placed behind the type.
    EXPECT_EQ(ty->tokens.tokens().back().spacing, Spacing::Alone) << c.text;
  }
}

TEST(SyntaxType, ErrorsPointAtTheOffendingToken) {
  // `at` is the source text under the start of the error. It is empty when the input runs out at
  // the top level, but when a bracketed group runs out it is the whole group, as with `[u8; ]`.
  struct Case {
    const char* text;
    const char* message;
    const char* at;
  };
  const Case cases[] = {
      {"", "unexpected end of input, expected a type", ""},
      {"Vec<u8", "unexpected end of input, expected `,` or `>`", ""},
      {"Vec<u8 u16>", "expected `,` or `>`", "u16"},
      {"*T", "expected `mut` or `const` keyword in raw pointer type", "T"},
      {"[u8; ]", "unexpected end of input, expected an expression", "[u8; ]"},
      {"[u8 3]", "expected `;`", "3"},
      {"(u8 u16)", "expected `,`", "u16"},
      {"dyn", "unexpected end of input, expected trait bound", ""},
      {"impl 3", "expected trait bound", "3"},
      {"struct", "expected a type, found keyword `struct`", "struct"},
      {"?Sized", "expected a type", "?"},
      {"<T as>::X", "expected identifier", ">"},
      {"<T as X>", "unexpected end of input, expected `::`", ""},
      {"fn(u8 u16)", "expected `,`", "u16"},
      {"a::", "unexpected token", ":"},
  };
  for (const Case& c : cases) {
    // These cases go through lex() with a source map, not the template lexer, so that the span of
    // an error can be turned back into text.
    SourceMap map;
    const uint32_t file = map.add_file("t.rs", c.text);
    Result<TokenStream> tokens = lex(map, file);
    ASSERT_TRUE(tokens.ok()) << c.text;
    ParseStream in(tokens->slice());
    Result<ast::Type> ty = parse_type(in);
    // A type that parses but leaves tokens behind must be rejected too, so a successful parse is
    // followed by a check for the end, and either error is judged below.
    Status end = ty.ok() ? in.expect_end() : Status(ty.error());
    ASSERT_FALSE(end.ok()) << c.text;
    EXPECT_EQ(end.error().message, c.message) << c.text;
    EXPECT_EQ(map.text(end.error().start), c.at) << c.text;
  }
}

TEST(SyntaxType, DeepNestingIsAnError) {
  // Each row recurses through a different form, so every one of these paths has to count its
  // depth. The last row mixes two: 200 repeats of `[&` make 400 levels, over the limit of 256,
  // though neither form alone would pass it.
  const std::string cases[] = {
      repeat("Vec<", 5000) + "u8" + repeat(">", 5000),
      repeat("&", 100000) + "u8",
      repeat("*const ", 5000) + "u8",
      repeat("<", 5000) + "T" + repeat(">::X", 5000),
      "dyn " + repeat("Fn() -> dyn ", 5000) + "X",
      repeat("[&", 200) + "u8" + repeat("]", 200),
  };
  for (const std::string& text : cases) {
    // extent_of copies the message out of the result, so it can be compared after the stream and
    // parser are gone.
    Extent e = extent_of(text, [](ParseStream& in) { return parse_type(in); });
    // Only the first 30 characters are shown, as the texts run to 100000 characters and more.
    EXPECT_FALSE(e.ok) << text.substr(0, 30);
    EXPECT_EQ(e.error, "syntax nested more than 256 levels deep") << text.substr(0, 30);
  }
  // Just inside the limit is fine.
  Extent ok = extent_of(repeat("Vec<", 200) + "u8" + repeat(">", 200),
                        [](ParseStream& in) { return parse_type(in); });
  EXPECT_TRUE(ok.ok) << ok.error;
}

}  // namespace
}  // namespace rs
