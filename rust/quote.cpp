// Quasi-quoting: lexing templates once and expanding them with bound token streams, and the
// compile-error tokens of a located error.
#include "rust/quote.h"

#include <stdexcept>
#include <string>

#include "rust/lexer.h"
#include "rust/literal.h"

namespace rs {

Template::Template(std::string_view text) {
  auto lexed = lex_template(text);
  if (!lexed.ok()) {
    throw std::logic_error("template does not lex: " + lexed.error().message + ": " +
                           std::string(text));
  }
  tokens_ = std::move(*lexed);
}

void Template::expand_into(TokenStream& out, Span span,
                           std::initializer_list<Binding> bindings) const {
  // Which bindings were used, a bit each: templates are expanded by the hundred thousand in a
  // large derive, so the bookkeeping allocates nothing.
  if (bindings.size() > kMaxBindings) throw std::logic_error("template with too many bindings");
  uint64_t used = 0;
  // Room for the whole expansion up front: the large bindings (a struct's generated fields)
  // would otherwise be moved again each time the stream outgrows its buffer.
  size_t needed = tokens_.size();
  for (const Binding& b : bindings) needed += b.value.size();
  out.reserve_more(needed);
  TokenSlice all = tokens_.slice();
  expand_range(out, all.first, all.last, span, bindings, used);
  size_t i = 0;
  for (const Binding& b : bindings) {
    if ((used >> i++ & 1) == 0)
      throw std::logic_error("template binding `" + std::string(b.name) + "` is never used");
  }
}

TokenStream Template::expand(Span span, std::initializer_list<Binding> bindings) const {
  TokenStream out;
  expand_into(out, span, bindings);
  return out;
}

// Groups are expanded by recursion: a template nests as deep as its text, which the lexer bounds.
void Template::expand_range(TokenStream& out, const Token* first, const Token* last, Span span,
                            std::initializer_list<Binding> bindings, uint64_t& used) const {
  for (const Token* t = first; t < last;) {
    if (t->is_group()) {
      const size_t group = out.open_group(t->delimiter, span);
      const Token* end = TokenSlice::next(t);
      expand_range(out, t + 1, end, span, bindings, used);
      out.close_group(group);
      t = end;
      continue;
    }
    if (t->is_punct('$') && t + 1 < last && t[1].is_ident()) {
      std::string_view name = t[1].text;
      size_t i = 0;
      bool found = false;
      for (const Binding& b : bindings) {
        if (b.name == name) {
          used |= uint64_t{1} << i;
          if (b.emit != nullptr) {
            (*b.emit)(out);
          } else {
            out.append(b.value);
          }
          found = true;
          break;
        }
        ++i;
      }
      if (!found)
        throw std::logic_error("template placeholder `$" + std::string(name) + "` has no binding");
      t += 2;
      continue;
    }
    out.push_copy(*t, span);
    ++t;
  }
}

TokenStream to_compile_error(const Error& e) {
  TokenStream out;
  out.push_op("::", e.start);
  out.push_ident("core", e.start);
  out.push_op("::", e.start);
  out.push_ident("compile_error", e.start);
  out.push_punct('!', Spacing::Alone, e.start);
  size_t h = out.open_group(Delimiter::Brace, e.end);
  out.push(make_string(e.message, e.end));
  out.close_group(h);
  return out;
}

}  // namespace rs
