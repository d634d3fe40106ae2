// Syntax trees of Rust item syntax, as much as derive macros need. Every node keeps its own
// tokens (`tokens`), so re-emitting a node gives back the user's tokens with their spans; the
// span of a node runs from its first to its last token (`TokenSlice::first_span/last_span`).
#pragma once

#include <vector>

#include "rust/optional.h"
#include "rust/token.h"

namespace rs::ast {

struct Type;

// `a::b<T>::c`, `::std::vec::Vec<u8>`, `Fn(A) -> B`.
struct GenericArgument {
  enum class Kind : uint8_t {
    Lifetime,    // 'a
    Type,        // T
    Const,       // 3, { N + 1 }, -1
    AssocType,   // Item = T (also with generics: Item<'a> = T)
    AssocConst,  // N = 3
    Constraint,  // Item: Bound
  };
  Kind kind = Kind::Type;
  TokenStream tokens;
  std::vector<Type> type;  // Kind::Type: the type, as the only element
};

struct PathSegment {
  enum class Args : uint8_t { None, AngleBracketed, Parenthesized };
  Token ident;
  Args args = Args::None;
  std::vector<GenericArgument> angle_args;  // Args::AngleBracketed, in order (may be empty: `<>`)
  TokenStream tokens;                       // the segment with its arguments
};

struct Path {
  bool leading_colon = false;
  std::vector<PathSegment> segments;
  TokenStream tokens;
};

struct Type {
  enum class Kind : uint8_t {
    Path,         // T, a::B<C>, <T as Trait>::X (qself set)
    Tuple,        // (), (A,), (A, B)
    Group,        // an invisible group around a type (macro-expanded input)
    Paren,        // (T)
    Reference,    // &'a mut T
    Ptr,          // *const T
    Slice,        // [T]
    Array,        // [T; N]
    BareFn,       // fn(A) -> B, for<'a> unsafe extern "C" fn(...)
    TraitObject,  // dyn A + B, and bare bounds in old syntax
    ImplTrait,    // impl A + B
    Never,        // !
    Infer,        // _
    Macro,        // m!(...)
  };
  Kind kind = Kind::Path;
  TokenStream tokens;
  bool qself = false;       // Kind::Path: written `<T as Trait>::...` or `<T>::...`
  Path path;                // Kind::Path (segments after the qself part), Kind::Macro
  std::vector<Type> elems;  // Kind::Tuple: the elements. Group, Paren, Reference, Ptr, Slice,
                            // Array: the inner type, as the only element.
};

// An expression; only its extent and tokens are kept.
struct Expr {
  enum class Kind : uint8_t { Literal, Path, Other };
  Kind kind = Kind::Other;
  TokenStream tokens;
};

struct Attribute {
  enum class Style : uint8_t { Outer, Inner };          // #[...] or #![...]
  enum class Meta : uint8_t { Path, List, NameValue };  // #[p], #[p(...)], #[p = v]
  Style style = Style::Outer;
  Meta meta = Meta::Path;
  Path path;
  Token args_group;    // Meta::List: the group token (its delimiter and span)
  TokenStream args;    // Meta::List: the tokens inside the delimiters
  Token eq;            // Meta::NameValue: the `=`
  TokenStream value;   // Meta::NameValue: the value's tokens (an expression)
  TokenStream tokens;  // the whole attribute: `#`, `!`?, and the bracket group
};

struct Visibility {
  TokenStream tokens;  // empty when inherited (private)
};

struct Field {
  std::vector<Attribute> attrs;
  Visibility vis;
  rs::Optional<Token> ident;  // absent in tuple fields
  Type ty;
  TokenStream tokens;  // attributes, visibility, name, `:` and type
};

struct Fields {
  enum class Style : uint8_t { Named, Unnamed, Unit };
  Style style = Style::Unit;
  std::vector<Field> fields;
};

struct Variant {
  std::vector<Attribute> attrs;
  Token ident;
  Fields fields;
  rs::Optional<Expr> discriminant;
  TokenStream tokens;  // the whole variant, attributes included
};

struct GenericParam {
  enum class Kind : uint8_t { Lifetime, Type, Const };
  Kind kind = Kind::Type;
  TokenStream attrs;          // outer attributes of the parameter
  TokenStream name;           // `'a`, `T` or `N`
  TokenStream bounds;         // after `:` (lifetime or type bounds); empty when none
  bool colon = false;         // a `:` was written (possibly with no bounds)
  TokenStream const_type;     // Kind::Const: the type after `:`
  TokenStream default_value;  // after `=`; empty when none
  TokenStream decl;           // the parameter as written up to its default: attributes,
                              // `const`, name, `:` and bounds or type
};

struct Generics {
  std::vector<GenericParam> params;
  TokenStream where_clause;  // `where ...` including the keyword; empty when none
  Span lt_span;              // the `<` and `>` around the parameters, when written
  Span gt_span;

  // For `impl<...> Trait for Name<...> where ...`:
  TokenStream impl_generics() const;  // `<'a, T: Bound, const N: usize>`, defaults removed
  TokenStream ty_generics() const;    // `<'a, T, N>`
  // The where clause, or nothing (also when `where` was written with no predicates).
  TokenStream where_clause_tokens() const;
};

struct DeriveInput {
  enum class Body : uint8_t { Struct, Enum, Union };
  std::vector<Attribute> attrs;
  Visibility vis;
  Token ident;
  Generics generics;
  Body body = Body::Struct;
  Fields fields;                  // Struct (Named/Unnamed/Unit) and Union (Named)
  std::vector<Variant> variants;  // Enum
};

}  // namespace rs::ast
