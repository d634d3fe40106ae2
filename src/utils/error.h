// Raising the located error: at a span, at a syntax element (from its first to its last
// token) or at the call site; and the small message helpers every part of the derive shares.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "rust/error.h"
#include "rust/token.h"
#include "src/utils/spanned.h"

namespace varlo {

// Where the runtime library's derive reference lives; the note appended to some messages
// links to a section of it.
inline constexpr std::string_view kDocHost = "https://docs.rs";
inline constexpr std::string_view kDeriveReferencePath = "/varlo/latest/varlo/_derive/index.html";

// At one span: start and end are both `span`.
inline rs::Error error_at(rs::Span span, std::string message) {
  return rs::Error::at(span, std::move(message));
}
// At a rendered element: from the span of its first token to that of its last; the call
// site when it renders to nothing.
inline rs::Error error_at(rs::TokenSlice tokens, std::string message) {
  return rs::Error::at(tokens, std::move(message));
}
inline rs::Error error_at(const rs::TokenStream& tokens, std::string message) {
  return rs::Error::at(tokens.slice(), std::move(message));
}
// At a single token (an identifier, a literal, a `=`; a group token spans the whole group).
inline rs::Error error_at(const rs::Token& token, std::string message) {
  return rs::Error::at(token.span, std::move(message));
}
// At any syntax node that keeps its tokens (`rs::ast::Type`, `Expr`, `Field`, `Variant`,
// `Path`, `Attribute`, ...).
template <class Node>
requires requires(const Node& n) { n.tokens.slice(); }
rs::Error error_at(const Node& node, std::string message) {
  return rs::Error::at(node.tokens.slice(), std::move(message));
}
// At a spanned value: over the whole element it was read from.
template <class T>
rs::Error error_at(const Sp<T>& value, std::string message) {
  return rs::Error::at(value.span(), value.end_span(), std::move(message));
}
// At the derive invocation itself: for errors about the shape of the whole item.
inline rs::Error error_at_call_site(std::string message) {
  return rs::Error::call_site(std::move(message));
}

// `pattern` with each "{}" replaced by the next argument, in order. Surplus "{}" stay as
// they are; surplus arguments are ignored.
std::string format_message(std::string_view pattern, std::initializer_list<std::string_view> args);

// An identifier as messages show it: its text, with `r#` for a raw identifier.
std::string ident_display(const rs::Token& ident);

// `message` followed by the derive-reference note: "\n\n= note: see <host><path><anchor>\n\n".
// `anchor` includes the '#', e.g. "#arg-attributes".
std::string with_derive_note(std::string message, std::string_view anchor);

}  // namespace varlo
