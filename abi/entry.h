// The one C function through which crates/varlo_derive calls the core.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Receives the response bytes; they are only valid during the call.
typedef void (*varlo_derive_sink)(void* context, const uint8_t* data, size_t len);

// Expands one derive. `request` holds a request of abi/wire.h. Returns 0 after handing `sink`
// exactly one response: the generated tokens, a located compile error of the derive, or a
// compile error at the call site for any internal failure. Returns nonzero, without calling
// `sink`, only if not even that error could be made; the caller then reports an internal error
// itself. Never throws.
int32_t varlo_derive_expand(const uint8_t* request, size_t len, void* context,
                            varlo_derive_sink sink)
#ifdef __cplusplus
    noexcept
#endif
    ;

#ifdef __cplusplus
}
#endif
