// Typed default values: the block each setting generates, the value-enum variant, the span
// every written token carries, and the checks in their order.
#include <gtest/gtest.h>

#include "derive_test_util.h"

namespace varlo {
namespace {

using testing::FakeEnv;
using testing::Source;

// Expected block for one default. `ty` is the field's type and `val` the expression, so
// `display_block("u8", "3")` contains `let val : u8 = 3`. The static owns the string, built on
// first use, which is what lets the block hand out a `&'static str`. The cast to `fn ( ) ->
// String` works only for a closure that captures nothing.
std::string display_block(std::string_view ty, std::string_view val) {
  return "{ static DEFAULT_VALUE : ::std::sync::OnceLock < String > = ::std::sync::OnceLock::new "
         "( ) ; let s = DEFAULT_VALUE . get_or_init ( ( || { let val : " +
         std::string(ty) + " = " + std::string(val) +
         " ; ::std::string::ToString::to_string ( & val ) } ) as fn ( ) -> String ) ; let s : & "
         "'static str = & * s ; s }";
}

// Checks that the setting produced exactly one call, then prints everything the field generates.
// The sources have no doc comments, so any extra call would show up in the comparison. EXPECT_EQ
// does not stop the caller, which still gets the text to compare.
std::string only_method(const Item& item) {
  EXPECT_EQ(item.methods().size(), 1u);
  return rs::print(item.field_methods().slice());
}

// Both singular settings end up as a `.default_value` call. Without a value the expression is the
// type's `Default`. The `os` form stores an OsString, except with `value_enum`, where the last row
// shows the String block built from the possible value's name. `value_enum` counts whether it
// stands after the setting, as in the fourth row, or in an earlier attribute, as in the fifth.
TEST(TypedDefaults, SingularTemplates) {
  struct Case {
    const char* source;
    std::string expected;
  };
  const Case cases[] = {
      {"struct S { #[arg(default_value_t)] count: u8 }",
       ".default_value(" + display_block("u8", "< u8 as ::std::default::Default > :: default ( )") +
           ")"},
      {"struct S { #[arg(default_value_t = 3)] count: u8 }",
       ".default_value(" + display_block("u8", "3") + ")"},
      {"struct S { #[arg(default_value_os_t = PathBuf::from(\"a\"))] p: PathBuf }",
       ".default_value({ static DEFAULT_VALUE : ::std::sync::OnceLock < ::std::ffi::OsString > = "
       "::std::sync::OnceLock::new ( ) ; let s = DEFAULT_VALUE . get_or_init ( ( || { let val : "
       "PathBuf = PathBuf::from(\"a\") ; ::std::ffi::OsString::from ( val ) } ) as fn ( ) -> "
       "::std::ffi::OsString ) ; let s : & "
       "'static "
       "::std::ffi::OsStr = & * s ; s })"},
      {"struct S { #[arg(default_value_t = Color::Red, value_enum)] c: Color }",
       ".default_value({ static DEFAULT_VALUE : ::std::sync::OnceLock < String > = "
       "::std::sync::OnceLock::new ( ) ; let s = DEFAULT_VALUE . get_or_init ( ( || { let val : "
       "Color = Color::Red ; varlo::ValueEnum::to_possible_value ( & val ) . unwrap ( ) . "
       "get_name ( ) . to_owned ( ) } ) as fn ( ) -> String ) ; let s : & 'static str = & * s ; "
       "s })"},
      {"struct S { #[arg(value_enum)] #[arg(default_value_os_t)] c: Color }",
       ".default_value({ static DEFAULT_VALUE : ::std::sync::OnceLock < String > = "
       "::std::sync::OnceLock::new ( ) ; let s = DEFAULT_VALUE . get_or_init ( ( || { let val : "
       "Color = < Color as ::std::default::Default > :: default ( ) ; "
       "varlo::ValueEnum::to_possible_value ( & val ) . unwrap ( ) . get_name ( ) . to_owned ( ) "
       "} ) as fn ( ) -> String ) ; let s : & 'static str = & * s ; s })"},
  };
  FakeEnv env;
  for (const Case& c : cases) {
    Source src(c.source);
    auto item = testing::first_field_item(src, env);
    ASSERT_TRUE(item.ok()) << c.source << ": " << item.error().message;
    EXPECT_EQ(only_method(*item), testing::canonical(c.expected)) << c.source;
    // The typed setting is found as an ordinary default, because it is stored under the name
    // `default_value`.
    EXPECT_NE(item->find_default_method(), nullptr);
    // No row has `long` or `short`, and a default does not change what that makes the field.
    EXPECT_TRUE(item->is_positional());
  }
}

// Expected block for a list of defaults. DEFAULT_STRINGS owns the converted values, of type
// `item`, and DEFAULT_VALUES holds references of type `ref` into it. The first is filled inside
// the initializer of the second, so the references point at static data. `inner` is the element
// type, `map` converts one element, and `as_ref` borrows the result. The `Borrow` bound lets
// `expr` yield either elements or references to them.
std::string plural_block(std::string_view item, std::string_view inner, std::string_view map,
                         std::string_view ref, std::string_view as_ref, std::string_view expr) {
  // A string_view cannot be joined to a string with `+`, hence the copies; this one is used twice.
  const std::string i(item);
  return "{ { fn iter_to_vals < T > ( iterable : impl IntoIterator < Item = T > ) -> impl "
         "Iterator < Item = " +
         i + " > where T : ::std::borrow::Borrow < " + std::string(inner) +
         " > { iterable . into_iter ( ) . map ( | val | " + std::string(map) +
         " ) } static DEFAULT_STRINGS : ::std::sync::OnceLock < Vec < " + i +
         " >> = ::std::sync::OnceLock::new ( ) ; static DEFAULT_VALUES : ::std::sync::OnceLock < "
         "Vec < & " +
         std::string(ref) +
         " >> = ::std::sync::OnceLock::new ( ) ; DEFAULT_VALUES . get_or_init ( || { "
         "DEFAULT_STRINGS . get_or_init ( || iter_to_vals ( " +
         std::string(expr) + " ) . collect ( ) ) . iter ( ) . map ( " + std::string(as_ref) +
         " ) . collect ( ) } ) . iter ( ) . copied ( ) } }";
}

// The element type comes from removing one `Vec`, so `Vec<Vec<u8>>` converts elements of type
// `Vec<u8>`. Unlike the singular form, `default_values_os_t` keeps OsString even with
// `value_enum`. As there, the order of the two settings does not matter.
TEST(TypedDefaults, PluralTemplates) {
  const char* kPossible =
      "{ varlo::ValueEnum::to_possible_value ( val . borrow ( ) ) . unwrap ( ) . get_name ( ) . "
      "to_owned ( ) }";
  // Differs from kPossible by the last `into`, which turns the owned name into the OsString that
  // the `os` list stores.
  const char* kPossibleInto =
      "{ varlo::ValueEnum::to_possible_value ( val . borrow ( ) ) . unwrap ( ) . get_name ( ) . "
      "to_owned ( ) . into ( ) }";
  struct Case {
    const char* source;
    std::string expected;
  };
  const Case cases[] = {
      {"struct S { #[arg(default_values_t = vec![1, 2])] v: Vec<u32> }",
       ".default_values(" +
           plural_block("String", "u32", "val . borrow ( ) . to_string ( )", "str",
                        "::std::string::String::as_str", "vec![1, 2]") +
           ")"},
      {"struct S { #[arg(value_enum, default_values_t = [A::B])] v: Vec<A> }",
       ".default_values(" +
           plural_block("String", "A", kPossible, "str", "::std::string::String::as_str",
                        "[A::B]") +
           ")"},
      {"struct S { #[arg(default_values_os_t = x)] v: Vec<Vec<u8>> }",
       ".default_values(" +
           plural_block("::std::ffi::OsString", "Vec<u8>", "val . borrow ( ) . into ( )",
                        "::std::ffi::OsStr", "::std::ffi::OsString::as_os_str", "x") +
           ")"},
      {"struct S { #[arg(default_values_os_t = x, value_enum)] v: Vec<A> }",
       ".default_values(" +
           plural_block("::std::ffi::OsString", "A", kPossibleInto, "::std::ffi::OsStr",
                        "::std::ffi::OsString::as_os_str", "x") +
           ")"},
  };
  FakeEnv env;
  for (const Case& c : cases) {
    Source src(c.source);
    auto item = testing::first_field_item(src, env);
    ASSERT_TRUE(item.ok()) << c.source << ": " << item.error().message;
    EXPECT_EQ(only_method(*item), testing::canonical(c.expected)) << c.source;
    // default_values is not a default_value call.
    EXPECT_EQ(item->find_default_method(), nullptr);
  }
}

// Generated tokens take the setting's span and the user's own tokens keep theirs, so a Rust
// compiler error about the value lands on the `3` and one about the generated code lands on the
// setting.
TEST(TypedDefaults, WrittenTokensCarryTheSettingSpan) {
  FakeEnv env;
  Source src("struct S { #[arg(default_value_t = 3)] count: u8 }");
  auto item = testing::first_field_item(src, env);
  ASSERT_TRUE(item.ok());
  const Method& m = item->methods().at(0);
  EXPECT_EQ(m.name.text, "default_value");
  // Name and span differ on purpose: the call is `default_value`, but the text it points at is the
  // longer setting name.
  EXPECT_EQ(src.text(m.name.span), "default_value_t");
  for (const rs::Token& t : m.args.tokens()) {
    // In this block `u8` occurs only as the field's type and `3` is the only literal, since
    // `'static` is a lifetime. Each other token must therefore be a generated one.
    if (t.is_ident("u8")) {
      EXPECT_EQ(src.text(t.span), "u8");
    } else if (t.is_literal()) {
      EXPECT_EQ(src.text(t.span), "3");
    } else {
      EXPECT_EQ(src.text(t.span), "default_value_t") << t.text;
    }
  }
}

TEST(TypedDefaults, Errors) {
  // Messages are compared whole, so the blank line before the note and the two newlines after it
  // count.
  const std::string note =
      "\n\n= note: see https://docs.rs/varlo/latest/varlo/_derive/index.html#arg-attributes\n\n";
  struct Case {
    const char* source;
    std::string message;
    const char* at;
  };
  // Only a plain `Vec` will do for the plural settings; `Option<Vec<u32>>` is refused. On a struct
  // the attribute's name decides the error: `command` is rejected as the wrong place for the
  // setting, while `varlo` passes that check and fails on the next one, because a struct has no
  // field type.
  const Case cases[] = {
      {"struct S { #[arg(default_values_t = vec![1])] v: u32 }",
       "#[arg(default_values_t)] can be used only on Vec types" + note, "default_values_t"},
      {"struct S { #[arg(default_values_os_t = x)] v: Option<Vec<u32>> }",
       "#[arg(default_values_os_t)] can be used only on Vec types" + note, "default_values_os_t"},
      {"struct S { #[arg(default_values_t)] v: Vec<u32> }",
       "attribute `default_values_t` requires a value", "default_values_t"},
      // The value check comes before the shape check.
      {"struct S { #[arg(default_values_t)] v: u32 }",
       "attribute `default_values_t` requires a value", "default_values_t"},
      {"#[command(default_value_t)] struct S;",
       "unknown `#[command(default_value_t)]` attribute (`#[arg(default_value_t)]` exists)",
       "default_value_t"},
      {"#[varlo(default_value_t)] struct S;",
       "#[arg(default_value_t)] (without an argument) can be used only on field level" + note,
       "default_value_t"},
      {"#[varlo(default_values_os_t = 1)] struct S;",
       "#[arg(default_values_os_t)] (without an argument) can be used only on field level" + note,
       "default_values_os_t"},
  };
  FakeEnv env;
  for (const Case& c : cases) {
    Source src(c.source);
    const rs::ast::DeriveInput input = src.derive_input();
    const Ctx ctx{env};
    // A source without fields tests the setting on the struct itself; the others test it on their
    // first field.
    rs::Result<Item> item = input.fields.fields.empty()
                                ? Item::from_args_struct(input, Name::derived(input.ident), ctx)
                                : testing::first_field_item(src, env);
    ASSERT_FALSE(item.ok()) << c.source;
    EXPECT_EQ(item.error().message, c.message) << c.source;
    EXPECT_EQ(src.text(item.error()), c.at) << c.source;
  }
}

// The attribute's name is checked before the field type is needed, so the message matches the
// `#[command(default_value_t)]` row in Errors and not the field-level one.
TEST(TypedDefaults, VariantsHaveNoFieldType) {
  FakeEnv env;
  Source src("enum E { #[value(default_value_t)] A }");
  const rs::ast::DeriveInput input = src.derive_input();
  const Ctx ctx{env};
  auto item = Item::from_value_enum_variant(
      input.variants.at(0), Sp<CasingStyle>(CasingStyle::Kebab, rs::Span::call_site()),
      Sp<CasingStyle>(CasingStyle::ScreamingSnake, rs::Span::call_site()), ctx);
  ASSERT_FALSE(item.ok());
  // A value attribute fails the setting's own check first.
  EXPECT_EQ(item.error().message,
            "unknown `#[value(default_value_t)]` attribute (`#[arg(default_value_t)]` exists)");
}

}  // namespace
}  // namespace varlo
