//! The parsing algorithm: walks a command line against a built `Command` and produces
//! `ArgMatches`, applying environment variables and defaults, then checking the rules
//! (required, conflicts, groups, subcommands).
use std::ffi::{OsStr, OsString};

use crate::builder::value_parser::{is_truthy, AnyValue, ValueParser};
use crate::builder::{Arg, ArgAction};
use crate::error::{Error, ErrorKind};
use crate::output::help::{arg_display, render_help, render_version};
use crate::parse::matches::Matched;
use crate::parse::similar::{similar_long, similar_subcommand};
use crate::{ArgMatches, Command, Id, ValueSource};

/// Parses `args` (without the program name) against the built `cmd`. Without
/// `defaults`, only what the command line and the environment give is recorded, so that
/// an update changes exactly the fields whose arguments were given.
pub(crate) fn parse(cmd: &Command, args: &[OsString], defaults: bool) -> Result<ArgMatches, Error> {
    let mut m = parse_level(cmd, args, defaults, Vec::new())?;
    share_globals(cmd, &mut m, &[]);
    Ok(m)
}

pub(super) fn err(cmd: &Command, kind: ErrorKind, message: String) -> Error {
    Error::raw(kind, message).for_command(cmd)
}

/// How new values combine with those already recorded for an argument.
#[derive(Clone, Copy, PartialEq)]
enum Mode {
    Replace,
    Extend,
}

pub(super) struct Level<'c> {
    pub(super) cmd: &'c Command,
    pub(super) m: ArgMatches,
    /// Index into `cmd.positionals` of the positional receiving values.
    pub(super) pos: usize,
    /// Values the current positional has received.
    pub(super) pos_count: usize,
    /// Everything after this point is a value (`--` seen, or a trailing positional started).
    pub(super) trailing: bool,
    pub(super) defaults: bool,
}

/// `inherited` holds the global arguments the parent levels were given so far: a
/// subcommand goes on from them, so `-v sub -v` counts two and appends keep both values.
fn parse_level(
    cmd: &Command,
    args: &[OsString],
    defaults: bool,
    inherited: Vec<Matched>,
) -> Result<ArgMatches, Error> {
    if args.is_empty() && cmd.arg_required_else_help {
        return Err(Error::raw(
            ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand,
            render_help(cmd, false),
        ));
    }
    let mut lv = Level {
        cmd,
        m: ArgMatches {
            args: inherited,
            subcommand: None,
        },
        pos: 0,
        pos_count: 0,
        trailing: false,
        defaults,
    };
    let mut i = 0;
    while i < args.len() {
        let raw = &args[i];
        i += 1;
        if !lv.trailing {
            if raw == "--" {
                lv.trailing = true;
                continue;
            }
            if let Some(text) = raw.to_str() {
                if let Some(body) = text.strip_prefix("--") {
                    if !lv.positional_takes_hyphens(text) {
                        i = lv.long(body, args, i)?;
                        continue;
                    }
                } else if text.len() > 1 && text.starts_with('-') && !lv.dash_is_value(text) {
                    i = lv.shorts(&text[1..], args, i)?;
                    continue;
                }
                if lv.pos_count == 0 {
                    if let Some(sub) = cmd.find_subcommand(text) {
                        let globals = lv.given_globals(sub);
                        let sub_m = parse_level(sub, &args[i..], defaults, globals)?;
                        lv.m.subcommand = Some(Box::new((sub.name.to_string(), sub_m)));
                        break;
                    }
                }
            } else if let Some((name, value)) = split_non_utf8(raw) {
                // `--path=<bytes>`: the value of an option may be any operating-system string.
                if !lv.positional_takes_hyphens(name) {
                    i = lv.attached_os(name, value, args, i)?;
                    continue;
                }
            }
        }
        if lv.pos < cmd.positionals.len() {
            lv.positional(raw)?;
            continue;
        }
        if cmd.allow_external_subcommands && lv.m.subcommand.is_none() {
            lv.external(raw, &args[i..])?;
            break;
        }
        let shown = raw.to_string_lossy();
        return Err(if cmd.has_subcommands() && !lv.trailing {
            let e = err(
                cmd,
                ErrorKind::InvalidSubcommand,
                format!("unrecognized subcommand '{}'", shown),
            );
            match similar_subcommand(cmd, &shown) {
                Some(s) => e.with_detail(format!("\n  tip: a similar subcommand exists: '{}'", s)),
                None => e,
            }
        } else {
            err(
                cmd,
                ErrorKind::UnknownArgument,
                format!("unexpected argument '{}' found", shown),
            )
        });
    }
    lv.finish()?;
    Ok(lv.m)
}

fn looks_like_number(s: &str) -> bool {
    let body = s.strip_prefix('-').unwrap_or(s);
    // A digit first: `-inf` and `-nan` parse as floats but are short flags.
    body.starts_with(|c: char| c.is_ascii_digit() || c == '.') && body.parse::<f64>().is_ok()
}

impl<'c> Level<'c> {
    pub(super) fn arg(&self, idx: usize) -> &'c Arg {
        &self.cmd.args[idx]
    }

    /// Tells how to pass an unknown option-like `word` as a value, when a positional
    /// argument could still take it.
    fn value_tip(&self, e: Error, word: &str) -> Error {
        if self.current_positional().is_none() {
            return e;
        }
        e.with_detail(format!(
            "\n  tip: to pass '{}' as a value, use '-- {}'",
            word, word
        ))
    }

    /// The global arguments given so far that `sub` shares (a subcommand's own argument
    /// of the same id keeps its values apart).
    fn given_globals(&self, sub: &Command) -> Vec<Matched> {
        let global = |cmd: &Command, id: &str| cmd.find_arg(id).is_some_and(|a| a.global);
        self.m
            .args
            .iter()
            .filter(|m| global(self.cmd, m.id.as_str()) && global(sub, m.id.as_str()))
            .cloned()
            .collect()
    }

    fn current_positional(&self) -> Option<&'c Arg> {
        self.cmd.positionals.get(self.pos).map(|&i| self.arg(i))
    }

    /// Whether the hyphen-accepting positional in turn takes `text`: anything once it
    /// has a value, and before that any word that is not one of the options.
    fn positional_takes_hyphens(&self, text: &str) -> bool {
        self.current_positional().is_some_and(|a| {
            a.allow_hyphen_values && (self.pos_count > 0 || !self.known_option(text))
        })
    }

    /// The index of the argument called `--name` (or aliased so).
    fn find_long(&self, name: &str) -> Option<usize> {
        self.cmd.args.iter().position(|a| {
            a.long.as_deref() == Some(name) || a.aliases.iter().any(|(al, _)| al == name)
        })
    }

    /// The index of the argument called `-c` (or aliased so).
    fn find_short(&self, c: char) -> Option<usize> {
        self.cmd
            .args
            .iter()
            .position(|a| a.short == Some(c) || a.short_aliases.iter().any(|(s, _)| *s == c))
    }

    fn known_option(&self, text: &str) -> bool {
        match text.strip_prefix("--") {
            Some(body) => {
                let name = body.split_once('=').map_or(body, |(n, _)| n);
                self.find_long(name).is_some()
            }
            None => text
                .chars()
                .nth(1)
                .is_some_and(|c| self.find_short(c).is_some()),
        }
    }

    /// Whether a word beginning with `-` is a value rather than short flags: a negative
    /// number where no digit is a flag, or anything once a hyphen-accepting positional runs.
    fn dash_is_value(&self, text: &str) -> bool {
        if self.positional_takes_hyphens(text) {
            return true;
        }
        looks_like_number(text)
            && !self
                .cmd
                .args
                .iter()
                .any(|a| a.short.is_some_and(|c| c.is_ascii_digit()))
    }

    /// Whether `word` may be taken as a value of `arg` rather than the next argument.
    fn can_be_value(&self, arg: &Arg, word: &OsStr) -> bool {
        match word.to_str() {
            Some("--") => false,
            Some(t) if t.len() > 1 && t.starts_with('-') => {
                arg.allow_hyphen_values
                    || (looks_like_number(t)
                        && !self
                            .cmd
                            .args
                            .iter()
                            .any(|a| a.short.is_some_and(|c| c.is_ascii_digit())))
            }
            _ => true,
        }
    }

    /// `--name=<value>` or `-n<value>` whose value is not UTF-8.
    fn attached_os(
        &mut self,
        name: &str,
        value: &OsStr,
        args: &[OsString],
        i: usize,
    ) -> Result<usize, Error> {
        let (long, found) = match name.strip_prefix("--") {
            Some(l) => (true, self.find_long(l)),
            None => (false, name.chars().nth(1).and_then(|c| self.find_short(c))),
        };
        match found {
            Some(idx) => self.occurrence(idx, Some(value), args, i, long),
            None => Err(err(
                self.cmd,
                ErrorKind::UnknownArgument,
                format!("unexpected argument '{}' found", name),
            )),
        }
    }

    fn long(&mut self, body: &str, args: &[OsString], i: usize) -> Result<usize, Error> {
        let (name, attached) = match body.split_once('=') {
            Some((n, v)) => (n, Some(v)),
            None => (body, None),
        };
        let Some(idx) = self.find_long(name) else {
            let mut e = err(
                self.cmd,
                ErrorKind::UnknownArgument,
                format!("unexpected argument '--{}' found", name),
            );
            if let Some(s) = similar_long(self.cmd, name) {
                e = e.with_detail(format!("\n  tip: a similar argument exists: '--{}'", s));
            } else {
                e = self.value_tip(e, &format!("--{}", body));
            }
            return Err(e);
        };
        self.occurrence(idx, attached.map(OsStr::new), args, i, true)
    }

    fn shorts(&mut self, body: &str, args: &[OsString], i: usize) -> Result<usize, Error> {
        let mut flag_before = None;
        for (k, c) in body.char_indices() {
            if let (Some(prev), '=') = (flag_before, c) {
                // `-v=2`: a value given to a flag, reported as `--verbose=2` is.
                let value = OsStr::new(&body[k + 1..]);
                return self.occurrence(prev, Some(value), args, i, false);
            }
            let Some(idx) = self.find_short(c) else {
                let e = err(
                    self.cmd,
                    ErrorKind::UnknownArgument,
                    format!("unexpected argument '-{}' found", c),
                );
                return Err(self.value_tip(e, &format!("-{}", body)));
            };
            if self.arg(idx).takes_values() {
                let rest = &body[k + c.len_utf8()..];
                // `-n=` gives the empty value, as `--name=` does.
                let attached = match rest.strip_prefix('=') {
                    Some(v) => Some(OsStr::new(v)),
                    None if rest.is_empty() => None,
                    None => Some(OsStr::new(rest)),
                };
                return self.occurrence(idx, attached, args, i, false);
            }
            self.occurrence(idx, None, args, i, false)?;
            flag_before = Some(idx);
        }
        Ok(i)
    }

    /// One occurrence of the option `idx`; returns the index of the next unread word.
    fn occurrence(
        &mut self,
        idx: usize,
        attached: Option<&OsStr>,
        args: &[OsString],
        mut i: usize,
        long: bool,
    ) -> Result<usize, Error> {
        let cmd = self.cmd;
        let arg = self.arg(idx);
        let action = arg.get_action();
        match action {
            ArgAction::Help | ArgAction::HelpShort | ArgAction::HelpLong => {
                let long_help =
                    action == ArgAction::HelpLong || (action == ArgAction::Help && long);
                return Err(Error::raw(
                    ErrorKind::DisplayHelp,
                    render_help(cmd, long_help),
                ));
            }
            ArgAction::Version => {
                return Err(Error::raw(
                    ErrorKind::DisplayVersion,
                    render_version(cmd, long),
                ));
            }
            _ => {}
        }
        if !arg.takes_values() {
            if let Some(v) = attached {
                return Err(err(
                    cmd,
                    ErrorKind::TooManyValues,
                    format!(
                        "unexpected value '{}' for '{}' found; no more were expected",
                        v.to_string_lossy(),
                        arg_display(arg)
                    ),
                ));
            }
            self.flag(idx)?;
            return Ok(i);
        }
        let range = arg.range();
        let mut vals: Vec<OsString> = Vec::new();
        if let Some(v) = attached {
            vals.push(v.to_owned());
        } else if arg.require_equals && range.min_values() > 0 {
            return Err(err(
                cmd,
                ErrorKind::NoEquals,
                format!(
                    "equal sign is needed when assigning values to '{}'",
                    arg_display(arg)
                ),
            ));
        } else if !arg.require_equals {
            while vals.len() < range.max_values()
                && i < args.len()
                && self.can_be_value(arg, &args[i])
            {
                vals.push(args[i].clone());
                i += 1;
            }
        }
        let vals = split_values(arg, vals);
        if vals.is_empty() {
            if !arg.default_missing_vals.is_empty() {
                let missing = arg
                    .default_missing_vals
                    .iter()
                    .map(OsString::from)
                    .collect();
                self.store(idx, missing, ValueSource::CommandLine, Mode::Replace)?;
                return Ok(i);
            }
            if range.min_values() > 0 {
                return Err(err(
                    cmd,
                    ErrorKind::InvalidValue,
                    format!(
                        "a value is required for '{}' but none was supplied",
                        arg_display(arg)
                    ),
                ));
            }
        } else if vals.len() < range.min_values() {
            return Err(err(
                cmd,
                ErrorKind::WrongNumberOfValues,
                format!(
                    "{} values required for '{}' but {} {} provided",
                    range.min_values(),
                    arg_display(arg),
                    vals.len(),
                    if vals.len() == 1 { "was" } else { "were" }
                ),
            ));
        }
        let mode = if action == ArgAction::Append {
            Mode::Extend
        } else {
            Mode::Replace
        };
        self.store(idx, vals, ValueSource::CommandLine, mode)?;
        Ok(i)
    }

    fn flag(&mut self, idx: usize) -> Result<(), Error> {
        let arg = self.arg(idx);
        match arg.get_action() {
            ArgAction::SetTrue => self.store(
                idx,
                vec!["true".into()],
                ValueSource::CommandLine,
                Mode::Replace,
            ),
            ArgAction::SetFalse => self.store(
                idx,
                vec!["false".into()],
                ValueSource::CommandLine,
                Mode::Replace,
            ),
            ArgAction::Count => {
                // Counted as text and stored through the argument's parser, so that a
                // count field of any integer type reads its own type.
                let current: u64 = match self.m.find(arg.id.as_str()) {
                    Some(found) if found.source == ValueSource::CommandLine => found
                        .raw
                        .first()
                        .and_then(|r| r.to_str())
                        .and_then(|t| t.parse().ok())
                        .unwrap_or(0),
                    _ => 0,
                };
                let count = current.saturating_add(1).to_string();
                match self.store(
                    idx,
                    vec![count.into()],
                    ValueSource::CommandLine,
                    Mode::Replace,
                ) {
                    // Past the type's maximum the count stays where it is.
                    Err(_) if current > 0 => Ok(()),
                    done => done,
                }
            }
            // Actions that take values never reach here; zero-value options record presence.
            _ => self.store(idx, Vec::new(), ValueSource::CommandLine, Mode::Replace),
        }
    }

    fn positional(&mut self, raw: &OsString) -> Result<(), Error> {
        let idx = self.cmd.positionals[self.pos];
        let arg = self.arg(idx);
        if arg.last && !self.trailing {
            return Err(err(
                self.cmd,
                ErrorKind::UnknownArgument,
                format!("unexpected argument '{}' found", raw.to_string_lossy()),
            ));
        }
        let mode = if self.pos_count > 0 {
            Mode::Extend
        } else {
            Mode::Replace
        };
        let vals = split_values(arg, vec![raw.clone()]);
        let n = vals.len();
        self.store(idx, vals, ValueSource::CommandLine, mode)?;
        self.pos_count += n;
        if arg.trailing_var_arg {
            self.trailing = true;
        }
        if !arg.is_multiple_positional() || self.pos_count >= arg.range().max_values() {
            self.pos += 1;
            self.pos_count = 0;
        }
        Ok(())
    }

    fn external(&mut self, name: &OsString, rest: &[OsString]) -> Result<(), Error> {
        let cmd = self.cmd;
        let Some(name) = name.to_str() else {
            return Err(err(
                cmd,
                ErrorKind::InvalidUtf8,
                "invalid UTF-8 was detected in one or more arguments".into(),
            ));
        };
        let parser = cmd
            .external_value_parser
            .clone()
            .unwrap_or_else(ValueParser::os_string);
        let mut values = Vec::with_capacity(rest.len());
        for r in rest {
            values.push(parser.parse(cmd, None, r).map_err(|e| e.for_command(cmd))?);
        }
        let mut sub = ArgMatches::default();
        // Present even without arguments: readers unwrap it.
        sub.args.push(Matched {
            id: Id::from(""),
            source: ValueSource::CommandLine,
            values,
            raw: rest.to_vec(),
            occurrences: 1,
        });
        self.m.subcommand = Some(Box::new((name.to_owned(), sub)));
        Ok(())
    }

    /// Parses `raw` with the argument's parser and records the values.
    fn store(
        &mut self,
        idx: usize,
        raw: Vec<OsString>,
        source: ValueSource,
        mode: Mode,
    ) -> Result<(), Error> {
        let cmd = self.cmd;
        let arg = self.arg(idx);
        let parser = arg.value_parser.clone().unwrap_or_else(ValueParser::string);
        let mut values = Vec::with_capacity(raw.len());
        for r in &raw {
            values.push(
                parser
                    .parse(cmd, Some(arg), r)
                    .map_err(|e| e.for_command(cmd))?,
            );
        }
        if let Some(join) = parser.joiner() {
            values = vec![join(values)];
        }
        if source == ValueSource::CommandLine {
            self.apply_overrides(arg);
        }
        self.record(idx, values, raw, source, mode);
        Ok(())
    }

    fn record(
        &mut self,
        idx: usize,
        values: Vec<AnyValue>,
        raw: Vec<OsString>,
        source: ValueSource,
        mode: Mode,
    ) {
        let id = &self.arg(idx).id;
        match self.m.find_mut(id.as_str()) {
            Some(found) if found.source == source => {
                if mode == Mode::Replace {
                    found.values = values;
                    found.raw = raw;
                } else {
                    found.values.extend(values);
                    found.raw.extend(raw);
                }
                found.occurrences += 1;
            }
            Some(found) => {
                *found = Matched {
                    id: id.clone(),
                    source,
                    values,
                    raw,
                    occurrences: 1,
                };
            }
            None => self.m.args.push(Matched {
                id: id.clone(),
                source,
                values,
                raw,
                occurrences: 1,
            }),
        }
    }

    /// A later argument removes the values of the ones it overrides, in both directions.
    fn apply_overrides(&mut self, arg: &Arg) {
        let cmd = self.cmd;
        self.m.args.retain(|m| {
            if m.id == arg.id {
                return true;
            }
            let ours = arg.overrides_with.contains(&m.id);
            let theirs = cmd
                .find_arg(m.id.as_str())
                .is_some_and(|o| o.overrides_with.contains(&arg.id));
            !(ours || theirs)
        });
    }

    pub(super) fn explicit(&self, id: &str) -> bool {
        self.m
            .find(id)
            .is_some_and(|m| m.source >= ValueSource::EnvVariable)
    }

    fn finish(&mut self) -> Result<(), Error> {
        let cmd = self.cmd;
        if let Some(arg) = self.current_positional() {
            if self.pos_count > 0 && self.pos_count < arg.range().min_values() {
                return Err(err(
                    cmd,
                    ErrorKind::WrongNumberOfValues,
                    format!(
                        "{} values required for '{}' but {} {} provided",
                        arg.range().min_values(),
                        arg_display(arg),
                        self.pos_count,
                        if self.pos_count == 1 { "was" } else { "were" }
                    ),
                ));
            }
        }
        self.env_and_defaults()?;
        self.record_groups();
        self.check_conflicts()?;
        self.check_required()?;
        if self.m.subcommand.is_none()
            && cmd.subcommand_required
            && (cmd.has_subcommands() || cmd.allow_external_subcommands)
        {
            let names: Vec<&str> = cmd
                .subcommands
                .iter()
                .filter(|s| !s.hide)
                .map(|s| s.name.as_str())
                .collect();
            let mut e = err(
                cmd,
                ErrorKind::MissingSubcommand,
                format!(
                    "'{}' requires a subcommand but one was not provided",
                    cmd.display_bin()
                ),
            );
            if !names.is_empty() {
                e = e.with_detail(format!("  [subcommands: {}]", names.join(", ")));
            }
            return Err(e);
        }
        Ok(())
    }

    fn env_and_defaults(&mut self) -> Result<(), Error> {
        let cmd = self.cmd;
        for idx in 0..cmd.args.len() {
            let arg = self.arg(idx);
            if self.m.find(arg.id.as_str()).is_some()
                || matches!(
                    arg.get_action(),
                    ArgAction::Help
                        | ArgAction::HelpShort
                        | ArgAction::HelpLong
                        | ArgAction::Version
                )
            {
                continue;
            }
            // An empty variable counts as unset, so `NAME= prog` falls back to the default.
            let env_value = arg
                .env
                .as_deref()
                .and_then(std::env::var_os)
                .filter(|v| !v.is_empty());
            if let Some(value) = env_value {
                let stored = match arg.get_action() {
                    ArgAction::SetTrue => {
                        Some(if is_truthy(&value) { "true" } else { "false" }.into())
                    }
                    ArgAction::SetFalse => {
                        Some(if is_truthy(&value) { "false" } else { "true" }.into())
                    }
                    ArgAction::Count => None,
                    _ => Some(value),
                };
                if let Some(v) = stored {
                    let vals = split_values(arg, vec![v]);
                    self.store(idx, vals, ValueSource::EnvVariable, Mode::Replace)?;
                    continue;
                }
            }
            if self.defaults && !arg.default_vals.is_empty() {
                let vals = arg.default_vals.iter().map(OsString::from).collect();
                self.store(idx, vals, ValueSource::DefaultValue, Mode::Replace)?;
            }
        }
        Ok(())
    }
}

fn split_values(arg: &Arg, vals: Vec<OsString>) -> Vec<OsString> {
    let Some(d) = arg.value_delimiter else {
        return vals;
    };
    let mut out = Vec::with_capacity(vals.len());
    for v in vals {
        match v.to_str() {
            Some(t) if t.contains(d) => out.extend(t.split(d).map(OsString::from)),
            _ => out.push(v),
        }
    }
    out
}

/// Splits a word that is not UTF-8 into an option name and its attached value:
/// `--name=<bytes>` or `-n<bytes>`, the name itself being UTF-8.
#[cfg(unix)]
fn split_non_utf8(raw: &OsStr) -> Option<(&str, &OsStr)> {
    use std::os::unix::ffi::OsStrExt;
    let bytes = raw.as_bytes();
    let (name, value) = if bytes.starts_with(b"--") {
        let eq = bytes.iter().position(|&b| b == b'=')?;
        (&bytes[..eq], &bytes[eq + 1..])
    } else if bytes.len() > 2 && bytes[0] == b'-' && bytes[1].is_ascii() && bytes[1] != b'-' {
        let rest = &bytes[2..];
        (&bytes[..2], rest.strip_prefix(b"=").unwrap_or(rest))
    } else {
        return None;
    };
    Some((std::str::from_utf8(name).ok()?, OsStr::from_bytes(value)))
}

#[cfg(not(unix))]
fn split_non_utf8(_raw: &OsStr) -> Option<(&str, &OsStr)> {
    None
}

/// Makes global arguments agree across levels: the value from the most explicit source
/// wins, wherever on the command line it was given.
fn share_globals(cmd: &Command, m: &mut ArgMatches, inherited: &[Matched]) {
    let ArgMatches { args, subcommand } = m;
    for g in inherited {
        merge(args, g, false);
    }
    let Some(sub) = subcommand.as_deref_mut() else {
        return;
    };
    let Some(sub_cmd) = cmd.find_subcommand(&sub.0) else {
        return;
    };
    let globals: Vec<Matched> = cmd
        .args
        .iter()
        .filter(|a| a.global)
        .filter_map(|a| args.iter().find(|x| x.id == a.id).cloned())
        .collect();
    share_globals(sub_cmd, &mut sub.1, &globals);
    for a in cmd.args.iter().filter(|a| a.global) {
        if let Some(from_sub) = sub.1.find(a.id.as_str()) {
            // Given at both levels: the later one, the subcommand's, wins.
            merge(args, from_sub, true);
        }
    }
}

/// Puts `value` into `args` unless an entry from a more explicit source is there (or an
/// equally explicit one, unless `ties` says the new value wins those).
fn merge(args: &mut Vec<Matched>, value: &Matched, ties: bool) {
    match args.iter_mut().find(|x| x.id == value.id) {
        Some(found) if found.source > value.source || (found.source == value.source && !ties) => {}
        Some(found) => *found = value.clone(),
        None => args.push(value.clone()),
    }
}
