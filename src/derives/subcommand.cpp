// `#[derive(Subcommand)]`: registration of the variants as subcommands, the name test of
// `has_subcommand`, and construction and update of the enum from parsed matches.
//
// The matching generators run before registration, so the shape errors of variants (tuple
// variants, flattened and external-subcommand variants that are not newtypes) are reported
// from there; registration and the name test only meet variants that passed them.
#include "src/derives/subcommand.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "rust/optional.h"
#include "rust/quote.h"
#include "src/derives/args.h"
#include "src/derives/generators.h"
#include "src/derives/subcommand_names.h"
#include "src/derives/type_spans.h"
#include "src/utils/error.h"
#include "src/utils/ty.h"

namespace varlo {

namespace derives::subcommand {
namespace {

using rs::ast::Fields;
using rs::ast::Variant;

// These three shape tests exclude one another but don't cover everything: an unnamed variant with
// zero or two fields satisfies none of them. The `else` branches after them rely on this to report
// unsupported tuple variants.
bool is_named(const Variant& v) { return v.fields.style == Fields::Style::Named; }
bool is_unit(const Variant& v) { return v.fields.style == Fields::Style::Unit; }
bool is_newtype(const Variant& v) {
  return v.fields.style == Fields::Style::Unnamed && v.fields.fields.size() == 1;
}
// The single field's type of a newtype variant.
const rs::ast::Type& newtype_ty(const Variant& v) { return v.fields.fields.front().ty; }
// Where tokens written "at the type" point: one span cannot cover a range, so its first token.
rs::Span span_of(const rs::ast::Type& ty) { return ty.tokens.slice().first_span(); }

// Variant kinds that take part in registration and matching; the others (`Skip`, and the
// kinds a variant cannot have) are left out everywhere.
bool is_subcommand_kind(Kind::Tag tag) {
  // `ExternalSubcommand` gives false here too. `gen_has_subcommand` therefore tests for it
  // beforehand, and the update generator gives it no match arm, leaving such a variant to the arm
  // that rebuilds the whole value.
  return tag == Kind::Command || tag == Kind::Subcommand || tag == Kind::Flatten;
}

rs::Error tuple_enums_error(const Variant& v) {
  return error_at_call_site(
      format_message("{}: tuple enums are not supported", {ident_display(v.ident)}));
}
// Four generators check the shape of a flattened variant, and sharing the error keeps the message
// the same whichever of them meets the variant first.
rs::Error flatten_shape_error(const Variant& v) {
  return error_at(v, "invalid variant for `#[command(flatten)]`, expected newtype variant");
}

rs::Token ident(std::string_view name) { return rs::Token::ident(name, rs::Span::call_site()); }

// The items of a struct-like variant's named fields (see SubcommandVariant::fields).
rs::Result<const args::ArgsFields*> fields_of(const SubcommandVariant& entry, const Ctx& ctx) {
  // The first call collects the fields and stores the result in the entry, even though the entry
  // is const; construction, update and both registrations then reuse it. A failed collection is
  // stored as well. The returned pointer refers to storage inside the entry, so it must not be
  // used after the entry is moved or destroyed.
  if (!entry.fields) {
    entry.fields = args::collect_args_fields(entry.item, entry.variant->fields.fields, ctx, true);
  }
  if (!entry.fields->ok()) return entry.fields->error();
  return &**entry.fields;
}

// `a else b else c`: the tests of flattened variants form one `if` chain.
void append_else_chained(rs::TokenStream& chain, const rs::TokenStream& test) {
  // The first test gets no prefix. Appending `if A {..}` and then `if B {..}` gives `if A {..}
  // else if B {..}`, which stays a valid statement with one test or with none.
  if (!chain.empty()) chain.push_ident("else", rs::Span::call_site());
  chain.append(test);
}

// --- registration ---------------------------------------------------------------------------

// The registration of one variant, appended to `out`; nothing for variants that register no
// command.
rs::Status gen_variant_augment_into(rs::TokenStream& out, const SubcommandVariant& entry,
                                    bool for_update, const Ctx& ctx) {
  // The block's value is the finished subcommand, so each `$body` has to end in an expression
  // without a semicolon. Rebinding `__varlo_app` lets the registrations follow one another as
  // plain statements.
  static const rs::Template kCommand{R"rs(
    let __varlo_app = __varlo_app.subcommand({
      let __varlo_subcommand = varlo::Command::new($name);
      $body
    });
  )rs"};
  static const rs::Template kUnitBody{R"rs(
    let __varlo_subcommand = __varlo_subcommand $initial_methods;
    let __varlo_subcommand = __varlo_subcommand;
    __varlo_subcommand $final_methods
  )rs"};
  // The order matters: the variant's initial methods run before the type adds its arguments, and
  // its final methods run on the command that already has them.
  static const rs::Template kNewtypeBody{R"rs(
    let __varlo_subcommand = __varlo_subcommand $initial_methods;
    let __varlo_subcommand = $augment_args;
    __varlo_subcommand $final_methods
  )rs"};
  static const rs::Template kAugmentArgs{R"rs(
    { <$ty as varlo::Args>::augment_args(__varlo_subcommand) }
  )rs"};
  static const rs::Template kAugmentArgsForUpdate{R"rs(
    { <$ty as varlo::Args>::augment_args_for_update(__varlo_subcommand) }
  )rs"};

  // The two requirements are set before the variant's own methods, so those can still change them.
  // `$relax` comes last of all, so in the update form nothing after it can turn the requirements
  // on again.
  static const rs::Template kNested{R"rs(
    let __varlo_app = __varlo_app.subcommand({
      ;
      let __varlo_subcommand = varlo::Command::new($name);
      let __varlo_subcommand = __varlo_subcommand
          .subcommand_required(true)
          .arg_required_else_help(true);
      let __varlo_subcommand = __varlo_subcommand $initial_methods;
      let __varlo_subcommand = $block;
      __varlo_subcommand $final_methods $relax
    });
  )rs"};
  static const rs::Template kNestedUnitBlock{R"rs(__varlo_subcommand)rs"};
  static const rs::Template kAugmentSubcommands{R"rs(
    { <$ty as varlo::Subcommand>::augment_subcommands(__varlo_subcommand) }
  )rs"};
  static const rs::Template kAugmentSubcommandsForUpdate{R"rs(
    { <$ty as varlo::Subcommand>::augment_subcommands_for_update(__varlo_subcommand) }
  )rs"};
  // An update may leave the nested subcommand out and keep the current value, so both requirements
  // set by `kNested` are taken back.
  static const rs::Template kRelax{R"rs(
    .subcommand_required(false).arg_required_else_help(false)
  )rs"};

  // No `Command::new` here: the flattened type adds its subcommands straight to the parent. The
  // heading and display order are set in a separate statement beforehand, so that they are in
  // place when those subcommands are added.
  static const rs::Template kFlatten{R"rs(
    let __varlo_app = __varlo_app $next_help_heading $next_display_order;
    let __varlo_app = <$ty as varlo::Subcommand>::augment_subcommands(__varlo_app);
  )rs"};
  static const rs::Template kFlattenForUpdate{R"rs(
    let __varlo_app = __varlo_app $next_help_heading $next_display_order;
    let __varlo_app = <$ty as varlo::Subcommand>::augment_subcommands_for_update(__varlo_app);
  )rs"};

  // This configures the parent command rather than adding a named subcommand, since the names it
  // accepts are not known in advance. The element type decides how the values are parsed.
  static const rs::Template kExternal{R"rs(
    let __varlo_app = __varlo_app.external_subcommand_value_parser(
        varlo::value_parser!($element));
  )rs"};

  const Variant& v = *entry.variant;
  const Item& item = entry.item;
  const Sp<Kind> kind = item.kind();
  switch (kind->tag()) {
    case Kind::Command: {
      if (is_named(v)) {
        // A struct-like variant's arguments are the bulk of its command: written in place.
        RS_TRY(const args::ArgsFields* fields, fields_of(entry, ctx));
        // The emitter has no way to return an error, so it stores one in `status`, which is read
        // once the expansion has finished. `status`, `fields` and `body` are used by reference
        // during the expansion and must live until it ends. Errors from collecting the fields come
        // earlier, before anything is written.
        rs::Status status;
        auto body = [&](rs::TokenStream& to) {
          status =
              args::gen_augment_into(to, *fields, ident("__varlo_subcommand"), item, for_update);
        };
        kCommand.expand_into(out, {{"name", entry.cased_name}, {"body", rs::Emit(body)}});
        return status;
      }
      rs::TokenStream body;
      if (is_unit(v)) {
        body = kUnitBody.expand({{"initial_methods", item.initial_top_level_methods()},
                                 {"final_methods", item.final_top_level_methods()}});
      } else if (is_newtype(v)) {
        const rs::ast::Type& ty = newtype_ty(v);
        const rs::Template& augment = for_update ? kAugmentArgsForUpdate : kAugmentArgs;
        // The call is expanded at the span of the field's type, so that a missing `Args`
        // implementation is reported at that type and not at the derive attribute.
        const rs::TokenStream augment_args =
            augment.expand(span_of(ty), {{"ty", checked_type(ty)}});
        body = kNewtypeBody.expand({{"initial_methods", item.initial_top_level_methods()},
                                    {"augment_args", augment_args},
                                    {"final_methods", item.final_top_level_methods()}});
      } else {
        return tuple_enums_error(v);
      }
      kCommand.expand_into(out, {{"name", entry.cased_name}, {"body", body}});
      return {};
    }
    case Kind::Subcommand: {
      rs::TokenStream block;
      if (is_unit(v)) {
        block = kNestedUnitBlock.expand({});
      } else if (is_newtype(v)) {
        const rs::ast::Type& ty = newtype_ty(v);
        const rs::Template& augment =
            for_update ? kAugmentSubcommandsForUpdate : kAugmentSubcommands;
        block = augment.expand(span_of(ty), {{"ty", checked_type(ty)}});
      } else if (is_named(v)) {
        // Construction and update both accept a struct-like variant of this kind, as they look
        // only at its shape. This is therefore the check that rejects `#[command(subcommand)]` on
        // a variant with named fields.
        return error_at(v,
                        "invalid variant for `#[command(subcommand)]`, expected a newtype variant");
      } else {
        return tuple_enums_error(v);
      }
      rs::TokenStream relax;
      // In the normal form `relax` stays empty and the requirements stand. The tokens carry the
      // span of the attribute that made this a nested subcommand.
      if (for_update) relax = kRelax.expand(kind.span(), {});
      kNested.expand_into(out, {{"name", entry.cased_name},
                                {"initial_methods", item.initial_top_level_methods()},
                                {"block", block},
                                {"final_methods", item.final_top_level_methods()},
                                {"relax", relax}});
      return {};
    }
    case Kind::Flatten: {
      if (!is_newtype(v)) return flatten_shape_error(v);
      const rs::Template& flatten = for_update ? kFlattenForUpdate : kFlatten;
      flatten.expand_into(out, {{"next_help_heading", item.next_help_heading()},
                                {"next_display_order", item.next_display_order()},
                                {"ty", checked_type(newtype_ty(v))}});
      return {};
    }
    case Kind::ExternalSubcommand: {
      // The newtype test has to come first, because `newtype_ty` takes the front of the field
      // list, which is undefined for a variant without fields. A null `element` covers both a
      // wrong shape and a type that is not a `Vec`.
      const rs::ast::Type* element = is_newtype(v) ? subty_if_name(newtype_ty(v), "Vec") : nullptr;
      if (element == nullptr) {
        return error_at(v,
                        "invalid type for `#[command(external_subcommand)]`, expected a newtype "
                        "variant with either a `Vec<String>` or `Vec<OsString>`");
      }
      // Just the `Vec` is checked here. That the element is `String` or `OsString` was settled by
      // `check_external`, which ran when the matching code was generated.
      kExternal.expand_into(out, kind.span(), {{"element", element->tokens}});
      return {};
    }
    case Kind::Skip:
    case Kind::Arg:
    case Kind::Value:
    case Kind::FromGlobal:
      break;
  }
  // Skipped variants arrive here: nothing has been appended, and the result is success, so the
  // caller carries on with the next variant.
  return {};
}

// --- matching -------------------------------------------------------------------------------

// The variant that catches every subcommand name no other variant claims.
struct ExternalSubcommand {
  rs::Span span;  // of the element type: every token of the fallback points there
  // Points into the enum's syntax tree and owns nothing, so the tree has to outlive this value.
  const rs::Token* variant_ident;
  // Selects `OsString` when true and `String` when false. The generated code writes out the full
  // standard path instead of reusing the type's own tokens.
  bool os_string;
};

rs::Result<ExternalSubcommand> check_external(const SubcommandVariant& entry, bool seen) {
  const Variant& v = *entry.variant;
  // The duplicate test precedes the shape tests, so a second external variant is reported as a
  // duplicate even if its type is wrong as well.
  if (seen) {
    return error_at(entry.item.kind(),
                    "`#[command(external_subcommand)] can only be specified once and has already "
                    "been specified");
  }
  if (!is_newtype(v)) {
    return error_at(v,
                    "invalid type for `#[command(external_subcommand)]`, expected a newtype "
                    "variant with either a `Vec<String>` or `Vec<OsString>`");
  }
  const rs::ast::Type& ty = newtype_ty(v);
  // A type such as `Vec<u8>` passes the outer test, matches neither element type and ends at the
  // error below, just like a type that is not a `Vec`. That error points at the field's type,
  // whereas a wrong shape is reported on the whole variant.
  if (const rs::ast::Type* element = subty_if_name(ty, "Vec")) {
    if (is_simple_ty(*element, "String"))
      return ExternalSubcommand{span_of(*element), &v.ident, false};
    if (is_simple_ty(*element, "OsString"))
      return ExternalSubcommand{span_of(*element), &v.ident, true};
  }
  return error_at(ty,
                  "invalid type for `#[command(external_subcommand)]`, expected a `Vec<String>` or "
                  "`Vec<OsString>`");
}

// How a plain or nested-subcommand variant is built: the statements that read its fields (only
// a struct-like variant has any) and what follows `Self :: $V`.
rs::Result<args::Constructor> gen_variant_constructor(const SubcommandVariant& entry,
                                                      const Ctx& ctx) {
  // The text after `Self :: $V` depends on the shape. A newtype gets this parenthesised call,
  // whose `?` passes the inner type's error on. A unit variant gets nothing, leaving just `Self ::
  // V`. A struct-like variant gets what `gen_constructor` returns, with its bindings placed in
  // front of the `return`.
  static const rs::Template kNewtype{R"rs(
    ( <$ty as varlo::FromArgMatches>::from_arg_matches_mut(__varlo_arg_matches)? )
  )rs"};
  const Variant& v = *entry.variant;
  if (is_named(v)) {
    RS_TRY(const args::ArgsFields* fields, fields_of(entry, ctx));
    return args::gen_constructor(*fields);
  }
  if (is_unit(v)) return args::Constructor{};
  if (is_newtype(v)) {
    return args::Constructor{{}, kNewtype.expand({{"ty", checked_type(newtype_ty(v))}})};
  }
  return tuple_enums_error(v);
}

// The subcommand's name becomes the first element and the remaining values follow in order: the
// name `foo` with values `a` and `b` gives `["foo", "a", "b"]`. Both the name and the values are
// converted to the chosen string type.
rs::TokenStream gen_external_fallback(const ExternalSubcommand& ext) {
  static const rs::Template kString{R"rs(::std::string::String)rs"};
  static const rs::Template kOsString{R"rs(::std::ffi::OsString)rs"};
  static const rs::Template kFallback{R"rs(
    ::std::result::Result::Ok(Self::$V(
        ::std::iter::once($str_ty::from(__varlo_name))
            .chain(__varlo_arg_matches.remove_many::<$str_ty>("").unwrap().map($str_ty::from))
            .collect::<::std::vec::Vec<_>>()
    ))
  )rs"};
  const rs::TokenStream str_ty = (ext.os_string ? kOsString : kString).expand(ext.span, {});
  return kFallback.expand(ext.span, {{"V", *ext.variant_ident}, {"str_ty", str_ty}});
}

// Past this many variants an enum's registrations go into functions of that many variants
// each, called in order: the compiler's work on one function grows faster than the function
// (LLVM and the borrow checker most), as for a wide struct's fields.
constexpr size_t kVariantsPerFunction = 50;

// `gen_augment_into` for an enum of more than `kVariantsPerFunction` variants: `out` gets the
// body that calls the functions, `helpers` the functions. The first error is the same.
rs::Status write_augment_in_runs(rs::TokenStream& out, rs::TokenStream& helpers,
                                 const SubcommandVariants& variants, const Item& parent,
                                 bool for_update, const Ctx& ctx) {
  // The same frame as in `gen_augment_into`, with calls in place of the registrations. The
  // parent's methods stay in this body, so they are applied once and not once per function.
  static const rs::Template kAugmentation{R"rs(
    ; let __varlo_app = __varlo_app $parent_initial_methods;
    $calls
    __varlo_app $parent_final_methods
  )rs"};
  // Each call takes the command and returns it, and the rebinding hands the result to the next
  // call, so the subcommands are registered in declaration order.
  static const rs::Template kCall{R"rs(let __varlo_app = Self::$name(__varlo_app);)rs"};
  static const rs::Template kFunction{R"rs(
    fn $name(__varlo_app: varlo::Command) -> varlo::Command { $variant_codes; __varlo_app }
  )rs"};
  // Division rounded up: 100 variants give 149 / 50 = 2 runs, 101 give 150 / 50 = 3.
  const size_t runs = (variants.size() + kVariantsPerFunction - 1) / kVariantsPerFunction;
  auto run_name = [&](size_t k) {
    // The normal and the update functions land in the same `impl` block, so their prefixes must
    // differ. Calls and definitions both take their names from this lambda, which keeps them in
    // step.
    return ident((for_update ? "__varlo_subcommands_for_update_" : "__varlo_subcommands_") +
                 std::to_string(k));
  };
  auto calls = [&](rs::TokenStream& to) {
    for (size_t k = 0; k < runs; ++k) kCall.expand_into(to, {{"name", run_name(k)}});
  };
  kAugmentation.expand_into(out, {{"parent_initial_methods", parent.initial_top_level_methods()},
                                  {"calls", rs::Emit(calls)},
                                  {"parent_final_methods", parent.final_top_level_methods()}});
  rs::Status status;
  // The loop ends at the first failing variant. Since runs and the variants within them are
  // visited in order, that is the variant a single body would have stopped at. The calls already
  // written to `out` are of no use then, and the callers must discard the stream.
  for (size_t k = 0; k < runs && status.ok(); ++k) {
    const size_t first = k * kVariantsPerFunction;
    // The last run may be short: with 120 variants, run 2 starts at 100 and ends at min(120, 150)
    // = 120.
    const size_t last = std::min(variants.size(), first + kVariantsPerFunction);
    auto variant_codes = [&](rs::TokenStream& to) {
      for (size_t i = first; i < last && status.ok(); ++i) {
        status = gen_variant_augment_into(to, variants[i], for_update, ctx);
      }
    };
    kFunction.expand_into(helpers,
                          {{"name", run_name(k)}, {"variant_codes", rs::Emit(variant_codes)}});
  }
  return status;
}

}  // namespace

rs::Result<SubcommandVariants> collect_variants(const Item& container,
                                                const std::vector<rs::ast::Variant>& variants,
                                                const Ctx& ctx) {
  SubcommandVariants out;
  out.reserve(variants.size());
  for (const Variant& v : variants) {
    // The casing rules come from the container, so a rename rule on the enum reaches the names of
    // its variants.
    RS_TRY(Item item,
           Item::from_subcommand_variant(v, container.casing(), container.env_casing(), ctx));
    // The name has to be taken before the next statement moves `item` into the entry.
    rs::TokenStream cased_name = item.cased_name();
    // The entry keeps a pointer to the variant, so `variants` must outlive the returned list. The
    // empty optional marks the fields as not yet collected; `fields_of` fills it on first use.
    out.push_back(SubcommandVariant{&v, std::move(item), std::move(cased_name), rs::nullopt});
  }
  // Runs once the list is complete, because a name has to be compared with those of variants
  // declared after it as well as before.
  RS_CHECK(check_subcommand_names(out));
  return out;
}

// Used by both the Subcommand and the Parser derive. The template's placeholders are filled by
// emitters that write straight into `out` and share `status`. On failure `out` holds a partial
// expansion, so callers must drop it.
rs::Status gen_for_enum_into(rs::TokenStream& out, const Item& item, const rs::Token& name,
                             const rs::ast::Generics& generics, const SubcommandVariants& variants,
                             const Ctx& ctx) {
  // The two methods taking `&ArgMatches` clone the matches and hand over to the `_mut` forms,
  // which remove entries as they read them. Real work is thus generated once, and the caller's
  // matches stay untouched.
  static const rs::Template kImpls{R"rs(
    #[allow(dead_code, unreachable_code, unused_variables, unused_braces,
    unused_qualifications,)]
    #[allow(clippy::style, clippy::complexity, clippy::pedantic, clippy::restriction,
    clippy::perf,
        clippy::deprecated, clippy::nursery, clippy::cargo, clippy::suspicious_else_formatting,
        clippy::almost_swapped, clippy::redundant_locals,)]
    #[automatically_derived]
    impl $impl_generics varlo::FromArgMatches for $name $ty_generics $where_clause {
      fn from_arg_matches(__varlo_arg_matches: &varlo::ArgMatches)
          -> ::std::result::Result<Self, varlo::Error> {
        Self::from_arg_matches_mut(&mut __varlo_arg_matches.clone())
      }
      $from_arg_matches
      fn update_from_arg_matches(&mut self, __varlo_arg_matches: &varlo::ArgMatches)
          -> ::std::result::Result<(), varlo::Error> {
        self.update_from_arg_matches_mut(&mut __varlo_arg_matches.clone())
      }
      $update_from_arg_matches
    }
    #[allow(dead_code, unreachable_code, unused_variables, unused_braces,
    unused_qualifications,)]
    #[allow(clippy::style, clippy::complexity, clippy::pedantic, clippy::restriction,
    clippy::perf,
        clippy::deprecated, clippy::nursery, clippy::cargo, clippy::suspicious_else_formatting,
        clippy::almost_swapped, clippy::redundant_locals,)]
    #[automatically_derived]
    impl $impl_generics varlo::Subcommand for $name $ty_generics $where_clause {
      fn augment_subcommands <'b>(__varlo_app: varlo::Command) -> varlo::Command {
        $augmentation
      }
      fn augment_subcommands_for_update <'b>(__varlo_app: varlo::Command) -> varlo::Command {
        $augmentation_update
      }
      fn has_subcommand(__varlo_name: &str) -> bool {
        $has_subcommand
      }
    }
  )rs"};

  // The run functions need an inherent `impl`, since Rust allows a trait implementation to contain
  // only items that the trait declares. It repeats the enum's generics and where clause so that
  // `Self::` finds the functions for every instance of the type.
  static const rs::Template kHelpers{R"rs(
    #[allow(dead_code, unreachable_code, unused_variables, unused_braces,
    unused_qualifications,)]
    #[allow(clippy::style, clippy::complexity, clippy::pedantic, clippy::restriction,
    clippy::perf,
        clippy::deprecated, clippy::nursery, clippy::cargo, clippy::suspicious_else_formatting,
        clippy::almost_swapped, clippy::redundant_locals,)]
    #[automatically_derived]
    impl $impl_generics $name $ty_generics $where_clause {
      $functions
    }
  )rs"};

  const Sp<Kind> kind = item.kind();
  // Rejects an enum whose own attribute gives it another role, such as `subcommand` or `flatten`,
  // before anything is appended to `out`.
  if (!kind->is(Kind::Command)) {
    return error_at(kind, format_message("`{}` cannot be used with `#[command]`", {kind->name()}));
  }
  // Every part is written in place, in the order the parts used to be made, so that the first
  // error is the same one; later parts are skipped after it.
  rs::Status status;
  // This emitter needs no status test because it fills the first of the generated placeholders.
  // The later ones test `status` first; without that, a later success would overwrite the earlier
  // error.
  auto from_arg_matches = [&](rs::TokenStream& to) {
    status = gen_from_arg_matches_into(to, variants, ctx);
  };
  auto update_from_arg_matches = [&](rs::TokenStream& to) {
    if (status.ok()) status = gen_update_from_arg_matches_into(to, variants, ctx);
  };
  // The comparison is strict: 50 variants still go into one body, while 51 make two functions, the
  // second with a single variant.
  const bool in_runs = variants.size() > kVariantsPerFunction;
  // Both registration forms append their functions here. The stream is filled while `kImpls` is
  // being expanded, so it can be used only after that expansion.
  rs::TokenStream helpers;
  auto augmentation = [&](rs::TokenStream& to) {
    if (!status.ok()) return;
    status = in_runs ? write_augment_in_runs(to, helpers, variants, item, false, ctx)
                     : gen_augment_into(to, variants, item, false, ctx);
  };
  auto augmentation_update = [&](rs::TokenStream& to) {
    if (!status.ok()) return;
    status = in_runs ? write_augment_in_runs(to, helpers, variants, item, true, ctx)
                     : gen_augment_into(to, variants, item, true, ctx);
  };
  auto has_subcommand = [&](rs::TokenStream& to) {
    if (!status.ok()) return;
    rs::Result<rs::TokenStream> tests = gen_has_subcommand(variants);
    if (!tests.ok()) {
      status = tests.take_error();
      return;
    }
    to.append(std::move(*tests));
  };
  kImpls.expand_into(out, {{"impl_generics", generics.impl_generics()},
                           {"name", name},
                           {"ty_generics", generics.ty_generics()},
                           {"where_clause", generics.where_clause_tokens()},
                           {"from_arg_matches", rs::Emit(from_arg_matches)},
                           {"update_from_arg_matches", rs::Emit(update_from_arg_matches)},
                           {"augmentation", rs::Emit(augmentation)},
                           {"augmentation_update", rs::Emit(augmentation_update)},
                           {"has_subcommand", rs::Emit(has_subcommand)}});
  // Without runs there are no functions, and a small enum gets no extra `impl` block. After an
  // error the block is left out too, as `helpers` may then end in an incomplete function.
  if (status.ok() && in_runs) {
    kHelpers.expand_into(out, {{"impl_generics", generics.impl_generics()},
                               {"name", name},
                               {"ty_generics", generics.ty_generics()},
                               {"where_clause", generics.where_clause_tokens()},
                               {"functions", helpers}});
  }
  return status;
}

size_t expected_output_size(const SubcommandVariants& variants) {
  size_t input = 0;
  // Counts the tokens of the variants alone, not the enum's header. Two variants of 30 and 50
  // tokens give 2048 + 32 * 80 = 4608.
  for (const SubcommandVariant& v : variants) input += v.variant->tokens.size();
  return output_estimate(input);
}

// The form that owns its output: on failure the partly filled stream is dropped and the error
// alone is returned.
rs::Result<rs::TokenStream> gen_for_enum(const Item& item, const rs::Token& name,
                                         const rs::ast::Generics& generics,
                                         const SubcommandVariants& variants, const Ctx& ctx) {
  rs::TokenStream out;
  out.reserve(expected_output_size(variants));
  RS_CHECK(gen_for_enum_into(out, item, name, generics, variants, ctx));
  return out;
}

rs::Status gen_augment_into(rs::TokenStream& out, const SubcommandVariants& variants,
                            const Item& parent, bool for_update, const Ctx& ctx) {
  static const rs::Template kAugmentation{R"rs(
    ; let __varlo_app = __varlo_app $parent_initial_methods;
    $variant_codes;
    __varlo_app $parent_final_methods
  )rs"};
  // The variants' commands are the bulk of a large enum's expansion: written in place, and the
  // first error stops them.
  rs::Status status;
  // Returning early ends the registrations, but the template still writes the rest of the frame.
  // The returned status, and not the look of `out`, tells whether the body is complete.
  auto variant_codes = [&](rs::TokenStream& to) {
    for (const SubcommandVariant& entry : variants) {
      status = gen_variant_augment_into(to, entry, for_update, ctx);
      if (!status.ok()) return;
    }
  };
  kAugmentation.expand_into(out, {{"parent_initial_methods", parent.initial_top_level_methods()},
                                  {"variant_codes", rs::Emit(variant_codes)},
                                  {"parent_final_methods", parent.final_top_level_methods()}});
  return status;
}

rs::Result<rs::TokenStream> gen_augment(const SubcommandVariants& variants, const Item& parent,
                                        bool for_update, const Ctx& ctx) {
  rs::TokenStream out;
  RS_CHECK(gen_augment_into(out, variants, parent, for_update, ctx));
  return out;
}

// Produces a body such as `if "add" == __varlo_name { return true } if <T as
// varlo::Subcommand>::has_subcommand(__varlo_name) { return true; } false`. An enum whose variants
// are all skipped is left with just `false`.
rs::Result<rs::TokenStream> gen_has_subcommand(const SubcommandVariants& variants) {
  static const rs::Template kNameTest{R"rs(if $name == __varlo_name { return true })rs"};
  static const rs::Template kFlattenTest{R"rs(
    if <$ty as varlo::Subcommand>::has_subcommand(__varlo_name) { return true; }
  )rs"};
  static const rs::Template kAnyName{R"rs(true)rs"};
  static const rs::Template kHasSubcommand{R"rs($name_tests $flatten_tests false)rs"};

  rs::TokenStream name_tests;
  rs::TokenStream flatten_tests;
  bool has_external = false;
  for (const SubcommandVariant& entry : variants) {
    const Kind::Tag tag = entry.item.kind()->tag();
    if (tag == Kind::ExternalSubcommand) {
      has_external = true;
    } else if (tag == Kind::Flatten) {
      if (!is_newtype(*entry.variant)) return flatten_shape_error(*entry.variant);
      // Flattened tests are chained with `else`, whereas the name tests below are separate `if`
      // statements. Each test returns on success, so both forms give the same answer.
      append_else_chained(flatten_tests,
                          kFlattenTest.expand({{"ty", checked_type(newtype_ty(*entry.variant))}}));
    } else if (is_subcommand_kind(tag)) {
      kNameTest.expand_into(name_tests, {{"name", entry.cased_name}});
    }
  }
  // An external subcommand takes whatever name is left over, so the single names no longer matter.
  // The check comes after the loop, so that a badly shaped flattened variant is still reported.
  if (has_external) return kAnyName.expand({});
  return kHasSubcommand.expand({{"name_tests", name_tests}, {"flatten_tests", flatten_tests}});
}

rs::Status gen_from_arg_matches_into(rs::TokenStream& out, const SubcommandVariants& variants,
                                     const Ctx& ctx) {
  static const rs::Template kNameTest{R"rs(
    if __varlo_name == $name && !__varlo_arg_matches.contains_id("") {
      $bindings
      return ::std::result::Result::Ok(Self :: $V $literal)
    }
  )rs"};
  // This test only looks at the subcommand's name and leaves it in the matches, because the inner
  // type's `from_arg_matches_mut` has to remove it itself. The delegations must therefore stand
  // before the `remove_subcommand` call in `kFromArgMatches`.
  static const rs::Template kFlattenDelegation{R"rs(
    if __varlo_arg_matches
        .subcommand_name()
        .map(|__varlo_name| <$ty as varlo::Subcommand>::has_subcommand(__varlo_name))
        .unwrap_or_default()
    {
      let __varlo_res = <$ty as
    varlo::FromArgMatches>::from_arg_matches_mut(__varlo_arg_matches)?;
      return ::std::result::Result::Ok(Self :: $V (__varlo_res));
    }
  )rs"};
  static const rs::Template kUnrecognised{R"rs(
    ::std::result::Result::Err(varlo::Error::raw(
        varlo::error::ErrorKind::InvalidSubcommand,
        format!("the subcommand '{}' wasn't recognized", __varlo_name)
    ))
  )rs"};
  // Flattened types are asked first, then the names of this enum's own variants, then the
  // fallback. The inner `__varlo_arg_matches` deliberately shadows the outer one, so that the
  // variants' constructors read the subcommand's arguments and not the parent's.
  static const rs::Template kFromArgMatches{R"rs(
    fn from_arg_matches_mut(__varlo_arg_matches: &mut varlo::ArgMatches)
        -> ::std::result::Result<Self, varlo::Error> {
      $raw_deprecated
      $flatten_delegations
      if let Some((__varlo_name, mut __varlo_arg_sub_matches)) =
    __varlo_arg_matches.remove_subcommand() {
        let __varlo_arg_matches = &mut __varlo_arg_sub_matches;
        $name_tests
        $fallback
      } else {
        ::std::result::Result::Err(varlo::Error::raw(
            varlo::error::ErrorKind::MissingSubcommand,
            "a subcommand is required but one was not provided"
        ))
      }
    }
  )rs"};

  // Sorting the variants checks the external subcommand first, in declaration order.
  std::vector<const SubcommandVariant*> plain;
  // Both lists point into `variants` and keep declaration order, which sets the order of the
  // generated tests and so which flattened type wins when two accept the same name.
  std::vector<const SubcommandVariant*> flattened;
  // A plain value and a flag rather than an optional: g++ at -O1 cannot follow the optional's
  // flag through the loop and warns that the value may be read unset.
  ExternalSubcommand external{};
  bool has_external = false;
  for (const SubcommandVariant& entry : variants) {
    switch (entry.item.kind()->tag()) {
      case Kind::Command:
      case Kind::Subcommand:
        plain.push_back(&entry);
        break;
      case Kind::Flatten:
        flattened.push_back(&entry);
        break;
      case Kind::ExternalSubcommand: {
        // `has_external` is passed before it is set, so the first external variant is accepted and
        // a second one fails. `external` holds a meaningful value only once the flag is true.
        RS_TRY(external, check_external(entry, has_external));
        has_external = true;
        break;
      }
      // A skipped variant gets no test and is never built from the matches. Its name is treated
      // like an unknown one and goes to the fallback.
      case Kind::Skip:
      case Kind::Arg:
      case Kind::Value:
      case Kind::FromGlobal:
        break;
    }
  }

  rs::TokenStream name_tests;
  for (const SubcommandVariant* entry : plain) {
    // For a struct-like variant this is normally where its fields are first collected, so errors
    // in their attributes come out here, ahead of registration.
    RS_TRY(auto constructor, gen_variant_constructor(*entry, ctx));
    kNameTest.expand_into(name_tests, {{"name", entry->cased_name},
                                       {"bindings", constructor.bindings},
                                       {"V", entry->variant->ident},
                                       {"literal", constructor.literal}});
  }
  rs::TokenStream flatten_delegations;
  for (const SubcommandVariant* entry : flattened) {
    const Variant& v = *entry->variant;
    if (!is_newtype(v)) return flatten_shape_error(v);
    append_else_chained(
        flatten_delegations,
        kFlattenDelegation.expand({{"ty", checked_type(newtype_ty(v))}, {"V", v.ident}}));
  }
  // The fallback is the last expression of the block, reached when no name test has returned. It
  // is either the external variant built from the name and values, or an `InvalidSubcommand` error
  // naming the subcommand.
  const rs::TokenStream fallback =
      has_external ? gen_external_fallback(external) : kUnrecognised.expand({});
  kFromArgMatches.expand_into(out, {{"raw_deprecated", args::raw_deprecated()},
                                    {"flatten_delegations", flatten_delegations},
                                    {"name_tests", name_tests},
                                    {"fallback", fallback}});
  return {};
}

rs::Result<rs::TokenStream> gen_from_arg_matches(const SubcommandVariants& variants,
                                                 const Ctx& ctx) {
  rs::TokenStream out;
  RS_CHECK(gen_from_arg_matches_into(out, variants, ctx));
  return out;
}

rs::Status gen_update_from_arg_matches_into(rs::TokenStream& out,
                                            const SubcommandVariants& variants, const Ctx& ctx) {
  // The arm applies only if the current value is this variant and the matches name the same
  // subcommand. The `unwrap` holds because the surrounding `if let` has already found a subcommand
  // name.
  static const rs::Template kArm{R"rs(
    Self :: $V $pattern if $name == __varlo_name => {
      let (_, mut __varlo_arg_sub_matches) = __varlo_arg_matches.remove_subcommand().unwrap();
      let __varlo_arg_matches = &mut __varlo_arg_sub_matches;
      $updater
    }
  )rs"};
  static const rs::Template kNamedPattern{R"rs({ $field_names })rs"};
  static const rs::Template kNamedUpdater{R"rs({ $updates })rs"};
  static const rs::Template kUnitUpdater{R"rs({})rs"};
  static const rs::Template kNewtypePattern{R"rs((__varlo_arg))rs"};
  // Written at the type: what rustc finds wrong with the call is reported there, with the
  // type's other uses.
  static const rs::Template kNewtypeUpdater{R"rs(
    varlo::FromArgMatches::update_from_arg_matches_mut(__varlo_arg, __varlo_arg_matches)?
  )rs"};
  // Updates in place if the name belongs to the flattened type and the current value already is
  // that variant. If the inner `if let` fails, control falls through to the next block and at last
  // to the rebuild, which is why these blocks are not chained with `else`.
  static const rs::Template kFlattenUpdate{R"rs(
    if <$ty as varlo::Subcommand>::has_subcommand(__varlo_name) {
      if let Self :: $V (child) = s {
        <$ty as varlo::FromArgMatches>::update_from_arg_matches_mut(child,
    __varlo_arg_matches)?;
        return ::std::result::Result::Ok(());
      }
    }
  )rs"};
  // With a current value of `Add { .. }`, the subcommand `add` changes its fields in place,
  // whereas `remove` fails the guard, reaches the `s` arm and replaces the whole value through
  // `from_arg_matches_mut`. Without a subcommand in the matches the value stays as it is.
  static const rs::Template kUpdateFromArgMatches{R"rs(
    fn update_from_arg_matches_mut<'b>(
        &mut self,
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
      $raw_deprecated
      if let Some(__varlo_name) = __varlo_arg_matches.subcommand_name() {
        match self {
          $arms
          s => {
            $flattened_updates
            *s = <Self as varlo::FromArgMatches>::from_arg_matches_mut(__varlo_arg_matches)?;
          }
        }
      }
      ::std::result::Result::Ok(())
    }
  )rs"};

  rs::TokenStream arms;
  std::vector<const SubcommandVariant*> flattened;
  for (const SubcommandVariant& entry : variants) {
    const Kind::Tag tag = entry.item.kind()->tag();
    if (tag == Kind::Flatten) {
      flattened.push_back(&entry);
      continue;
    }
    // Skipped and external variants get no arm, so a current value of either kind is replaced as a
    // whole by the `s` arm.
    if (!is_subcommand_kind(tag)) continue;
    const Variant& v = *entry.variant;
    rs::TokenStream pattern;
    rs::TokenStream updater;
    if (is_named(v)) {
      rs::TokenStream field_names;
      // Builds a pattern such as `{ a, b, }`, which binds each field under its own name for the
      // updater to use. Rust accepts the comma after the last one.
      for (const rs::ast::Field& field : v.fields.fields) {
        if (field.ident) field_names.push(*field.ident);
        field_names.push_punct(',', rs::Spacing::Alone, rs::Span::call_site());
      }
      pattern = kNamedPattern.expand({{"field_names", field_names}});
      RS_TRY(const args::ArgsFields* fields, fields_of(entry, ctx));
      RS_TRY(auto updates, args::gen_updater(*fields, false));
      updater = kNamedUpdater.expand({{"updates", updates}});
    } else if (is_unit(v)) {
      // There is nothing to update, and `pattern` stays empty to match a bare `Self :: V`. The arm
      // is still needed: it keeps the value from being rebuilt.
      updater = kUnitUpdater.expand({});
    } else if (is_newtype(v)) {
      pattern = kNewtypePattern.expand({});
      updater = kNewtypeUpdater.expand(span_of(newtype_ty(v)), {});
    } else {
      return tuple_enums_error(v);
    }
    // Commas go between the arms only. The last arm needs none before `s =>`, because its body is
    // a block.
    if (!arms.empty()) arms.push_punct(',', rs::Spacing::Alone, rs::Span::call_site());
    kArm.expand_into(
        arms,
        {{"V", v.ident}, {"pattern", pattern}, {"name", entry.cased_name}, {"updater", updater}});
  }
  rs::TokenStream flattened_updates;
  for (const SubcommandVariant* entry : flattened) {
    const Variant& v = *entry->variant;
    if (!is_newtype(v)) return flatten_shape_error(v);
    kFlattenUpdate.expand_into(flattened_updates,
                               {{"ty", checked_type(newtype_ty(v))}, {"V", v.ident}});
  }
  // `$arms` stands ahead of the catch-all `s` arm in the template, as Rust tries match arms from
  // top to bottom; placed after it, they would never be reached.
  kUpdateFromArgMatches.expand_into(out, {{"raw_deprecated", args::raw_deprecated()},
                                          {"arms", arms},
                                          {"flattened_updates", flattened_updates}});
  return {};
}

rs::Result<rs::TokenStream> gen_update_from_arg_matches(const SubcommandVariants& variants,
                                                        const Ctx& ctx) {
  rs::TokenStream out;
  RS_CHECK(gen_update_from_arg_matches_into(out, variants, ctx));
  return out;
}

}  // namespace derives::subcommand

rs::Result<rs::TokenStream> derive_subcommand(const rs::ast::DeriveInput& input, const Ctx& ctx) {
  using namespace derives::subcommand;
  // Structs and unions are turned away first, because the code below reads `input.variants`, which
  // has meaning for an enum only.
  if (input.body != rs::ast::DeriveInput::Body::Enum) {
    return error_at_call_site("`#[derive(Subcommand)]` only supports enums");
  }
  // The name is derived from the enum's identifier, whereas the Parser derive assigns the
  // package's name. The container item is built first because `collect_variants` takes its casing
  // rules from it.
  RS_TRY(Item item, Item::from_subcommand_enum(input, Name::derived(input.ident), ctx));
  RS_TRY(auto variants, collect_variants(item, input.variants, ctx));
  return gen_for_enum(item, input.ident, input.generics, variants, ctx);
}

}  // namespace varlo
