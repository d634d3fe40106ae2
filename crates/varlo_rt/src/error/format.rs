//! Composing an error's text: "error: ", the message of its kind built from its context,
//! the tips that apply, the usage line and the pointer to the help.
use std::fmt::Write as _;

use super::{ContextKind, ContextValue, Error, ErrorKind};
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
        let mut out = StyledStr::new();
        let p = error.styles();
        start_error(&mut out, p);
        match error.kind().as_str() {
            Some(msg) => out.push_str(msg),
            None => match error.source_ref() {
                Some(source) => {
                    let _ = write!(out, "{}", source);
                }
                None => out.push_str("unknown cause"),
            },
        }
        out.push_str("\n");
        out
    }
}

/// Composes the message from the kind and the context, with tips, usage and help pointer.
pub struct RichFormatter;

/// The formatter errors use unless told otherwise.
pub type DefaultFormatter = RichFormatter;

impl ErrorFormatter for RichFormatter {
    fn format_error(error: &Error<Self>) -> StyledStr {
        let p = error.styles();
        let mut out = StyledStr::new();
        start_error(&mut out, p);
        if !write_dynamic(error, &mut out) {
            match error.get(ContextKind::Custom) {
                Some(custom) => push_value(&mut out, custom),
                None => match (error.kind().as_str(), error.source_ref()) {
                    (Some(msg), _) => out.push_str(msg),
                    (None, Some(source)) => {
                        let _ = write!(out, "{}", source);
                    }
                    (None, None) => out.push_str("unknown cause"),
                },
            }
        }
        write_tips(error, &mut out);
        finish(error, &mut out);
        out
    }
}

#[derive(Clone, Copy)]
enum Role {
    Error,
    Literal,
    Invalid,
    Valid,
}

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
fn quoted(out: &mut StyledStr, p: &Styles, role: Role, text: &str) {
    out.push_str("'");
    push(out, p, role, text);
    out.push_str("'");
}

fn start_error(out: &mut StyledStr, p: &Styles) {
    push(out, p, Role::Error, "error:");
    out.push_str(" ");
}

fn push_value(out: &mut StyledStr, value: &ContextValue) {
    match value {
        ContextValue::StyledStr(s) => out.push_styled_str(s),
        other => {
            let _ = write!(out, "{}", other);
        }
    }
}

/// A value as shown in a list: quoted when it holds white space, so that it can be typed.
fn escaped(value: &str) -> String {
    if value.contains(char::is_whitespace) {
        format!("{:?}", value)
    } else {
        value.to_owned()
    }
}

fn string(error: &Error<impl super::ErrorFormatter>, kind: ContextKind) -> Option<&str> {
    match error.get(kind) {
        Some(ContextValue::String(s)) => Some(s),
        _ => None,
    }
}

fn number(error: &Error<impl super::ErrorFormatter>, kind: ContextKind) -> Option<isize> {
    match error.get(kind) {
        Some(ContextValue::Number(n)) => Some(*n),
        _ => None,
    }
}

fn strings(error: &Error<impl super::ErrorFormatter>, kind: ContextKind) -> Vec<String> {
    match error.get(kind) {
        Some(ContextValue::String(s)) => vec![s.clone()],
        Some(ContextValue::Strings(v)) => v.clone(),
        Some(ContextValue::StyledStr(s)) => vec![s.to_string()],
        Some(ContextValue::StyledStrs(v)) => v.iter().map(|s| s.to_string()).collect(),
        _ => Vec::new(),
    }
}

fn were(n: isize) -> &'static str {
    if n > 1 {
        "were"
    } else {
        "was"
    }
}

/// The message of the kind, composed from the context; `false` when the context lacks
/// what the kind's message needs.
fn write_dynamic(error: &Error<impl super::ErrorFormatter>, out: &mut StyledStr) -> bool {
    use ContextKind as K;
    let p = error.styles();
    let arg = string(error, K::InvalidArg);
    match error.kind() {
        ErrorKind::ArgumentConflict => {
            let subject = match (arg, string(error, K::InvalidSubcommand)) {
                (Some(a), _) => ("argument", a),
                (None, Some(s)) => ("subcommand", s),
                (None, None) => return false,
            };
            let _ = write!(out, "the {} ", subject.0);
            quoted(out, p, Role::Invalid, subject.1);
            match error.get(K::PriorArg) {
                Some(ContextValue::String(prior)) if prior == subject.1 => {
                    out.push_str(" cannot be used multiple times");
                }
                Some(ContextValue::String(prior)) => {
                    out.push_str(" cannot be used with ");
                    quoted(out, p, Role::Invalid, prior);
                }
                Some(ContextValue::Strings(priors)) if !priors.is_empty() => {
                    out.push_str(" cannot be used with:");
                    for prior in priors {
                        out.push_str("\n  ");
                        push(out, p, Role::Invalid, prior);
                    }
                }
                _ => out
                    .push_str(" cannot be used with one or more of the other specified arguments"),
            }
            true
        }
        ErrorKind::NoEquals => {
            let Some(arg) = arg else { return false };
            out.push_str("equal sign is needed when assigning values to ");
            quoted(out, p, Role::Literal, arg);
            true
        }
        ErrorKind::InvalidValue => {
            let (Some(arg), Some(value)) = (arg, string(error, K::InvalidValue)) else {
                return false;
            };
            if value.is_empty() {
                out.push_str("a value is required for ");
                quoted(out, p, Role::Literal, arg);
                out.push_str(" but none was supplied");
            } else {
                out.push_str("invalid value ");
                quoted(out, p, Role::Invalid, value);
                out.push_str(" for ");
                quoted(out, p, Role::Literal, arg);
                from_env(error, out);
            }
            possible_values(error, out);
            true
        }
        ErrorKind::InvalidDefaultValue => {
            let (Some(arg), Some(value)) = (arg, string(error, K::InvalidValue)) else {
                return false;
            };
            out.push_str("the program's default value ");
            quoted(out, p, Role::Invalid, value);
            out.push_str(" for ");
            quoted(out, p, Role::Literal, arg);
            out.push_str(" is invalid");
            if let Some(source) = error.source_ref() {
                let _ = write!(out, ": {}", source);
            }
            possible_values(error, out);
            true
        }
        ErrorKind::InvalidUtf8 => {
            let Some(arg) = arg else { return false };
            out.push_str("invalid UTF-8 was detected in the value of ");
            quoted(out, p, Role::Literal, arg);
            from_env(error, out);
            true
        }
        ErrorKind::InvalidSubcommand => {
            let Some(sub) = string(error, K::InvalidSubcommand) else {
                return false;
            };
            out.push_str("unrecognized subcommand ");
            quoted(out, p, Role::Invalid, sub);
            true
        }
        ErrorKind::MissingRequiredArgument => {
            let missing = strings(error, K::InvalidArg);
            if missing.is_empty() {
                return false;
            }
            out.push_str("the following required arguments were not provided:");
            for m in &missing {
                out.push_str("\n  ");
                push(out, p, Role::Valid, m);
            }
            true
        }
        ErrorKind::MissingSubcommand => {
            let Some(name) = string(error, K::InvalidSubcommand) else {
                return false;
            };
            quoted(out, p, Role::Invalid, name);
            out.push_str(" requires a subcommand but one was not provided");
            let valid = strings(error, K::ValidSubcommand);
            if !valid.is_empty() {
                out.push_str("\n  [subcommands: ");
                for (i, v) in valid.iter().enumerate() {
                    if i > 0 {
                        out.push_str(", ");
                    }
                    push(out, p, Role::Valid, &escaped(v));
                }
                out.push_str("]");
            }
            true
        }
        ErrorKind::TooManyValues => {
            let (Some(arg), Some(value)) = (arg, string(error, K::InvalidValue)) else {
                return false;
            };
            out.push_str("unexpected value ");
            quoted(out, p, Role::Invalid, value);
            out.push_str(" for ");
            quoted(out, p, Role::Literal, arg);
            out.push_str(" found; no more were expected");
            true
        }
        ErrorKind::TooFewValues => {
            let (Some(arg), Some(actual), Some(min)) = (
                arg,
                number(error, K::ActualNumValues),
                number(error, K::MinValues),
            ) else {
                return false;
            };
            push(out, p, Role::Valid, &min.to_string());
            out.push_str(" more values required by ");
            quoted(out, p, Role::Literal, arg);
            out.push_str("; only ");
            push(out, p, Role::Invalid, &actual.to_string());
            let _ = write!(out, " {} provided", were(actual));
            true
        }
        ErrorKind::WrongNumberOfValues => {
            let (Some(arg), Some(actual), Some(expected)) = (
                arg,
                number(error, K::ActualNumValues),
                number(error, K::ExpectedNumValues),
            ) else {
                return false;
            };
            push(out, p, Role::Valid, &expected.to_string());
            out.push_str(" values required for ");
            quoted(out, p, Role::Literal, arg);
            out.push_str(" but ");
            push(out, p, Role::Invalid, &actual.to_string());
            let _ = write!(out, " {} provided", were(actual));
            true
        }
        ErrorKind::UnknownArgument => {
            let Some(arg) = arg else { return false };
            out.push_str("unexpected argument ");
            quoted(out, p, Role::Invalid, arg);
            out.push_str(" found");
            true
        }
        ErrorKind::ValueValidation => {
            let (Some(arg), Some(value)) = (arg, string(error, K::InvalidValue)) else {
                return false;
            };
            out.push_str("invalid value ");
            quoted(out, p, Role::Invalid, value);
            out.push_str(" for ");
            quoted(out, p, Role::Literal, arg);
            from_env(error, out);
            if let Some(source) = error.source_ref() {
                let _ = write!(out, ": {}", source);
            }
            true
        }
        ErrorKind::DisplayHelp
        | ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand
        | ErrorKind::DisplayVersion
        | ErrorKind::Io
        | ErrorKind::Format => false,
    }
}

/// ` (from the environment variable NAME)`, when the value came from one.
fn from_env(error: &Error<impl super::ErrorFormatter>, out: &mut StyledStr) {
    if let Some(name) = string(error, ContextKind::EnvVariable) {
        out.push_str(" (from the environment variable ");
        push(out, error.styles(), Role::Literal, name);
        out.push_str(")");
    }
}

/// The possible values of the argument, on a line of their own.
fn possible_values(error: &Error<impl super::ErrorFormatter>, out: &mut StyledStr) {
    let valid = strings(error, ContextKind::ValidValue);
    if !valid.is_empty() {
        out.push_str("\n  [possible values: ");
        for (i, v) in valid.iter().enumerate() {
            if i > 0 {
                out.push_str(", ");
            }
            push(out, error.styles(), Role::Valid, &escaped(v));
        }
        out.push_str("]");
    }
}

/// The tips the context calls for, each on its own line after a blank one.
fn write_tips(error: &Error<impl super::ErrorFormatter>, out: &mut StyledStr) {
    use ContextKind as K;
    let p = error.styles();
    let mut tips: Vec<StyledStr> = Vec::new();
    let similar = [
        (K::SuggestedCommand, "command", "commands"),
        (K::SuggestedSubcommand, "subcommand", "subcommands"),
        (K::SuggestedArg, "argument", "arguments"),
        (K::SuggestedValue, "value", "values"),
    ];
    for (kind, one, many) in similar {
        let names = strings(error, kind);
        if names.is_empty() {
            continue;
        }
        let mut tip = StyledStr::new();
        if names.len() == 1 {
            let _ = write!(tip, "a similar {} exists: ", one);
        } else {
            let _ = write!(tip, "some similar {} exist: ", many);
        }
        for (i, n) in names.iter().enumerate() {
            if i > 0 {
                tip.push_str(", ");
            }
            quoted(&mut tip, p, Role::Valid, n);
        }
        tips.push(tip);
    }
    if let Some(ContextValue::Bool(true)) = error.get(K::TrailingArg) {
        let word = string(error, K::InvalidArg).or_else(|| string(error, K::InvalidSubcommand));
        if let Some(word) = word {
            let mut tip = StyledStr::new();
            tip.push_str("to pass ");
            quoted(&mut tip, p, Role::Invalid, word);
            tip.push_str(" as a value, use ");
            quoted(&mut tip, p, Role::Valid, &format!("-- {}", word));
            tips.push(tip);
        }
    }
    match error.get(K::Suggested) {
        Some(ContextValue::StyledStrs(v)) => tips.extend(v.iter().cloned()),
        Some(ContextValue::StyledStr(s)) => tips.push(s.clone()),
        Some(ContextValue::String(s)) => tips.push(StyledStr::from(s.as_str())),
        Some(ContextValue::Strings(v)) => {
            tips.extend(v.iter().map(|s| StyledStr::from(s.as_str())))
        }
        _ => {}
    }
    if tips.is_empty() {
        return;
    }
    out.push_str("\n");
    for tip in &tips {
        out.push_str("\n  ");
        push(out, p, Role::Valid, "tip:");
        out.push_str(" ");
        out.push_styled_str(tip);
    }
}

/// The usage line and the pointer to the help, and the closing line feed.
fn finish(error: &Error<impl super::ErrorFormatter>, out: &mut StyledStr) {
    if let Some(usage) = error.get(ContextKind::Usage) {
        out.trim_end();
        out.push_str("\n\n");
        push_value(out, usage);
        out.trim_end();
    }
    help_hint(error, out);
    out.push_str("\n");
}

fn help_hint(error: &Error<impl super::ErrorFormatter>, out: &mut StyledStr) {
    if let Some(flag) = error.help_flag() {
        out.push_str("\n\nFor more information, try ");
        quoted(out, error.styles(), Role::Literal, flag);
        out.push_str(".");
    }
}

/// The text of an error whose message the program wrote itself, with the usage line and
/// the pointer to the help of the command it was formatted for.
pub(super) fn raw(error: &Error<impl super::ErrorFormatter>, message: &str) -> StyledStr {
    let mut out = StyledStr::new();
    start_error(&mut out, error.styles());
    out.push_str(message);
    if let Some(usage) = error.usage() {
        out.trim_end();
        out.push_str("\n\n");
        out.push_styled_str(usage);
        out.trim_end();
    }
    help_hint(error, &mut out);
    out.push_str("\n");
    out
}

/// The text of an error whose message the program wrote itself, not yet formatted for a
/// command.
pub(super) fn bare(error: &Error<impl super::ErrorFormatter>, message: &str) -> StyledStr {
    let mut out = StyledStr::new();
    start_error(&mut out, error.styles());
    out.push_str(message);
    out.push_str("\n");
    out
}
