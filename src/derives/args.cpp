// The Args derive: argument registration, construction and update from matches, and the
// `FromArgMatches` / `Args` implementations of a struct.
#include "src/derives/args.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "rust/literal.h"
#include "rust/quote.h"
#include "src/derives/flag_names.h"
#include "src/derives/generators.h"
#include "src/derives/type_spans.h"
#include "src/utils/error.h"

namespace varlo {

namespace derives::args {
namespace {

// The matches' name, at `at` where it must be reported with the tokens around it.
rs::Token am_ident(rs::Span at = rs::Span::call_site()) {
  return rs::Token::ident("__varlo_arg_matches", at);
}

// A field's span: its first token's (spans cannot be joined here).
rs::Span field_span(const rs::ast::Field& field) { return field.tokens.slice().first_span(); }

// The type inside `Option<...>` for an optional field, else the field's own type.
const rs::ast::Type& type_inside_option(const rs::ast::Type& field_ty, const Sp<Ty>& shape) {
  if (*shape == Ty::Option) {
    if (const rs::ast::Type* sub = sub_type(field_ty)) return *sub;
  }
  return field_ty;
}

// The shape carried by the kinds acted on here (Arg, FromGlobal, Subcommand, Flatten).
Sp<Ty> shape_of(const Sp<Kind>& kind) {
  if (const Sp<Ty>* ty = kind->ty()) return *ty;
  return Sp<Ty>(Ty::Other, kind.span());
}

// --- registration ----------------------------------------------------------------------------

// The registrations below are appended to `out`: they are the bulk of a struct's expansion.
void gen_arg_registration(rs::TokenStream& out, const ArgsField& f, const rs::Token& command_var,
                          bool for_update) {
  static const rs::Template kUnit{".value_name($value_name) $action"};
  static const rs::Template kOption{".value_name($value_name) $value_parser $action"};
  static const rs::Template kOptionOption{
      ".value_name($value_name) .num_args(0..=1) $value_parser $action"};
  static const rs::Template kManyPositional{
      ".value_name($value_name) .num_args(1..) $value_parser $action"};
  static const rs::Template kMany{".value_name($value_name) $value_parser $action"};
  static const rs::Template kOther{
      ".value_name($value_name) .required($required && $action_args.takes_values()) "
      "$value_parser $action"};
  static const rs::Template kOverride{".required(false)"};
  // `.required(false && ...)` of an argument with a default is meant: the implicit calls carry
  // the user's spans, so clippy would report the constant conjunction as the user's own bug.
  static const rs::Template kRegistration{
      "let $command_var = $command_var.arg({ "
      "#[allow(deprecated, clippy::overly_complex_bool_expr)] "
      "let arg = varlo::Arg::new($id) $implicit; let arg = arg $explicit; let arg = arg $override; "
      "arg });"};

  const Item& item = f.item;
  const rs::ast::Type& field_ty = f.field->ty;
  const Sp<Kind> kind = item.kind();
  const Sp<Ty> shape = shape_of(kind);
  const rs::Span at = shape.span();

  const rs::TokenStream value_parser = item.value_parser(field_ty).to_tokens();
  const Method action_method = item.action(field_ty);
  const rs::TokenStream action = action_method.to_tokens();
  const rs::TokenStream value_name = item.value_name();

  rs::TokenStream implicit;
  switch (*shape) {
    case Ty::Unit:
      kUnit.expand_into(implicit, at, {{"value_name", value_name}, {"action", action}});
      break;
    case Ty::Option:
      kOption.expand_into(
          implicit, at,
          {{"value_name", value_name}, {"value_parser", value_parser}, {"action", action}});
      break;
    case Ty::OptionOption:
      kOptionOption.expand_into(
          implicit, at,
          {{"value_name", value_name}, {"value_parser", value_parser}, {"action", action}});
      break;
    case Ty::Vec:
    case Ty::OptionVec:
      (item.is_positional() ? kManyPositional : kMany)
          .expand_into(
              implicit, at,
              {{"value_name", value_name}, {"value_parser", value_parser}, {"action", action}});
      break;
    case Ty::Other: {
      // Required only when no default is given and the action takes values; the runtime
      // decides the second half.
      const rs::Token required =
          rs::Token::ident(item.find_default_method() ? "false" : "true", at);
      kOther.expand_into(implicit, at,
                         {{"value_name", value_name},
                          {"required", required},
                          {"action_args", action_method.args},
                          {"value_parser", value_parser},
                          {"action", action}});
      break;
    }
  }

  rs::TokenStream override_calls;
  if (for_update) kOverride.expand_into(override_calls, kind.span(), {});

  kRegistration.expand_into(out, field_span(*f.field),
                            {{"command_var", command_var},
                             {"id", item.id().to_tokens()},
                             {"implicit", implicit},
                             {"explicit", item.field_methods()},
                             {"override", override_calls}});
}

void gen_subcommand_registration(rs::TokenStream& out, const ArgsField& f,
                                 const rs::Token& command_var, bool for_update) {
  static const rs::Template kImplicit{".subcommand_required(true) .arg_required_else_help(true)"};
  static const rs::Template kOverride{".subcommand_required(false) .arg_required_else_help(false)"};
  static const rs::Template kRegistration{
      "let $command_var = <$subcommand_type as "
      "varlo::Subcommand>::augment_subcommands($command_var); "
      "let $command_var = $command_var $implicit $override;"};

  const Sp<Kind> kind = f.item.kind();
  const Sp<Ty> shape = shape_of(kind);
  const rs::TokenStream subcommand_type = checked_type(type_inside_option(f.field->ty, shape));

  rs::TokenStream implicit;
  if (*shape != Ty::Option) kImplicit.expand_into(implicit, kind.span(), {});
  rs::TokenStream override_calls;
  if (for_update) kOverride.expand_into(override_calls, kind.span(), {});

  kRegistration.expand_into(out, {{"command_var", command_var},
                                  {"subcommand_type", subcommand_type},
                                  {"implicit", implicit},
                                  {"override", override_calls}});
}

void gen_flatten_registration(rs::TokenStream& out, const ArgsField& f,
                              const rs::Token& command_var, bool for_update) {
  static const rs::Template kAssert{
      R"rs(<$inner_type as varlo::Args>::group_id().expect("cannot `#[flatten]` an `Option<Args>` with `#[group(skip)]`");)rs"};
  static const rs::Template kRegistration{
      "$assert let $command_var = $command_var $heading $order; "
      "let $command_var = <$inner_type as varlo::Args>::augment_args($command_var);"};
  static const rs::Template kRegistrationForUpdate{
      "$assert let $command_var = $command_var $heading $order; "
      "let $command_var = <$inner_type as varlo::Args>::augment_args_for_update($command_var);"};

  const Sp<Kind> kind = f.item.kind();
  const Sp<Ty> shape = shape_of(kind);
  const rs::Span at = kind.span();
  const rs::TokenStream inner_type = checked_type(type_inside_option(f.field->ty, shape));

  rs::TokenStream assert_group_id;
  if (*shape == Ty::Option) kAssert.expand_into(assert_group_id, at, {{"inner_type", inner_type}});

  (for_update ? kRegistrationForUpdate : kRegistration)
      .expand_into(out, at,
                   {{"assert", assert_group_id},
                    {"command_var", command_var},
                    {"heading", f.item.next_help_heading()},
                    {"order", f.item.next_display_order()},
                    {"inner_type", inner_type}});
}

// ".group(...)" registering the struct's argument group, or nothing with `#[group(skip)]`.
rs::TokenStream gen_group_call(const ArgsFields& fields, const Item& container) {
  static const rs::Template kMembers{"{ let members: [varlo::Id; $n] = [ $members ]; members }"};
  static const rs::Template kMember{"varlo::Id::from($member_id)"};
  // Ids derived from field names are string literals: the group takes them as they are and
  // makes the ids itself, rather than the user's crate making each one with a call of its
  // own (a call, and the cleanup of the ids made before it, per field). A slice, not an
  // array: one type for every struct, whose `ArgGroup::args` the runtime compiled already.
  static const rs::Template kLiteralMembers{
      "{ let members: &[&'static str] = &[ $members ]; members }"};
  static const rs::Template kNoMembers{"{ let members: [varlo::Id; 0] = []; members }"};
  static const rs::Template kGroupCall{
      ".group(varlo::ArgGroup::new($group_id) .multiple(true) $group_methods .args($members))"};

  if (container.skip_group()) return {};

  bool flattens = false;
  bool literals = true;
  size_t count = 0;
  for (const ArgsField& f : fields) {
    const Sp<Kind> kind = f.item.kind();
    if (kind->is(Kind::Flatten)) flattens = true;
    if (!kind->is(Kind::Arg)) continue;
    ++count;
    if (!f.item.id().is_derived()) literals = false;
  }
  literals = literals && count > 0;
  rs::TokenStream member_list;
  bool first = true;
  for (const ArgsField& f : fields) {
    if (!f.item.kind()->is(Kind::Arg)) continue;
    if (!first) member_list.push_punct(',', rs::Spacing::Alone, rs::Span::call_site());
    first = false;
    if (literals) {
      member_list.append(f.item.id().to_tokens());
    } else {
      kMember.expand_into(member_list, {{"member_id", f.item.id().to_tokens()}});
    }
  }

  // A struct that flattens another one registers its group without members.
  rs::TokenStream members;
  if (flattens) {
    kNoMembers.expand_into(members, {});
  } else if (literals) {
    kLiteralMembers.expand_into(members, {{"members", member_list}});
  } else {
    const rs::Token n = rs::make_integer(count, rs::Span::call_site(), "usize");
    kMembers.expand_into(members, {{"n", n}, {"members", member_list}});
  }

  rs::TokenStream out;
  kGroupCall.expand_into(out, {{"group_id", container.group_id().to_tokens()},
                               {"group_methods", container.group_methods()},
                               {"members", members}});
  return out;
}

// --- construction and update -----------------------------------------------------------------

rs::Error arg_kind_error(const Sp<Kind>& kind) {
  return error_at(kind, format_message("`{}` cannot be used with `#[arg]`", {kind->name()}));
}

// The local that holds a field's value between its read and the struct literal: one per field,
// by position, in a namespace no user name or other generated local shares.
rs::Token binding_ident(size_t index, rs::Span span) {
  return rs::Token::ident("__varlo_field_" + std::to_string(index), span);
}

// Where a field's construction is written: an argument's read at the field, the other kinds at
// their kind.
rs::Span construction_span(const ArgsField& f) {
  const Sp<Kind> kind = f.item.kind();
  if (kind->is(Kind::Arg) || kind->is(Kind::FromGlobal)) return field_span(*f.field);
  return kind.span();
}

// "let $binding = $value;": the read of one field into its local.
rs::Status gen_field_binding(rs::TokenStream& out, const ArgsField& f, const rs::Token& binding) {
  // Written at the type, the matches' name included: a method call whose receiver is at the
  // derive would have rustc report the type's missing `Subcommand` a second time, there.
  static const rs::Template kSubcommandOption{
      "let $binding = { if $am.subcommand_name().map(<$sub as varlo::Subcommand>::has_subcommand)"
      ".unwrap_or(false) { Some(<$sub as varlo::FromArgMatches>::from_arg_matches_mut($am)?) } "
      "else { None } };"};
  static const rs::Template kSubcommand{
      "let $binding = { <$sub as varlo::FromArgMatches>::from_arg_matches_mut($am)? };"};
  static const rs::Template kFlattenOption{
      R"rs(let $binding = { let group_id = <$inner_type as varlo::Args>::group_id().expect("asserted during `Arg` creation"); if $am.contains_id(group_id.as_str()) { Some(<$inner_type as varlo::FromArgMatches>::from_arg_matches_mut($am)?) } else { None } };)rs"};
  static const rs::Template kFlatten{
      "let $binding = <$inner_type as varlo::FromArgMatches>::from_arg_matches_mut($am)?;"};
  static const rs::Template kSkipDefault{"let $binding = Default::default();"};
  static const rs::Template kSkipValue{"let $binding = ($expr).into();"};

  const rs::ast::Field& field = *f.field;
  const Sp<Kind> kind = f.item.kind();
  const rs::Span at = kind.span();
  const rs::Token am = am_ident();

  switch (kind->tag()) {
    case Kind::Arg:
    case Kind::FromGlobal:
      out.append(gen_parsers(f.item, shape_of(kind), binding, field, nullptr));
      return {};
    case Kind::Subcommand: {
      const Sp<Ty> shape = shape_of(kind);
      const rs::TokenStream sub = checked_type(type_inside_option(field.ty, shape));
      if (*shape == Ty::Option) {
        const rs::Span at_type = sub.slice().first_span();
        kSubcommandOption.expand_into(
            out, at_type, {{"binding", binding}, {"am", am_ident(at_type)}, {"sub", sub}});
      } else if (*shape == Ty::Other) {
        kSubcommand.expand_into(out, at, {{"binding", binding}, {"am", am}, {"sub", sub}});
      } else {
        return error_at(shape, format_message("`{}` is an invalid `#[command(subcommand)]` type",
                                              {shape->as_str()}));
      }
      return {};
    }
    case Kind::Flatten: {
      const Sp<Ty> shape = shape_of(kind);
      const rs::TokenStream inner_type = checked_type(type_inside_option(field.ty, shape));
      if (*shape == Ty::Option) {
        kFlattenOption.expand_into(out, at,
                                   {{"binding", binding}, {"am", am}, {"inner_type", inner_type}});
      } else if (*shape == Ty::Other) {
        kFlatten.expand_into(out, at,
                             {{"binding", binding}, {"am", am}, {"inner_type", inner_type}});
      } else {
        return error_at(shape, format_message("`{}` is an invalid `#[command(flatten)]` type",
                                              {shape->as_str()}));
      }
      return {};
    }
    case Kind::Skip:
      if (const AttrValue* expr = kind->skip_value()) {
        kSkipValue.expand_into(out, at, {{"binding", binding}, {"expr", expr->tokens()}});
      } else {
        kSkipDefault.expand_into(out, at, {{"binding", binding}});
      }
      return {};
    case Kind::Command:
    case Kind::Value:
    case Kind::ExternalSubcommand:
      break;
  }
  return arg_kind_error(kind);
}

rs::Result<rs::TokenStream> gen_field_update(const ArgsField& f, bool through_self) {
  static const rs::Template kAccess{
      "#[allow(non_snake_case)] let $field_ident = &mut self.$field_ident;"};
  static const rs::Template kUpdate{
      "<$t as varlo::FromArgMatches>::update_from_arg_matches_mut($field_ident, $am)?;"};
  // An absent optional part is built only when the command line names it, as in
  // construction: otherwise an unrelated update would fail for want of a subcommand, or
  // conjure a flattened struct out of nothing.
  // The subcommand's at the type, as in construction.
  static const rs::Template kUpdateOptionSubcommand{
      "if let Some($field_ident) = $field_ident.as_mut() { $update } else if "
      "$am.subcommand_name().map(<$t as varlo::Subcommand>::has_subcommand).unwrap_or(false) { "
      "*$field_ident = Some(<$t as varlo::FromArgMatches>::from_arg_matches_mut($am)?); }"};
  static const rs::Template kUpdateOptionFlatten{
      R"rs(if let Some($field_ident) = $field_ident.as_mut() { $update } else if $am.contains_id(<$t as varlo::Args>::group_id().expect("asserted during `Arg` creation").as_str()) { *$field_ident = Some(<$t as varlo::FromArgMatches>::from_arg_matches_mut($am)?); })rs"};
  static const rs::Template kStatement{"{ $access $update }"};

  const rs::ast::Field& field = *f.field;
  const rs::Token& field_ident = *field.ident;
  const Sp<Kind> kind = f.item.kind();
  const rs::Token am = am_ident();

  rs::TokenStream access;
  if (through_self) kAccess.expand_into(access, {{"field_ident", field_ident}});

  switch (kind->tag()) {
    case Kind::Arg:
    case Kind::FromGlobal:
      return gen_parsers(f.item, shape_of(kind), field_ident, field, &access);
    case Kind::Subcommand:
    case Kind::Flatten: {
      const Sp<Ty> shape = shape_of(kind);
      const rs::TokenStream t = checked_type(type_inside_option(field.ty, shape));
      const bool subcommand = kind->is(Kind::Subcommand);
      rs::TokenStream update;
      kUpdate.expand_into(update, shape.span(),
                          {{"t", t}, {"field_ident", field_ident}, {"am", am}});
      if (*shape == Ty::Option) {
        rs::TokenStream wrapped;
        if (subcommand) {
          const rs::Span at_type = t.slice().first_span();
          kUpdateOptionSubcommand.expand_into(wrapped, at_type,
                                              {{"field_ident", field_ident},
                                               {"update", update},
                                               {"t", t},
                                               {"am", am_ident(at_type)}});
        } else {
          kUpdateOptionFlatten.expand_into(
              wrapped, kind.span(),
              {{"field_ident", field_ident}, {"update", update}, {"t", t}, {"am", am}});
        }
        update = std::move(wrapped);
      }
      rs::TokenStream out;
      kStatement.expand_into(out, kind.span(), {{"access", access}, {"update", update}});
      return out;
    }
    case Kind::Skip:
      return rs::TokenStream{};
    case Kind::Command:
    case Kind::Value:
    case Kind::ExternalSubcommand:
      break;
  }
  return arg_kind_error(kind);
}

// Callers pass named fields only; a tuple field reaching here is refused, not dereferenced.
rs::Status require_ident(const ArgsField& f) {
  if (f.field->ident) return {};
  return error_at(*f.field, "expected a named field");
}

}  // namespace

// --- public operations -----------------------------------------------------------------------

rs::Result<ArgsFields> collect_args_fields(const Item& container,
                                           const std::vector<rs::ast::Field>& fields,
                                           const Ctx& ctx, bool builds_command) {
  ArgsFields out;
  out.reserve(fields.size());
  for (const rs::ast::Field& field : fields) {
    RS_TRY(Item item,
           Item::from_args_field(field, container.casing(), container.env_casing(), ctx));
    out.push_back(ArgsField{&field, std::move(item)});
  }
  RS_CHECK(check_flag_names(out, builds_command ? &container : nullptr));
  return out;
}

rs::Status gen_updater_into(rs::TokenStream& out, std::span<const ArgsField> fields,
                            bool through_self);

namespace {

// The one error of an augmentation, found before any of it is written.
rs::Status check_augment(const ArgsFields& fields) {
  bool seen_subcommand = false;
  for (const ArgsField& f : fields) {
    if (f.item.kind()->tag() != Kind::Subcommand) continue;
    if (seen_subcommand) {
      return error_at(*f.field, "`#[command(subcommand)]` can only be used once per container");
    }
    seen_subcommand = true;
  }
  return {};
}

// `gen_augment_into` once `check_augment` has passed, written straight into `out`: the
// registrations are the bulk of a large struct's expansion.
// The registrations of the fields, one statement each, on the command in `command_var`.
void write_registrations(rs::TokenStream& to, std::span<const ArgsField> fields,
                         const rs::Token& command_var, bool for_update) {
  for (const ArgsField& f : fields) {
    switch (f.item.kind()->tag()) {
      case Kind::Arg:
        gen_arg_registration(to, f, command_var, for_update);
        break;
      case Kind::Subcommand:
        gen_subcommand_registration(to, f, command_var, for_update);
        break;
      case Kind::Flatten:
        gen_flatten_registration(to, f, command_var, for_update);
        break;
      case Kind::Command:
      case Kind::Value:
      case Kind::FromGlobal:
      case Kind::Skip:
      case Kind::ExternalSubcommand:
        break;
    }
  }
}

void write_augment(rs::TokenStream& out, const ArgsFields& fields, const rs::Token& command_var,
                   const Item& container, bool for_update) {
  static const rs::Template kAugment{
      "{ let $command_var = $command_var $initial_methods $group_call; $registrations "
      "$command_var $final_methods }"};

  auto registrations = [&](rs::TokenStream& to) {
    write_registrations(to, fields, command_var, for_update);
  };
  kAugment.expand_into(out, {{"command_var", command_var},
                             {"initial_methods", container.initial_top_level_methods()},
                             {"group_call", gen_group_call(fields, container)},
                             {"registrations", rs::Emit(registrations)},
                             {"final_methods", container.final_top_level_methods()}});
}

// Whether the update flavour of the registrations is the plain one with the struct's own
// arguments made optional: so when every registration adds one argument, whose update
// flavour only adds `.required(false)`. Subcommand and flattened fields call the update
// flavour of their own types instead.
bool registrations_shared(const ArgsFields& fields) {
  for (const ArgsField& f : fields) {
    const Sp<Kind> kind = f.item.kind();
    if (kind->is(Kind::Subcommand) || kind->is(Kind::Flatten)) return false;
  }
  return true;
}

// How many fields' registrations or updates one generated function holds at most.
constexpr size_t kFieldsPerFunction = 50;

// The function `__varlo_augment_fields` holding the shared registrations. Past a few dozen
// fields it calls one function per run of them instead: the compiler's work on one function
// grows faster than its size (LLVM and the borrow checker most), so 2000 registrations in
// one function took 2.5 times as long to compile as in runs of 50.
void write_registration_functions(rs::TokenStream& to, const ArgsFields& fields,
                                  const rs::Token& command_var) {
  static const rs::Template kFunction{
      "fn $name($command_var: varlo::Command) -> varlo::Command { $registrations $command_var }"};
  static const rs::Template kCall{"let $command_var = Self::$name($command_var);"};
  constexpr size_t kRun = kFieldsPerFunction;
  const rs::Token main_name = rs::Token::ident("__varlo_augment_fields", rs::Span::call_site());
  const std::span<const ArgsField> all(fields);
  if (all.size() <= kRun) {
    auto registrations = [&](rs::TokenStream& out) {
      write_registrations(out, all, command_var, false);
    };
    kFunction.expand_into(to, {{"name", main_name},
                               {"command_var", command_var},
                               {"registrations", rs::Emit(registrations)}});
    return;
  }
  auto run_name = [](size_t k) {
    return rs::Token::ident("__varlo_augment_fields_" + std::to_string(k), rs::Span::call_site());
  };
  const size_t runs = (all.size() + kRun - 1) / kRun;
  auto calls = [&](rs::TokenStream& out) {
    for (size_t k = 0; k < runs; ++k) {
      kCall.expand_into(out, {{"command_var", command_var}, {"name", run_name(k)}});
    }
  };
  kFunction.expand_into(
      to, {{"name", main_name}, {"command_var", command_var}, {"registrations", rs::Emit(calls)}});
  for (size_t k = 0; k < runs; ++k) {
    const std::span<const ArgsField> run =
        all.subspan(k * kRun, std::min(kRun, all.size() - k * kRun));
    auto registrations = [&](rs::TokenStream& out) {
      write_registrations(out, run, command_var, false);
    };
    kFunction.expand_into(to, {{"name", run_name(k)},
                               {"command_var", command_var},
                               {"registrations", rs::Emit(registrations)}});
  }
}

// The functions `__varlo_update_fields_K` that hold the updates of a struct of more than
// `kFieldsPerFunction` fields, a run of fields each (for the same reason as the registrations),
// and the calls of them that make up `update_from_arg_matches_mut`. The first error is the
// same as the single body's.
size_t update_runs(const ArgsFields& fields) {
  return fields.size() > kFieldsPerFunction
             ? (fields.size() + kFieldsPerFunction - 1) / kFieldsPerFunction
             : 0;
}

rs::Token update_run_name(size_t k) {
  return rs::Token::ident("__varlo_update_fields_" + std::to_string(k), rs::Span::call_site());
}

void write_update_calls(rs::TokenStream& to, size_t runs) {
  static const rs::Template kCall{"self.$name(__varlo_arg_matches)?;"};
  for (size_t k = 0; k < runs; ++k) kCall.expand_into(to, {{"name", update_run_name(k)}});
}

rs::Status write_update_functions(rs::TokenStream& to, const ArgsFields& fields) {
  static const rs::Template kFunction{
      "fn $name(&mut self, __varlo_arg_matches: &mut varlo::ArgMatches) -> "
      "::std::result::Result<(), varlo::Error> { $raw_deprecated $updates "
      "::std::result::Result::Ok(()) }"};
  const std::span<const ArgsField> all(fields);
  const rs::TokenStream deprecated = raw_deprecated();
  rs::Status status;
  for (size_t k = 0; k < update_runs(fields) && status.ok(); ++k) {
    const std::span<const ArgsField> run = all.subspan(
        k * kFieldsPerFunction, std::min(kFieldsPerFunction, all.size() - k * kFieldsPerFunction));
    auto updates = [&](rs::TokenStream& out) { status = gen_updater_into(out, run, true); };
    kFunction.expand_into(to, {{"name", update_run_name(k)},
                               {"raw_deprecated", deprecated},
                               {"updates", rs::Emit(updates)}});
  }
  return status;
}

// `augment_args` or `augment_args_for_update` of a struct whose registrations are shared:
// both call the one function that holds them, so the user's crate type-checks and compiles
// them once instead of twice.
void write_shared_augment(rs::TokenStream& out, const ArgsFields& fields,
                          const rs::Token& command_var, const Item& container, bool for_update) {
  static const rs::Template kAugment{
      "{ let $command_var = $command_var $initial_methods $group_call; "
      "let $command_var = Self::__varlo_augment_fields($command_var); "
      "$command_var $final_methods }"};
  static const rs::Template kAugmentForUpdate{
      "{ let $command_var = $command_var $initial_methods $group_call; "
      "let $command_var = $command_var.__add_optional_args(Self::__varlo_augment_fields); "
      "$command_var $final_methods }"};
  (for_update ? kAugmentForUpdate : kAugment)
      .expand_into(out, {{"command_var", command_var},
                         {"initial_methods", container.initial_top_level_methods()},
                         {"group_call", gen_group_call(fields, container)},
                         {"final_methods", container.final_top_level_methods()}});
}

}  // namespace

rs::Status gen_augment_into(rs::TokenStream& out, const ArgsFields& fields,
                            const rs::Token& command_var, const Item& container, bool for_update) {
  RS_CHECK(check_augment(fields));
  write_augment(out, fields, command_var, container, for_update);
  return {};
}

rs::Result<rs::TokenStream> gen_augment(const ArgsFields& fields, const rs::Token& command_var,
                                        const Item& container, bool for_update) {
  rs::TokenStream out;
  RS_CHECK(gen_augment_into(out, fields, command_var, container, for_update));
  return out;
}

namespace {

// Each value is read into its own local before the struct is built, rather than inside the
// struct literal: for every `?` among a literal's initialisers rustc emits the drops of all the
// fields before it, which grows with the square of the field count (past a few hundred fields
// the compile does not finish), while a `let` per field shares one chain of drops. The order of
// reads, the first error and the drops of the values already read are the same.
rs::Status gen_bindings_into(rs::TokenStream& out, const ArgsFields& fields) {
  for (size_t i = 0; i < fields.size(); ++i) {
    const ArgsField& f = fields[i];
    RS_CHECK(require_ident(f));
    RS_CHECK(gen_field_binding(out, f, binding_ident(i, construction_span(f))));
  }
  return {};
}

// "{ field: local, ... }", once the bindings have been written without an error.
void write_literal(rs::TokenStream& out, const ArgsFields& fields) {
  static const rs::Template kFieldInit{"$field_ident: $binding"};
  const size_t group = out.open_group(rs::Delimiter::Brace, rs::Span::call_site());
  for (size_t i = 0; i < fields.size(); ++i) {
    const ArgsField& f = fields[i];
    const rs::Span at = construction_span(f);
    if (i > 0) out.push_punct(',', rs::Spacing::Alone, rs::Span::call_site());
    kFieldInit.expand_into(out, at,
                           {{"field_ident", *f.field->ident}, {"binding", binding_ident(i, at)}});
  }
  out.close_group(group);
}

}  // namespace

rs::Result<Constructor> gen_constructor(const ArgsFields& fields) {
  Constructor out;
  RS_CHECK(gen_bindings_into(out.bindings, fields));
  write_literal(out.literal, fields);
  return out;
}

rs::Status gen_updater_into(rs::TokenStream& out, std::span<const ArgsField> fields,
                            bool through_self) {
  for (const ArgsField& f : fields) {
    RS_CHECK(require_ident(f));
    RS_TRY(rs::TokenStream update, gen_field_update(f, through_self));
    out.append(std::move(update));
  }
  return {};
}

rs::Result<rs::TokenStream> gen_updater(const ArgsFields& fields, bool through_self) {
  rs::TokenStream out;
  RS_CHECK(gen_updater_into(out, fields, through_self));
  return out;
}

rs::TokenStream gen_parsers(const Item& item, const Sp<Ty>& shape, const rs::Token& target,
                            const rs::ast::Field& field, const rs::TokenStream* update_prefix) {
  static const rs::Template kGetOne{"remove_one::<$inner>"};
  static const rs::Template kGetMany{"remove_many::<$inner>"};

  static const rs::Template kUnit{"()"};
  static const rs::Template kOption{"$am.$get_one($id)"};
  static const rs::Template kOptionOption{
      "if $am.contains_id($id) { Some($am.$get_one($id)) } else { None }"};
  // No closures: a closure is a type of its own, so each would make the user's crate compile
  // another instance of the generic function it is passed to, and the compiler keeps every
  // closure's obligations pending to the end of the function, rechecking them at each call:
  // with one closure per field, type checking grew with the square of the field count.
  static const rs::Template kVec{
      "$am.$get_many($id).map(::std::iter::Iterator::collect::<Vec<_>>).unwrap_or_else(Vec::new)"};
  static const rs::Template kOptionVec{
      "if $am.contains_id($id) { Some($am.$get_many($id).map(::std::iter::Iterator::collect::<"
      "Vec<_>>).unwrap_or_else(Vec::new)) } else { None }"};
  static const rs::Template kRequiredDerived{
      R"rs(match $am.$get_one($id) { ::std::option::Option::Some(__varlo_value) => __varlo_value, ::std::option::Option::None => return ::std::result::Result::Err(varlo::Error::raw(varlo::error::ErrorKind::MissingRequiredArgument, concat!("the following required argument was not provided: ", $id))) })rs"};
  static const rs::Template kRequiredAssigned{
      R"rs(match $am.$get_one($id) { ::std::option::Option::Some(__varlo_value) => __varlo_value, ::std::option::Option::None => return ::std::result::Result::Err(varlo::Error::raw(varlo::error::ErrorKind::MissingRequiredArgument, format!("the following required argument was not provided: {}", $id))) })rs"};

  static const rs::Template kConstruct{"let $target = $value;"};
  static const rs::Template kUpdate{"if $am.contains_id($id) { $update_prefix *$target = $value }"};

  const rs::Span at = shape.span();
  const rs::Token am = am_ident();
  const rs::TokenStream id = item.id().to_tokens();
  const rs::ast::Type& inner = inner_type(field.ty);

  rs::TokenStream value;
  switch (*shape) {
    case Ty::Unit:
      kUnit.expand_into(value, at, {});
      break;
    case Ty::Option:
      kOption.expand_into(
          value, at,
          {{"am", am}, {"get_one", kGetOne.expand(at, {{"inner", inner.tokens}})}, {"id", id}});
      break;
    case Ty::OptionOption:
      kOptionOption.expand_into(
          value, at,
          {{"am", am}, {"id", id}, {"get_one", kGetOne.expand(at, {{"inner", inner.tokens}})}});
      break;
    case Ty::Vec:
      kVec.expand_into(
          value, at,
          {{"am", am}, {"get_many", kGetMany.expand(at, {{"inner", inner.tokens}})}, {"id", id}});
      break;
    case Ty::OptionVec:
      kOptionVec.expand_into(
          value, at,
          {{"am", am}, {"id", id}, {"get_many", kGetMany.expand(at, {{"inner", inner.tokens}})}});
      break;
    case Ty::Other:
      (item.id().is_derived() ? kRequiredDerived : kRequiredAssigned)
          .expand_into(
              value, at,
              {{"am", am}, {"get_one", kGetOne.expand(at, {{"inner", inner.tokens}})}, {"id", id}});
      break;
  }

  rs::TokenStream out;
  if (update_prefix == nullptr) {
    kConstruct.expand_into(out, field_span(field), {{"target", target}, {"value", value}});
  } else {
    kUpdate.expand_into(out, field_span(field),
                        {{"am", am},
                         {"id", id},
                         {"update_prefix", *update_prefix},
                         {"target", target},
                         {"value", value}});
  }
  return out;
}

rs::TokenStream raw_deprecated() {
  static const rs::Template kRawDeprecated{"#![allow(deprecated)]"};
  return kRawDeprecated.expand({});
}

rs::Status gen_for_struct_into(rs::TokenStream& out, const Item& container,
                               const rs::Token& struct_ident, const rs::ast::Generics& generics,
                               const ArgsFields& fields) {
  static const rs::Template kFromArgMatches{R"rs(
    #[allow(dead_code, unreachable_code, unused_variables, unused_braces, unused_qualifications,)]
    #[allow(clippy::style, clippy::complexity, clippy::pedantic, clippy::restriction, clippy::perf, clippy::deprecated, clippy::nursery, clippy::cargo, clippy::suspicious_else_formatting, clippy::almost_swapped, clippy::redundant_locals,)]
    #[automatically_derived]
    impl $impl_generics varlo::FromArgMatches for $struct_ident $ty_generics $where_clause {
      fn from_arg_matches(__varlo_arg_matches: &varlo::ArgMatches) -> ::std::result::Result<Self, varlo::Error> {
        Self::from_arg_matches_mut(&mut __varlo_arg_matches.clone())
      }
      fn from_arg_matches_mut(__varlo_arg_matches: &mut varlo::ArgMatches) -> ::std::result::Result<Self, varlo::Error> {
        $raw_deprecated
        $bindings
        ::std::result::Result::Ok($struct_ident $literal)
      }
      fn update_from_arg_matches(&mut self, __varlo_arg_matches: &varlo::ArgMatches) -> ::std::result::Result<(), varlo::Error> {
        self.update_from_arg_matches_mut(&mut __varlo_arg_matches.clone())
      }
      fn update_from_arg_matches_mut(&mut self, __varlo_arg_matches: &mut varlo::ArgMatches) -> ::std::result::Result<(), varlo::Error> {
        $raw_deprecated
        $updater
        ::std::result::Result::Ok(())
      }
    }
  )rs"};
  static const rs::Template kArgs{R"rs(
    #[allow(dead_code, unreachable_code, unused_variables, unused_braces, unused_qualifications,)]
    #[allow(clippy::style, clippy::complexity, clippy::pedantic, clippy::restriction, clippy::perf, clippy::deprecated, clippy::nursery, clippy::cargo, clippy::suspicious_else_formatting, clippy::almost_swapped, clippy::redundant_locals,)]
    #[automatically_derived]
    impl $impl_generics varlo::Args for $struct_ident $ty_generics $where_clause {
      fn group_id() -> Option<varlo::Id> {
        $group_id_value
      }
      fn augment_args<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        $augmentation
      }
      fn augment_args_for_update<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        $augmentation_update
      }
    }
  )rs"};
  static const rs::Template kHelpers{R"rs(
    #[allow(dead_code, unreachable_code, unused_variables, unused_braces, unused_qualifications,)]
    #[allow(clippy::style, clippy::complexity, clippy::pedantic, clippy::restriction, clippy::perf, clippy::deprecated, clippy::nursery, clippy::cargo, clippy::suspicious_else_formatting, clippy::almost_swapped, clippy::redundant_locals,)]
    #[automatically_derived]
    impl $impl_generics $struct_ident $ty_generics $where_clause {
      $functions
    }
  )rs"};
  static const rs::Template kNoGroupId{"None"};
  static const rs::Template kGroupId{"Some(varlo::Id::from($group_id))"};

  const Sp<Kind> kind = container.kind();
  if (!kind->is(Kind::Command)) {
    return error_at(kind, format_message("`{}` cannot be used with `#[command]`", {kind->name()}));
  }
  const rs::TokenStream impl_generics = generics.impl_generics();
  const rs::TokenStream ty_generics = generics.ty_generics();
  const rs::TokenStream where_clause = generics.where_clause_tokens();

  // Construction and update are written in place, in the order they used to be made, so that
  // the first error is the same one; the update is skipped after an error of construction.
  rs::Status status;
  auto bindings = [&](rs::TokenStream& to) { status = gen_bindings_into(to, fields); };
  auto literal = [&](rs::TokenStream& to) {
    if (status.ok()) write_literal(to, fields);
  };
  const size_t runs = update_runs(fields);
  auto updater = [&](rs::TokenStream& to) {
    if (!status.ok()) return;
    if (runs > 0) {
      write_update_calls(to, runs);
    } else {
      status = gen_updater_into(to, fields, true);
    }
  };
  const rs::TokenStream deprecated = raw_deprecated();
  const rs::Token app = rs::Token::ident("__varlo_app", rs::Span::call_site());
  const bool shared = registrations_shared(fields);
  auto augmentation = [&](rs::TokenStream& to) {
    (shared ? write_shared_augment : write_augment)(to, fields, app, container, false);
  };
  auto augmentation_update = [&](rs::TokenStream& to) {
    (shared ? write_shared_augment : write_augment)(to, fields, app, container, true);
  };
  auto functions = [&](rs::TokenStream& to) {
    if (shared) write_registration_functions(to, fields, app);
    if (runs > 0) status = write_update_functions(to, fields);
  };
  const rs::TokenStream group_id_value =
      container.skip_group() ? kNoGroupId.expand({})
                             : kGroupId.expand({{"group_id", container.group_id().to_tokens()}});

  kFromArgMatches.expand_into(out, {{"impl_generics", impl_generics},
                                    {"struct_ident", struct_ident},
                                    {"ty_generics", ty_generics},
                                    {"where_clause", where_clause},
                                    {"raw_deprecated", deprecated},
                                    {"bindings", rs::Emit(bindings)},
                                    {"literal", rs::Emit(literal)},
                                    {"updater", rs::Emit(updater)}});
  if (!status.ok()) return status.pass_error();
  RS_CHECK(check_augment(fields));
  kArgs.expand_into(out, {{"impl_generics", impl_generics},
                          {"struct_ident", struct_ident},
                          {"ty_generics", ty_generics},
                          {"where_clause", where_clause},
                          {"group_id_value", group_id_value},
                          {"augmentation", rs::Emit(augmentation)},
                          {"augmentation_update", rs::Emit(augmentation_update)}});
  if (shared || runs > 0) {
    kHelpers.expand_into(out, {{"impl_generics", impl_generics},
                               {"struct_ident", struct_ident},
                               {"ty_generics", ty_generics},
                               {"where_clause", where_clause},
                               {"functions", rs::Emit(functions)}});
  }
  return status;
}

size_t expected_output_size(const ArgsFields& fields) {
  size_t input = 0;
  for (const ArgsField& f : fields) input += f.field->tokens.size();
  return output_estimate(input);
}

rs::Result<rs::TokenStream> gen_for_struct(const Item& container, const rs::Token& struct_ident,
                                           const rs::ast::Generics& generics,
                                           const ArgsFields& fields) {
  rs::TokenStream out;
  out.reserve(expected_output_size(fields));
  RS_CHECK(gen_for_struct_into(out, container, struct_ident, generics, fields));
  return out;
}

}  // namespace derives::args

rs::Result<rs::TokenStream> derive_args(const rs::ast::DeriveInput& input, const Ctx& ctx) {
  using rs::ast::DeriveInput;
  using rs::ast::Fields;
  if (input.body != DeriveInput::Body::Struct || input.fields.style == Fields::Style::Unnamed) {
    return error_at_call_site("`#[derive(Args)]` only supports non-tuple structs");
  }
  RS_TRY(const Item container, Item::from_args_struct(input, Name::derived(input.ident), ctx));
  derives::args::ArgsFields fields;
  if (input.fields.style == Fields::Style::Named) {
    RS_TRY(fields, derives::args::collect_args_fields(container, input.fields.fields, ctx));
  }
  return derives::args::gen_for_struct(container, input.ident, input.generics, fields);
}

}  // namespace varlo
