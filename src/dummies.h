// Fallback implementations emitted beside a compile error: the runtime traits with the right
// signatures and bodies that only panic, so the rest of the user's crate keeps compiling
// against the traits and the user sees the one real error, not a cascade.
#pragma once

#include "rust/token.h"

namespace varlo::dummies {

// Each takes the type's identifier (with its own span) and names the type without generics.

// `CommandFactory`.
rs::TokenStream into_app(const rs::Token& name);
// `Parser`, then `CommandFactory`.
rs::TokenStream parser(const rs::Token& name);
// `FromArgMatches`.
rs::TokenStream from_arg_matches(const rs::Token& name);
// `Args`, then `FromArgMatches`.
rs::TokenStream args(const rs::Token& name);
// `Subcommand`, then `FromArgMatches`.
rs::TokenStream subcommand(const rs::Token& name);
// `ValueEnum`.
rs::TokenStream value_enum(const rs::Token& name);

}  // namespace varlo::dummies
