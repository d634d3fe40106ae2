// A value that may be absent: std::optional's interface as far as this program uses it, as a
// plain union and flag. Each std::optional<T> instantiates a tower of type traits, base classes
// and constrained members that the compiler works through per type and per unit; this one costs
// about what a struct does.
#pragma once

#include <new>
#include <type_traits>
#include <utility>

namespace rs {

struct NullOpt {
  explicit constexpr NullOpt(int /*tag*/) {}
};
inline constexpr NullOpt nullopt{0};

template <class T>
class Optional {
 public:
  Optional() {}
  Optional(NullOpt) {}  // NOLINT(google-explicit-constructor)
  template <class U = T>
  requires(std::is_constructible_v<T, U&&> && !std::is_same_v<std::remove_cvref_t<U>, Optional> &&
           !std::is_same_v<std::remove_cvref_t<U>, NullOpt>) Optional(U&& value)
      : has_(true) {  // NOLINT(google-explicit-constructor)
    ::new (static_cast<void*>(&value_)) T(std::forward<U>(value));
  }
  Optional(const Optional& o) : has_(o.has_) {
    if (has_) ::new (static_cast<void*>(&value_)) T(o.value_);
  }
  Optional(Optional&& o) noexcept(std::is_nothrow_move_constructible_v<T>) : has_(o.has_) {
    if (has_) ::new (static_cast<void*>(&value_)) T(std::move(o.value_));
  }
  Optional& operator=(const Optional& o) {
    if (this != &o) {
      if (o.has_) {
        assign(o.value_);
      } else {
        reset();
      }
    }
    return *this;
  }
  Optional& operator=(Optional&& o) noexcept(std::is_nothrow_move_constructible_v<T>) {
    if (this != &o) {
      if (o.has_) {
        assign(std::move(o.value_));
      } else {
        reset();
      }
    }
    return *this;
  }
  ~Optional() { reset(); }

  template <class... Args>
  T& emplace(Args&&... args) {
    reset();
    ::new (static_cast<void*>(&value_)) T(std::forward<Args>(args)...);
    has_ = true;
    return value_;
  }
  void reset() {
    if (has_) {
      value_.~T();
      has_ = false;
    }
  }

  bool has_value() const { return has_; }
  explicit operator bool() const { return has_; }
  T& operator*() & { return value_; }
  const T& operator*() const& { return value_; }
  T&& operator*() && { return std::move(value_); }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }
  template <class U>
  T value_or(U&& fallback) const& {
    return has_ ? value_ : static_cast<T>(std::forward<U>(fallback));
  }

  friend bool operator==(const Optional& a, const Optional& b) {
    return a.has_ == b.has_ && (!a.has_ || a.value_ == b.value_);
  }
  friend bool operator==(const Optional& a, NullOpt) { return !a.has_; }
  template <class U>
  requires(!std::is_same_v<U, Optional> && !std::is_same_v<U, NullOpt>) friend bool operator==(
      const Optional& a, const U& b) {
    return a.has_ && a.value_ == b;
  }

 private:
  template <class U>
  void assign(U&& value) {
    if (has_) {
      value_ = std::forward<U>(value);
    } else {
      ::new (static_cast<void*>(&value_)) T(std::forward<U>(value));
      has_ = true;
    }
  }

  union {
    T value_;
  };
  bool has_ = false;
};

}  // namespace rs
