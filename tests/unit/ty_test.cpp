// Field type shapes: the classification table, inner types, and the single-segment rule
// (longer paths, qualified paths and odd arguments are never recognised).
#include "src/utils/ty.h"

#include <gtest/gtest.h>

#include "derive_test_util.h"

namespace varlo {
namespace {

// Reads one type from `tokens` and expects nothing after it. A failed parse is recorded and yields
// a default Type. Callers keep the result after a temporary stream is gone, so it has to own its
// tokens.
rs::ast::Type type_of(const rs::TokenStream& tokens) {
  rs::ParseStream in(tokens.slice());
  rs::Result<rs::ast::Type> ty = rs::parse_type(in);
  EXPECT_TRUE(ty.ok()) << rs::print(tokens.slice()) << ": " << ty.error().message;
  EXPECT_TRUE(in.is_empty()) << rs::print(tokens.slice());
  return ty ? std::move(*ty) : rs::ast::Type{};
}

rs::ast::Type parse_ty(std::string_view text) {
  rs::Result<rs::TokenStream> tokens = rs::lex_template(text);
  EXPECT_TRUE(tokens.ok()) << text;
  return type_of(tokens ? *tokens : rs::TokenStream{});
}

// The type wrapped in an invisible group, as a declarative macro hands it over.
rs::ast::Type parse_grouped(std::string_view text) {
  // The text is lexed first and then becomes the contents of a group without visible delimiters,
  // which source text cannot express.
  rs::Result<rs::TokenStream> inner = rs::lex_template(text);
  EXPECT_TRUE(inner.ok());
  rs::TokenStream outer;
  outer.push_group(rs::Delimiter::None, inner->slice(), rs::Span::call_site());
  return type_of(outer);
}

TEST(Ty, Classification) {
  // `inner` is the type left after the recognised wrappers are peeled off. For Other and Unit
  // nothing is peeled and the type itself is expected back.
  struct Case {
    const char* type;
    Ty shape;
    const char* inner;
  };
  // At most two layers are looked at: `Option<Option<Vec<String>>>` is OptionOption with
  // `Vec<String>` left inside. The inner layer follows the same single-segment rule, so
  // `Option<std::vec::Vec<u8>>` is only an Option. A wrapper needs exactly one argument and it
  // must be a type; a trailing comma as in `Option<u8,>` does not add one.
  const Case cases[] = {
      {"u32", Ty::Other, "u32"},
      {"String", Ty::Other, "String"},
      {"bool", Ty::Other, "bool"},
      {"PathBuf", Ty::Other, "PathBuf"},
      {"Box<T>", Ty::Other, "Box<T>"},
      {"()", Ty::Unit, "()"},
      {"((),)", Ty::Other, "((),)"},
      {"Vec<String>", Ty::Vec, "String"},
      {"Vec<Vec<String>>", Ty::Vec, "Vec<String>"},
      {"Option<String>", Ty::Option, "String"},
      {"Option<Option<String>>", Ty::OptionOption, "String"},
      {"Option<Vec<String>>", Ty::OptionVec, "String"},
      {"Option<Vec<Vec<u8>>>", Ty::OptionVec, "Vec<u8>"},
      {"Option<Option<Vec<String>>>", Ty::OptionOption, "Vec<String>"},
      {"std::vec::Vec<String>", Ty::Other, "std::vec::Vec<String>"},
      {"::std::option::Option<u8>", Ty::Other, "::std::option::Option<u8>"},
      {"<X as Trait>::Option<u8>", Ty::Other, "<X as Trait>::Option<u8>"},
      {"Option", Ty::Other, "Option"},
      {"Option<'a>", Ty::Other, "Option<'a>"},
      {"Option<u8, u16>", Ty::Other, "Option<u8, u16>"},
      {"Vec<3>", Ty::Other, "Vec<3>"},
      {"Option<std::vec::Vec<u8>>", Ty::Option, "std::vec::Vec<u8>"},
      {"&Vec<u8>", Ty::Other, "&Vec<u8>"},
      {"(Vec<u8>)", Ty::Other, "(Vec<u8>)"},
      {"Option<u8,>", Ty::Option, "u8"},
      {"Option<T = u8>", Ty::Other, "Option<T = u8>"},
      {"Option<T: Copy>", Ty::Other, "Option<T: Copy>"},
      {"Vec<{ N }>", Ty::Other, "Vec<{ N }>"},
      {"Option()", Ty::Other, "Option()"},
      {"Option<>", Ty::Other, "Option<>"},
      {"Option<Vec>", Ty::Option, "Vec"},
  };
  for (const Case& c : cases) {
    const rs::ast::Type ty = parse_ty(c.type);
    // from_type wraps the shape with a span, and the dereference compares the shape alone.
    EXPECT_EQ(*Ty::from_type(ty), c.shape) << c.type;
    EXPECT_EQ(rs::print(inner_type(ty).tokens.slice()), testing::canonical(c.inner)) << c.type;
  }
}

TEST(Ty, InvisibleGroupsAreSeenThroughExceptForUnit) {
  EXPECT_EQ(*Ty::from_type(parse_grouped("Vec<u8>")), Ty::Vec);
  EXPECT_EQ(*Ty::from_type(parse_grouped("Option<u8>")), Ty::Option);
  // A plain `()` is Unit, but the same type inside an invisible group is Other, because the unit
  // test does not look into groups.
  EXPECT_EQ(*Ty::from_type(parse_grouped("()")), Ty::Other);
  EXPECT_EQ(rs::print(inner_type(parse_grouped("Vec<u8>")).tokens.slice()), "u8");
  EXPECT_TRUE(is_simple_ty(parse_grouped("bool"), "bool"));
}

TEST(Ty, DisplayStrings) {
  const std::pair<Ty, const char*> names[] = {{Ty::Unit, "()"},
                                              {Ty::Vec, "Vec<T>"},
                                              {Ty::Option, "Option<T>"},
                                              {Ty::OptionOption, "Option<Option<T>>"},
                                              {Ty::OptionVec, "Option<Vec<T>>"},
                                              {Ty::Other, "...other..."}};
  for (const auto& [ty, text] : names) EXPECT_EQ(ty.as_str(), text);
}

TEST(Ty, SimpleAndGenericTests) {
  EXPECT_TRUE(is_simple_ty(parse_ty("bool"), "bool"));
  // Each of these departs from the bare identifier in one way: empty angle brackets, a longer
  // path, a reference, a leading `::` or the raw prefix.
  for (const char* t : {"bool<>", "std::primitive::bool", "&bool", "::bool", "r#bool"}) {
    EXPECT_FALSE(is_simple_ty(parse_ty(t), "bool")) << t;
  }
  EXPECT_TRUE(is_unit_ty(parse_ty("()")));
  // This is a tuple with one element that happens to be a unit, so it is not the unit type.
  EXPECT_FALSE(is_unit_ty(parse_ty("((),)")));
  EXPECT_TRUE(is_generic_ty(parse_ty("Vec<u8>"), "Vec"));
  EXPECT_FALSE(is_generic_ty(parse_ty("Vec<u8>"), "Option"));

  const rs::ast::Type boxed = parse_ty("Box<T>");
  // The lookups return null when there is no match, so this has to stop the test before the
  // pointer is dereferenced below.
  ASSERT_NE(sub_type(boxed), nullptr);
  EXPECT_EQ(rs::print(sub_type(boxed)->tokens.slice()), "T");
  // Two type arguments leave no single inner type to return.
  EXPECT_EQ(sub_type(parse_ty("HashMap<K, V>")), nullptr);
  EXPECT_EQ(subty_if_name(parse_ty("Option<u8>"), "Vec"), nullptr);
  // Two segments: a path counts only if its last segment is also its first.
  EXPECT_EQ(only_last_segment(parse_ty("a::b")), nullptr);

  // The second argument is the answer to give if the type is a `Vec` with an argument, and it
  // comes back unchanged. Otherwise the result is empty, as for a bare `Vec` or an `Option<u8>`.
  EXPECT_EQ(get_vec_ty(parse_ty("Vec<u8>"), Ty::OptionVec), Ty::OptionVec);
  EXPECT_EQ(get_vec_ty(parse_ty("Vec<u8>"), Ty::Vec), Ty::Vec);
  EXPECT_FALSE(get_vec_ty(parse_ty("Vec"), Ty::Vec));
  EXPECT_FALSE(get_vec_ty(parse_ty("Option<u8>"), Ty::Vec));
  // The predicate sees the path's segment and decides whether its argument may be returned, so
  // `Rc<str>` gives null although it has one.
  auto is_box = [](const rs::ast::PathSegment& seg) { return seg.ident.is_ident("Box"); };
  ASSERT_NE(subty_if(parse_ty("Box<str>"), is_box), nullptr);
  EXPECT_EQ(subty_if(parse_ty("Rc<str>"), is_box), nullptr);
  EXPECT_EQ(only_one(std::vector<int>{}), nullptr);
  EXPECT_EQ(only_one(std::vector<int>{1, 2}), nullptr);
  ASSERT_NE(only_one(std::vector<int>{7}), nullptr);
  // The temporary vector lives until the end of the full expression, so the pointer is still valid
  // when it is read here.
  EXPECT_EQ(*only_one(std::vector<int>{7}), 7);
  ASSERT_NE(only_last_segment(parse_ty("Foo<u8>")), nullptr);
}

TEST(Ty, SpannedAtTheType) {
  testing::Source src("struct S { a: Vec<u8> }");
  const rs::ast::DeriveInput input = src.derive_input();
  const Sp<Ty> ty = Ty::from_type(input.fields.fields.at(0).ty);
  // The span covers the first token of the type, `Vec`, and not the whole of `Vec<u8>`.
  EXPECT_EQ(src.text(ty.span()), "Vec");
}

}  // namespace
}  // namespace varlo
