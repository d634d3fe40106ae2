//! The byte format shared with the C++ core (its definition: abi/wire.h; the two change
//! together). Encoding walks the compiler's tokens once, recording every span in a table; the
//! core refers to spans by their index in it, index 0 being the call site.

use proc_macro::{Delimiter, Group, Ident, Literal, Punct, Spacing, Span, TokenStream, TokenTree};

const MAGIC: u32 = 0x4f4c_5256;
const VERSION: u16 = 1;

const IDENT: u8 = 0;
const PUNCT: u8 = 1;
const LITERAL: u8 = 2;
const GROUP: u8 = 3;

// Literal kinds, in the order of rs::LitKind.
const STR: u8 = 0;
const RAW_STR: u8 = 1;
const BYTE_STR: u8 = 2;
const RAW_BYTE_STR: u8 = 3;
const C_STR: u8 = 4;
const RAW_C_STR: u8 = 5;
const CHAR: u8 = 6;
const BYTE: u8 = 7;
const INTEGER: u8 = 8;
const FLOAT: u8 = 9;

pub struct Request<'a> {
    pub derive: u8,
    pub fault: u8,
    pub env: &'a [Option<String>; 4],
}

fn put_u32(out: &mut Vec<u8>, v: u32) {
    out.extend_from_slice(&v.to_le_bytes());
}

fn patch_u32(out: &mut [u8], at: usize, v: u32) {
    out[at..at + 4].copy_from_slice(&v.to_le_bytes());
}

/// The core refuses a text longer than its limit by its length alone, so a length past the
/// format's range is sent as the largest one rather than wrapped.
fn put_text(out: &mut Vec<u8>, text: &str) {
    put_u32(out, u32::try_from(text.len()).unwrap_or(u32::MAX));
    out.extend_from_slice(text.as_bytes());
}

fn put_header(out: &mut Vec<u8>, kind: u8, detail: u8, span: u32) {
    out.push(kind);
    out.push(detail);
    put_u32(out, span);
}

fn delimiter_code(d: Delimiter) -> u8 {
    match d {
        Delimiter::Parenthesis => 0,
        Delimiter::Brace => 1,
        Delimiter::Bracket => 2,
        Delimiter::None => 3,
    }
}

// The compiler only hands out literals in valid forms, so the prefix decides the kind.
fn literal_kind(text: &str) -> u8 {
    let b = text.strip_prefix('-').unwrap_or(text).as_bytes();
    match (b.first(), b.get(1)) {
        (Some(b'"'), _) => STR,
        (Some(b'\''), _) => CHAR,
        (Some(b'r'), _) => RAW_STR,
        (Some(b'b'), Some(b'\'')) => BYTE,
        (Some(b'b'), Some(b'r')) => RAW_BYTE_STR,
        (Some(b'b'), _) => BYTE_STR,
        (Some(b'c'), Some(b'r')) => RAW_C_STR,
        (Some(b'c'), _) => C_STR,
        _ if is_float(b) => FLOAT,
        _ => INTEGER,
    }
}

fn is_float(b: &[u8]) -> bool {
    if b.len() > 1 && b[0] == b'0' && matches!(b[1], b'x' | b'o' | b'b') {
        return false;
    }
    let digits = b
        .iter()
        .take_while(|c| c.is_ascii_digit() || **c == b'_')
        .count();
    match &b[digits..] {
        [b'.' | b'e' | b'E', ..] => true,
        suffix => matches!(suffix, b"f16" | b"f32" | b"f64" | b"f128"),
    }
}

/// The request bytes for `input`; `spans` receives the span of every token, after the call site.
pub fn encode_request(request: &Request, input: TokenStream, spans: &mut Vec<Span>) -> Vec<u8> {
    let mut out = Vec::with_capacity(4096);
    put_u32(&mut out, MAGIC);
    out.extend_from_slice(&VERSION.to_le_bytes());
    out.push(request.derive);
    out.push(request.fault);
    let span_count_at = out.len();
    put_u32(&mut out, 0);
    for value in request.env {
        match value {
            Some(text) => {
                out.push(1);
                put_text(&mut out, text);
            }
            None => out.push(0),
        }
    }
    let count_at = out.len();
    put_u32(&mut out, 0);

    spans.clear();
    spans.push(Span::call_site());
    let mut count: u32 = 0;
    // Open groups: their iterators, the index of their token and where their size goes.
    let mut stack = vec![(input.into_iter(), 0u32, usize::MAX)];
    while let Some((iter, _, _)) = stack.last_mut() {
        let Some(tree) = iter.next() else {
            let (_, index, size_at) = stack.pop().unwrap();
            if size_at != usize::MAX {
                patch_u32(&mut out, size_at, count - index - 1);
            }
            continue;
        };
        let span = u32::try_from(spans.len()).unwrap_or(u32::MAX);
        spans.push(tree.span());
        match tree {
            TokenTree::Ident(ident) => {
                let text = ident.to_string();
                let (raw, name) = match text.strip_prefix("r#") {
                    Some(name) => (1, name),
                    None => (0, &text[..]),
                };
                put_header(&mut out, IDENT, raw, span);
                put_text(&mut out, name);
            }
            TokenTree::Punct(punct) => {
                let joint = (punct.spacing() == Spacing::Joint) as u8;
                put_header(&mut out, PUNCT, joint, span);
                put_u32(&mut out, 1);
                out.push(punct.as_char() as u8);
            }
            TokenTree::Literal(literal) => {
                let text = literal.to_string();
                put_header(&mut out, LITERAL, literal_kind(&text), span);
                put_text(&mut out, &text);
            }
            TokenTree::Group(group) => {
                put_header(&mut out, GROUP, delimiter_code(group.delimiter()), span);
                let size_at = out.len();
                put_u32(&mut out, 0);
                stack.push((group.stream().into_iter(), count, size_at));
            }
        }
        count = count.saturating_add(1);
    }
    patch_u32(&mut out, count_at, count);
    patch_u32(
        &mut out,
        span_count_at,
        u32::try_from(spans.len()).unwrap_or(u32::MAX),
    );
    out
}

struct Reader<'a> {
    bytes: &'a [u8],
    pos: usize,
}

impl<'a> Reader<'a> {
    fn take(&mut self, n: usize) -> Result<&'a [u8], String> {
        if self.bytes.len() - self.pos < n {
            return Err("truncated response".into());
        }
        let slice = &self.bytes[self.pos..self.pos + n];
        self.pos += n;
        Ok(slice)
    }
    fn u32(&mut self) -> Result<u32, String> {
        let b = self.take(4)?;
        Ok(u32::from_le_bytes([b[0], b[1], b[2], b[3]]))
    }
    fn text(&mut self, n: u32) -> Result<&'a str, String> {
        std::str::from_utf8(self.take(n as usize)?).map_err(|_| "text is not UTF-8".to_string())
    }
}

// The core checks identifiers fully; this repeats the cheap part so that a fault there cannot
// reach `Ident::new`, which panics. It runs on every identifier of the output, and this crate is
// usually compiled unoptimised, so it looks at bytes with plain comparisons: a non-ASCII
// character is all bytes of 0x80 and above, and any such character is let through.
fn plausible_ident(text: &str, raw: bool) -> bool {
    let b = text.as_bytes();
    if b.is_empty() {
        return false;
    }
    if !raw && text == "$crate" {
        return true;
    }
    if raw && matches!(text, "_" | "self" | "super" | "crate" | "Self") {
        return false;
    }
    if b[0].is_ascii_digit() {
        return false;
    }
    let mut i = 0;
    while i < b.len() {
        if !matches!(b[i], b'_' | b'a'..=b'z' | b'A'..=b'Z' | b'0'..=b'9' | 0x80..=0xff) {
            return false;
        }
        i += 1;
    }
    true
}

// The value of a string literal that `Literal::string` writes back exactly as `text`: quotes
// around printable ASCII that needs no escape. Nearly all literals of an expansion are such, and
// making them this way spares the compiler lexing each one again.
fn plain_string(text: &str) -> Option<&str> {
    let value = text.strip_prefix('"')?.strip_suffix('"')?;
    let b = value.as_bytes();
    let mut i = 0;
    while i < b.len() {
        if !matches!(b[i], b' ' | b'!' | b'#'..=b'&' | b'('..=b'[' | b']'..=b'~') {
            return None;
        }
        i += 1;
    }
    Some(value)
}

fn le_u32(b: &[u8], at: usize) -> u32 {
    b[at] as u32 | (b[at + 1] as u32) << 8 | (b[at + 2] as u32) << 16 | (b[at + 3] as u32) << 24
}

struct OpenGroup {
    delimiter: Delimiter,
    span: Span,
    end: usize,
    trees: Vec<TokenTree>,
}

fn close(group: OpenGroup) -> TokenTree {
    let mut g = Group::new(group.delimiter, group.trees.into_iter().collect());
    g.set_span(group.span);
    TokenTree::Group(g)
}

/// The tokens of a response, with their spans taken from `spans`.
pub fn decode_response(bytes: &[u8], spans: &[Span]) -> Result<TokenStream, String> {
    let mut r = Reader { bytes, pos: 0 };
    if r.u32()? != MAGIC || r.take(2)? != VERSION.to_le_bytes() {
        return Err("response of an unknown format".into());
    }
    let count = r.u32()? as usize;
    let mut stack = vec![OpenGroup {
        delimiter: Delimiter::None,
        span: Span::call_site(),
        end: count,
        trees: Vec::new(),
    }];
    for i in 0..count {
        while stack.len() > 1 && stack.last().unwrap().end == i {
            let done = close(stack.pop().unwrap());
            stack.last_mut().unwrap().trees.push(done);
        }
        // kind:u8 detail:u8 span:u32 n:u32, read at once: this loop runs per output token.
        let h = r.take(10)?;
        let (kind, detail) = (h[0], h[1]);
        let index = le_u32(h, 2) as usize;
        let n = le_u32(h, 6);
        if index >= spans.len() {
            return Err("span index out of range".into());
        }
        let span = spans[index];
        let tree = match kind {
            IDENT => {
                let text = r.text(n)?;
                let raw = detail == 1;
                if !plausible_ident(text, raw) {
                    return Err(format!("invalid identifier `{text}`"));
                }
                TokenTree::Ident(if raw {
                    Ident::new_raw(text, span)
                } else {
                    Ident::new(text, span)
                })
            }
            PUNCT => {
                let text = r.text(n)?;
                let c = match text.as_bytes() {
                    [c @ (b'=' | b'<' | b'>' | b'!' | b'~' | b'+' | b'-' | b'*' | b'/' | b'%'
                    | b'^' | b'&' | b'|' | b'@' | b'.' | b',' | b';' | b':' | b'#' | b'$'
                    | b'?' | b'\'')] => *c as char,
                    _ => return Err(format!("invalid punctuation `{text}`")),
                };
                let spacing = if detail == 1 {
                    Spacing::Joint
                } else {
                    Spacing::Alone
                };
                let mut p = Punct::new(c, spacing);
                p.set_span(span);
                TokenTree::Punct(p)
            }
            LITERAL => {
                // Text the compiler's lexer refuses makes it report an error at a place the user
                // cannot see and abandon the macro, so the core must never send it (it lexes
                // every literal it emits); an `Err` here is the rest of the defence.
                let text = r.text(n)?;
                let mut literal = match plain_string(text) {
                    Some(value) => Literal::string(value),
                    None => text
                        .parse::<Literal>()
                        .map_err(|_| format!("invalid literal `{text}`"))?,
                };
                literal.set_span(span);
                TokenTree::Literal(literal)
            }
            GROUP => {
                let delimiter = match detail {
                    0 => Delimiter::Parenthesis,
                    1 => Delimiter::Brace,
                    2 => Delimiter::Bracket,
                    3 => Delimiter::None,
                    _ => return Err("invalid delimiter".into()),
                };
                let end = i + 1 + n as usize;
                if end > stack.last().unwrap().end {
                    return Err("group overruns its parent".into());
                }
                stack.push(OpenGroup {
                    delimiter,
                    span,
                    end,
                    trees: Vec::new(),
                });
                continue;
            }
            _ => return Err("invalid token kind".into()),
        };
        stack.last_mut().unwrap().trees.push(tree);
    }
    while stack.len() > 1 {
        let done = close(stack.pop().unwrap());
        stack.last_mut().unwrap().trees.push(done);
    }
    if r.pos != bytes.len() {
        return Err("trailing bytes in response".into());
    }
    Ok(stack.pop().unwrap().trees.into_iter().collect())
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn literal_kinds_follow_the_prefix() {
        let cases = [
            ("\"a\"", STR),
            ("\"a\"suffix", STR),
            ("r\"a\"", RAW_STR),
            ("r#\"a\"#", RAW_STR),
            ("b\"a\"", BYTE_STR),
            ("br#\"a\"#", RAW_BYTE_STR),
            ("c\"a\"", C_STR),
            ("cr\"a\"", RAW_C_STR),
            ("'a'", CHAR),
            ("b'a'", BYTE),
            ("1", INTEGER),
            ("1_000u64", INTEGER),
            ("0x1f32", INTEGER),
            ("0o7", INTEGER),
            ("-1", INTEGER),
            ("1.5", FLOAT),
            ("1e3", FLOAT),
            ("1E-3", FLOAT),
            ("2f32", FLOAT),
            ("2_0f64", FLOAT),
            ("-2.5", FLOAT),
        ];
        for (text, kind) in cases {
            assert_eq!(literal_kind(text), kind, "{text}");
        }
    }

    #[test]
    fn only_strings_that_need_no_escape_are_plain() {
        for (text, plain) in [
            ("\"a b-c\"", Some("a b-c")),
            ("\"\"", Some("")),
            ("\"a\\nb\"", None),
            ("\"it's\"", None),
            ("\"größe\"", None),
            ("\"a\"suffix", None),
            ("r\"a\"", None),
            ("b\"a\"", None),
            ("'a'", None),
            ("\"", None),
        ] {
            assert_eq!(plain_string(text), plain, "{text}");
        }
    }

    #[test]
    fn identifiers_the_compiler_would_refuse_are_caught() {
        for (text, plain, raw) in [
            ("x", true, true),
            ("größe", true, true),
            ("$crate", true, false),
            ("self", true, false),
            ("_", true, false),
            ("", false, false),
            ("1x", false, false),
            ("a-b", false, false),
            ("r#x", false, false),
        ] {
            assert_eq!(plausible_ident(text, false), plain, "{text}");
            assert_eq!(plausible_ident(text, true), raw, "r#{text}");
        }
    }
}
