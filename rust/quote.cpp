// Quasi-quoting: lexing templates once and expanding them with bound token streams, and the
// compile-error tokens of a located error.
#include "rust/quote.h"

#include <stdexcept>
#include <string>
#include <vector>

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
  std::vector<bool> used(bindings.size(), false);
  // Room for the whole expansion up front: the large bindings (a struct's generated fields)
  // would otherwise be moved again each time the stream outgrows its buffer.
  size_t needed = tokens_.size();
  for (const Binding& b : bindings) needed += b.value.size();
  out.reserve_more(needed);
  TokenSlice all = tokens_.slice();
  expand_range(out, all.first, all.last, span, bindings, used);
  size_t i = 0;
  for (const Binding& b : bindings) {
    if (!used[i++])
      throw std::logic_error("template binding `" + std::string(b.name) + "` is never used");
  }
}

TokenStream Template::expand(Span span, std::initializer_list<Binding> bindings) const {
  TokenStream out;
  expand_into(out, span, bindings);
  return out;
}

void Template::expand_range(TokenStream& out, const Token* first, const Token* last, Span span,
                            std::initializer_list<Binding> bindings,
                            std::vector<bool>& used) const {
  struct Open {
    size_t handle;
    const Token* end;
  };
  std::vector<Open> open;
  const Token* t = first;
  while (true) {
    while (!open.empty() && t == open.back().end) {
      out.close_group(open.back().handle);
      open.pop_back();
    }
    if (t >= last) break;
    const Token* level_end = open.empty() ? last : open.back().end;
    if (t->is_group()) {
      open.push_back(Open{out.open_group(t->delimiter, span), TokenSlice::next(t)});
      ++t;
      continue;
    }
    if (t->is_punct('$') && t + 1 < level_end && t[1].is_ident()) {
      std::string_view name = t[1].text;
      size_t i = 0;
      bool found = false;
      for (const Binding& b : bindings) {
        if (b.name == name) {
          used[i] = true;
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
