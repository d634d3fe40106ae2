/*
 * Allocates, reads, moves out and deletes the boxed error; an empty box reads as an error with no
 * message.
 */
#include "rust/error.h"

namespace rs {

ErrorBox::ErrorBox(Error&& error) : error_(new Error(std::move(error))) {}

const Error& ErrorBox::get() const {
  static const Error kNone;
  return error_ != nullptr ? *error_ : kNone;
}

Error ErrorBox::take() {
  if (error_ == nullptr) return Error{};
  Error out = std::move(*error_);
  destroy(error_);
  // Without this the destructor would delete the error again; a second take now returns an empty
  // error.
  error_ = nullptr;
  return out;
}

void ErrorBox::destroy(Error* error) { delete error; }

}  // namespace rs
