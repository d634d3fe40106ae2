// The `CommandFactory` implementation of a Parser type.
#include "src/derives/into_app.h"

#include "rust/quote.h"

namespace varlo::derives::into_app {

// Fills one Rust template per call with the type's name and generics and the command name the
// container item carries, and returns the finished `CommandFactory` implementation; neither
// function has an error path. The generated `command` and `command_for_update` build a new
// `Command` and pass it to a trait the type itself implements, `Args` for a struct and
// `Subcommand` for an enum. The output therefore compiles only next to that other implementation,
// which the Parser derive appends after it.
rs::TokenStream gen_for_struct(const Item& container, const rs::Token& name,
                               const rs::ast::Generics& generics) {
  static const rs::Template kImpl{R"rs(
    #[allow(dead_code, unreachable_code, unused_variables, unused_braces, unused_qualifications,)]
    #[allow(clippy::style, clippy::complexity, clippy::pedantic, clippy::restriction, clippy::perf, clippy::deprecated, clippy::nursery, clippy::cargo, clippy::suspicious_else_formatting, clippy::almost_swapped, clippy::redundant_locals,)]
    #[automatically_derived]
    impl $impl_generics varlo::CommandFactory for $name $ty_generics $where_clause {
      fn command<'b>() -> varlo::Command {
        let __varlo_app = varlo::Command::new($command_name);
        <Self as varlo::Args>::augment_args(__varlo_app)
      }
      fn command_for_update<'b>() -> varlo::Command {
        let __varlo_app = varlo::Command::new($command_name);
        <Self as varlo::Args>::augment_args_for_update(__varlo_app)
      }
    }
  )rs"};

  rs::TokenStream out;
  kImpl.expand_into(out, {{"impl_generics", generics.impl_generics()},
                          {"name", name},
                          {"ty_generics", generics.ty_generics()},
                          {"where_clause", generics.where_clause_tokens()},
                          {"command_name", container.cased_name()}});
  return out;
}

// Where the two flags stand decides who wins. In `command` they are set before
// `augment_subcommands`, so methods which that call applies for the enum come later and can
// override them. In `command_for_update` they are cleared after the call, so the update form ends
// with both off whatever the enum's own methods asked for.
rs::TokenStream gen_for_enum(const Item& container, const rs::Token& name,
                             const rs::ast::Generics& generics) {
  static const rs::Template kImpl{R"rs(
    #[allow(dead_code, unreachable_code, unused_variables, unused_braces, unused_qualifications,)]
    #[allow(clippy::style, clippy::complexity, clippy::pedantic, clippy::restriction, clippy::perf, clippy::deprecated, clippy::nursery, clippy::cargo, clippy::suspicious_else_formatting, clippy::almost_swapped, clippy::redundant_locals,)]
    #[automatically_derived]
    impl $impl_generics varlo::CommandFactory for $name $ty_generics $where_clause {
      fn command<'b>() -> varlo::Command {
        let __varlo_app = varlo::Command::new($command_name)
            .subcommand_required(true)
            .arg_required_else_help(true);
        <Self as varlo::Subcommand>::augment_subcommands(__varlo_app)
      }
      fn command_for_update<'b>() -> varlo::Command {
        let __varlo_app = varlo::Command::new($command_name);
        <Self as varlo::Subcommand>::augment_subcommands_for_update(__varlo_app)
            .subcommand_required(false)
            .arg_required_else_help(false)
      }
    }
  )rs"};

  // The stream starts empty and holds this implementation alone; the caller splices it into its
  // own template as `$command_factory`.
  rs::TokenStream out;
  kImpl.expand_into(out, {{"impl_generics", generics.impl_generics()},
                          {"name", name},
                          {"ty_generics", generics.ty_generics()},
                          {"where_clause", generics.where_clause_tokens()},
                          {"command_name", container.cased_name()}});
  return out;
}

}  // namespace varlo::derives::into_app
