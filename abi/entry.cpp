// The C entry point: decode the request, expand, check and encode the result. Every exception is
// caught here, because one escaping into Rust aborts the compiler.
#include "abi/entry.h"

#include <new>
#include <stdexcept>
#include <string>

#include "abi/validate.h"
#include "abi/wire.h"
#include "rust/literal.h"
#include "rust/utf8.h"
#include "src/env.h"
#include "src/lib.h"

namespace {

// Keeps a reference, not a copy, so the request must outlive this object and stay unchanged while
// lookups are made. In `expand` that holds until the request is replaced, after which `env` must
// not be queried.
class RequestEnv final : public varlo::Env {
 public:
  explicit RequestEnv(const varlo::wire::Request& request) : request_(request) {}

  // The position in `kEnvNames` is also the index into `env`, so the two must stay in the same
  // order. A name outside the table and a variable the request marked absent both give nullopt.
  std::optional<std::string> get(std::string_view name) const override {
    for (int i = 0; i < varlo::wire::kEnvCount; ++i) {
      if (varlo::wire::kEnvNames[i] == name) return request_.env[i];
    }
    return std::nullopt;
  }

 private:
  const varlo::wire::Request& request_;
};

[[noreturn]] void raise(varlo::wire::Fault fault) {
  switch (fault) {
    case varlo::wire::Fault::OutOfMemory:
      throw std::bad_alloc();
    case varlo::wire::Fault::Foreign:
      // An int does not derive from std::exception, so only the `catch (...)` handlers can take
      // it.
      throw 42;
    default:
      throw std::runtime_error("test fault requested by VARLO_DERIVE_TEST_INTERNAL_ERROR");
  }
}

// Encoding finishes before the sink is called, so running out of memory here leaves the sink
// uncalled and the caller of this function free to answer with something else.
void respond(rs::TokenSlice tokens, void* context, varlo_derive_sink sink) {
  std::string bytes;
  varlo::wire::encode_response(tokens, bytes);
  sink(context, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// `::core::compile_error! { "$message" }` at `span`.
int32_t compile_error(std::string_view message, void* context, varlo_derive_sink sink,
                      rs::Span span = rs::Span::call_site()) noexcept {
  // The path starts with `::`, so a module named `core` in the user's crate cannot capture it. A
  // throw while the tokens are built or encoded comes before the sink call, and is turned into 1.
  try {
    rs::TokenStream out;
    out.push_op("::", span);
    out.push_ident("core", span);
    out.push_op("::", span);
    out.push_ident("compile_error", span);
    out.push_punct('!', rs::Spacing::Alone, span);
    size_t group = out.open_group(rs::Delimiter::Brace, span);
    out.push(rs::make_string(message, span));
    out.close_group(group);
    respond(out, context, sink);
    return 0;
  } catch (...) {
    return 1;
  }
}

int32_t internal_error(std::string_view detail, void* context, varlo_derive_sink sink) noexcept {
  try {
    // Building the message allocates and may itself throw, for instance while reporting an earlier
    // std::bad_alloc; the result is then 1 instead of a response.
    std::string message = "internal error of varlo-derive: ";
    // An exception's text may be anything; the literal must still be valid.
    message += rs::utf8::is_valid(detail) ? detail : std::string_view("unknown failure");
    message += "; this is a bug in varlo-derive, please report it";
    return compile_error(message, context, sink);
  } catch (...) {
    return 1;
  }
}

int32_t expand(std::string_view bytes, void* context, varlo_derive_sink sink) {
  auto request = varlo::wire::decode_request(bytes);
  // A refusal concerns the user's item and is shown unchanged at the token it names. Any other
  // decoding error is wrapped as an internal error at the call site.
  if (!request.ok()) {
    const rs::Error& why = request.error();
    return varlo::wire::is_refusal(why) ? compile_error(why.message, context, sink, why.start)
                                        : internal_error(why.message, context, sink);
  }
  // Must come before `raise`, whose default case would turn this fault into an exception, and it
  // leaves out `validate_output`, which would reject the identifier because of its spaces.
  if (request->fault == varlo::wire::Fault::BadOutput) {
    rs::TokenStream bad;
    bad.push_ident("not an identifier", rs::Span::call_site());
    respond(bad, context, sink);
    return 0;
  }
  if (request->fault != varlo::wire::Fault::None) raise(request->fault);
  RequestEnv env(*request);
  rs::TokenStream out =
      varlo::expand(static_cast<varlo::Derive>(request->derive), request->tokens, env);
  // The bound is the span count sent with the request, so this check needs the request still in
  // place; it has to run before the request is replaced below.
  if (auto valid = varlo::wire::validate_output(out, request->span_count); !valid.ok()) {
    return internal_error(valid.error().message, context, sink);
  }
  // The tokens and the request are freed before the bytes are handed over, so that the copy the
  // caller makes can reuse their memory instead of touching fresh pages.
  std::string response;
  varlo::wire::encode_response(out, response);
  out = rs::TokenStream();
  request = rs::Result<varlo::wire::Request>(varlo::wire::Request());
  sink(context, reinterpret_cast<const uint8_t*>(response.data()), response.size());
  return 0;
}

}  // namespace

extern "C" int32_t varlo_derive_expand(const uint8_t* request, size_t len, void* context,
                                       varlo_derive_sink sink) noexcept {
  // Without a sink no response can be delivered, not even an error, so this is settled before any
  // work.
  if (sink == nullptr) return 1;
  try {
    // A null request becomes a view of length 0 whatever `len` says. Reading the header then fails
    // and the caller gets an internal error as its response.
    std::string_view bytes(request == nullptr ? "" : reinterpret_cast<const char*>(request),
                           request == nullptr ? 0 : len);
    // `expand` may throw; the handlers below turn that into a response. std::bad_alloc derives
    // from std::exception, so its handler has to stand first to be reached.
    return expand(bytes, context, sink);
  } catch (const std::bad_alloc&) {
    return internal_error("out of memory", context, sink);
  } catch (const std::exception& e) {
    return internal_error(e.what(), context, sink);
  } catch (...) {
    return internal_error("unknown exception", context, sink);
  }
}
