// A user-supplied value together with the place in the user's source it came from, so that
// an error about the value can point there. The span never takes part in a comparison.
#pragma once

#include <utility>

#include "rust/token.h"

namespace varlo {

template <class T>
class Sp {
 public:
  Sp(T value, rs::Span span) : value_(std::move(value)), span_(span) {}

  const T& get() const { return value_; }
  T& get() { return value_; }
  const T& operator*() const { return value_; }
  T& operator*() { return value_; }
  const T* operator->() const { return &value_; }
  T* operator->() { return &value_; }
  rs::Span span() const { return span_; }

  // Hidden friends, so that a bare value converts (`casing == CasingStyle::Kebab`).
  friend bool operator==(const Sp& a, const T& b) { return a.value_ == b; }
  friend bool operator==(const Sp& a, const Sp& b) { return a.value_ == b.value_; }

 private:
  T value_;
  rs::Span span_;
};

}  // namespace varlo
