// A user-supplied value together with the place in the user's source it came from, so that
// an error about the value can point there. The place is a span range: a value read from a
// multi-token element (a type, a whole field) keeps its first and its last token's spans, since
// the compiler cannot join spans for us. The spans never take part in a comparison.
#pragma once

#include <utility>

#include "rust/token.h"

namespace varlo {

template <class T>
class Sp {
 public:
  Sp(T value, rs::Span span) : value_(std::move(value)), span_(span), end_(span) {}
  Sp(T value, rs::Span span, rs::Span end) : value_(std::move(value)), span_(span), end_(end) {}

  const T& get() const { return value_; }
  T& get() { return value_; }
  const T& operator*() const { return value_; }
  T& operator*() { return value_; }
  const T* operator->() const { return &value_; }
  T* operator->() { return &value_; }
  // The first token's span: the one generated tokens take.
  rs::Span span() const { return span_; }
  // The last token's span: where an error about the value ends.
  rs::Span end_span() const { return end_; }

  // Hidden friends, so that a bare value converts (`casing == CasingStyle::Kebab`).
  friend bool operator==(const Sp& a, const T& b) { return a.value_ == b; }
  friend bool operator==(const Sp& a, const Sp& b) { return a.value_ == b.value_; }

 private:
  T value_;
  rs::Span span_;
  rs::Span end_;
};

}  // namespace varlo
