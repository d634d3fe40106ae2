// The fallback implementations: fixed templates naming the type by its bare identifier.
#include "src/dummies.h"

#include "rust/quote.h"

namespace varlo::dummies {

// Expands fixed templates in which the type's identifier is the one thing that varies. Bodies are
// `unimplemented!()`, which diverges and so fits every return type in the signatures. `parser`,
// `args` and `subcommand` first build a companion implementation with `into_app` or
// `from_arg_matches` and splice it in behind their own. Rust rejects a second implementation of
// the same trait, so a caller must not add a companion that is already included.
rs::TokenStream into_app(const rs::Token& name) {
  static const rs::Template kInto{R"(
    #[automatically_derived]
    impl varlo::CommandFactory for $name {
      fn command<'b>() -> varlo::Command { unimplemented!() }
      fn command_for_update<'b>() -> varlo::Command { unimplemented!() }
    }
  )"};
  return kInto.expand({{"name", name}});
}

// Brings `CommandFactory` but not `FromArgMatches`; a caller that needs the latter gets it from
// `args`, `subcommand` or `from_arg_matches`.
rs::TokenStream parser(const rs::Token& name) {
  static const rs::Template kParser{R"(
    #[automatically_derived]
    impl varlo::Parser for $name {}
    $into_app
  )"};
  rs::TokenStream companion = into_app(name);
  return kParser.expand({{"name", name}, {"into_app", companion}});
}

// Shared by `args` and `subcommand`, so emitting both of those for one type would implement
// `FromArgMatches` twice.
rs::TokenStream from_arg_matches(const rs::Token& name) {
  static const rs::Template kFrom{R"(
    #[automatically_derived]
    impl varlo::FromArgMatches for $name {
      fn from_arg_matches(_m: &varlo::ArgMatches) -> ::std::result::Result<Self, varlo::Error> {
        unimplemented!()
      }
      fn update_from_arg_matches(&mut self, matches: &varlo::ArgMatches)
          -> ::std::result::Result<(), varlo::Error> {
        unimplemented!()
      }
    }
  )"};
  return kFrom.expand({{"name", name}});
}

// The signatures must match the runtime trait exactly, or the fallback adds errors of its own; a
// change to the trait has to be repeated here.
rs::TokenStream args(const rs::Token& name) {
  static const rs::Template kArgs{R"(
    #[automatically_derived]
    impl varlo::Args for $name {
      fn augment_args(_cmd: varlo::Command) -> varlo::Command { unimplemented!() }
      fn augment_args_for_update(_cmd: varlo::Command) -> varlo::Command { unimplemented!() }
    }
    $from_arg_matches
  )"};
  rs::TokenStream companion = from_arg_matches(name);
  return kArgs.expand({{"name", name}, {"from_arg_matches", companion}});
}

rs::TokenStream subcommand(const rs::Token& name) {
  static const rs::Template kSubcommand{R"(
    #[automatically_derived]
    impl varlo::Subcommand for $name {
      fn augment_subcommands(_cmd: varlo::Command) -> varlo::Command { unimplemented!() }
      fn augment_subcommands_for_update(_cmd: varlo::Command) -> varlo::Command {
        unimplemented!()
      }
      fn has_subcommand(name: &str) -> bool { unimplemented!() }
    }
    $from_arg_matches
  )"};
  rs::TokenStream companion = from_arg_matches(name);
  return kSubcommand.expand({{"name", name}, {"from_arg_matches", companion}});
}

// Also defines `from_str`, which the real derive does not emit, so here that function panics like
// the other two.
rs::TokenStream value_enum(const rs::Token& name) {
  static const rs::Template kValueEnum{R"(
    #[automatically_derived]
    impl varlo::ValueEnum for $name {
      fn value_variants<'a>() -> &'a [Self] { unimplemented!() }
      fn from_str(_input: &str, _ignore_case: bool) -> ::std::result::Result<Self, String> {
        unimplemented!()
      }
      fn to_possible_value<'a>(&self) -> ::std::option::Option<varlo::builder::PossibleValue> {
        unimplemented!()
      }
    }
  )"};
  return kValueEnum.expand({{"name", name}});
}

}  // namespace varlo::dummies
