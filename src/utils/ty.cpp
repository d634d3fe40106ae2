// Classifying field types into shapes, and the type operations built on single-segment paths.
#include "src/utils/ty.h"

#include "rust/optional.h"

namespace varlo {

using rs::ast::Type;

// Only the outermost layers decide: `Vec<Option<T>>` is Vec, and `Option<Option<Vec<T>>>` is
// OptionOption. The spans cover the whole type as written, whatever its shape.
Sp<Ty> Ty::from_type(const Type& type) {
  const rs::Span span = type.tokens.slice().first_span();
  const rs::Span end = type.tokens.slice().last_span();
  auto shape = [&](Ty ty) { return Sp<Ty>(ty, span, end); };
  if (is_unit_ty(type)) return shape(Unit);
  if (rs::Optional<Ty> vec = get_vec_ty(type, Vec)) return shape(*vec);
  if (const Type* arg = subty_if_name(type, "Option")) {
    if (is_generic_ty(*arg, "Option")) return shape(OptionOption);
    if (rs::Optional<Ty> vec = get_vec_ty(*arg, OptionVec)) return shape(*vec);
    return shape(Option);
  }
  return shape(Other);
}

std::string_view Ty::as_str() const {
  switch (tag_) {
    case Unit:
      return "()";
    case Vec:
      return "Vec<T>";
    case Option:
      return "Option<T>";
    case OptionOption:
      return "Option<Option<T>>";
    case OptionVec:
      return "Option<Vec<T>>";
    case Other:
      break;
  }
  return "...other...";
}

// Matching is by spelling, since a derive sees tokens and not resolved types. A qualified path
// such as `std::vec::Vec<T>` gives null here and is classified as Other.
const rs::ast::PathSegment* only_last_segment(const Type& type) {
  // Types that passed through a declarative macro arrive wrapped in invisible groups.
  const Type* t = &type;
  while (t->kind == Type::Kind::Group && !t->elems.empty()) t = &t->elems.front();
  if (t->kind != Type::Kind::Path || t->qself || t->path.leading_colon) return nullptr;
  return only_one(t->path.segments);
}

const Type* subty_if_name(const Type& type, std::string_view name) {
  return subty_if(type, [&](const rs::ast::PathSegment& seg) { return seg.ident.is_ident(name); });
}

// Accepts whatever name the segment has, so callers establish the shape first, as `inner_type`
// does.
const Type* sub_type(const Type& type) {
  return subty_if(type, [](const rs::ast::PathSegment&) { return true; });
}

bool is_generic_ty(const Type& type, std::string_view name) {
  return subty_if_name(type, name) != nullptr;
}

// Unlike `is_generic_ty`, requires that no arguments follow the name: `bool` matches "bool",
// `bool<T>` does not.
bool is_simple_ty(const Type& type, std::string_view name) {
  const rs::ast::PathSegment* seg = only_last_segment(type);
  return seg != nullptr && seg->ident.is_ident(name) &&
         seg->args == rs::ast::PathSegment::Args::None;
}

bool is_unit_ty(const Type& type) { return type.kind == Type::Kind::Tuple && type.elems.empty(); }

// `shape` is what the caller wants reported on a match: Vec for the type itself, OptionVec for the
// argument of an Option.
rs::Optional<Ty> get_vec_ty(const Type& type, Ty shape) {
  if (is_generic_ty(type, "Vec")) return shape;
  return rs::nullopt;
}

// Peels as many layers as the shape names: `Option<Vec<u8>>` gives `u8`, but `Vec<Vec<u8>>` gives
// `Vec<u8>`. Unit and Other come back unchanged. The result is a reference and not a copy, so
// `type` must outlive it.
const Type& inner_type(const Type& type) {
  switch (*Ty::from_type(type)) {
    case Ty::Vec:
    case Ty::Option:
      if (const Type* t = sub_type(type)) return *t;
      return type;
    case Ty::OptionOption:
    case Ty::OptionVec:
      if (const Type* t = sub_type(type)) {
        if (const Type* u = sub_type(*t)) return *u;
      }
      return type;
    case Ty::Unit:
    case Ty::Other:
      break;
  }
  return type;
}

}  // namespace varlo
