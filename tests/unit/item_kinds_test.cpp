// Kinds, actions and value parsers: the permitted kind changes, chains of kind keywords, and
// the default action / value parser with the spans they borrow from the user's settings.
#include <gtest/gtest.h>

#include "derive_test_util.h"

namespace varlo {
namespace {

using testing::Source;

// Builds an item directly, without reading any attribute, so a test picks the starting kind
// itself. The casings and the kind carry the one span passed in, which lets a test tell it from a
// span later taken from a setting.
Item bare_item(Kind kind, rs::Span span) {
  const rs::Token id = rs::Token::ident("x", span);
  return Item(Name::derived(id), id, rs::nullopt, Sp<CasingStyle>(CasingStyle::Kebab, span),
              Sp<CasingStyle>(CasingStyle::ScreamingSnake, span), Sp<Kind>(std::move(kind), span));
}

// Each row starts a new item of the `initial` kind and hands all attributes of the row to one
// `infer_kind` call, so keywords take effect in written order. In `flatten, subcommand` on an
// `arg` item the first keyword changes the kind to `Flatten`, and the second is then refused
// against `flatten`, not against the `arg` it started from.
TEST(Kinds, ChangeTable) {
  const rs::Span s = rs::Span::call_site();
  const Sp<Ty> other(Ty::Other, s);
  struct Case {
    const char* initial;
    const char* attrs;
    std::optional<Kind::Tag> result;  // nothing: refused
    // Read only for refused rows, where it must not be null because it is compared with a string;
    // accepted rows leave it null.
    const char* message;
  };
  const Case cases[] = {
      {"arg", "#[arg(from_global)]", Kind::FromGlobal, nullptr},
      {"arg", "#[command(subcommand)]", Kind::Subcommand, nullptr},
      {"arg", "#[command(flatten)]", Kind::Flatten, nullptr},
      {"arg", "#[arg(skip)]", Kind::Skip, nullptr},
      {"arg", "#[arg(skip = 3)]", Kind::Skip, nullptr},
      {"arg", "#[command(external_subcommand)]", std::nullopt,
       "`external_subcommand` cannot be used with `arg`"},
      {"command", "#[command(subcommand)]", Kind::Subcommand, nullptr},
      {"command", "#[command(flatten)]", Kind::Flatten, nullptr},
      {"command", "#[command(skip)]", Kind::Skip, nullptr},
      {"command", "#[command(external_subcommand)]", Kind::ExternalSubcommand, nullptr},
      {"command", "#[arg(from_global)]", std::nullopt,
       "`from_global` cannot be used with `command`"},
      {"value", "#[value(skip)]", Kind::Skip, nullptr},
      {"value", "#[value(flatten)]", std::nullopt, "`flatten` cannot be used with `value`"},
      {"arg", "#[command(flatten, subcommand)]", std::nullopt,
       "`subcommand` cannot be used with `flatten`"},
      {"arg", "#[command(flatten)] #[command(skip)]", std::nullopt,
       "`skip` cannot be used with `flatten`"},
      {"arg", "#[arg(skip, skip)]", std::nullopt, "`skip` cannot be used with `skip`"},
      {"command", "#[command(external_subcommand, subcommand)]", std::nullopt,
       "`subcommand` cannot be used with `external_subcommand`"},
      // Not kind keywords here: valued forms, call forms, `skip` in a group attribute.
      {"arg", "#[command(flatten = x)]", Kind::Arg, nullptr},
      {"arg", "#[command(subcommand = x, external_subcommand = y)]", Kind::Arg, nullptr},
      {"arg", "#[arg(skip(1), flatten())]", Kind::Arg, nullptr},
      {"command", "#[group(skip)]", Kind::Command, nullptr},
      {"arg", "#[arg(from_global = x)]", std::nullopt,
       "attribute `from_global` does not accept a value"},
  };
  for (const Case& c : cases) {
    Source src(std::string(c.attrs) + " struct S;");
    auto attrs = VarloAttr::parse_all(src.derive_input().attrs);
    // Attributes have to parse before the kind is tested, so a refusal further down comes from
    // `infer_kind` and not from the attribute parser.
    ASSERT_TRUE(attrs.ok()) << c.attrs;
    const std::string initial = c.initial;
    Item item = bare_item(initial == "arg"       ? Kind::arg(other)
                          : initial == "command" ? Kind::command(other)
                                                 : Kind::value(),
                          s);
    rs::Status st = item.infer_kind(*attrs);
    if (c.result) {
      ASSERT_TRUE(st.ok()) << c.attrs << ": " << st.error().message;
      // Only the tag is compared; for rows without a kind keyword it must still be the initial
      // one, as in `flatten = x`, which leaves `Arg`.
      EXPECT_EQ(item.kind()->tag(), *c.result) << c.attrs;
    } else {
      ASSERT_FALSE(st.ok()) << c.attrs;
      EXPECT_EQ(st.error().message, c.message) << c.attrs;
    }
  }
}

TEST(Kinds, SpansAndCarriedValues) {
  // One source supplies three separate settings, used below by index: 0 is `flatten`, 1 is `skip`
  // and 2 is `from_global = x`. Handing them over one at a time lets each step start from a known
  // kind.
  Source src("#[command(flatten)] #[arg(skip)] #[arg(from_global = x)] struct S;");
  auto attrs = VarloAttr::parse_all(src.derive_input().attrs);
  ASSERT_TRUE(attrs.ok());
  const Sp<Ty> vec(Ty::Vec, rs::Span::call_site());

  Item flat = bare_item(Kind::arg(vec), rs::Span::call_site());
  // `set_kind` is called directly with the span of the written keyword, and the item must take
  // over that span along with the new kind and its type.
  ASSERT_TRUE(flat.set_kind(Sp<Kind>(Kind::flatten(vec), (*attrs)[0].name.span)).ok());
  EXPECT_EQ(src.text(flat.kind().span()), "flatten");
  ASSERT_NE(flat.kind()->ty(), nullptr);
  EXPECT_EQ(**flat.kind()->ty(), Ty::Vec);
  // The refusal points at the setting that asked for the change.
  auto refused = flat.infer_kind({(*attrs)[1]});
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(src.text(refused.error().start), "skip");

  // A new `arg` item is needed because `flat` no longer has its initial kind. `from_global` is
  // allowed on `arg`, so the error is about the value alone and points at `x`, not at the keyword.
  Item fg = bare_item(Kind::arg(vec), rs::Span::call_site());
  auto valued = fg.infer_kind({(*attrs)[2]});
  ASSERT_FALSE(valued.ok());
  EXPECT_EQ(src.text(valued.error().start), "x");

  // `skip` remembers the attribute the item expected before it was skipped.
  Source with_value("#[arg(skip = 5)] struct S;");
  auto skip_attrs = VarloAttr::parse_all(with_value.derive_input().attrs);
  // The item starts as `value` while the keyword stands in `#[arg(...)]`, so the two possible
  // sources of the attribute kind differ: `Value` below shows that it came from the item's former
  // kind and not from the attribute.
  Item skipped = bare_item(Kind::value(), rs::Span::call_site());
  ASSERT_TRUE(skipped.infer_kind(*skip_attrs).ok());
  EXPECT_EQ(skipped.kind()->attr_kind(), AttrKind::Value);
  ASSERT_NE(skipped.kind()->skip_value(), nullptr);
  EXPECT_EQ(rs::print(skipped.kind()->skip_value()->tokens().slice()), "5");
}

TEST(Kinds, NamesAndAttrKinds) {
  const Sp<Ty> t(Ty::Other, rs::Span::call_site());
  // `skip` is the one kind here whose attribute is passed in, so its row uses `Group`, which no
  // other row yields.
  const std::tuple<Kind, const char*, AttrKind> kinds[] = {
      {Kind::arg(t), "arg", AttrKind::Arg},
      {Kind::command(t), "command", AttrKind::Command},
      {Kind::value(), "value", AttrKind::Value},
      {Kind::from_global(t), "from_global", AttrKind::Arg},
      {Kind::subcommand(t), "subcommand", AttrKind::Command},
      {Kind::flatten(t), "flatten", AttrKind::Command},
      {Kind::skip(rs::nullopt, AttrKind::Group), "skip", AttrKind::Group},
      {Kind::external_subcommand(), "external_subcommand", AttrKind::Command},
  };
  for (const auto& [kind, name, attr] : kinds) {
    EXPECT_EQ(kind.name(), name);
    EXPECT_EQ(kind.attr_kind(), attr) << name;
  }
}

TEST(Actions, DefaultsByShape) {
  // Only the bare single word `bool` gives `SetTrue`; a path to it or empty angle brackets fall
  // back to `Set`. An outer `Option` is looked through for a `Vec`, so `Option<Vec<u8>>` appends,
  // while `Option<bool>` and `Option<Option<u8>>` just set.
  const std::pair<const char*, const char*> cases[] = {
      {"bool", "varlo::ArgAction::SetTrue"},
      {"Option<bool>", "varlo::ArgAction::Set"},
      {"Vec<bool>", "varlo::ArgAction::Append"},
      {"std::primitive::bool", "varlo::ArgAction::Set"},
      {"bool<>", "varlo::ArgAction::Set"},
      {"()", "varlo::ArgAction::Set"},
      {"Option<Option<u8>>", "varlo::ArgAction::Set"},
      {"Option<Vec<u8>>", "varlo::ArgAction::Append"},
      {"Vec<Vec<String>>", "varlo::ArgAction::Append"},
      {"Option<Vec<Vec<String>>>", "varlo::ArgAction::Append"},
      {"String", "varlo::ArgAction::Set"},
  };
  testing::FakeEnv env;
  for (const auto& [ty, action] : cases) {
    Source src(std::string("struct S { f: ") + ty + " }");
    auto item = testing::first_field_item(src, env);
    ASSERT_TRUE(item.ok()) << ty;
    const Method m = item->action(*item->ty());
    EXPECT_EQ(rs::print(m.to_tokens().slice()),
              testing::canonical(std::string(".action(") + action + ")"))
        << ty;
    // With no setting to point at, the default points at the field.
    for (const rs::Token& t : m.args.tokens()) EXPECT_EQ(src.text(t.span), "f") << ty;
    EXPECT_EQ(src.text(m.name.span), "f");
  }
}

TEST(ValueParsers, DefaultIsTheInnerType) {
  // The parser is for one element: `Option<Vec<Vec<String>>>` loses the `Option` and one `Vec` and
  // leaves `Vec<String>`, the same as `Vec<Vec<String>>` does. `Option<Option<u8>>` loses both
  // levels, and a type without a wrapper stays whole.
  const std::pair<const char*, const char*> cases[] = {
      {"Vec<Vec<String>>", "Vec<String>"},
      {"Option<Vec<Vec<String>>>", "Vec<String>"},
      {"Option<Option<u8>>", "u8"},
      {"PathBuf", "PathBuf"},
  };
  testing::FakeEnv env;
  for (const auto& [ty, inner] : cases) {
    Source src(std::string("struct S { f: ") + ty + " }");
    auto item = testing::first_field_item(src, env);
    ASSERT_TRUE(item.ok()) << ty;
    EXPECT_EQ(
        rs::print(item->value_parser(*item->ty()).to_tokens().slice()),
        testing::canonical(std::string(".value_parser(varlo::value_parser!(") + inner + "))"));
  }
}

TEST(ActionsAndValueParsers, UserSettingsAndBorrowedSpans) {
  testing::FakeEnv env;
  {
    // A written action is used as is; the default value parser's builder call points at
    // `action`, and its macro call at the type, where rustc reports a type without a parser.
    Source src("struct S { #[arg(action = my_action())] f: std::net::Ipv4Addr }");
    auto item = testing::first_field_item(src, env);
    ASSERT_TRUE(item.ok()) << item.error().message;
    EXPECT_EQ(rs::print(item->action(*item->ty()).to_tokens().slice()),
              testing::canonical(".action(my_action())"));
    const Method vp = item->value_parser(*item->ty());
    EXPECT_EQ(src.text(vp.name.span), "action");
    const std::vector<rs::Token>& args = vp.args.tokens();
    ASSERT_FALSE(args.empty());
    EXPECT_EQ(src.text(args.front().span), "std");      // `varlo`, the path's first token
    EXPECT_EQ(src.text(args.back().span), "Ipv4Addr");  // the last token of the type
    for (const rs::Token& t : args) {
      // The macro's parentheses are a token of their own and must borrow the end of the type too,
      // or part of the macro call would point elsewhere.
      if (t.kind == rs::TokenKind::Group) {
        EXPECT_EQ(src.text(t.span), "Ipv4Addr");
      }
    }
    // The written action is handed out by `action()` and must not turn up in `methods()` as well.
    EXPECT_TRUE(item->methods().empty());
  }
  {
    // A bare action resolves to the default at the word `action`.
    Source src("struct S { #[arg(action)] f: Option<u8> }");
    auto item = testing::first_field_item(src, env);
    ASSERT_TRUE(item.ok()) << item.error().message;
    const Method a = item->action(*item->ty());
    EXPECT_EQ(rs::print(a.to_tokens().slice()),
              testing::canonical(".action(varlo::ArgAction::Set)"));
    for (const rs::Token& t : a.args.tokens()) EXPECT_EQ(src.text(t.span), "action");
  }
  {
    // Of two value parsers the last wins; the default action points at it.
    Source src("struct S { #[arg(value_parser = a, value_parser = b)] f: bool }");
    auto item = testing::first_field_item(src, env);
    ASSERT_TRUE(item.ok()) << item.error().message;
    EXPECT_EQ(rs::print(item->value_parser(*item->ty()).to_tokens().slice()),
              testing::canonical(".value_parser(b)"));
    const Method a = item->action(*item->ty());
    EXPECT_EQ(rs::print(a.to_tokens().slice()),
              testing::canonical(".action(varlo::ArgAction::SetTrue)"));
    EXPECT_EQ(src.text(a.name.span), "value_parser");
    // Both settings read `value_parser`, so the text check cannot tell them apart; comparing the
    // spans ties the action to the parser that won.
    EXPECT_EQ(a.name.span, item->value_parser(*item->ty()).name.span);
    EXPECT_TRUE(item->methods().empty());
  }
  {
    Source src("struct S { #[arg(value_parser)] f: Vec<u8> }");
    auto item = testing::first_field_item(src, env);
    ASSERT_TRUE(item.ok()) << item.error().message;
    // With no value given, the parser falls back to the default for the element type, so `Vec<u8>`
    // asks for `u8`.
    EXPECT_EQ(rs::print(item->value_parser(*item->ty()).to_tokens().slice()),
              testing::canonical(".value_parser(varlo::value_parser!(u8))"));
  }
}

}  // namespace
}  // namespace varlo
