// The outer shape of a field's declared type (`bool`, `Option<T>`, `Vec<T>`, ...), recognised
// purely syntactically: only a type written as that single identifier counts, never a longer
// path, a leading `::`, a qualified path or an alias.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "rust/optional.h"
#include "rust/syntax/ast.h"
#include "src/utils/spanned.h"

namespace varlo {

// Converts to its `Tag`, so it can be switched on and compared with `Ty::Vec` directly.
class Ty {
 public:
  enum Tag : uint8_t { Unit, Vec, Option, OptionOption, OptionVec, Other };

  constexpr Ty(Tag tag) : tag_(tag) {}             // NOLINT(google-explicit-constructor)
  constexpr operator Tag() const { return tag_; }  // NOLINT(google-explicit-constructor)

  // The shape of `type`, spanned over the whole type (its first to its last token).
  static Sp<Ty> from_type(const rs::ast::Type& type);
  // "()", "Vec<T>", "Option<T>", "Option<Option<T>>", "Option<Vec<T>>", "...other...".
  std::string_view as_str() const;

 private:
  Tag tag_;
};

// The element of a sequence of exactly one element, or null.
template <class T>
const T* only_one(const std::vector<T>& items) {
  return items.size() == 1 ? &items.front() : nullptr;
}

// The one segment of a single-segment path type (invisible groups removed first), or null.
const rs::ast::PathSegment* only_last_segment(const rs::ast::Type& type);
// The single type argument of a single-segment path type whose segment `pred` accepts and
// carries exactly one angle-bracketed argument that is a type; null otherwise.
template <class Pred>
const rs::ast::Type* subty_if(const rs::ast::Type& type, Pred pred) {
  const rs::ast::PathSegment* seg = only_last_segment(type);
  if (seg == nullptr || !pred(*seg)) return nullptr;
  if (seg->args != rs::ast::PathSegment::Args::AngleBracketed) return nullptr;
  const rs::ast::GenericArgument* arg = only_one(seg->angle_args);
  if (arg == nullptr || arg->kind != rs::ast::GenericArgument::Kind::Type) return nullptr;
  return only_one(arg->type);
}
// The single type argument of a single-segment generic type whose identifier is `name`
// (`Option<T>` gives `T`), or null.
const rs::ast::Type* subty_if_name(const rs::ast::Type& type, std::string_view name);
// The single type argument of any single-segment generic type (`Box<T>` gives `T`,
// `HashMap<K, V>` nothing), or null.
const rs::ast::Type* sub_type(const rs::ast::Type& type);
bool is_generic_ty(const rs::ast::Type& type, std::string_view name);
// `name` written alone, with no arguments at all (`bool<>` does not count).
bool is_simple_ty(const rs::ast::Type& type, std::string_view name);
// `()` exactly; no invisible group is removed first.
bool is_unit_ty(const rs::ast::Type& type);
// `shape` when `type` is a `Vec<T>`, nothing otherwise.
rs::Optional<Ty> get_vec_ty(const rs::ast::Type& type, Ty shape);
// The type of one value of the field: the element of `Vec<T>`/`Option<T>`, two layers in for
// `Option<Option<T>>`/`Option<Vec<T>>`; the type itself otherwise or when a layer is missing.
// The result refers into `type`.
const rs::ast::Type& inner_type(const rs::ast::Type& type);

}  // namespace varlo
