// The four derive entry points: parse, dispatch to the generator, and on failure answer with
// the fallbacks for the derive and shape followed by the located error.
#include "src/lib.h"

#include "rust/quote.h"
#include "rust/syntax/parse.h"
#include "src/ctx.h"
#include "src/derives/generators.h"
#include "src/dummies.h"

namespace varlo {
namespace {

using Generator = rs::Result<rs::TokenStream> (*)(const rs::ast::DeriveInput&, const Ctx&);

// Only shapes that have a specific fallback get the `Parser` one in front: a tuple struct or
// a union gets the error alone.
rs::TokenStream fallback_for(Derive derive, const rs::ast::DeriveInput& input) {
  const rs::Token& name = input.ident;
  switch (derive) {
    case Derive::Args:
      return dummies::args(name);
    case Derive::Subcommand:
      return dummies::subcommand(name);
    case Derive::ValueEnum:
      return dummies::value_enum(name);
    case Derive::Parser:
      break;
  }
  rs::TokenStream specific;
  switch (input.body) {
    case rs::ast::DeriveInput::Body::Struct:
      if (input.fields.style == rs::ast::Fields::Style::Unnamed) return {};
      specific = dummies::args(name);
      break;
    case rs::ast::DeriveInput::Body::Enum:
      specific = dummies::subcommand(name);
      break;
    case rs::ast::DeriveInput::Body::Union:
      return {};
  }
  rs::TokenStream out = dummies::parser(name);
  out.append(std::move(specific));
  return out;
}

Generator generator_for(Derive derive) {
  switch (derive) {
    case Derive::ValueEnum:
      return derive_value_enum;
    case Derive::Parser:
      return derive_parser;
    case Derive::Subcommand:
      return derive_subcommand;
    case Derive::Args:
      break;
  }
  return derive_args;
}

}  // namespace

rs::TokenStream to_compile_error(const rs::Error& error, rs::TokenStream fallback) {
  fallback.append(rs::to_compile_error(error));
  return fallback;
}

rs::TokenStream expand(Derive derive, rs::TokenSlice input, const Env& env) {
  rs::Result<rs::ast::DeriveInput> parsed = rs::parse_derive_input(input);
  // Without a parsed item there is no identifier to name a fallback by.
  if (!parsed) return rs::to_compile_error(parsed.error());
  const Ctx ctx{env};
  rs::Result<rs::TokenStream> out = generator_for(derive)(*parsed, ctx);
  if (out) return std::move(*out);
  return to_compile_error(out.error(), fallback_for(derive, *parsed));
}

rs::TokenStream value_enum(rs::TokenSlice input, const Env& env) {
  return expand(Derive::ValueEnum, input, env);
}
rs::TokenStream parser(rs::TokenSlice input, const Env& env) {
  return expand(Derive::Parser, input, env);
}
rs::TokenStream subcommand(rs::TokenSlice input, const Env& env) {
  return expand(Derive::Subcommand, input, env);
}
rs::TokenStream args(rs::TokenSlice input, const Env& env) {
  return expand(Derive::Args, input, env);
}

}  // namespace varlo
