// Quasi-quoting: generated code is written as Rust text templates with `$name` placeholders.
// A template is lexed once (keep it in a function-local `static const Template`) and expanded
// many times; repetition is a C++ loop that builds a stream which is then spliced in. A template
// takes at most 64 bindings.
//
//   static const rs::Template kImpl{"impl $trait for $ty { $body }"};
//   kImpl.expand_into(out, {{"trait", trait_path}, {"ty", ident}, {"body", body}});
//
// Template tokens carry the call-site span, or in the spanned form the one given span;
// spliced values keep their own spans. A placeholder without a binding, a binding that the
// template never uses, or a template that does not lex is a programming error: it throws
// std::logic_error, which the C ABI turns into an internal-error diagnostic.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "rust/error.h"
#include "rust/token.h"

namespace rs {

// Tokens that a function writes straight into an expansion, at its placeholder: for the large
// generated parts (one piece per field or variant) that would otherwise be built on their own
// and then copied in, level after level. Holds a reference to the function: use it within the
// expression that expands the template.
class Emit {
 public:
  template <class F>
  explicit Emit(const F& f)
      : fn_(&f),
        call_([](const void* fn, TokenStream& out) { (*static_cast<const F*>(fn))(out); }) {}
  void operator()(TokenStream& out) const { call_(fn_, out); }

 private:
  const void* fn_;
  void (*call_)(const void*, TokenStream&);
};

struct Binding {
  Binding(std::string_view n, TokenSlice v) : name(n), value(v) {}
  Binding(std::string_view n, const TokenStream& v) : name(n), value(v.slice()) {}
  // A single identifier, punctuation or literal token.
  Binding(std::string_view n, const Token& t) : name(n), value{&t, &t + 1} {}
  Binding(std::string_view n, const Emit& e) : name(n), emit(&e) {}

  std::string_view name;
  TokenSlice value;
  const Emit* emit = nullptr;  // when set, writes the value in place of `value`
};

class Template {
 public:
  explicit Template(std::string_view text);

  void expand_into(TokenStream& out, std::initializer_list<Binding> bindings) const {
    expand_into(out, Span::call_site(), bindings);
  }
  void expand_into(TokenStream& out, Span span, std::initializer_list<Binding> bindings) const;
  TokenStream expand(std::initializer_list<Binding> bindings) const {
    return expand(Span::call_site(), bindings);
  }
  TokenStream expand(Span span, std::initializer_list<Binding> bindings) const;

 private:
  static constexpr size_t kMaxBindings = 64;  // one bit each
  void expand_range(TokenStream& out, const Token* first, const Token* last, Span span,
                    std::initializer_list<Binding> bindings, uint64_t& used) const;
  TokenStream tokens_;  // placeholders are `$` (alone) followed by their name
};

// `::core::compile_error! { "message" }`: the path and `!` carry the error's start span, the
// braces and the string literal its end span.
TokenStream to_compile_error(const Error& e);

}  // namespace rs
