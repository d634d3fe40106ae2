// The Args emitters on item lists that source text cannot produce (kinds a struct field never
// reaches), and where their errors and generated tokens point in the user's source.
#include <gtest/gtest.h>

#include <string>

#include "rust/printer.h"
#include "src/derives/args.h"
#include "src/derives/generators.h"
#include "tests/unit/derive_test_util.h"

namespace varlo {
namespace {

using derives::args::ArgsField;
using derives::args::ArgsFields;
using testing::canonical;
using testing::FakeEnv;
using testing::Source;

// Feeds item lists to the emitters that generate registration, construction and update code, and
// checks their refusals and the source text that errors and tokens point at. Most tests wrap a
// snippet in a `Source` and parse it. Some then call `derive_args` whole, while others go through
// `build`, which makes the container item first and collects the field items from it, and hand the
// result to a single emitter. Spans are turned back into text by the same `Source`, so it has to
// stay alive until the last expectation. The parsed input must also stay in place, since the
// collected fields refer to it.
struct Built {
  rs::ast::DeriveInput input;
  std::optional<Item> container;
  ArgsFields fields;
};

// The container item and field items of the struct in `src`; `input` must outlive the fields.
void build(const Source& src, const Env& env, Built& out) {
  // The input is stored in `out` before anything is derived from it. The collected fields refer to
  // the parsed fields, so collecting them from a local input would leave them dangling on return.
  out.input = src.derive_input();
  const Ctx ctx{env};
  rs::Result<Item> container =
      Item::from_args_struct(out.input, Name::derived(out.input.ident), ctx);
  // The ASSERT macros return without a value, so this function has to be void and pass its results
  // through `out`.
  ASSERT_TRUE(container.ok()) << container.error().message;
  out.container.emplace(std::move(*container));
  rs::Result<ArgsFields> fields =
      derives::args::collect_args_fields(*out.container, out.input.fields.fields, ctx);
  // `out.container` is already filled at this point, because collecting the fields takes the
  // container item as an argument.
  ASSERT_TRUE(fields.ok()) << fields.error().message;
  out.fields = std::move(*fields);
}

TEST(ArgsEmitters, EmptyFieldListGivesEmptyConstructorAndUpdater) {
  const ArgsFields none;
  rs::Result<derives::args::Constructor> ctor = derives::args::gen_constructor(none);
  ASSERT_TRUE(ctor.ok());
  // With no fields there is nothing to bind, but the literal still keeps its braces. An empty list
  // therefore gives an empty `bindings` stream and a literal that is not empty.
  EXPECT_TRUE(ctor->bindings.empty());
  EXPECT_EQ(rs::print(ctor->literal.slice()), canonical("{}"));
  // The second argument is the `through_self` flag that the next test runs with both values.
  rs::Result<rs::TokenStream> upd = derives::args::gen_updater(none, true);
  ASSERT_TRUE(upd.ok());
  EXPECT_TRUE(upd->empty());
}

// Kinds that only containers and variants have are refused when they reach a field list.
TEST(ArgsEmitters, NonFieldKindsAreRefusedAtTheKind) {
  // The snippet is an ordinary, valid field. Only its parsed form is used, and the kind is
  // replaced by hand below.
  Source src("struct S { #[arg(long)] field: u8 }");
  rs::ast::DeriveInput input = src.derive_input();
  // A reference into `input`, not a copy, because `ArgsField` stores the address of the parsed
  // field.
  const rs::ast::Field& field = input.fields.fields.front();
  // This is the span of the identifier `field`, and each item below gets it as the place of its
  // kind. The errors must therefore cover `field`, not the `#` that opens the field or its type
  // `u8`.
  const rs::Span kind_span = field.ident->span;
  struct Case {
    Kind kind;
    const char* message;
  };
  const Case cases[] = {
      {Kind::external_subcommand(), "`external_subcommand` cannot be used with `#[arg]`"},
      {Kind::command(Sp<Ty>(Ty::Other, kind_span)), "`command` cannot be used with `#[arg]`"},
      {Kind::value(), "`value` cannot be used with `#[arg]`"},
  };
  for (const Case& c : cases) {
    // Constructing the item directly bypasses `collect_args_fields`, so the kind from the table
    // reaches the emitters unchanged.
    Item item(Name::derived(*field.ident), *field.ident, field.ty,
              Sp<CasingStyle>(CasingStyle::Kebab, kind_span),
              Sp<CasingStyle>(CasingStyle::ScreamingSnake, kind_span), Sp<Kind>(c.kind, kind_span));
    ArgsFields fields;
    // The item is moved into the list, so each case builds a new one. The list itself is then used
    // for two updater calls and one constructor call.
    fields.push_back(ArgsField{&field, std::move(item)});
    // The refusal must not depend on which form of update code is requested.
    for (bool through_self : {true, false}) {
      rs::Result<rs::TokenStream> upd = derives::args::gen_updater(fields, through_self);
      ASSERT_FALSE(upd.ok()) << c.message;
      EXPECT_EQ(upd.error().message, c.message);
      EXPECT_EQ(src.text(upd.error()), "field");
    }
    rs::Result<derives::args::Constructor> ctor = derives::args::gen_constructor(fields);
    ASSERT_FALSE(ctor.ok()) << c.message;
    EXPECT_EQ(ctor.error().message, c.message);
    EXPECT_EQ(src.text(ctor.error()), "field");
  }
}

TEST(ArgsEmitters, ErrorsPointAtTheOffendingTokens) {
  struct Case {
    const char* source;
    const char* message;
    // The text of the whole error range, from its start to its end, not just the first token. In
    // the first case it runs from the attribute of `b` through its type.
    const char* at;
  };
  // The first two cases differ only in the type of `b`. `Option<Sub>` is an acceptable shape, so
  // that input gets as far as the once-per-container check, while `Vec<Sub>` is refused for its
  // shape and the error covers just the type.
  const Case cases[] = {
      {"struct S { #[command(subcommand)] a: Sub, #[command(subcommand)] b: Option<Sub> }",
       "`#[command(subcommand)]` can only be used once per container",
       "#[command(subcommand)] b: Option<Sub>"},
      // The shape is checked while constructing, before registration sees the second field.
      {"struct S { #[command(subcommand)] a: Sub, #[command(subcommand)] b: Vec<Sub> }",
       "`Vec<T>` is an invalid `#[command(subcommand)]` type", "Vec<Sub>"},
      {"struct S { #[command(subcommand)] a: Option<Vec<Sub>> }",
       "`Option<Vec<T>>` is an invalid `#[command(subcommand)]` type", "Option<Vec<Sub>>"},
      {"struct S { #[command(flatten)] a: () }", "`()` is an invalid `#[command(flatten)]` type",
       "()"},
      {"#[command(flatten)] struct S { a: u8 }", "`flatten` cannot be used with `#[command]`",
       "flatten"},
  };
  const FakeEnv env;
  for (const Case& c : cases) {
    Source src(c.source);
    rs::ast::DeriveInput input = src.derive_input();
    // This runs the whole derive rather than one emitter, so the order of its stages decides which
    // error is reported when an input has more than one.
    rs::Result<rs::TokenStream> out = derive_args(input, Ctx{env});
    ASSERT_FALSE(out.ok()) << c.source;
    EXPECT_EQ(out.error().message, c.message) << c.source;
    EXPECT_EQ(src.text(out.error()), c.at) << c.source;
  }
}

TEST(ArgsEmitters, DeriveShapeErrorsAreAtTheCallSite) {
  const FakeEnv env;
  // A tuple struct, an enum and a union all get the same message, as none of them is a struct with
  // named fields.
  for (const char* source : {"struct A(u32);", "enum E { A }", "union U { a: u32 }"}) {
    Source src(source);
    rs::ast::DeriveInput input = src.derive_input();
    rs::Result<rs::TokenStream> out = derive_args(input, Ctx{env});
    ASSERT_FALSE(out.ok()) << source;
    EXPECT_EQ(out.error().message, "`#[derive(Args)]` only supports non-tuple structs");
    // An error is a range, so both of its ends have to be at the call site.
    EXPECT_TRUE(out.error().start.is_call_site() && out.error().end.is_call_site());
  }
}

// Where the compiler will report problems it finds in the generated code.
TEST(ArgsEmitters, RegistrationTokensCarryTheFieldsSpans) {
  Source src("struct S { #[arg(long)] count: Option<u8> }");
  const FakeEnv env;
  Built b;
  build(src, env, b);
  // The last argument asks for the update form of the registration, and that form contains the
  // `required` override checked below.
  rs::Result<rs::TokenStream> out = derives::args::gen_augment(
      b.fields, rs::Token::ident("__varlo_app", rs::Span::call_site()), *b.container, true);
  ASSERT_TRUE(out.ok());
  // The expectations inside the loop run only when a token matches. Without these flags the test
  // would pass if the emitter stopped producing one of the three names.
  bool saw_value_name = false, saw_required = false, saw_arg = false;
  const rs::TokenSlice all = out->slice();
  // The stream is flat: the contents of a group follow its opening token, so a plain walk also
  // reaches names nested inside parentheses and braces. Each occurrence is checked, not just the
  // first.
  for (const rs::Token* t = all.first; t < all.last; ++t) {
    if (t->is_ident("value_name")) {
      saw_value_name = true;
      EXPECT_EQ(src.text(t->span), "Option");  // the type shape
    }
    if (t->is_ident("required")) {
      saw_required = true;
      // Compared with the item's own kind span instead of a piece of text, because `#[arg(long)]`
      // contains no word that names the kind.
      EXPECT_TRUE(t->span == b.fields[0].item.kind().span());  // the override, at the kind
    }
    if (t->is_ident("Arg")) {
      saw_arg = true;
      EXPECT_EQ(src.text(t->span), "#");  // the field, from its first token
    }
  }
  EXPECT_TRUE(saw_value_name && saw_required && saw_arg);
}

// The first token of `tokens` that starts the run `run` (identifiers, punctuation, and "(",
// "[", "{" for groups), or null.
const rs::Token* find_run(rs::TokenSlice tokens, std::initializer_list<std::string_view> run) {
  auto matches = [](const rs::Token& t, std::string_view want) {
    // Groups are recognised by their delimiter, and a closing delimiter has no token of its own.
    // An empty group is thus followed directly by what comes after it: `group_id().` is matched by
    // the run "group_id", "(", ".".
    if (t.is_group()) {
      return (want == "(" && t.delimiter == rs::Delimiter::Parenthesis) ||
             (want == "[" && t.delimiter == rs::Delimiter::Bracket) ||
             (want == "{" && t.delimiter == rs::Delimiter::Brace);
    }
    // Punctuation is one character per token, so a path separator takes two entries, as in
    // "varlo", ":", ":", "Arg".
    return t.text == want;
  };
  for (const rs::Token* t = tokens.first; t < tokens.last; ++t) {
    // `u` moves along the run while `t` stays on its first token, which is the one returned.
    const rs::Token* u = t;
    bool ok = true;
    for (std::string_view want : run) {
      // The bounds test must come before `matches`, since a run may begin near the end of the
      // stream and `*u` would then read past it.
      if (u >= tokens.last || !matches(*u, want)) {
        ok = false;
        break;
      }
      ++u;
    }
    // The earliest match wins, so a run needs enough context to single out its place. "required",
    // "(", "true" and "required", "(", "false" tell the normal call from the update override.
    if (ok) return t;
  }
  return nullptr;
}

// Every place of the generated registration, construction and update code, against the
// source text its span covers ("<call site>" for the call site).
TEST(ArgsEmitters, GeneratedTokensCarryTheirDocumentedSpans) {
  enum class Gen { Augment, AugmentForUpdate, Constructor, Updater };
  struct Case {
    const char* source;
    Gen gen;
    std::initializer_list<std::string_view> run;
    size_t offset;  // which token of the run is checked
    const char* at;
  };
  const Case cases[] = {
      // Argument registration: the statement at the field, implicit calls at the shape,
      // the update override at the kind (for a plain field the kind is the field).
      {"struct S { /// Doc\n #[arg(long)] count: u8 }",
       Gen::Augment,
       {"let", "arg", "="},
       0,
       "/// Doc"},
      {"struct S { #[arg(long)] count: u8 }", Gen::Augment, {"arg", "(", "{"}, 1, "#"},
      {"struct S { #[arg(long)] count: u8 }", Gen::Augment, {"arg", "(", "{"}, 2, "#"},
      {"struct S { #[arg(long)] count: u8 }", Gen::Augment, {"Set", ";"}, 1, "#"},
      {"struct S { #[arg(long)] count: u8 }", Gen::Augment, {"__varlo_app", ".", "arg"}, 1, "#"},
      {"struct S { #[arg(long)] count: u8 }", Gen::Augment, {"varlo", ":", ":", "Arg"}, 3, "#"},
      {"struct S { #[arg(long)] count: u8 }",
       Gen::Augment,
       {"let", "__varlo_app", "="},
       1,
       "<call site>"},
      {"struct S { #[arg(long)] count: Vec<u8> }",
       Gen::Augment,
       {".", "value_name", "("},
       2,
       "Vec"},
      {"struct S { count: Vec<u8> }", Gen::Augment, {".", "num_args", "("}, 0, "Vec"},
      {"struct S { #[arg(long)] c: Option<Option<u8>> }",
       Gen::Augment,
       {"num_args", "("},
       1,
       "Option"},
      {"struct S { #[arg(long)] count: u8 }", Gen::Augment, {"required", "(", "true"}, 2, "u8"},
      {"struct S { #[arg(long)] count: u8 }", Gen::Augment, {"takes_values"}, 0, "u8"},
      {"struct S { #[arg(long)] count: u8 }",
       Gen::AugmentForUpdate,
       {"required", "(", "false"},
       0,
       "#"},
      // Subcommand registration: statements at the call site, its calls at the kind.
      {"struct S { #[command(subcommand)] sub: Sub }",
       Gen::Augment,
       {"augment_subcommands"},
       0,
       "<call site>"},
      {"struct S { #[command(subcommand)] sub: Sub }",
       Gen::Augment,
       {"<", "Sub", "as"},
       0,
       "<call site>"},
      {"struct S { #[command(subcommand)] sub: Sub }", Gen::Augment, {"<", "Sub", "as"}, 1, "Sub"},
      {"struct S { #[command(subcommand)] sub: Sub }",
       Gen::Augment,
       {".", "subcommand_required"},
       1,
       "subcommand"},
      {"struct S { #[command(subcommand)] sub: Option<Sub> }",
       Gen::AugmentForUpdate,
       {".", "arg_required_else_help", "("},
       2,
       "subcommand"},
      // Flattened registration: all of it at the kind.
      {"struct S { #[command(flatten)] f: Option<F> }",
       Gen::Augment,
       {"group_id", "(", "."},
       2,
       "flatten"},
      {"struct S { #[command(flatten)] f: Option<F> }",
       Gen::Augment,
       {"expect", "("},
       1,
       "flatten"},
      {"struct S { #[command(flatten)] f: F }",
       Gen::AugmentForUpdate,
       {"augment_args_for_update", "("},
       1,
       "flatten"},
      {"struct S { #[command(flatten)] f: F }",
       Gen::Augment,
       {"let", "__varlo_app", "=", "<"},
       0,
       "flatten"},
      // The group and the block around everything: call site.
      {"struct S { a: u8 }", Gen::Augment, {"group", "("}, 1, "<call site>"},
      {"struct S { a: u8 }", Gen::Augment, {"members", ":", "&", "["}, 3, "<call site>"},
      // Reads: the statement binding the field's local and the literal's initialiser at the
      // field, the read itself at the shape.
      {"struct S { #[arg(long)] a: Option<u8> }",
       Gen::Constructor,
       {"let", "__varlo_field_0", "="},
       1,
       "#"},
      {"struct S { #[arg(long)] a: Option<u8> }", Gen::Constructor, {"a", ":"}, 1, "#"},
      {"struct S { #[arg(long)] a: u8, #[arg(long)] b: u8 }",
       Gen::Constructor,
       {"b", ":", "__varlo_field_1"},
       2,
       "#"},
      {"struct S { #[arg(long)] a: Option<u8> }",
       Gen::Constructor,
       {"remove_one", ":", ":", "<"},
       3,
       "Option"},
      {"struct S { #[arg(long)] a: Option<u8> }",
       Gen::Constructor,
       {"__varlo_arg_matches"},
       0,
       "<call site>"},
      {"struct S { #[arg(long)] a: u8 }",
       Gen::Constructor,
       {"match", "__varlo_arg_matches"},
       0,
       "u8"},
      {"struct S { #[arg(long)] a: u8 }", Gen::Constructor, {"concat", "!"}, 1, "u8"},
      {"struct S { #[arg(long)] a: u8 }", Gen::Updater, {"if", "__varlo_arg_matches"}, 0, "#"},
      {"struct S { #[arg(long)] a: u8 }", Gen::Updater, {"if", "__varlo_arg_matches", "."}, 2, "#"},
      {"struct S { #[arg(long)] a: u8 }", Gen::Updater, {"non_snake_case"}, 0, "<call site>"},
      {"struct S { #[arg(long)] a: u8 }", Gen::Updater, {"*", "a", "="}, 2, "#"},
      // Subcommand and flattened construction at the kind; their updates at the shape,
      // wrapped at the kind. The type's every token at its first, and an optional subcommand's
      // test of the name, the matches' name included, at the type: rustc reports there what the
      // type fails to derive, once.
      {"struct S { #[command(subcommand)] s: Option<Sub> }",
       Gen::Constructor,
       {"has_subcommand"},
       0,
       "Sub"},
      {"struct S { #[command(subcommand)] s: Option<Sub> }",
       Gen::Constructor,
       {"__varlo_arg_matches", ".", "subcommand_name"},
       0,
       "Sub"},
      {"struct S { #[command(subcommand)] s: Option<Sub> }",
       Gen::Updater,
       {"__varlo_arg_matches", ".", "subcommand_name"},
       2,
       "Sub"},
      {"struct S { #[command(flatten)] f: my::F }", Gen::Updater, {"my", ":", ":", "F"}, 3, "my"},
      {"struct S { #[command(subcommand)] s: my::Sub }",
       Gen::Augment,
       {"my", ":", ":", "Sub"},
       3,
       "my"},
      {"struct S { #[command(flatten)] f: F }",
       Gen::Constructor,
       {"from_arg_matches_mut"},
       0,
       "flatten"},
      {"struct S { #[arg(skip)] f: u8 }", Gen::Constructor, {"Default"}, 0, "skip"},
      {"struct S { #[arg(skip)] f: u8 }", Gen::Constructor, {"let", "__varlo_field_0"}, 0, "skip"},
      {"struct S { #[command(flatten)] f: F }",
       Gen::Constructor,
       {"f", ":", "__varlo_field_0"},
       2,
       "flatten"},
      {"struct S { #[command(flatten)] f: Option<F> }",
       Gen::Updater,
       {"update_from_arg_matches_mut"},
       0,
       "Option"},
      {"struct S { #[command(flatten)] f: Option<F> }", Gen::Updater, {"as_mut"}, 0, "flatten"},
      {"struct S { #[command(flatten)] f: F }", Gen::Updater, {"{", "#"}, 0, "flatten"},
  };
  const FakeEnv env;
  for (const Case& c : cases) {
    Source src(c.source);
    Built b;
    build(src, env, b);
    const rs::Token app = rs::Token::ident("__varlo_app", rs::Span::call_site());
    rs::Result<rs::TokenStream> out = rs::TokenStream{};
    switch (c.gen) {
      case Gen::Augment:
        out = derives::args::gen_augment(b.fields, app, *b.container, false);
        break;
      case Gen::AugmentForUpdate:
        out = derives::args::gen_augment(b.fields, app, *b.container, true);
        break;
      case Gen::Constructor: {
        rs::Result<derives::args::Constructor> ctor = derives::args::gen_constructor(b.fields);
        ASSERT_TRUE(ctor.ok()) << c.source << ": " << ctor.error().message;
        out = std::move(ctor->bindings);
        out->append(ctor->literal);
        break;
      }
      case Gen::Updater:
        out = derives::args::gen_updater(b.fields, true);
        break;
    }
    ASSERT_TRUE(out.ok()) << c.source << ": " << out.error().message;
    const rs::Token* t = find_run(out->slice(), c.run);
    ASSERT_NE(t, nullptr) << c.source << " " << *c.run.begin();
    EXPECT_EQ(src.text(t[c.offset].span), c.at) << c.source << " " << *c.run.begin();
  }
}

}  // namespace
}  // namespace varlo
