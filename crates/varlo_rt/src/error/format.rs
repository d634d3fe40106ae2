//! Composing an error's text: "error: ", the message of its kind built from its context,
//! the tips that apply, the usage line and the pointer to the help.
//!
//! Each kind's message is a list of pieces, text and the context they show (see
//! `template`); one loop writes every message, so a message costs its data, not its code.
use std::fmt::Write as _;

use super::{ContextKind as K, ContextValue as V, Error, ErrorKind, Inner};
use crate::builder::{StyledStr, Styles};

/// Composes the text of an error.
pub trait ErrorFormatter: Sized {
    /// The whole text of `error`, ending in a line feed.
    fn format_error(error: &Error<Self>) -> StyledStr;
}

/// Shows only the kind's description, whatever the context.
pub struct KindFormatter;

impl ErrorFormatter for KindFormatter {
    fn format_error(error: &Error<Self>) -> StyledStr {
        let e = &*error.inner;
        let mut out = start_error(e);
        describe(e, &mut out);
        put(&mut out, "\n");
        out
    }
}

/// Composes the message from the kind and the context, with tips, usage and help pointer.
pub struct RichFormatter;

/// The formatter errors use unless told otherwise.
pub type DefaultFormatter = RichFormatter;

impl ErrorFormatter for RichFormatter {
    fn format_error(error: &Error<Self>) -> StyledStr {
        rich(&error.inner)
    }
}

fn rich(e: &Inner) -> StyledStr {
    let mut out = start_error(e);
    if !message(e, &mut out) {
        match e.get(K::Custom) {
            Some(custom) => push_value(&mut out, custom),
            None => describe(e, &mut out),
        }
    }
    write_tips(e, &mut out);
    if let Some(usage) = e.get(K::Usage) {
        out.trim_end();
        put(&mut out, "\n\n");
        push_value(&mut out, usage);
        out.trim_end();
    }
    help_hint(e, &mut out);
    put(&mut out, "\n");
    out
}

/// The kind's description, else the source's text.
fn describe(e: &Inner, out: &mut StyledStr) {
    match (e.kind.as_str(), &e.source) {
        (Some(msg), _) => put(out, msg),
        (None, Some(source)) => {
            let _ = write!(out, "{}", source);
        }
        (None, None) => put(out, "unknown cause"),
    }
}

// The writers below are out of line: inlined, each of the many places that writes a piece
// of text would copy a reserve and a copy, and an error is composed once per process.

#[inline(never)]
fn put(out: &mut StyledStr, text: &str) {
    out.push_str(text);
}

#[derive(Clone, Copy)]
enum Role {
    Error,
    Literal,
    Invalid,
    Valid,
}

#[inline(never)]
fn push(out: &mut StyledStr, p: &Styles, role: Role, text: &str) {
    let style = match role {
        Role::Error => p.get_error(),
        Role::Literal => p.get_literal(),
        Role::Invalid => p.get_invalid(),
        Role::Valid => p.get_valid(),
    };
    out.push_styled(style, text);
}

/// `'text'` with the text styled.
#[inline(never)]
fn quoted(out: &mut StyledStr, p: &Styles, role: Role, text: &str) {
    put(out, "'");
    push(out, p, role, text);
    put(out, "'");
}

fn start_error(e: &Inner) -> StyledStr {
    let mut out = StyledStr::new();
    push(&mut out, &e.styles, Role::Error, "error:");
    put(&mut out, " ");
    out
}

fn push_value(out: &mut StyledStr, value: &V) {
    match value {
        V::StyledStr(s) => out.push_styled_str(s),
        other => {
            let _ = write!(out, "{}", other);
        }
    }
}

/// How a text of a list is shown.
#[derive(Clone, Copy)]
enum Form {
    Plain,
    Quoted,
    /// Quoted when it holds white space, so that it can be typed.
    Escaped,
}

#[inline(never)]
fn item(out: &mut StyledStr, p: &Styles, role: Role, form: Form, text: &str) {
    match form {
        Form::Plain => push(out, p, role, text),
        Form::Quoted => quoted(out, p, role, text),
        Form::Escaped if text.contains(char::is_whitespace) => {
            push(out, p, role, &format!("{:?}", text));
        }
        Form::Escaped => push(out, p, role, text),
    }
}

/// How many texts a piece of context holds: one for a text, each of a list.
fn text_count(value: Option<&V>) -> usize {
    match value {
        Some(V::String(_) | V::StyledStr(_)) => 1,
        Some(V::Strings(v)) => v.len(),
        Some(V::StyledStrs(v)) => v.len(),
        _ => 0,
    }
}

/// Writes the texts of a piece of context, plain, `first` before the first and `sep`
/// before each other.
#[inline(never)]
fn list(
    out: &mut StyledStr,
    p: &Styles,
    role: Role,
    form: Form,
    value: Option<&V>,
    seps: [&str; 2],
) {
    let mut first = true;
    // Out of line, not a closure: each kind of list would inline a copy.
    #[inline(never)]
    fn next(
        out: &mut StyledStr,
        at: (&Styles, Role, Form),
        seps: [&str; 2],
        first: &mut bool,
        text: &str,
    ) {
        put(out, seps[usize::from(!*first)]);
        *first = false;
        item(out, at.0, at.1, at.2, text);
    }
    let at = (p, role, form);
    // One call of `plain` for both styled forms: each call site inlines the collection.
    let mut styled: &[StyledStr] = &[];
    match value {
        Some(V::String(s)) => next(out, at, seps, &mut first, s),
        Some(V::Strings(v)) => {
            for s in v {
                next(out, at, seps, &mut first, s);
            }
        }
        Some(V::StyledStr(s)) => styled = std::slice::from_ref(s),
        Some(V::StyledStrs(v)) => styled = v,
        _ => {}
    }
    for s in styled {
        next(out, at, seps, &mut first, &s.plain());
    }
}

/// A piece of a message: text, or what it shows of the context.
#[derive(Clone, Copy)]
enum Piece {
    Text(&'static str),
    Context(K, Role, Shape),
}

/// How a piece shows its context.
#[derive(Clone, Copy)]
enum Shape {
    /// The text, quoted; the message needs it.
    Quoted,
    /// The number; the message needs it.
    Count,
    /// "were" or "was", agreeing with the number.
    Were,
    /// Each text on a line of its own; the message needs one at least.
    Lines,
    /// The texts, separated by commas, on a line of their own after the label, when any.
    List(&'static str),
    /// ` (from the environment variable NAME)`, when the value came from one.
    Env,
    /// What the subject conflicts with: itself given again, the one argument given before,
    /// several, or others unnamed.
    Conflict,
    /// `: ` and the error's source, when it has one (the error's own, not context).
    Source,
}

use Piece::Text as T;
const ARG: Piece = Piece::Context(K::InvalidArg, Role::Literal, Shape::Quoted);
/// The argument at fault as a bad word rather than as a name.
const UNKNOWN: Piece = Piece::Context(K::InvalidArg, Role::Invalid, Shape::Quoted);
const VALUE: Piece = Piece::Context(K::InvalidValue, Role::Invalid, Shape::Quoted);
const SUB: Piece = Piece::Context(K::InvalidSubcommand, Role::Invalid, Shape::Quoted);
const MIN: Piece = Piece::Context(K::MinValues, Role::Valid, Shape::Count);
const EXPECTED: Piece = Piece::Context(K::ExpectedNumValues, Role::Valid, Shape::Count);
const ACTUAL: Piece = Piece::Context(K::ActualNumValues, Role::Invalid, Shape::Count);
const WERE: Piece = Piece::Context(K::ActualNumValues, Role::Invalid, Shape::Were);
const MISSING: Piece = Piece::Context(K::InvalidArg, Role::Valid, Shape::Lines);
const CONFLICT: Piece = Piece::Context(K::PriorArg, Role::Invalid, Shape::Conflict);
const POSSIBLE: Piece = Piece::Context(K::ValidValue, Role::Valid, Shape::List("possible values"));
const SUBCOMMANDS: Piece =
    Piece::Context(K::ValidSubcommand, Role::Valid, Shape::List("subcommands"));
const ENV: Piece = Piece::Context(K::EnvVariable, Role::Literal, Shape::Env);
const SOURCE: Piece = Piece::Context(K::Custom, Role::Literal, Shape::Source);

/// The message of the kind, in pieces.
fn template(e: &Inner) -> &'static [Piece] {
    match e.kind {
        ErrorKind::NoEquals => &[T("equal sign is needed when assigning values to "), ARG],
        ErrorKind::InvalidValue if e.string(K::InvalidValue) == Some("") => &[
            T("a value is required for "),
            ARG,
            T(" but none was supplied"),
            POSSIBLE,
        ],
        ErrorKind::InvalidValue => &[T("invalid value "), VALUE, T(" for "), ARG, ENV, POSSIBLE],
        ErrorKind::InvalidDefaultValue => &[
            T("the program's default value "),
            VALUE,
            T(" for "),
            ARG,
            T(" is invalid"),
            SOURCE,
            POSSIBLE,
        ],
        ErrorKind::InvalidUtf8 => &[T("invalid UTF-8 was detected in the value of "), ARG, ENV],
        ErrorKind::InvalidSubcommand => &[T("unrecognized subcommand "), SUB],
        ErrorKind::MissingRequiredArgument => &[
            T("the following required arguments were not provided:"),
            MISSING,
        ],
        ErrorKind::MissingSubcommand => &[
            SUB,
            T(" requires a subcommand but one was not provided"),
            SUBCOMMANDS,
        ],
        ErrorKind::TooManyValues => &[
            T("unexpected value "),
            VALUE,
            T(" for "),
            ARG,
            T(" found; no more were expected"),
        ],
        ErrorKind::TooFewValues => &[
            MIN,
            T(" more values required by "),
            ARG,
            T("; only "),
            ACTUAL,
            T(" "),
            WERE,
            T(" provided"),
        ],
        ErrorKind::WrongNumberOfValues => &[
            EXPECTED,
            T(" values required for "),
            ARG,
            T(" but "),
            ACTUAL,
            T(" "),
            WERE,
            T(" provided"),
        ],
        ErrorKind::UnknownArgument => &[T("unexpected argument "), UNKNOWN, T(" found")],
        ErrorKind::ValueValidation => &[T("invalid value "), VALUE, T(" for "), ARG, ENV, SOURCE],
        ErrorKind::ArgumentConflict if e.string(K::InvalidArg).is_some() => {
            &[T("the argument "), UNKNOWN, CONFLICT]
        }
        ErrorKind::ArgumentConflict => &[T("the subcommand "), SUB, CONFLICT],
        ErrorKind::DisplayHelp
        | ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand
        | ErrorKind::DisplayVersion
        | ErrorKind::Io
        | ErrorKind::Format => &[],
    }
}

/// The message of the kind, composed from the context; `false` (and nothing written) when
/// the context lacks what the kind's message needs.
fn message(e: &Inner, out: &mut StyledStr) -> bool {
    let pieces = template(e);
    let start = out.len();
    for &piece in pieces {
        let written = match piece {
            Piece::Text(text) => {
                put(out, text);
                true
            }
            Piece::Context(kind, role, shape) => context(e, kind, role, shape, out),
        };
        if !written {
            out.truncate(start);
            return false;
        }
    }
    !pieces.is_empty()
}

/// Writes a piece of context; `false` when the message needs it and it is missing.
fn context(e: &Inner, kind: K, role: Role, shape: Shape, out: &mut StyledStr) -> bool {
    let p = &e.styles;
    match shape {
        Shape::Quoted => match e.string(kind) {
            Some(text) => quoted(out, p, role, text),
            None => return false,
        },
        Shape::Count => match e.number(kind) {
            Some(n) => push(out, p, role, &n.to_string()),
            None => return false,
        },
        Shape::Were => put(
            out,
            match e.number(kind) {
                Some(n) if n > 1 => "were",
                _ => "was",
            },
        ),
        Shape::Lines => {
            let lines = e.get(kind);
            if text_count(lines) == 0 {
                return false;
            }
            list(out, p, role, Form::Plain, lines, ["\n  ", "\n  "]);
        }
        Shape::Conflict => {
            let subject = e
                .string(K::InvalidArg)
                .or_else(|| e.string(K::InvalidSubcommand));
            match e.get(kind) {
                Some(V::String(prior)) if Some(prior.as_str()) == subject => {
                    put(out, " cannot be used multiple times");
                }
                Some(V::String(prior)) => {
                    put(out, " cannot be used with ");
                    quoted(out, p, role, prior);
                }
                Some(V::Strings(priors)) if !priors.is_empty() => {
                    put(out, " cannot be used with:");
                    for prior in priors {
                        put(out, "\n  ");
                        push(out, p, role, prior);
                    }
                }
                _ => out
                    .push_str(" cannot be used with one or more of the other specified arguments"),
            }
        }
        Shape::List(label) => {
            let items = e.get(kind);
            if text_count(items) > 0 {
                put(out, "\n  [");
                put(out, label);
                put(out, ": ");
                list(out, p, role, Form::Escaped, items, ["", ", "]);
                put(out, "]");
            }
        }
        Shape::Env => {
            if let Some(name) = e.string(kind) {
                put(out, " (from the environment variable ");
                push(out, p, role, name);
                put(out, ")");
            }
        }
        Shape::Source => {
            if let Some(source) = &e.source {
                let _ = write!(out, ": {}", source);
            }
        }
    }
    true
}

/// Starts a tip: its line, after a blank one before the first.
#[inline(never)]
fn start_tip(out: &mut StyledStr, p: &Styles, first: &mut bool) {
    if *first {
        put(out, "\n");
        *first = false;
    }
    put(out, "\n  ");
    push(out, p, Role::Valid, "tip:");
    put(out, " ");
}

/// The suggestions of what resembles the word typed: their context, a tip for one, for several.
const SIMILAR: [(K, &str, &str); 4] = [
    (K::SuggestedCommand, "command exists: ", "commands exist: "),
    (
        K::SuggestedSubcommand,
        "subcommand exists: ",
        "subcommands exist: ",
    ),
    (K::SuggestedArg, "argument exists: ", "arguments exist: "),
    (K::SuggestedValue, "value exists: ", "values exist: "),
];

/// The tip naming what resembles the word typed, when the context has any. Out of line:
/// the loop over the kinds of suggestion is unrolled, a copy of this for each.
#[inline(never)]
fn similar_tip(e: &Inner, out: &mut StyledStr, first: &mut bool, kind: K, [one, many]: [&str; 2]) {
    let names = e.get(kind);
    let count = text_count(names);
    if count == 0 {
        return;
    }
    let p = &e.styles;
    start_tip(out, p, first);
    if count == 1 {
        put(out, "a similar ");
        put(out, one);
    } else {
        put(out, "some similar ");
        put(out, many);
    }
    list(out, p, Role::Valid, Form::Quoted, names, ["", ", "]);
}

/// The tips the context calls for, each on its own line after a blank one.
fn write_tips(e: &Inner, out: &mut StyledStr) {
    let p = &e.styles;
    let mut first = true;
    for &(kind, one, many) in &SIMILAR {
        similar_tip(e, out, &mut first, kind, [one, many]);
    }
    if let Some(V::Bool(true)) = e.get(K::TrailingArg) {
        if let Some(word) = e
            .string(K::InvalidArg)
            .or_else(|| e.string(K::InvalidSubcommand))
        {
            start_tip(out, p, &mut first);
            put(out, "to pass ");
            quoted(out, p, Role::Invalid, word);
            put(out, " as a value, use ");
            quoted(out, p, Role::Valid, &format!("-- {}", word));
        }
    }
    match e.get(K::Suggested) {
        Some(V::StyledStrs(tips)) => {
            for tip in tips {
                start_tip(out, p, &mut first);
                out.push_styled_str(tip);
            }
        }
        Some(V::StyledStr(tip)) => {
            start_tip(out, p, &mut first);
            out.push_styled_str(tip);
        }
        Some(V::String(tip)) => {
            start_tip(out, p, &mut first);
            put(out, tip);
        }
        Some(V::Strings(tips)) => {
            for tip in tips {
                start_tip(out, p, &mut first);
                put(out, tip);
            }
        }
        _ => {}
    }
}

fn help_hint(e: &Inner, out: &mut StyledStr) {
    if let Some(flag) = &e.help_flag {
        put(out, "\n\nFor more information, try ");
        quoted(out, &e.styles, Role::Literal, flag);
        put(out, ".");
    }
}

/// The text of an error whose message the program wrote itself; once formatted for a
/// command, with its usage line and the pointer to its help.
pub(super) fn raw(e: &Inner, message: &str, formatted: bool) -> StyledStr {
    let mut out = start_error(e);
    put(&mut out, message);
    if formatted {
        if let Some(usage) = &e.usage {
            out.trim_end();
            put(&mut out, "\n\n");
            out.push_styled_str(usage);
            out.trim_end();
        }
        help_hint(e, &mut out);
    }
    put(&mut out, "\n");
    out
}
