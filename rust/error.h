// The one located error of the language layer and everything built on it, and the
// value-or-error result that every fallible function returns.
#pragma once

#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "rust/optional.h"
#include "rust/token.h"

namespace rs {

// A message with the span range it points at: from the start span to the end span.
struct Error {
  std::string message;
  Span start;
  Span end;

  static Error at(Span s, std::string message) { return Error{std::move(message), s, s}; }
  static Error at(Span start, Span end, std::string message) {
    return Error{std::move(message), start, end};
  }
  // From the first to the last tree of `tokens`; the call site when there are none.
  static Error at(TokenSlice tokens, std::string message) {
    return Error{std::move(message), tokens.first_span(), tokens.last_span()};
  }
  static Error call_site(std::string message) { return at(Span::call_site(), std::move(message)); }
};

// The error of a failed result, kept on the heap. A result that holds its value (nearly every
// one) then carries one null pointer, and passing an error up through the callers moves that
// pointer: every fallible call site inlines a pointer test and move, not a string's.
class ErrorBox {
 public:
  ErrorBox() = default;
  explicit ErrorBox(Error&& error);
  ErrorBox(ErrorBox&& o) noexcept : error_(o.error_) { o.error_ = nullptr; }
  ErrorBox& operator=(ErrorBox&& o) noexcept {
    std::swap(error_, o.error_);
    return *this;
  }
  ~ErrorBox() {
    if (error_ != nullptr) destroy(error_);
  }

  explicit operator bool() const { return error_ != nullptr; }
  // The error; an empty one when there is none.
  const Error& get() const;
  Error take();

 private:
  static void destroy(Error* error);

  Error* error_ = nullptr;
};

// The value lives in a union rather than a std::optional: a result is made for nearly every
// node type of the parser and the item model, and each rs::Optional<T> instantiates a tower of
// type traits and members that the compiler works through in every unit.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : ok_(true) {  // NOLINT(google-explicit-constructor)
    ::new (static_cast<void*>(&value_)) T(std::move(value));
  }
  Result(Error error) : error_(std::move(error)) {}       // NOLINT(google-explicit-constructor)
  Result(ErrorBox&& error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)
  Result(Result&& o) noexcept(std::is_nothrow_move_constructible_v<T>)
      : ok_(o.ok_), error_(std::move(o.error_)) {
    if (ok_) ::new (static_cast<void*>(&value_)) T(std::move(o.value_));
  }
  Result& operator=(Result&& o) {
    if (this != &o) {
      this->~Result();
      ::new (static_cast<void*>(this)) Result(std::move(o));
    }
    return *this;
  }
  ~Result() {
    if (ok_) value_.~T();
  }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok(); }
  T& operator*() & { return value_; }
  T&& operator*() && { return std::move(value_); }
  const T& operator*() const& { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  const Error& error() const { return error_.get(); }
  Error take_error() { return error_.take(); }
  ErrorBox&& pass_error() { return std::move(error_); }

 private:
  union {
    T value_;
  };
  bool ok_ = false;
  ErrorBox error_;
};

// Result of an operation with no value.
template <>
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error error) : error_(std::move(error)) {}       // NOLINT(google-explicit-constructor)
  Result(ErrorBox&& error) : error_(std::move(error)) {}  // NOLINT(google-explicit-constructor)

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return error_.get(); }
  Error take_error() { return error_.take(); }
  ErrorBox&& pass_error() { return std::move(error_); }

 private:
  ErrorBox error_;
};

using Status = Result<void>;

}  // namespace rs

#define RS_CONCAT_INNER(a, b) a##b
#define RS_CONCAT(a, b) RS_CONCAT_INNER(a, b)

// `RS_TRY(auto x, parse_thing(input));` binds the value or returns the error from the
// enclosing function (whose return type is any Result).
#define RS_TRY(decl, expr) RS_TRY_IMPL(decl, expr, RS_CONCAT(rs_try_result_, __LINE__))
#define RS_TRY_IMPL(decl, expr, tmp)      \
  auto tmp = (expr);                      \
  if (!tmp.ok()) return tmp.pass_error(); \
  decl = std::move(*tmp)

// `RS_CHECK(status_returning_call());` returns the error if there is one.
#define RS_CHECK(expr)                                              \
  do {                                                              \
    auto rs_check_result = (expr);                                  \
    if (!rs_check_result.ok()) return rs_check_result.pass_error(); \
  } while (0)
