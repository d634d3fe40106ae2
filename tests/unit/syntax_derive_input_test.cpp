// Derive inputs of every shape, their attributes, visibilities, fields and variants; the
// generics split an impl header needs; and the errors of malformed items.
#include <gtest/gtest.h>

#include <string>

#include "rust/source_map.h"
#include "syntax_test_util.h"

namespace rs {
namespace {

using syntax_test::canon;
using syntax_test::lexed;
using syntax_test::repeat;
using Body = ast::DeriveInput::Body;
using Style = ast::Fields::Style;

// Lexes and parses `text`, which the caller expects to be valid. On failure it records a non-fatal
// failure with the source text and hands back a default `DeriveInput`, since gtest's `ASSERT_`
// macros cannot be used in a function that returns a value. The calling test therefore keeps
// running, and must assert a size before it indexes into the result.
ast::DeriveInput must_parse(std::string_view text) {
  TokenStream tokens = lexed(text);
  // The stream is local and gone once the helper returns, while callers go on printing parts of
  // the tree, so nothing in the tree may depend on it.
  Result<ast::DeriveInput> input = parse_derive_input(tokens.slice());
  // `error()` is read only when the parse failed; on success the message part stays empty.
  EXPECT_TRUE(input.ok()) << text << ": " << (input ? "" : input.error().message);
  return input ? std::move(*input) : ast::DeriveInput{};
}

TEST(SyntaxDeriveInput, Shapes) {
  struct Case {
    const char* text;
    Body body;
    // Compared only for structs and unions. The enum rows hold `Unit` here just to fill the
    // column.
    Style style;
    size_t count;  // fields, or variants for an enum
  };
  // The rows put the `where` clause in both of its places: before the braces of a named struct,
  // but after the parentheses of a tuple struct. `S {}`, `S()` and `S;` all have zero fields and
  // differ only in style. `struct union;` shows that `union` is still usable as a name, and a
  // trailing comma adds neither a field nor a variant.
  const Case cases[] = {
      {"struct S { a: u8, pub b: Vec<u8>, }", Body::Struct, Style::Named, 2},
      {"struct S {}", Body::Struct, Style::Named, 0},
      {"struct S(u8, pub(crate) String);", Body::Struct, Style::Unnamed, 2},
      {"struct S();", Body::Struct, Style::Unnamed, 0},
      {"struct S;", Body::Struct, Style::Unit, 0},
      {"struct S<T>(T) where T: Copy;", Body::Struct, Style::Unnamed, 1},
      {"struct S<T> where T: Copy { a: T }", Body::Struct, Style::Named, 1},
      {"struct S where u8: Copy;", Body::Struct, Style::Unit, 0},
      {"pub(crate) enum E { A, B(u8), C { x: u8 }, }", Body::Enum, Style::Unit, 3},
      {"enum E {}", Body::Enum, Style::Unit, 0},
      {"enum E<T> where T: Copy { A(T) }", Body::Enum, Style::Unit, 1},
      {"union U { a: u8, b: f32 }", Body::Union, Style::Named, 2},
      {"struct union;", Body::Struct, Style::Unit, 0},
      {"struct r#type { r#match: u8 }", Body::Struct, Style::Named, 1},
  };
  for (const Case& c : cases) {
    ast::DeriveInput input = must_parse(c.text);
    EXPECT_EQ(input.body, c.body) << c.text;
    // An enum keeps its members in `variants`, so `count` is compared with those; for the other
    // bodies it is the number of fields.
    if (c.body == Body::Enum) {
      EXPECT_EQ(input.variants.size(), c.count) << c.text;
    } else {
      EXPECT_EQ(input.fields.style, c.style) << c.text;
      EXPECT_EQ(input.fields.fields.size(), c.count) << c.text;
    }
  }
}

TEST(SyntaxDeriveInput, FieldsKeepTheirParts) {
  ast::DeriveInput input = must_parse(
      "/// Doc\n#[derive(Debug)] pub struct Cli<'a> {\n"
      "  /// Name\n  #[arg(short, long = \"n\")] pub name: Option<&'a str>,\n"
      "  count: Vec<Vec<u8>>,\n}");
  EXPECT_EQ(input.ident.text, "Cli");
  EXPECT_EQ(print(input.vis.tokens), "pub");
  // A doc comment counts as an attribute: `/// Doc` and `#[derive(Debug)]` make two.
  ASSERT_EQ(input.attrs.size(), 2u);
  // The comma after the last field must not produce a third one. The assertion also guards the
  // indexing below.
  ASSERT_EQ(input.fields.fields.size(), 2u);
  const ast::Field& name = input.fields.fields[0];
  ASSERT_TRUE(name.ident.has_value());
  EXPECT_EQ(name.ident->text, "name");
  EXPECT_EQ(name.attrs.size(), 2u);
  EXPECT_EQ(print(name.vis.tokens), "pub");
  EXPECT_EQ(print(name.ty.tokens), canon("Option<&'a str>"));
  // A field's tokens run from its first attribute to the end of its type, without the comma that
  // separates it from the next field. The doc text keeps the space that followed the slashes,
  // hence `" Name"`.
  EXPECT_EQ(print(name.tokens),
            canon("#[doc = \" Name\"] #[arg(short, long = \"n\")] pub name: Option<&'a str>"));
  const ast::Field& count = input.fields.fields[1];
  // A field without a visibility has an empty token list there, so callers can print it
  // unconditionally.
  EXPECT_TRUE(count.vis.tokens.empty());
  // The `>>` has to close two argument lists, one `>` each. If it were taken as a shift operator,
  // the type would not end before the comma.
  EXPECT_EQ(print(count.tokens), canon("count: Vec<Vec<u8>>"));
}

TEST(SyntaxDeriveInput, Variants) {
  ast::DeriveInput input = must_parse(
      "enum E { #[value(name = \"a\")] A = 1 << 2, B(u8, #[arg] String), C { x: u8 } = -3, D }");
  // Asserted because the references below index up to 3. `D` has no comma after it and still
  // counts.
  ASSERT_EQ(input.variants.size(), 4u);
  const ast::Variant& a = input.variants[0];
  EXPECT_EQ(a.ident.text, "A");
  EXPECT_EQ(a.attrs.size(), 1u);
  EXPECT_EQ(a.fields.style, Style::Unit);
  ASSERT_TRUE(a.discriminant.has_value());
  // The discriminant is a whole expression, which ends at the comma before `B`; taking a single
  // literal would stop at `1`.
  EXPECT_EQ(print(a.discriminant->tokens), canon("1 << 2"));
  // The variant's own tokens include both its attributes and its discriminant, but not the comma
  // after it.
  EXPECT_EQ(print(a.tokens), canon("#[value(name = \"a\")] A = 1 << 2"));
  const ast::Variant& b = input.variants[1];
  EXPECT_EQ(b.fields.style, Style::Unnamed);
  ASSERT_EQ(b.fields.fields.size(), 2u);
  // Tuple fields have no name, which is told by an empty optional and not by an empty identifier.
  EXPECT_FALSE(b.fields.fields[0].ident.has_value());
  EXPECT_EQ(b.fields.fields[1].attrs.size(), 1u);
  EXPECT_FALSE(b.discriminant.has_value());
  const ast::Variant& c = input.variants[2];
  EXPECT_EQ(c.fields.style, Style::Named);
  // A discriminant may follow a variant that has fields, so the parser has to look for `=` after
  // the closing brace as well.
  EXPECT_EQ(print(c.discriminant->tokens), canon("-3"));
  EXPECT_EQ(input.variants[3].fields.style, Style::Unit);
}

TEST(SyntaxAttribute, Metas) {
  using Meta = ast::Attribute::Meta;
  struct Case {
    const char* text;
    Meta meta;
    const char* path;
    const char* args;  // list arguments or name-value value
  };
  // Parentheses, brackets and braces all give a `List`, and `args` holds what is between them
  // without the delimiters. `unsafe` is accepted as a path although it is a keyword. A value may
  // be any expression, such as the `concat!` call, and `/// text` reads as the name-value form
  // with the leading space kept in the string.
  const Case cases[] = {
      {"#[inline]", Meta::Path, "inline", ""},
      {"#[derive(Debug, Clone)]", Meta::List, "derive", "Debug, Clone"},
      {"#[a::b(c = 1)]", Meta::List, "a::b", "c = 1"},
      {"#[::a[x]]", Meta::List, "::a", "x"},
      {"#[a { x }]", Meta::List, "a", "x"},
      {"#[unsafe(no_mangle)]", Meta::List, "unsafe", "no_mangle"},
      {"#[doc = \" text\"]", Meta::NameValue, "doc", "\" text\""},
      {"#[path = concat!(\"a\", \"b\")]", Meta::NameValue, "path", "concat!(\"a\", \"b\")"},
      {"/// text", Meta::NameValue, "doc", "\" text\""},
  };
  for (const Case& c : cases) {
    TokenStream tokens = lexed(c.text);
    ParseStream in(tokens.slice());
    Result<std::vector<ast::Attribute>> attrs = parse_outer_attributes(in);
    // Ends the test at the first failure, because the lines below dereference the result.
    ASSERT_TRUE(attrs.ok()) << c.text << ": " << attrs.error().message;
    ASSERT_EQ(attrs->size(), 1u) << c.text;
    const ast::Attribute& a = attrs->front();
    EXPECT_EQ(a.meta, c.meta) << c.text;
    EXPECT_EQ(print(a.path.tokens), canon(c.path)) << c.text;
    // One column serves both forms: a list is checked through `args`, the other two through
    // `value`. For a bare path such as `#[inline]` that means `value` must be empty.
    EXPECT_EQ(print(c.meta == Meta::List ? a.args : a.value), canon(c.args)) << c.text;
    // The attribute's tokens cover the entire input, `#` and brackets included. The comparison is
    // with the lexed stream and not the text, so it holds for the doc comment too.
    EXPECT_EQ(print(a.tokens), print(tokens)) << c.text;
    EXPECT_TRUE(in.is_empty());
  }
  // `#[$meta]` from a declarative macro: the meta item in an invisible group.
  TokenStream meta = lexed("arg(long)");
  TokenStream bracket;
  // Source text has no spelling for an invisible group, so the stream is built by hand: `#`, then
  // a bracket group whose only content is a `None` group around `arg(long)`.
  bracket.push_group(Delimiter::None, meta.slice(), Span::call_site());
  TokenStream attr;
  attr.push_punct('#', Spacing::Alone, Span::call_site());
  attr.push_group(Delimiter::Bracket, bracket.slice(), Span::call_site());
  ParseStream in(attr.slice());
  Result<std::vector<ast::Attribute>> attrs = parse_outer_attributes(in);
  ASSERT_TRUE(attrs.ok()) << attrs.error().message;
  // The parser has to step into the invisible group to find the path and its list; seen from
  // outside, the brackets hold one group and no path.
  EXPECT_EQ(attrs->front().meta, Meta::List);
  EXPECT_EQ(print(attrs->front().args), "long");
}

TEST(SyntaxVisibility, Forms) {
  struct Case {
    const char* field;  // a tuple-struct field
    const char* vis;
    const char* type;
  };
  const Case cases[] = {
      {"u8", "", "u8"},
      {"pub u8", "pub", "u8"},
      {"pub(crate) u8", "pub(crate)", "u8"},
      {"pub(self) u8", "pub(self)", "u8"},
      {"pub(super) u8", "pub(super)", "u8"},
      {"pub(in crate::a) u8", "pub(in crate::a)", "u8"},
      {"pub(in super::super) u8", "pub(in super::super)", "u8"},
      // Not restrictions: the parentheses are the field's type.
      {"pub (u8, u16)", "pub", "(u8, u16)"},
      {"pub (crate::A)", "pub", "(crate::A)"},
      {"pub ()", "pub", "()"},
  };
  for (const Case& c : cases) {
    // A tuple field is the place where the two readings compete, since its type may itself begin
    // with a parenthesis right after `pub`.
    std::string text = std::string("struct S(") + c.field + ");";
    ast::DeriveInput input = must_parse(text);
    // In `pub (u8, u16)` the inner comma belongs to the tuple type, so there is still one field.
    ASSERT_EQ(input.fields.fields.size(), 1u) << text;
    // Checked together with the type, this fixes where the split falls: `pub(crate) u8` gives the
    // parentheses to the visibility, `pub (crate::A)` gives them to the type, though both start
    // with `crate`.
    EXPECT_EQ(print(input.fields.fields[0].vis.tokens), canon(c.vis)) << text;
    EXPECT_EQ(print(input.fields.fields[0].ty.tokens), canon(c.type)) << text;
  }
  // `$vis:vis` arrives as an invisible group; an inherited one as an empty group.
  for (const char* vis : {"pub(crate)", ""}) {
    TokenStream tokens;
    // The temporary from `lexed` lives until the end of this statement, so its slice is valid
    // during the call. For `""` this pushes a group with nothing in it.
    tokens.push_group(Delimiter::None, lexed(vis).slice(), Span::call_site());
    tokens.append(lexed("struct S;"));
    Result<ast::DeriveInput> input = parse_derive_input(tokens.slice());
    ASSERT_TRUE(input.ok()) << vis << ": " << input.error().message;
    // The group itself leaves no mark in the printed visibility. With the empty group, the parser
    // must still move past it to reach `struct`.
    EXPECT_EQ(print(input->vis.tokens), canon(vis));
  }
}

// impl_generics keeps bounds and drops defaults, ty_generics names the parameters, and the
// where clause is passed on as written; lifetimes come first in both lists.
TEST(SyntaxGenerics, SplitForImpl) {
  // An empty string means that no tokens at all are produced: `struct B;` and `struct C<> {}` both
  // give nothing, not a pair of empty angle brackets.
  struct Case {
    const char* item;
    const char* impl_generics;
    const char* ty_generics;
    const char* where_clause;
  };
  // In the first row `= u8` and `= 3` disappear from the impl list, since Rust does not allow
  // defaults there. Row `G` declares `T, 'b, 'c` and gets `'b, 'c, T` in both lists. Row `H` keeps
  // `#[cfg(x)]` and the bare colon of `U:` in the impl list only. A default has to be skipped as a
  // unit: in row `I` it is a block, and in row `E` its closing `>>>` also ends the parameter list.
  const Case cases[] = {
      {"struct A<'a, T: Clone + 'a = u8, const N: usize = 3> where T: Send;",
       "<'a, T: Clone + 'a, const N: usize>", "<'a, T, N>", "where T: Send"},
      {"struct B;", "", "", ""},
      {"struct C<> {}", "", "", ""},
      {"struct D<T> where;", "<T>", "<T>", ""},
      {"struct E<T = Vec<Vec<u8>>>(T);", "<T>", "<T>", ""},
      {"struct F<T: Iterator<Item = Vec<u8>>>(T);", "<T: Iterator<Item = Vec<u8>> >", "<T>", ""},
      {"struct G<T, 'b: 'c + 'd, 'c>(T);", "<'b: 'c + 'd, 'c, T>", "<'b, 'c, T>", ""},
      {"struct H<#[cfg(x)] T: ?Sized, U:>(T, U);", "< #[cfg(x)] T: ?Sized, U: >", "<T, U>", ""},
      {"struct I<const N: usize = { 1 + 2 }, T: Default = ()>;", "<const N: usize, T: Default>",
       "<N, T>", ""},
      {"enum J<'a, T: 'a + Fn() -> u8 + Send> { A(&'a T) }", "<'a, T: 'a + Fn() -> u8 + Send>",
       "<'a, T>", ""},
      {"struct K<T: for<'a> Fn(&'a u8) -> bool, const B: bool = false>(T);",
       "<T: for<'a> Fn(&'a u8) -> bool, const B: bool>", "<T, B>", ""},
      {"struct L<T>(T) where for<'x> &'x T: IntoIterator<Item = &'x u8>, 'static: 'static, "
       "Vec<T>: Clone,;",
       "<T>", "<T>",
       "where for<'x> &'x T: IntoIterator<Item = &'x u8>, 'static: 'static, Vec<T>: Clone,"},
      {"struct M<T> where T: ?Sized + (Send), <T as X>::Y: Copy { t: T }", "<T>", "<T>",
       "where T: ?Sized + (Send), <T as X>::Y: Copy"},
      {"struct N<const N: i32 = -1, T = dyn Fn() + Send>;", "<const N: i32, T>", "<N, T>", ""},
  };
  for (const Case& c : cases) {
    ast::DeriveInput input = must_parse(c.item);
    EXPECT_EQ(print(input.generics.impl_generics()), canon(c.impl_generics)) << c.item;
    // A const parameter is reduced to its name like the others, so `const N: usize = 3` becomes
    // `N`.
    EXPECT_EQ(print(input.generics.ty_generics()), canon(c.ty_generics)) << c.item;
    // A `where` without predicates yields nothing (row `D`), while a trailing comma after real
    // predicates is kept (row `L`).
    EXPECT_EQ(print(input.generics.where_clause_tokens()), canon(c.where_clause)) << c.item;
  }
}

TEST(SyntaxGenerics, Parameters) {
  using Kind = ast::GenericParam::Kind;
  ast::DeriveInput input =
      must_parse("struct A<#[x] 'a: 'b, T: Clone + 'a = u8, const N: usize = 3, U:>;");
  const auto& p = input.generics.params;
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].kind, Kind::Lifetime);
  EXPECT_EQ(print(p[0].attrs), canon("#[x]"));
  EXPECT_EQ(print(p[0].name), "'a");
  EXPECT_EQ(print(p[0].bounds), "'b");
  EXPECT_EQ(p[1].kind, Kind::Type);
  // The bounds stop before `=`; the default is stored apart, which is what lets the impl list
  // leave it out.
  EXPECT_EQ(print(p[1].bounds), canon("Clone + 'a"));
  EXPECT_EQ(print(p[1].default_value), "u8");
  EXPECT_EQ(p[2].kind, Kind::Const);
  EXPECT_EQ(print(p[2].name), "N");
  EXPECT_EQ(print(p[2].const_type), "usize");
  EXPECT_EQ(print(p[2].default_value), "3");
  // The flag tells `U:` from a plain `U`, as the bounds are empty in both cases.
  EXPECT_TRUE(p[3].colon);
  EXPECT_TRUE(p[3].bounds.empty());
  // The attribute on `'a` belongs to that parameter alone and must not carry over to the next one.
  EXPECT_FALSE(p[1].attrs.size());
}

TEST(SyntaxDeriveInput, ErrorsReadLikeACompilersAndPointAtTheToken) {
  struct Case {
    const char* text;
    const char* message;
    // The source text under the error's start span. It is empty when the whole input ran out, but
    // when a group ran out it is that entire group.
    const char* at;
  };
  // `struct S { a: }` ends inside the braces, so the error points at `{ a: }`. A group is one
  // token, which is why `struct S<T { }` points at `{ }` as a whole. In `struct S<T: > = u8>;` the
  // first `>` already closes the list with empty bounds, so the complaint is about `=` where a
  // body should start. `a:: u8` fails at its first colon because `::` does not stand in for `:`.
  const Case cases[] = {
      {"", "unexpected end of input, expected `struct`, `enum` or `union`", ""},
      {"fn f() {}", "expected `struct`, `enum` or `union`", "fn"},
      {"#![inner] struct S;", "expected `struct`, `enum` or `union`", "#"},
      {"union U;", "expected `where` or `{`", ";"},
      {"struct", "unexpected end of input, expected identifier", ""},
      {"struct struct;", "expected identifier, found keyword `struct`", "struct"},
      {"struct _;", "expected identifier", "_"},
      {"struct S { a: u8 b: u8 }", "expected `,`", "b"},
      {"struct S { a u8 }", "expected `:`", "u8"},
      {"struct S { a: }", "unexpected end of input, expected a type", "{ a: }"},
      {"struct S { a:: u8 }", "expected `:`", ":"},
      {"struct S(u8)", "unexpected end of input, expected `;`", ""},
      {"struct S(u8) x", "expected `;`", "x"},
      {"struct S; x", "unexpected token", "x"},
      {"struct S", "unexpected end of input, expected `where`, `{`, `(` or `;`", ""},
      {"struct S<T> where T: Copy [T];", "expected `{` or `;`", "[T]"},
      {"struct S<T { }", "expected `,` or `>`", "{ }"},
      {"struct S<T: > = u8>;", "expected `where`, `{`, `(` or `;`", "="},
      {"struct S<'a = u8>;", "expected `,` or `>`", "="},
      {"struct S<const N> ;", "expected `:`", ">"},
      {"struct S<T> where T Copy;", "expected `:`", "Copy"},
      {"struct S { pub(in) a: u8 }", "unexpected end of input, expected identifier", "(in)"},
      {"enum E { A = }", "unexpected end of input, expected an expression", "{ A = }"},
      {"enum E { A B }", "expected `,`", "B"},
      {"enum E { A(u8 u8) }", "expected `,`", "u8"},
      {"enum E { 1 }", "expected identifier", "1"},
      {"enum E;", "expected `where` or `{`", ";"},
      {"#[a = ] struct S;", "unexpected end of input, expected an expression", "[a = ]"},
      {"#[a b] struct S;", "expected `(`, `[`, `{` or `=`", "b"},
      {"#[a(x) y] struct S;", "unexpected token", "y"},
      {"#[] struct S;", "unexpected end of input, expected identifier", "[]"},
  };
  for (const Case& c : cases) {
    // Lexed through a map of its own and not through `lexed`, because the spans in the error can
    // only be turned back into text by the map that holds the file.
    SourceMap map;
    const uint32_t file = map.add_file("t.rs", c.text);
    Result<TokenStream> tokens = lex(map, file);
    ASSERT_TRUE(tokens.ok()) << c.text;
    Result<ast::DeriveInput> input = parse_derive_input(tokens->slice());
    ASSERT_FALSE(input.ok()) << c.text;
    EXPECT_EQ(input.error().message, c.message) << c.text;
    EXPECT_EQ(map.text(input.error().start), c.at) << c.text;
  }
}

TEST(SyntaxDeriveInput, KeywordsFollowTheEdition) {
  struct Case {
    const char* text;
    const char* result[4];  // 2015, 2018, 2021, 2024: "ok" or the error
  };
  const char* const kAsync = "expected identifier, found keyword `async`";
  const char* const kGen = "expected identifier, found keyword `gen`";
  // Parsing stops at the first error, so in the first row `async` hides whatever `await`, `dyn`
  // and `try` would give; `try` therefore has a row to itself. Raw identifiers are accepted in
  // each edition.
  const Case cases[] = {
      {"struct S { async: u8, await: u8, dyn: u8, try: u8 }", {"ok", kAsync, kAsync, kAsync}},
      {"struct S { try: u8 }",
       {"ok", "expected identifier, found keyword `try`",
        "expected identifier, found keyword `try`", "expected identifier, found keyword `try`"}},
      {"enum gen { A }", {"ok", "ok", "ok", kGen}},
      {"struct S<T: async + Copy>(T);",
       {"ok", "expected trait bound", "expected trait bound", "expected trait bound"}},
      {"struct S { r#async: u8, r#gen: u8, r#dyn: u8 }", {"ok", "ok", "ok", "ok"}},
  };
  for (const Case& c : cases) {
    // Lexed once and parsed four times: which words are keywords is decided by the parser from the
    // edition it is given, not by the lexer.
    TokenStream tokens = lexed(c.text);
    // `e` indexes both `kEditions` and the result column, so the two must keep the same order and
    // length.
    for (size_t e = 0; e < std::size(kEditions); ++e) {
      Result<ast::DeriveInput> input = parse_derive_input(tokens.slice(), kEditions[e]);
      EXPECT_EQ(input ? "ok" : input.error().message, c.result[e])
          << c.text << " in " << edition_name(kEditions[e]);
    }
  }
  // Before 2018 `dyn` starts a trait object only where a bound follows.
  for (Edition e : kEditions) {
    // `dyn::Q` is the ambiguous one: in 2015 it is a path whose first segment is `dyn`, later a
    // trait object with the bound `::Q`. `dyn Q` is a trait object in every edition.
    TokenStream tokens = lexed("struct S(dyn::Q, Box<dyn Q>, dyn Q);");
    Result<ast::DeriveInput> input = parse_derive_input(tokens.slice(), e);
    ASSERT_TRUE(input.ok()) << edition_name(e) << ": " << input.error().message;
    const auto& fields = input->fields.fields;
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].ty.kind,
              e == Edition::E2015 ? ast::Type::Kind::Path : ast::Type::Kind::TraitObject)
        << edition_name(e);
    EXPECT_EQ(fields[2].ty.kind, ast::Type::Kind::TraitObject) << edition_name(e);
  }
}

TEST(SyntaxDeriveInput, DeepNestingIsAnError) {
  // The depth here comes from syntax and not from delimiters: the `Fn()` groups stand side by
  // side, so it is the parser that has to notice. 3000 repeats are far above the limit of 256. The
  // last text has 200000 prefix operators and is expected to parse.
  const std::string cases[] = {
      "struct S { a: " + repeat("Vec<", 3000) + "u8" + repeat(">", 3000) + " }",
      "struct S<T: " + repeat("Fn() -> dyn ", 3000) + "X>;",
      "struct S<T> where T: " + repeat("Iterator<Item = ", 3000) + "u8" + repeat(">", 3000) + ";",
      "enum E { A = " + repeat("|| ", 3000) + "1 }",
      "#[a = " + repeat("-&", 100000) + "x] struct S;",
  };
  for (const std::string& text : cases) {
    TokenStream tokens = lexed(text);
    Result<ast::DeriveInput> input = parse_derive_input(tokens.slice());
    // Picks out the one case that must succeed by how its text begins; any new case starting with
    // `#[a` would land here too.
    if (text.rfind("#[a", 0) == 0) {
      EXPECT_TRUE(input.ok()) << input.error().message;  // prefix runs are a loop
      continue;
    }
    // Only the first 30 characters are printed, since the texts run to many thousands.
    ASSERT_FALSE(input.ok()) << text.substr(0, 30);
    EXPECT_EQ(input.error().message, "syntax nested more than 256 levels deep");
  }
}

}  // namespace
}  // namespace rs
