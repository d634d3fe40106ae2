//! One derive call: encode the item, let the core expand it, decode the answer. Whatever goes
//! wrong on the way becomes a `compile_error!`, never a panic.

use std::ffi::c_void;
use std::time::Instant;

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};

use crate::wire;

/// The derives, numbered as the core's `varlo::Derive`.
#[derive(Clone, Copy, Debug)]
pub enum Derive {
    /// `#[derive(ValueEnum)]`
    ValueEnum = 0,
    /// `#[derive(Parser)]`
    Parser = 1,
    /// `#[derive(Subcommand)]`
    Subcommand = 2,
    /// `#[derive(Args)]`
    Args = 3,
}

/// The build variables the derives read, in the order of the request.
const ENV: [&str; 4] = [
    "CARGO_PKG_NAME",
    "CARGO_PKG_VERSION",
    "CARGO_PKG_AUTHORS",
    "CARGO_PKG_DESCRIPTION",
];

/// Where the core writes its answer: `context`, then `len` bytes at `data` (abi/entry.h).
pub type Sink = extern "C" fn(context: *mut c_void, data: *const u8, len: usize);

/// The core's C entry point, `varlo_derive_expand` of abi/entry.h. The proc-macro crate, which
/// links the core, hands it over, so this crate has no symbol to resolve and builds without it.
pub type Core =
    unsafe extern "C" fn(request: *const u8, len: usize, context: *mut c_void, sink: Sink) -> i32;

extern "C" fn collect(context: *mut c_void, data: *const u8, len: usize) {
    if context.is_null() || data.is_null() {
        return;
    }
    // SAFETY: `context` is the `Vec<u8>` that `expand` passes for the duration of the call, and
    // the core hands over `len` readable bytes at `data`.
    unsafe { (*(context as *mut Vec<u8>)).extend_from_slice(std::slice::from_raw_parts(data, len)) }
}

/// The failure the core can be asked to simulate, for the tests that prove failures become
/// compile errors.
fn test_fault() -> u8 {
    match std::env::var("VARLO_DERIVE_TEST_INTERNAL_ERROR").as_deref() {
        Ok("1" | "exception") => 1,
        Ok("oom") => 2,
        Ok("foreign") => 3,
        Ok("bad-output") => 4,
        _ => 0,
    }
}

/// Expands one derive call: `input` is the item, `core` the core's entry point. Every failure
/// is a `compile_error!` in the output.
///
/// # Safety
///
/// `core` must behave as abi/entry.h says: read `len` bytes at `request`, call `sink` only with
/// `context` and readable bytes, and return without unwinding.
pub unsafe fn expand(derive: Derive, input: TokenStream, core: Core) -> TokenStream {
    if let Some(output) = crate::replay::replay(derive, &input) {
        return output;
    }
    let capture = crate::replay::capture_dir().map(|dir| (dir, input.clone()));
    let timings = std::env::var_os("VARLO_DERIVE_TIMINGS").is_some_and(|v| v == "1");
    let start = Instant::now();
    let env = ENV.map(|name| std::env::var(name).ok());
    let request = wire::Request {
        derive: derive as u8,
        fault: test_fault(),
        env: &env,
    };
    let mut spans = Vec::new();
    let bytes = wire::encode_request(&request, input, &mut spans);
    let encoded = Instant::now();

    let mut response: Vec<u8> = Vec::new();
    // SAFETY: the request outlives the call, `collect` only appends to `response`, and the
    // caller vouches for `core`.
    let status = unsafe {
        core(
            bytes.as_ptr(),
            bytes.len(),
            &mut response as *mut Vec<u8> as *mut c_void,
            collect,
        )
    };
    let expanded = Instant::now();
    if let Some((dir, input)) = capture {
        crate::replay::capture(dir, derive, &input, &response);
    }

    let output = match status {
        0 => wire::decode_response(&response, &spans).unwrap_or_else(|e| internal_error(&e)),
        _ => internal_error("the core gave no answer"),
    };
    if timings {
        let decoded = Instant::now();
        eprintln!(
            "varlo-derive {derive:?}: encode {:?} ({} tokens), core {:?}, decode {:?} ({} bytes)",
            encoded - start,
            spans.len() - 1,
            expanded - encoded,
            decoded - expanded,
            response.len(),
        );
    }
    output
}

/// `::core::compile_error! { "..." }` at the call site.
fn internal_error(detail: &str) -> TokenStream {
    let message = format!(
        "internal error of varlo-derive: {detail}; this is a bug in varlo-derive, please report it"
    );
    let span = Span::call_site();
    let punct = |c, spacing| TokenTree::Punct(Punct::new(c, spacing));
    [
        punct(':', Spacing::Joint),
        punct(':', Spacing::Alone),
        TokenTree::Ident(Ident::new("core", span)),
        punct(':', Spacing::Joint),
        punct(':', Spacing::Alone),
        TokenTree::Ident(Ident::new("compile_error", span)),
        punct('!', Spacing::Alone),
        TokenTree::Group(Group::new(
            Delimiter::Brace,
            TokenTree::Literal(Literal::string(&message)).into(),
        )),
    ]
    .into_iter()
    .collect()
}
