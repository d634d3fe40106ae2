// Typed default values: `default_value_t` and friends become a default_value(s) call whose
// argument converts the typed value to text once, at run time, into a static.
#include "rust/quote.h"
#include "src/item.h"
#include "src/utils/error.h"

namespace varlo {
namespace {

// Generates the Rust code that turns a typed default into text. push_typed_default validates the
// setting, looks for value_enum among the item's attributes, and lets default_value_t or
// default_values_t fill in a token template. The finished block is stored in methods_ as the
// argument of a default_value or default_values call. Validation comes first because the templates
// need a field type, and the plural form also needs a Vec.
constexpr std::string_view kArgAttributes = "#arg-attributes";

// Scans the complete list, so the position of value_enum relative to the default does not matter.
bool has_value_enum(const std::vector<VarloAttr>& attrs) {
  for (const VarloAttr& a : attrs) {
    if (a.is(MagicAttrName::ValueEnum)) return true;
  }
  return false;
}

// The conversion is handed to the static as a function pointer, not as a closure of its own
// type: each closure type would make the user's crate compile `OnceLock::get_or_init` and its
// internals once more, for every defaulted field.
rs::TokenStream default_value_t(rs::Span span, bool os, bool value_enum, rs::TokenSlice ty,
                                rs::TokenSlice val) {
  // Spacing as written matters: `< ::std` must not glue `<` to `::`.
  static const rs::Template kDisplay{R"({
    static DEFAULT_VALUE : ::std::sync::OnceLock < String > = ::std::sync::OnceLock::new ( ) ;
    let s = DEFAULT_VALUE . get_or_init ( ( || {
      let val : $ty = $val ;
      ::std::string::ToString::to_string ( & val )
    } ) as fn ( ) -> String ) ;
    let s : & 'static str = & * s ;
    s
  })"};
  // Builds the OsString straight from the value without going through Display, so the field's type
  // must convert into OsString.
  static const rs::Template kOs{R"({
    static DEFAULT_VALUE : ::std::sync::OnceLock < ::std::ffi::OsString > =
        ::std::sync::OnceLock::new ( ) ;
    let s = DEFAULT_VALUE . get_or_init ( ( || {
      let val : $ty = $val ;
      ::std::ffi::OsString::from ( val )
    } ) as fn ( ) -> ::std::ffi::OsString ) ;
    let s : & 'static ::std::ffi::OsStr = & * s ;
    s
  })"};
  // Uses the variant's command-line name as the text. The generated unwrap panics when the user's
  // program evaluates the default if the variant has no possible value.
  static const rs::Template kValueEnum{R"({
    static DEFAULT_VALUE : ::std::sync::OnceLock < String > = ::std::sync::OnceLock::new ( ) ;
    let s = DEFAULT_VALUE . get_or_init ( ( || {
      let val : $ty = $val ;
      varlo::ValueEnum::to_possible_value ( & val ) . unwrap ( ) . get_name ( ) . to_owned ( )
    } ) as fn ( ) -> String ) ;
    let s : & 'static str = & * s ;
    s
  })"};
  // value_enum is tested before os, so default_value_os_t together with value_enum still yields a
  // `&'static str`. For a u8 field with `default_value_t = 5`, kDisplay expands to `let val : u8 =
  // 5 ;` and the text is "5".
  const rs::Template& t = value_enum ? kValueEnum : os ? kOs : kDisplay;
  return t.expand(span, {{"ty", ty}, {"val", val}});
}

rs::TokenStream default_values_t(rs::Span span, bool os, bool value_enum, rs::TokenSlice inner,
                                 rs::TokenSlice expr) {
  // Two statics are needed: DEFAULT_STRINGS owns the converted texts and DEFAULT_VALUES holds
  // references into it, which can be copied out for the whole run. The Borrow bound lets the
  // expression yield either values or references, so a `Vec<u32>` field accepts items of type u32
  // or &u32. The enclosing block keeps these names apart from those of other fields.
  static const rs::Template kFrame{R"({
    {
      fn iter_to_vals < T > ( iterable : impl IntoIterator < Item = T > )
          -> impl Iterator < Item = $item >
      where T : ::std::borrow::Borrow < $inner >
      {
        iterable . into_iter ( ) . map ( | val | $map )
      }
      static DEFAULT_STRINGS : ::std::sync::OnceLock < Vec < $strings >> =
          ::std::sync::OnceLock::new ( ) ;
      static DEFAULT_VALUES : ::std::sync::OnceLock < Vec < & $ref >> =
          ::std::sync::OnceLock::new ( ) ;
      DEFAULT_VALUES . get_or_init ( || {
        DEFAULT_STRINGS . get_or_init ( || iter_to_vals ( $expr ) . collect ( ) )
          . iter ( ) . map ( $as_ref ) . collect ( )
      } ) . iter ( ) . copied ( )
    }
  })"};
  static const rs::Template kString{"String"};
  static const rs::Template kStr{"str"};
  static const rs::Template kAsStr{"::std::string::String::as_str"};
  static const rs::Template kOsString{"::std::ffi::OsString"};
  static const rs::Template kOsStr{"::std::ffi::OsStr"};
  static const rs::Template kAsOsStr{"::std::ffi::OsString::as_os_str"};
  static const rs::Template kToString{"val . borrow ( ) . to_string ( )"};
  // Converts from a reference to the element, so the reference type itself must convert into
  // OsString.
  static const rs::Template kInto{"val . borrow ( ) . into ( )"};
  static const rs::Template kPossibleName{
      "{ varlo::ValueEnum::to_possible_value ( val . borrow ( ) ) . unwrap ( ) . get_name ( ) . "
      "to_owned ( ) }"};
  // The possible name is first copied into a String; the extra `into` turns it into the OsString
  // that the os form collects.
  static const rs::Template kPossibleNameInto{
      "{ varlo::ValueEnum::to_possible_value ( val . borrow ( ) ) . unwrap ( ) . get_name ( ) . "
      "to_owned ( ) . into ( ) }"};

  const rs::TokenStream owned = (os ? kOsString : kString).expand(span, {});
  const rs::TokenStream borrowed = (os ? kOsStr : kStr).expand(span, {});
  const rs::TokenStream as_ref = (os ? kAsOsStr : kAsStr).expand(span, {});
  // Unlike the single-value form, os still matters with value_enum here, because the item type of
  // the frame is OsString and the mapped value has to match it.
  const rs::Template& map_t =
      value_enum ? (os ? kPossibleNameInto : kPossibleName) : (os ? kInto : kToString);
  const rs::TokenStream map = map_t.expand(span, {});
  // The item and strings slots share one type, since the mapped items are collected directly into
  // the DEFAULT_STRINGS vector.
  return kFrame.expand(span, {{"item", owned},
                              {"inner", inner},
                              {"map", map},
                              {"strings", owned},
                              {"ref", borrowed},
                              {"expr", expr},
                              {"as_ref", as_ref}});
}

}  // namespace

// Expects attr.magic to be set to one of the four typed default names; the switch in push_attrs
// calls it for just those.
rs::Status Item::push_typed_default(const VarloAttr& attr, const std::vector<VarloAttr>& attrs) {
  const MagicAttrName magic = *attr.magic;
  const bool os =
      magic == MagicAttrName::DefaultValueOsT || magic == MagicAttrName::DefaultValuesOsT;
  const bool plural =
      magic == MagicAttrName::DefaultValuesT || magic == MagicAttrName::DefaultValuesOsT;
  const std::string setting(as_str(magic));
  const rs::Span span = attr.name.span;

  RS_CHECK(assert_attr_kind(attr, {AttrKind::Arg}));
  // ty_ is set only by from_args_field, so this stops typed defaults on containers and variants
  // before the type is dereferenced below.
  if (!ty_) {
    return error_at(attr.name,
                    with_derive_note("#[arg(" + setting +
                                         ")] (without an argument) can be used only on field level",
                                     kArgAttributes));
  }
  const bool value_enum = has_value_enum(attrs);

  if (!plural) {
    static const rs::Template kTypeDefault{"< $ty as ::std::default::Default > :: default ( )"};
    // Without a written value the type's own Default is used: a bare `default_value_t` on a u8
    // field gives 0 and hence the text "0".
    const rs::TokenStream val =
        attr.value ? attr.value->tokens() : kTypeDefault.expand(span, {{"ty", ty_->tokens}});
    // The os variant is recorded under the same default_value name; only the argument differs. The
    // name takes the setting's span, so errors about the call point at what the user wrote.
    methods_.emplace_back(rs::Token::ident("default_value", span),
                          default_value_t(span, os, value_enum, ty_->tokens, val));
    return {};
  }

  // The plural form has no fallback to Default, so a missing value ends in an error here.
  RS_TRY(const AttrValue* value, attr.value_or_abort());
  if (*Ty::from_type(*ty_) != Ty::Vec) {
    return error_at(
        attr.name,
        with_derive_note("#[arg(" + setting + ")] can be used only on Vec types", kArgAttributes));
  }
  // The conversion works on elements, so for `Vec<u32>` the template receives u32, not the vector
  // type.
  const rs::ast::Type& inner = inner_type(*ty_);
  methods_.emplace_back(rs::Token::ident("default_values", span),
                        default_values_t(span, os, value_enum, inner.tokens, value->tokens()));
  return {};
}

}  // namespace varlo
