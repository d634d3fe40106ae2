//! Benchmarking only: the floor of a derive's cost inside the compiler.
//!
//! With `VARLO_DERIVE_CAPTURE_DIR` set, every derive call also writes the core's answer to a file
//! named after the derive and the item. With `VARLO_DERIVE_REPLAY_DIR` set, a derive call reads
//! that answer back instead of encoding its input and running the core: it only walks the input
//! for its span table and decodes the answer, so the compiler receives the same tokens with the
//! same spans. What remains is the cost any implementation pays to hand the compiler that output.

use std::path::PathBuf;
use std::time::Instant;

use proc_macro::{Span, TokenStream, TokenTree};

use crate::exchange::Derive;
use crate::wire;

fn dir(var: &str) -> Option<PathBuf> {
    std::env::var_os(var)
        .filter(|v| !v.is_empty())
        .map(PathBuf::from)
}

/// Where the answers of this compilation are to be captured, if anywhere.
pub fn capture_dir() -> Option<PathBuf> {
    dir("VARLO_DERIVE_CAPTURE_DIR")
}

/// The file an item's answer lives in: `<derive>-<item name>.bin`, or `None` if the item has no
/// name to key it by (the answer is then neither captured nor replayed).
fn answer_file(dir: PathBuf, derive: Derive, input: &TokenStream) -> Option<PathBuf> {
    let mut after_keyword = false;
    for tree in input.clone() {
        if let TokenTree::Ident(ident) = tree {
            let text = ident.to_string();
            if after_keyword {
                let name = text.strip_prefix("r#").unwrap_or(&text).to_string();
                return Some(dir.join(format!("{derive:?}-{name}.bin")));
            }
            after_keyword = matches!(&text[..], "struct" | "enum" | "union");
        }
    }
    None
}

/// Writes `response` as the answer for `input`. Failures are ignored: capturing is a benchmark
/// aid and must not change what the derive produces.
pub fn capture(dir: PathBuf, derive: Derive, input: &TokenStream, response: &[u8]) {
    if let Some(path) = answer_file(dir, derive, input) {
        let _ = std::fs::create_dir_all(path.parent().unwrap_or(&path));
        let _ = std::fs::write(path, response);
    }
}

/// The captured answer for `input`, decoded with `input`'s spans, when replaying.
pub fn replay(derive: Derive, input: &TokenStream) -> Option<TokenStream> {
    let dir = dir("VARLO_DERIVE_REPLAY_DIR")?;
    let start = Instant::now();
    let bytes = std::fs::read(answer_file(dir, derive, input)?).ok()?;
    let read = Instant::now();
    let spans = span_table(input.clone());
    let walked = Instant::now();
    let output = wire::decode_response(&bytes, &spans).ok()?;
    if std::env::var_os("VARLO_DERIVE_TIMINGS").is_some_and(|v| v == "1") {
        eprintln!(
            "varlo-derive {derive:?} (replay): read {:?}, spans {:?} ({} tokens), decode {:?} ({} bytes)",
            read - start,
            walked - read,
            spans.len() - 1,
            walked.elapsed(),
            bytes.len(),
        );
    }
    Some(output)
}

/// The spans of `input` in the order `wire::encode_request` records them: the call site, then
/// every tree in pre-order.
fn span_table(input: TokenStream) -> Vec<Span> {
    let mut spans = vec![Span::call_site()];
    let mut stack = vec![input.into_iter()];
    while let Some(iter) = stack.last_mut() {
        let Some(tree) = iter.next() else {
            stack.pop();
            continue;
        };
        spans.push(tree.span());
        if let TokenTree::Group(group) = tree {
            stack.push(group.stream().into_iter());
        }
    }
    spans
}
