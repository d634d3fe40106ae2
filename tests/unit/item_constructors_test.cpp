// Item constructors: initial kinds and casings, where doc comments are read, and each
// constructor's final check.
#include <gtest/gtest.h>

#include "derive_test_util.h"
#include "rust/literal.h"

namespace varlo {
namespace {

using testing::FakeEnv;
using testing::Source;

// Casings handed to the field and variant constructors, which take them as arguments instead of
// choosing their own. A call-site span belongs to no text in the test sources, so a span assertion
// cannot pass by picking one of these up.
const Sp<CasingStyle> kKebab(CasingStyle::Kebab, rs::Span::call_site());
const Sp<CasingStyle> kScreaming(CasingStyle::ScreamingSnake, rs::Span::call_site());

// Selects the constructor as plain data, because the six take different inputs: a whole
// declaration, one field or one variant, the last two with casings.
enum class Ctor {
  ArgsStruct,
  SubcommandEnum,
  ValueEnum,
  ArgsField,
  SubcommandVariant,
  ValueVariant
};

// Parses the source and runs one constructor on it. The field and variant cases look only at
// element 0, so their sources must declare at least one. The parsed input dies on return while the
// tests go on reading the item, so an item has to own what it keeps, such as the type tokens
// checked in InitialValuesAndSpans.
rs::Result<Item> build(Ctor ctor, const Source& src, const Env& env) {
  const rs::ast::DeriveInput input = src.derive_input();
  const Ctx ctx{env};
  switch (ctor) {
    case Ctor::ArgsStruct:
      return Item::from_args_struct(input, Name::derived(input.ident), ctx);
    case Ctor::SubcommandEnum:
      return Item::from_subcommand_enum(input, Name::derived(input.ident), ctx);
    case Ctor::ValueEnum:
      return Item::from_value_enum(input, Name::derived(input.ident), ctx);
    case Ctor::ArgsField:
      return Item::from_args_field(input.fields.fields.at(0), kKebab, kScreaming, ctx);
    case Ctor::SubcommandVariant:
      return Item::from_subcommand_variant(input.variants.at(0), kKebab, kScreaming, ctx);
    case Ctor::ValueVariant:
      return Item::from_value_enum_variant(input.variants.at(0), kKebab, kScreaming, ctx);
  }
  // Each case above returns, so this is reached only by a value outside the enum. It gives the
  // function a result on that path too.
  return rs::Error::call_site("unreachable");
}

// The calls from a doc comment come before the written ones, so in the row with `help = "x"` the
// order is `.help("Doc")`, `.long_help(None)`, `.long("level")`, `.help("x")`, and the written
// help is the last to apply. Fields that are flattened, skipped or nested subcommands drop their
// doc text, while a nested subcommand variant keeps it.
TEST(Constructors, KindsCasingsAndDocComments) {
  struct Case {
    Ctor ctor;
    // A doc comment runs to the end of its line, so the `\n` after it is needed. Without it the
    // declaration would become part of the text.
    const char* source;
    Kind::Tag kind;
    const char* methods;  // field_methods(), canonical
  };
  // The short text is the first paragraph without its final period: "Tool." gives "Tool". The long
  // text is `None` for a single paragraph; with more it is the whole text, period included, as in
  // "Cmds.\n\nMore.". A bare `long_help` asks for the long text even when there is one paragraph.
  // Value variants get `.help` alone, and a value enum's own doc comment yields nothing.
  const Case cases[] = {
      {Ctor::ArgsStruct, "/// Tool.\nstruct S;", Kind::Command,
       ".about(\"Tool\") .long_about(None)"},
      {Ctor::SubcommandEnum, "/// Cmds.\n///\n/// More.\nenum E {}", Kind::Command,
       ".about(\"Cmds\") .long_about(\"Cmds.\\n\\nMore.\")"},
      {Ctor::ValueEnum, "/// Not read.\n#[value(rename_all = \"lower\")] enum E {}", Kind::Value,
       ""},
      {Ctor::ArgsField, "struct S { /// Sets the level.\n level: u8 }", Kind::Arg,
       ".help(\"Sets the level\") .long_help(None)"},
      {Ctor::ArgsField, "struct S { /// Sets the level.\n #[arg(long_help)] level: u8 }", Kind::Arg,
       ".help(\"Sets the level\") .long_help(\"Sets the level.\")"},
      {Ctor::ArgsField, "struct S { /// Doc.\n #[arg(long, help = \"x\")] level: u8 }", Kind::Arg,
       ".help(\"Doc\") .long_help(None) .long(\"level\") .help(\"x\")"},
      {Ctor::ArgsField, "struct S { /// Doc.\n #[command(flatten, help = \"x\")] f: Inner }",
       Kind::Flatten, ".help(\"x\")"},
      {Ctor::ArgsField, "struct S { /// Doc.\n #[command(subcommand)] f: Cmd }", Kind::Subcommand,
       ""},
      {Ctor::ArgsField, "struct S { /// Doc.\n #[arg(skip)] f: u8 }", Kind::Skip, ""},
      {Ctor::SubcommandVariant, "enum E { /// Run it.\n Run(RunArgs) }", Kind::Command,
       ".about(\"Run it\") .long_about(None)"},
      {Ctor::SubcommandVariant, "enum E { /// Nested.\n #[command(subcommand)] Sub(Cmd) }",
       Kind::Subcommand, ".about(\"Nested\") .long_about(None)"},
      {Ctor::SubcommandVariant, "enum E { /// Merged.\n #[command(flatten)] F(Other) }",
       Kind::Flatten, ""},
      {Ctor::SubcommandVariant,
       "enum E { /// Any.\n #[command(external_subcommand)] X(Vec<String>) }",
       Kind::ExternalSubcommand, ""},
      {Ctor::ValueVariant, "enum E { /// First.\n///\n/// More.\n A }", Kind::Value,
       ".help(\"First\")"},
      {Ctor::ValueVariant, "enum E { /// Gone.\n #[value(skip)] A }", Kind::Skip, ""},
  };
  FakeEnv env;
  for (const Case& c : cases) {
    Source src(c.source);
    auto item = build(c.ctor, src, env);
    // Stops the test on failure, since the lines below dereference the result.
    ASSERT_TRUE(item.ok()) << c.source << ": " << item.error().message;
    EXPECT_EQ(item->kind()->tag(), c.kind) << c.source;
    EXPECT_EQ(rs::print(item->field_methods().slice()), testing::canonical(c.methods)) << c.source;
  }
}

TEST(Constructors, InitialValuesAndSpans) {
  FakeEnv env;
  {
    Source src("pub struct Opts<T> { a: T }");
    auto item = build(Ctor::ArgsStruct, src, env);
    ASSERT_TRUE(item.ok());
    EXPECT_EQ(item->casing(), CasingStyle::Kebab);
    EXPECT_EQ(item->env_casing(), CasingStyle::ScreamingSnake);
    // The span covers the identifier alone, without the generics `<T>`.
    EXPECT_EQ(src.text(item->casing().span()), "Opts");
    EXPECT_EQ(src.text(item->kind().span()), "Opts");
    EXPECT_EQ(**item->kind()->ty(), Ty::Other);
    // Only items made from a field are shown to have a type here. For a struct this is null, so
    // callers have to test it before use.
    EXPECT_EQ(item->ty(), nullptr);
    // The group id keeps the name as written. The kebab casing would have turned it into "opts".
    EXPECT_EQ(rs::print(item->group_id().to_tokens().slice()), "\"Opts\"");
  }
  {
    Source src("struct S { #[arg(long)] pub values: Option<Vec<u8>> }");
    auto item = build(Ctor::ArgsField, src, env);
    ASSERT_TRUE(item.ok());
    EXPECT_EQ(**item->kind()->ty(), Ty::OptionVec);
    // A field's span starts at its first token, which is the `#` of the attribute and not `pub` or
    // the name.
    EXPECT_EQ(src.text(item->kind().span()), "#");
    ASSERT_NE(item->ty(), nullptr);
    EXPECT_EQ(rs::print(item->ty()->tokens.slice()), testing::canonical("Option<Vec<u8>>"));
    EXPECT_EQ(rs::print(item->group_id().to_tokens().slice()), "\"values\"");
  }
  {
    Source src("enum E { Build(Vec<u8>), Named { a: u8 }, Two(u8, u8) }");
    // Parsed here and not through build(), which would reach only the first variant.
    const rs::ast::DeriveInput input = src.derive_input();
    const Ctx ctx{env};
    // A variant takes its shape from a single unnamed field: `Build(Vec<u8>)` gives Vec, with the
    // span on the type. `Named { a: u8 }` has one field too, but a named one, so like `Two(u8,
    // u8)` it falls back to Other with the span on the variant's name.
    const Ty expected[] = {Ty::Vec, Ty::Other, Ty::Other};
    const char* span_text[] = {"Vec", "Named", "Two"};
    for (size_t i = 0; i < 3; ++i) {
      auto item = Item::from_subcommand_variant(input.variants.at(i), kKebab, kScreaming, ctx);
      ASSERT_TRUE(item.ok());
      EXPECT_EQ(**item->kind()->ty(), expected[i]);
      EXPECT_EQ(src.text(item->kind()->ty()->span()), span_text[i]);
    }
    auto build_variant =
        Item::from_subcommand_variant(input.variants.at(0), kKebab, kScreaming, ctx);
    EXPECT_EQ(rs::print(build_variant->cased_name().slice()), "\"build\"");
  }
}

TEST(Constructors, FinalChecks) {
  struct Case {
    Ctor ctor;
    const char* source;
    const char* message;
    // Source text expected at the start of the error's span.
    const char* at;
  };
  // For flattened and subcommand entries the error points at the kind keyword and not at the call
  // that broke the rule, whereas the value enum row points at `alias` itself. The flatten check
  // does not refuse every call: `help` on a flattened field passes in the first test, `about` here
  // does not.
  const Case cases[] = {
      {Ctor::ArgsField, "struct S { #[command(flatten, about = \"a\")] f: Inner }",
       "methods are not allowed for flattened entry", "flatten"},
      {Ctor::ArgsField, "struct S { #[command(subcommand, about = \"a\")] f: Cmd }",
       "methods in attributes are not allowed for subcommand", "subcommand"},
      {Ctor::ArgsField, "struct S { #[arg(flatten)] f: Inner }",
       "expected `command` attribute instead of `arg`", "arg"},
      {Ctor::SubcommandVariant, "enum E { #[command(flatten, alias = \"a\")] F(Other) }",
       "methods are not allowed for flattened entry", "flatten"},
      {Ctor::ValueEnum, "#[value(alias = \"a\")] enum E {}",
       "alias doesn't exist for `ValueEnum` enums", "alias"},
      {Ctor::SubcommandVariant, "enum E { #[arg(from_global)] A }",
       "`from_global` cannot be used with `command`", "from_global"},
      {Ctor::ArgsField, "struct S { #[command(external_subcommand)] f: u8 }",
       "`external_subcommand` cannot be used with `arg`", "external_subcommand"},
  };
  FakeEnv env;
  for (const Case& c : cases) {
    Source src(c.source);
    auto item = build(c.ctor, src, env);
    ASSERT_FALSE(item.ok()) << c.source;
    EXPECT_EQ(item.error().message, c.message) << c.source;
    EXPECT_EQ(src.text(item.error().start), c.at) << c.source;
  }
  // Subcommand variants may keep calls on a nested subcommand.
  Source ok("enum E { #[command(subcommand, alias = \"a\")] Sub(Cmd) }");
  EXPECT_TRUE(build(Ctor::SubcommandVariant, ok, env).ok());
}

// If the parent's flags leaked, the field's help would keep its final period as "Top." does, and
// its long help would be text instead of `None`.
TEST(Constructors, DocFlagsStayOnTheirItem) {
  FakeEnv env;
  Source src(
      "/// Top.\n#[command(verbatim_doc_comment, long_about)] struct S { /// Field    text.\n "
      "f: u8 }");
  const rs::ast::DeriveInput input = src.derive_input();
  const Ctx ctx{env};
  auto parent = Item::from_args_struct(input, Name::derived(input.ident), ctx);
  ASSERT_TRUE(parent.ok()) << parent.error().message;
  EXPECT_EQ(rs::print(parent->field_methods().slice()),
            testing::canonical(".about(\"Top.\") .long_about(\"Top.\")"));
  // The casings are the only thing passed from parent to child.
  auto child =
      Item::from_args_field(input.fields.fields.at(0), parent->casing(), parent->env_casing(), ctx);
  ASSERT_TRUE(child.ok());
  EXPECT_EQ(rs::print(child->field_methods().slice()),
            testing::canonical(".help(\"Field    text\") .long_help(None)"));
}

}  // namespace
}  // namespace varlo

namespace varlo {
namespace {

// Doc texts reach the generated program unchanged, whatever characters they hold.
TEST(Constructors, DocTextsRoundTripAsLiterals) {
  testing::FakeEnv env;
  // Quotes and the backslash are plain characters in a doc comment but need escapes in a string
  // literal, so this text exercises that conversion. It ends without a period, so nothing is
  // trimmed.
  testing::Source src("struct S { /// Say \"hi\" \\ now — ünï 'q' {}\n f: u8 }");
  const rs::ast::DeriveInput input = src.derive_input();
  const Ctx ctx{env};
  auto item = Item::from_args_field(input.fields.fields.at(0), kKebab, kScreaming, ctx);
  ASSERT_TRUE(item.ok());
  // The help call and `long_help(None)`; the literal under test is in the first.
  ASSERT_EQ(item->doc_methods().size(), 2u);
  const rs::Token& lit = item->doc_methods()[0].args.tokens().at(0);
  // Decoding the literal before comparing keeps the test independent of which escapes were chosen.
  EXPECT_EQ(rs::string_value(lit), "Say \"hi\" \\ now — ünï 'q' {}");
}

}  // namespace
}  // namespace varlo
