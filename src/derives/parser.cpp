// The Parser derive: the top-level command named after the package, and the `Parser`
// implementation in front of `CommandFactory` and the argument implementations.
#include "src/derives/parser.h"

#include <string>

#include "rust/literal.h"
#include "rust/quote.h"
#include "src/derives/args.h"
#include "src/derives/generators.h"
#include "src/derives/into_app.h"
#include "src/derives/subcommand.h"
#include "src/utils/error.h"

namespace varlo {

namespace derives::parser {

// Builds the output in one stream: the `Parser` and `CommandFactory` implementations from the
// template first, then whatever `args::gen_for_struct_into` appends. `fields` is already
// collected, which is why no `Ctx` is needed here; for a unit struct it is simply
// default-constructed.
rs::Result<rs::TokenStream> gen_for_struct(const Item& container, const rs::Token& name,
                                           const rs::ast::Generics& generics,
                                           const args::ArgsFields& fields) {
  // Followed by the `FromArgMatches` and `Args` implementations, written in place: they hold
  // the bulk of a large struct's expansion.
  static const rs::Template kParser{R"rs(
    #[automatically_derived]
    #[allow(unused_qualifications, clippy::redundant_locals,)]
    impl $impl_generics varlo::Parser for $name $ty_generics $where_clause {}
    $command_factory
  )rs"};

  const rs::TokenStream command_factory = into_app::gen_for_struct(container, name, generics);

  rs::TokenStream out;
  // The size is an estimate taken from the argument fields, which make up most of the output. It
  // affects only memory, not what is generated.
  out.reserve(args::expected_output_size(fields));
  kParser.expand_into(out, {{"impl_generics", generics.impl_generics()},
                            {"name", name},
                            {"ty_generics", generics.ty_generics()},
                            {"where_clause", generics.where_clause_tokens()},
                            {"command_factory", command_factory}});
  // An error here returns before `out` does, so the `Parser` tokens already written to it are
  // dropped and the caller gets either a whole expansion or just the error.
  RS_CHECK(args::gen_for_struct_into(out, container, name, generics, fields));
  return out;
}

// Unlike the struct form this one takes `ctx`, because the fields of struct-like variants are
// collected while the enum's implementations are being generated.
rs::Result<rs::TokenStream> gen_for_enum(const Item& container, const rs::Token& name,
                                         const rs::ast::Generics& generics,
                                         const subcommand::SubcommandVariants& variants,
                                         const Ctx& ctx) {
  // Followed by the `FromArgMatches` and `Subcommand` implementations, written in place.
  static const rs::Template kParser{R"rs(
    #[automatically_derived]
    impl $impl_generics varlo::Parser for $name $ty_generics $where_clause {}
    $command_factory
  )rs"};

  const rs::TokenStream command_factory = into_app::gen_for_enum(container, name, generics);

  rs::TokenStream out;
  out.reserve(subcommand::expected_output_size(variants));
  kParser.expand_into(out, {{"impl_generics", generics.impl_generics()},
                            {"name", name},
                            {"ty_generics", generics.ty_generics()},
                            {"where_clause", generics.where_clause_tokens()},
                            {"command_factory", command_factory}});
  RS_CHECK(subcommand::gen_for_enum_into(out, container, name, generics, variants, ctx));
  return out;
}

}  // namespace derives::parser

// Chooses the path by the shape of the item: structs go through the argument generators, enums
// through the subcommand generators. Unsupported shapes `break` out of the switch to the shared
// error at the end. `name` is moved in both supported cases, which is fine because a single case
// runs.
rs::Result<rs::TokenStream> derive_parser(const rs::ast::DeriveInput& input, const Ctx& ctx) {
  using rs::ast::DeriveInput;
  using rs::ast::Fields;

  // An unset or non-Unicode package name is not an error: the command is then named "".
  const std::string package = ctx.env.get("CARGO_PKG_NAME").value_or("");
  rs::TokenStream package_literal;
  package_literal.push(rs::make_string(package, rs::Span::call_site()));
  Name name = Name::assigned(std::move(package_literal));

  switch (input.body) {
    case DeriveInput::Body::Struct: {
      if (input.fields.style == Fields::Style::Unnamed) break;
      RS_TRY(const Item container, Item::from_args_struct(input, std::move(name), ctx));
      derives::args::ArgsFields fields;
      // A unit struct skips collection and goes on with empty `fields`, so it still gets every
      // implementation. Tuple structs have already left the switch.
      if (input.fields.style == Fields::Style::Named) {
        RS_TRY(fields,
               derives::args::collect_args_fields(container, input.fields.fields, ctx, true));
      }
      return derives::parser::gen_for_struct(container, input.ident, input.generics, fields);
    }
    case DeriveInput::Body::Enum: {
      RS_TRY(const Item container, Item::from_subcommand_enum(input, std::move(name), ctx));
      // Collection also checks the subcommand names against each other, so a clash is reported
      // before anything is generated.
      RS_TRY(const auto variants,
             derives::subcommand::collect_variants(container, input.variants, ctx));
      return derives::parser::gen_for_enum(container, input.ident, input.generics, variants, ctx);
    }
    case DeriveInput::Body::Union:
      break;
  }
  return error_at_call_site("`#[derive(Parser)]` only supports non-tuple structs and enums");
}

}  // namespace varlo
