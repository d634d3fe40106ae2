//! The parsing algorithm: walks a command line against a built `Command`, word by word and
//! level by level, and produces `ArgMatches`; the environment, defaults and rules are applied
//! once a level's words are read.
use std::ffi::{OsStr, OsString};

use crate::builder::value_parser::{AnyValue, ValueParser};
use crate::builder::{Arg, ArgAction, Str, StyledStr};
use crate::error::{ContextKind, ContextValue, Error, ErrorKind};
use crate::output::help::{help_error, help_subcommand_error, version_error};
use crate::output::usage::arg_display;
use crate::parse::matches::{Matched, TextOf};
use crate::parse::similar::{similar_long, similar_subcommands, subcommand_prefixes};
use crate::{ArgMatches, Command, Id, ValueSource};

/// Parses `args` (without the program name) against the built `cmd`. Without
/// `defaults`, only what the command line and the environment give is present, so that
/// an update changes exactly the fields whose arguments were given; the defaults are
/// recorded as pending, for the parts the update builds anew.
///
/// Positional values are moved out of `args` as they are stored: a long list would
/// otherwise copy each word once more.
pub(crate) fn parse(
    cmd: &Command,
    args: &mut [OsString],
    defaults: bool,
) -> Result<ArgMatches, Error> {
    // Position 0 is the program's name, when the command line has one.
    let start = usize::from(!cmd.no_binary_name && !cmd.multicall);
    let mut m = parse_level(cmd, args, defaults, Vec::new(), false, start)?;
    if let Some(code) = cmd.subcommand_code {
        (code.share_globals)(cmd, &mut m, &[]);
    }
    Ok(m)
}

/// How new values combine with those already recorded for an argument.
#[derive(Clone, Copy, PartialEq)]
pub(super) enum Mode {
    Replace,
    /// Added as a new occurrence.
    Extend,
    /// Added to the last occurrence (further values of one positional run).
    Continue,
}

/// What reading one word of the command line leads to.
enum Step<'c> {
    /// Go on at this index.
    Next(usize),
    /// The rest belongs to this subcommand, from this index, after the word given (what
    /// follows a subcommand's short flag in the same cluster).
    Sub(&'c Command, Option<OsString>, usize),
    /// Nothing more to read at this level.
    Done,
}

/// What a long name on the command line refers to.
pub(crate) enum Long<'c> {
    Arg(usize),
    Sub(&'c Command),
    /// Several candidates share the prefix: their names, to show the user.
    Ambiguous(Vec<String>),
    Unknown,
}

pub(crate) struct Level<'c> {
    pub(super) cmd: &'c Command,
    pub(super) m: ArgMatches,
    /// Index into `cmd.positionals` of the positional receiving values.
    pub(super) pos: usize,
    /// Values the current positional has received.
    pub(super) pos_count: usize,
    /// Everything after this point is a value (`--` seen, or a trailing positional started).
    pub(super) trailing: bool,
    /// `--` was seen.
    escaped: bool,
    /// The word just read was a positional value.
    run: bool,
    /// The position of the next name or value read, counted as `index_of` reports it: each
    /// word, and each flag or attached value within a word, takes one.
    index: usize,
    /// The positions of the values the next command-line store records.
    at: Vec<usize>,
    /// Emptied buffers of the last store that added to an earlier one, for the next: a long
    /// list of positionals would otherwise allocate and free them for each value.
    spare: (Vec<AnyValue>, Vec<OsString>),
    pub(super) defaults: bool,
    /// The values being stored are the program's own (an option's `default_missing_value`).
    program_values: bool,
    /// The appending option whose values the word just read ended at a word it could not
    /// take, which another occurrence of it can (`--coords 1 -2`).
    cut_short: Option<usize>,
    /// The argument (by index) the last store recorded, and where in the matches: the next
    /// value of a positional's run goes there without a search.
    last: Option<(usize, usize)>,
    /// Occurrences of each argument (by index) on this level's command line; inherited
    /// global values are not counted.
    pub(super) here: Vec<usize>,
}

/// `inherited` holds the global arguments the parent levels were given so far: a
/// subcommand goes on from them, so `-v sub -v` counts two and appends keep both values.
/// `ignore` (or the command's own `ignore_errors`) turns errors into skipped words.
fn parse_level(
    cmd: &Command,
    args: &mut [OsString],
    defaults: bool,
    inherited: Vec<Matched>,
    ignore: bool,
    start: usize,
) -> Result<ArgMatches, Error> {
    let ignore = ignore || cmd.ignore_errors;
    if args.is_empty() && cmd.arg_required_else_help && !ignore {
        return Err(help_error(
            cmd,
            ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand,
            false,
        ));
    }
    let mut lv = Level {
        cmd,
        m: ArgMatches {
            args: inherited,
            subcommand: None,
            known: None,
        },
        pos: 0,
        pos_count: 0,
        trailing: false,
        escaped: false,
        run: false,
        index: start,
        at: Vec::new(),
        spare: (Vec::new(), Vec::new()),
        defaults,
        program_values: false,
        cut_short: None,
        last: None,
        here: vec![0; cmd.args.len()],
    };
    let mut i = 0;
    while i < args.len() {
        match lv.step(args, i) {
            Ok(Step::Next(next)) => i = next,
            Ok(Step::Sub(sub, first, from)) => {
                // Only a command with subcommands finds one, and it has the table.
                if let Some(code) = cmd.subcommand_code {
                    (code.enter)(&mut lv, sub, first, &mut args[from..], ignore)?;
                }
                break;
            }
            Ok(Step::Done) => break,
            // Every step reads at least its own word, so skipping it always advances.
            Err(e) if ignore && e.use_stderr() => i += 1,
            Err(e) => return Err(e),
        }
    }
    if ignore {
        lv.settle();
    } else {
        lv.finish()?;
    }
    // Set last: the checks above read ids of their own, from the command itself.
    let mut ids = Vec::with_capacity(cmd.args.len() + cmd.groups.len());
    for a in &cmd.args {
        ids.push(a.id.clone());
    }
    for g in &cmd.groups {
        ids.push(g.id.clone());
    }
    lv.m.known = Some(ids.into());
    Ok(lv.m)
}

/// `--name`.
fn dashed(name: &str) -> String {
    format!("--{}", name)
}

/// The first `n` characters of `s` (all of it when shorter).
fn first_chars(s: &str, n: usize) -> &str {
    let end = s.char_indices().nth(n).map_or(s.len(), |(i, _)| i);
    &s[..end]
}

/// Whether `s` is a decimal number as `f64` reads it: `1`, `-2.5`, `.5`, `3.`, `1e-9`. A
/// digit or dot first: `-inf` and `-nan` parse as floats but are short flags. Checked by hand,
/// not by parsing a float: the float reader's code and tables would double what this costs in
/// every program's binary.
fn looks_like_number(s: &str) -> bool {
    let body = s.strip_prefix('-').unwrap_or(s).as_bytes();
    let digits = |from: usize| {
        let mut n = 0;
        while body.get(from + n).is_some_and(u8::is_ascii_digit) {
            n += 1;
        }
        n
    };
    let whole = digits(0);
    let mut i = whole;
    let mut mantissa = whole;
    if body.get(i) == Some(&b'.') {
        let fraction = digits(i + 1);
        i += 1 + fraction;
        mantissa += fraction;
    }
    if mantissa == 0 {
        return false;
    }
    if matches!(body.get(i), Some(b'e' | b'E')) {
        i += 1;
        if matches!(body.get(i), Some(b'+' | b'-')) {
            i += 1;
        }
        let exponent = digits(i);
        if exponent == 0 {
            return false;
        }
        i += exponent;
    }
    i == body.len()
}

/// Parses the rest of the command line, `rest` (after `first`, the rest of a cluster of
/// short flags), as subcommand `sub` of the level's command, and records its matches.
pub(crate) fn enter_subcommand<'c>(
    lv: &mut Level<'c>,
    sub: &'c Command,
    first: Option<OsString>,
    rest: &mut [OsString],
    ignore: bool,
) -> Result<(), Error> {
    if sub.is_help_subcommand {
        return Err(help_subcommand_error(lv.cmd, rest));
    }
    let globals = lv.given_globals(sub);
    let sub_m = match first {
        Some(first) => {
            let mut words = Vec::with_capacity(rest.len() + 1);
            words.push(first);
            words.extend_from_slice(rest);
            parse_level(sub, &mut words, lv.defaults, globals, ignore, lv.index)?
        }
        None => parse_level(sub, rest, lv.defaults, globals, ignore, lv.index)?,
    };
    lv.m.subcommand = Some(Box::new((sub.name.to_string(), sub_m)));
    Ok(())
}

impl<'c> Level<'c> {
    /// Reads the word at `i` (and the values it takes).
    fn step(&mut self, args: &mut [OsString], i: usize) -> Result<Step<'c>, Error> {
        let cmd = self.cmd;
        let raw = &args[i];
        let i = i + 1;
        let continuing = std::mem::take(&mut self.run);
        let cut_short = self.cut_short.take();
        if !self.escaped {
            if let Some(arg) = self.current_positional() {
                if arg.value_terminator.as_deref().is_some_and(|t| raw == t) {
                    self.end_positional();
                    return Ok(Step::Next(i));
                }
            }
        }
        if !self.trailing {
            if raw == "--" {
                self.tick();
                self.trailing = true;
                self.escaped = true;
                self.jump_to_last_positional();
                return Ok(Step::Next(i));
            }
            // A word without a dash that cannot name a subcommand is a value: reading it as
            // text (checking its UTF-8) was a tenth of a long list's parse.
            let plain = raw.as_encoded_bytes().first() != Some(&b'-')
                && !((self.pos_count == 0 || cmd.subcommand_precedence_over_arg)
                    && cmd.subcommand_code.is_some());
            if !plain {
                if let Some(step) = self.option_or_subcommand(args, i, cut_short)? {
                    return Ok(step);
                }
            }
        }
        if self.pos < cmd.positionals.len() {
            // Allowing it attached the code of the rare settings.
            if let (true, Some(code)) = (cmd.allow_missing_positional, cmd.rare_code) {
                (code.skip_missing_positional)(self, &args[i..]);
            }
            // The word is read no more: its value takes it.
            let word = std::mem::take(&mut args[i - 1]);
            self.positional(word, continuing)?;
            self.run = true;
            return Ok(Step::Next(i));
        }
        self.untaken(&args[i - 1], &args[i..])
    }

    /// A word beginning with `-`, or one that may name a subcommand: the option or
    /// subcommand it is, if any (`None`: a value after all).
    #[inline(never)]
    fn option_or_subcommand(
        &mut self,
        args: &[OsString],
        i: usize,
        cut_short: Option<usize>,
    ) -> Result<Option<Step<'c>>, Error> {
        let cmd = self.cmd;
        let raw = &args[i - 1];
        if let Some(text) = raw.to_str() {
            if let Some(body) = text.strip_prefix("--") {
                if !self.positional_takes_hyphens(text) {
                    return self.long(body, args, i).map(Some);
                }
            } else if text.len() > 1 && text.starts_with('-') && !self.dash_is_value(text) {
                if self.unexpected_number(text) {
                    let e = unknown(cmd, text.to_owned());
                    // Meant as one more value of the option before it, most likely.
                    return Err(match cut_short.and_then(|k| self.attached_tip(k, text)) {
                        Some(tip) => with_tip(e, tip),
                        None => self.value_tip(e),
                    });
                }
                return self.shorts(&text[1..], None, args, i).map(Some);
            }
            if self.pos_count == 0 || cmd.subcommand_precedence_over_arg {
                if let Some(sub) = self.subcommand_named(text) {
                    if !self.subcommands_excluded() {
                        self.tick();
                        return Ok(Some(Step::Sub(sub, None, i)));
                    }
                    // Excluded by the arguments given: a value where a positional
                    // takes it, else a subcommand used with them.
                    if !self.positional_takes_word() {
                        return Err(self.subcommand_after(sub.get_name()));
                    }
                }
            }
        } else if raw.len() > 1 && raw.as_encoded_bytes().starts_with(b"-") {
            // Read as the same word in UTF-8 would be: an option, unless a positional
            // takes hyphen values.
            let lossy = raw.to_string_lossy();
            if !self.positional_takes_hyphens(&lossy) {
                // `--path=<bytes>`: the value of an option may be any operating-system
                // string.
                if let Some((name, value)) = split_non_utf8(raw) {
                    let Some(long) = name.strip_prefix("--") else {
                        return self.shorts(&name[1..], Some(value), args, i).map(Some);
                    };
                    return match self.lookup_long(long) {
                        Long::Arg(idx) => self
                            .occurrence(idx, Some(value), args, i, true)
                            .map(|n| Some(Step::Next(n))),
                        _ => Err(unknown(cmd, name.to_owned())),
                    };
                }
                // Named as its UTF-8 twin would be: a long name without its `=value`,
                // a cluster by its first flag.
                let shown = match lossy.strip_prefix("--") {
                    Some(body) => dashed(body.split_once('=').map_or(body, |(n, _)| n)),
                    None => first_chars(&lossy, 2).to_owned(),
                };
                let e = unknown(cmd, shown);
                return Err(self.value_tip(e));
            }
        }
        Ok(None)
    }

    /// A word no positional takes: an external subcommand where they are allowed, else
    /// the error for it.
    #[inline(never)]
    fn untaken(&mut self, raw: &OsString, rest: &[OsString]) -> Result<Step<'c>, Error> {
        let cmd = self.cmd;
        // Allowing them attaches the subcommands' code.
        if let (true, None, Some(code)) = (
            cmd.allow_external_subcommands,
            &self.m.subcommand,
            cmd.subcommand_code,
        ) {
            (code.external)(self, raw, rest)?;
            return Ok(Step::Done);
        }
        Err(self.unexpected(raw))
    }

    /// Whether a word naming a subcommand is no longer one: the command excludes its
    /// subcommands once an argument of its own was given.
    fn subcommands_excluded(&self) -> bool {
        self.cmd.args_conflicts_with_subcommands && self.excluding_subcommands().is_some()
    }

    /// The first argument given on this level's command line that excludes its subcommands:
    /// not a global one, which the subcommands take as well, nor a value from the
    /// environment.
    pub(super) fn excluding_subcommands(&self) -> Option<usize> {
        (0..self.here.len()).find(|&k| self.excludes_subcommands(k))
    }

    /// Whether the argument `k` was given here and excludes the subcommands.
    pub(super) fn excludes_subcommands(&self, k: usize) -> bool {
        self.here[k] > 0 && !self.arg(k).global
    }

    /// Whether the positional in turn takes the next plain word.
    fn positional_takes_word(&self) -> bool {
        self.current_positional()
            .is_some_and(|a| !a.last || self.escaped)
    }

    /// The error for a word nothing takes.
    #[inline(never)]
    fn unexpected(&self, raw: &OsStr) -> Error {
        let cmd = self.cmd;
        let shown = raw.to_string_lossy();
        if let (true, Some(code)) = (self.escaped, cmd.subcommand_code) {
            if self.subcommand_named(&shown).is_some() {
                return (code.double_dash)(cmd, shown.into_owned());
            }
        }
        match cmd.subcommand_code {
            Some(code) if !self.trailing && cmd.has_subcommands() => {
                (code.unexpected)(cmd, shown.into_owned())
            }
            _ => unknown(cmd, shown.into_owned()),
        }
    }

    /// The subcommand named `text`: exactly, or by a unique prefix when inferring.
    fn subcommand_named(&self, text: &str) -> Option<&'c Command> {
        (self.cmd.subcommand_code?.named)(self.cmd, text)
    }

    /// The subcommand whose long flag (or one of its aliases) is `--name`.
    fn long_flag_subcommand(&self, name: &str) -> Option<&'c Command> {
        (self.cmd.subcommand_code?.long_flag)(self.cmd, name)
    }

    /// The subcommand whose short flag (or one of its aliases) is `-c`.
    fn short_flag_subcommand(&self, c: char) -> Option<&'c Command> {
        (self.cmd.subcommand_code?.short_flag)(self.cmd, c)
    }

    /// `'sub --name' exists`, when the long name `name` is close to an argument of a
    /// subcommand named later on the command line (the first so named).
    fn in_later_subcommand(&self, name: &str, later: &[OsString]) -> Option<StyledStr> {
        (self.cmd.subcommand_code?.in_later)(self.cmd, name, later)
    }
}

/// The error for a word nothing takes, in a command with subcommands: an unknown
/// subcommand, with the ones it may have meant.
pub(crate) fn unexpected_subcommand(cmd: &Command, shown: String) -> Error {
    let e = Error::invalid_subcommand(cmd, shown.clone());
    let prefixed = if cmd.infer_subcommands {
        subcommand_prefixes(cmd, &shown)
    } else {
        Vec::new()
    };
    if prefixed.len() > 1 {
        return e.with(
            ContextKind::SuggestedSubcommand,
            ContextValue::Strings(visible_names(&prefixed)),
        );
    }
    let similar = similar_subcommands(cmd, &shown);
    if !similar.is_empty() {
        let mut names = Vec::with_capacity(similar.len());
        for s in similar {
            names.push(s.to_owned());
        }
        return e.with(
            ContextKind::SuggestedSubcommand,
            ContextValue::Strings(names),
        );
    }
    // Where a positional could have taken it, the word is no attempt at a subcommand
    // (unless subcommands may be abbreviated).
    if !cmd.positionals.is_empty() && !cmd.infer_subcommands {
        return unknown(cmd, shown);
    }
    e
}

/// The names of the subcommands not hidden.
fn visible_names(subs: &[&Command]) -> Vec<String> {
    let mut names = Vec::with_capacity(subs.len());
    for s in subs {
        if !s.hide {
            names.push(s.name.to_string());
        }
    }
    names
}

/// The subcommand of `cmd` that `text` names: exactly, or by a unique prefix when inferring.
pub(crate) fn named_subcommand<'c>(cmd: &'c Command, text: &str) -> Option<&'c Command> {
    if let Some(sub) = cmd.find_subcommand(text) {
        return Some(sub);
    }
    if !cmd.infer_subcommands || text.is_empty() {
        return None;
    }
    match subcommand_prefixes(cmd, text).as_slice() {
        [only] => Some(only),
        _ => None,
    }
}

impl<'c> Level<'c> {
    /// After `--`, values go straight to the last positional when the ones before it may
    /// be left out.
    #[inline(never)]
    fn jump_to_last_positional(&mut self) {
        let cmd = self.cmd;
        let Some(&last) = cmd.positionals.last() else {
            return;
        };
        let wanted = cmd.allow_missing_positional || self.arg(last).last;
        if wanted && self.pos + 1 < cmd.positionals.len() {
            self.pos = cmd.positionals.len() - 1;
            self.pos_count = 0;
        }
    }

    /// With `allow_missing_positional`, the second-to-last positional, when optional, is
    /// passed over if the last one could not be filled otherwise: the word after this one
    /// does not exist or is no value.
    #[inline(never)]
    pub(crate) fn skip_missing_positional(&mut self, rest: &[OsString]) {
        let cmd = self.cmd;
        // A final positional kept for after `--` cannot take the value; the one before it is
        // the last that can.
        let final_is_last = cmd.positionals.last().is_some_and(|&l| self.arg(l).last);
        let reachable = cmd.positionals.len() - usize::from(final_is_last);
        if !cmd.allow_missing_positional
            || self.trailing
            || self.pos_count > 0
            || self.pos + 2 != reachable
        {
            return;
        }
        let Some(arg) = self.current_positional() else {
            return;
        };
        if arg.required {
            return;
        }
        let skip = match rest {
            [] => true,
            // `x -- y`: the last positional gets a value after the escape, unless what
            // follows the escape goes to the one kept for it.
            [escape, after @ ..] if escape == "--" => final_is_last || after.is_empty(),
            [next, ..] => {
                !self.can_be_value(arg, next)
                    || next
                        .to_str()
                        .is_some_and(|t| self.subcommand_named(t).is_some())
            }
        };
        if skip {
            self.pos += 1;
        }
    }

    /// The current positional takes no more values (its terminator was met).
    fn end_positional(&mut self) {
        self.pos += 1;
        self.pos_count = 0;
        // A trailing positional's run ends with it; an escape by `--` does not.
        self.trailing = self.escaped;
    }

    /// Takes the next position (see `index`).
    fn tick(&mut self) -> usize {
        let at = self.index;
        self.index = self.index.saturating_add(1);
        at
    }

    pub(super) fn arg(&self, idx: usize) -> &'c Arg {
        &self.cmd.args[idx]
    }

    /// Tells how to pass an unknown option-like `word` as a value, when a positional
    /// argument could still take it.
    fn value_tip(&self, e: Error) -> Error {
        if self.current_positional().is_none() {
            return e;
        }
        e.with(ContextKind::TrailingArg, ContextValue::Bool(true))
    }

    /// The global arguments given so far that `sub` shares (a subcommand's own argument
    /// of the same id keeps its values apart).
    fn given_globals(&self, sub: &Command) -> Vec<Matched> {
        let global = |cmd: &Command, id: &str| cmd.find_arg(id).is_some_and(|a| a.global);
        let mut shared = Vec::new();
        for m in &self.m.args {
            if global(self.cmd, m.id.as_str()) && global(sub, m.id.as_str()) {
                shared.push(m.clone());
            }
        }
        shared
    }

    fn current_positional(&self) -> Option<&'c Arg> {
        self.cmd.positionals.get(self.pos).map(|&i| self.arg(i))
    }

    /// Whether the hyphen-accepting positional in turn takes `text`: anything once it
    /// has a value, and before that any word that is not one of the options.
    #[inline(never)]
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

    /// What `--name` refers to: an argument or a subcommand's long flag, by exact name,
    /// else (when inferring) by a prefix shared with no other.
    fn lookup_long(&self, name: &str) -> Long<'c> {
        let cmd = self.cmd;
        if let Some(idx) = self.find_long(name) {
            return Long::Arg(idx);
        }
        if let Some(sub) = self.long_flag_subcommand(name) {
            return Long::Sub(sub);
        }
        if !cmd.infer_long_args || name.is_empty() {
            return Long::Unknown;
        }
        // Inferring attached the code of the rare settings.
        match cmd.rare_code {
            Some(code) => (code.long_prefix)(self, name),
            None => Long::Unknown,
        }
    }

    /// The argument or long-flag subcommand that `name` begins the long name of.
    pub(crate) fn long_by_prefix(&self, name: &str) -> Long<'c> {
        let cmd = self.cmd;
        // Loops rather than collected adapter chains: each chain is its own code.
        let mut args: Vec<usize> = Vec::new();
        for (k, a) in cmd.args.iter().enumerate() {
            if named_by_prefix(a.long.as_deref(), &a.aliases, name) {
                args.push(k);
            }
        }
        let mut subs: Vec<&'c Command> = Vec::new();
        for s in &cmd.subcommands {
            if named_by_prefix(s.long_flag.as_deref(), &s.long_flag_aliases, name) {
                subs.push(s);
            }
        }
        match (args.as_slice(), subs.as_slice()) {
            ([only], []) => Long::Arg(*only),
            ([], [only]) => Long::Sub(only),
            ([], []) => Long::Unknown,
            _ => {
                // Hidden candidates make the prefix ambiguous but are not shown.
                let mut names = Vec::new();
                for &k in &args {
                    let a = self.arg(k);
                    if !a.hide {
                        names.push(dashed(a.long.as_deref().unwrap_or(name)));
                    }
                }
                for s in &subs {
                    if !s.hide {
                        names.push(dashed(s.long_flag.as_deref().unwrap_or(&s.name)));
                    }
                }
                Long::Ambiguous(names)
            }
        }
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
                !matches!(self.lookup_long(name), Long::Unknown)
            }
            None => text.chars().nth(1).is_some_and(|c| {
                self.find_short(c).is_some() || self.short_flag_subcommand(c).is_some()
            }),
        }
    }

    /// Whether the negative number `text` begins with a digit that is a short flag, which
    /// makes `-1` that flag rather than a number.
    fn number_is_flag(&self, text: &str) -> bool {
        text.chars()
            .nth(1)
            .is_some_and(|c| self.find_short(c).is_some())
    }

    /// Whether a word beginning with `-` is a value rather than short flags: a negative
    /// number whose first digit is no flag, for a positional that allows negative numbers,
    /// or anything once a hyphen-accepting positional runs.
    fn dash_is_value(&self, text: &str) -> bool {
        if self.positional_takes_hyphens(text) {
            return true;
        }
        looks_like_number(text)
            && !self.number_is_flag(text)
            && self
                .current_positional()
                .is_some_and(|a| a.allow_negative_numbers)
    }

    /// Whether `word` may be taken as a value of `arg` rather than the next argument: a
    /// word beginning with `-` only where the argument allows hyphens, or negative numbers
    /// and it is one.
    fn can_be_value(&self, arg: &Arg, word: &OsStr) -> bool {
        match word.to_str() {
            Some("--") => false,
            Some(t) if t.len() > 1 && t.starts_with('-') => {
                arg.allow_hyphen_values || (arg.allow_negative_numbers && looks_like_number(t))
            }
            // Not UTF-8, it is still read as an option when it begins like one.
            None if word.len() > 1 && word.as_encoded_bytes().starts_with(b"-") => {
                arg.allow_hyphen_values
            }
            _ => true,
        }
    }

    /// Whether `text` is a negative number that nothing allowing negative numbers was there
    /// to take: the whole word is then the unexpected argument, not its first digit as a flag.
    fn unexpected_number(&self, text: &str) -> bool {
        looks_like_number(text) && text.starts_with('-') && !self.number_is_flag(text)
    }

    fn long(&mut self, body: &str, args: &[OsString], i: usize) -> Result<Step<'c>, Error> {
        let (name, attached) = match body.split_once('=') {
            Some((n, v)) => (n, Some(v)),
            None => (body, None),
        };
        match self.lookup_long(name) {
            Long::Arg(idx) => self
                .occurrence(idx, attached.map(OsStr::new), args, i, true)
                .map(Step::Next),
            Long::Sub(sub) if attached.is_none() => {
                self.tick();
                Ok(Step::Sub(sub, None, i))
            }
            Long::Sub(_) => Err(unknown(self.cmd, dashed(name))),
            Long::Ambiguous(names) => Err(unknown(self.cmd, dashed(name))
                .with(ContextKind::SuggestedArg, ContextValue::Strings(names))),
            Long::Unknown => Err(self.unknown_long(name, args.get(i..).unwrap_or_default())),
        }
    }

    /// The error for `--name` that nothing is called, with the name it may have meant, or
    /// the subcommand named `later` that has it.
    fn unknown_long(&self, name: &str, later: &[OsString]) -> Error {
        let cmd = self.cmd;
        let mut e = unknown(cmd, dashed(name));
        // The usage is that of what was given so far and of the argument suggested.
        let mut also = Vec::new();
        match similar_long(cmd, name) {
            Some(s) => {
                e = e.with(ContextKind::SuggestedArg, ContextValue::String(dashed(s)));
                // Where words are taken for a last or trailing positional, the word may
                // have been meant as one of them.
                let captures = cmd.positionals.iter().any(|&k| {
                    let a = &cmd.args[k];
                    a.last || a.trailing_var_arg
                });
                if captures {
                    e = self.value_tip(e);
                }
                if let Some(k) = self.find_long(s) {
                    also.push(cmd.args[k].id.clone());
                }
            }
            None => match self.in_later_subcommand(name, later) {
                Some(tip) => e = with_tip(e, tip),
                None => e = self.value_tip(e),
            },
        }
        self.with_given_usage(e, also)
    }
}

/// `'sub --name' exists`, when the long name `name` is close to an argument of a
/// subcommand of `cmd` named later on the command line (the first so named).
pub(crate) fn later_subcommand_tip(
    cmd: &Command,
    name: &str,
    later: &[OsString],
) -> Option<StyledStr> {
    // The subcommand named first (of those named at the same place, the first defined).
    let mut best: Option<(usize, &str, &str)> = None;
    for s in &cmd.subcommands {
        if s.hide {
            continue;
        }
        let Some(at) = later.iter().position(|w| *w == *s.name.as_str()) else {
            continue;
        };
        if best.is_some_and(|(first, _, _)| first <= at) {
            continue;
        }
        if let Some(flag) = similar_long(s, name) {
            best = Some((at, s.name.as_str(), flag));
        }
    }
    let (_, sub, flag) = best?;
    let mut tip = StyledStr::new();
    tip.push_str("'");
    tip.push_styled(cmd.get_styles().get_valid(), &format!("{} --{}", sub, flag));
    tip.push_str("' exists");
    Some(tip)
}

impl<'c> Level<'c> {
    /// The cluster of short flags `-body`; `tail`, the bytes after it that are not UTF-8,
    /// when the word has them: those can only be part of a value.
    fn shorts(
        &mut self,
        body: &str,
        tail: Option<&OsStr>,
        args: &[OsString],
        i: usize,
    ) -> Result<Step<'c>, Error> {
        for (k, c) in body.char_indices() {
            let Some(idx) = self.find_short(c) else {
                return self.unknown_short(body, k, c, tail, i);
            };
            let rest = &body[k + c.len_utf8()..];
            // `-v=2` is refused as `--verbose=2` is (`-h=1` before help would end the parse);
            // `-n=` gives the empty value, as `--name=` does.
            let eq = rest.strip_prefix('=');
            // The flag takes the rest of the cluster as its value.
            let ends = eq.is_some() || self.arg(idx).takes_values();
            let text = eq.or((!rest.is_empty()).then_some(rest));
            let joined;
            let attached = match tail {
                _ if !ends => None,
                None => text.map(OsStr::new),
                Some(t) => {
                    let mut v = OsString::from(text.unwrap_or(""));
                    v.push(t);
                    joined = v;
                    Some(joined.as_os_str())
                }
            };
            let next = self.occurrence(idx, attached, args, i, false)?;
            if ends {
                return Ok(Step::Next(next));
            }
        }
        match tail {
            // The flags ran into the bytes that are not UTF-8: those name no flag.
            Some(t) => {
                let lossy = t.to_string_lossy();
                Err(unknown(self.cmd, format!("-{}", first_chars(&lossy, 1))))
            }
            None => Ok(Step::Next(i)),
        }
    }

    /// The flag `c`, at `k` in the cluster `-body`, that no argument has: a subcommand's short
    /// flag, whose subcommand takes the rest, else the error.
    fn unknown_short(
        &mut self,
        body: &str,
        k: usize,
        c: char,
        tail: Option<&OsStr>,
        i: usize,
    ) -> Result<Step<'c>, Error> {
        let cmd = self.cmd;
        if tail.is_none() {
            if let Some(sub) = self.short_flag_subcommand(c) {
                // `-Syu`: the flags after the subcommand's own are the subcommand's.
                let rest = &body[k + c.len_utf8()..];
                let first = (!rest.is_empty()).then(|| OsString::from(format!("-{}", rest)));
                self.tick();
                return Ok(Step::Sub(sub, first, i));
            }
        }
        let e = unknown(cmd, format!("-{}", c));
        if tail.is_some() {
            return Err(e);
        }
        if (k > 0 || c.len_utf8() < body.len()) && self.current_positional().is_some() {
            // The tip passes the whole word, not only the flag it stopped at.
            let word = format!("-{}", body);
            let tip = self.pass_as_value(&word, &format!("-- {}", word));
            return Err(with_tip(e, tip));
        }
        Err(self.value_tip(e))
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
        let name_at = self.tick();
        let action = *arg.get_action();
        if let (Some(v), false) = (attached, arg.takes_values()) {
            // Before help or version is shown: `--help=yes` is refused as any flag's value is.
            return Err(Error::too_many_values(
                cmd,
                v.to_string_lossy().into_owned(),
                arg_display(arg),
            ));
        }
        match action {
            ArgAction::Help | ArgAction::HelpShort | ArgAction::HelpLong => {
                let long_help =
                    action == ArgAction::HelpLong || (action == ArgAction::Help && long);
                return Err(help_error(cmd, ErrorKind::DisplayHelp, long_help));
            }
            ArgAction::Version => {
                return Err(version_error(cmd, long));
            }
            _ => {}
        }
        let once = matches!(
            action,
            ArgAction::Set | ArgAction::SetTrue | ArgAction::SetFalse
        );
        if once
            && self.here[idx] > 0
            && !cmd.args_override_self
            && !arg.overrides_with.contains(&arg.id)
        {
            // A conflict with itself reads "cannot be used multiple times".
            let shown = arg_display(arg);
            return Err(Error::argument_conflict(cmd, shown.clone(), vec![shown]));
        }
        self.here[idx] += 1;
        if !arg.takes_values() {
            self.at.clear();
            self.at.push(name_at);
            self.flag(idx)?;
            return Ok(i);
        }
        let range = arg.range();
        let mut vals: Vec<OsString> = Vec::new();
        // The positions of the values, in `at` for the store.
        self.at.clear();
        // The word that ended the values for not being one.
        let mut refused: Option<&OsStr> = None;
        if let Some(v) = attached {
            vals.push(v.to_owned());
            let t = self.tick();
            self.at.push(t);
        } else if arg.require_equals && range.min_values() > 0 {
            return Err(Error::no_equals(cmd, arg_display(arg)));
        } else if !arg.require_equals {
            let term = arg.value_terminator.as_deref();
            while vals.len() < range.max_values() && i < args.len() {
                let word = &args[i];
                if term.is_some_and(|t| word == t) {
                    i += 1;
                    break;
                }
                if !self.can_be_value(arg, word) {
                    refused = Some(word);
                    break;
                }
                if self.subcommand_ends_values(word) {
                    break;
                }
                vals.push(word.clone());
                let t = self.tick();
                self.at.push(t);
                i += 1;
            }
        }
        if refused.is_some() && !vals.is_empty() && action == ArgAction::Append {
            self.cut_short = Some(idx);
        }
        let vals = split_values(arg, vals);
        if vals.is_empty() {
            // A value for a missing one attached the code of the rare settings.
            if let (false, Some(code)) = (arg.default_missing_vals.is_empty(), arg.rare_code) {
                (code.missing_values)(self, idx, name_at)?;
                return Ok(i);
            }
            if range.min_values() > 0 {
                if let Some(e) = refused.and_then(|w| self.refused_value(idx, w)) {
                    return Err(e);
                }
                return Err(empty_value(cmd, arg));
            }
        } else if vals.len() < range.min_values() {
            return Err(Error::not_enough_values(
                cmd,
                arg_display(arg),
                (range.min_values(), range.max_values()),
                vals.len(),
            ));
        }
        let mode = if action == ArgAction::Append {
            Mode::Extend
        } else {
            Mode::Replace
        };
        // A word split at a delimiter gives each part its position.
        let last = self.at.last().copied().unwrap_or(0);
        self.at.resize(vals.len(), last);
        self.store(idx, vals, ValueSource::CommandLine, mode)?;
        Ok(i)
    }

    /// An option given without its value takes the program's `default_missing_value`.
    pub(crate) fn missing_values(&mut self, idx: usize, name_at: usize) -> Result<(), Error> {
        let arg = self.arg(idx);
        // Split at the delimiter as the value on the command line would be.
        let mut words = Vec::with_capacity(arg.default_missing_vals.len());
        for v in &arg.default_missing_vals {
            words.push(OsString::from(v));
        }
        let missing = split_values(arg, words);
        self.at.clear();
        self.at.resize(missing.len(), name_at);
        // The value is the program's own: its refusal is no fault of the user's.
        self.program_values = true;
        let stored = self.store(idx, missing, ValueSource::CommandLine, Mode::Replace);
        self.program_values = false;
        stored
    }

    /// The error for an option left without a value because the word after it begins with
    /// `-`, when that word is no option: with the tip that passes it as the value, attached
    /// with `=` (a `-- WORD` would pass it to a positional instead).
    fn refused_value(&self, idx: usize, word: &OsStr) -> Option<Error> {
        let arg = self.arg(idx);
        let text = word.to_str()?;
        if text == "--" || self.known_option(text) {
            return None;
        }
        // `--n -3`: the number is no value here, so it is what was unexpected.
        let e = if self.unexpected_number(text) {
            unknown(self.cmd, text.to_owned())
        } else {
            empty_value(self.cmd, arg)
        };
        Some(match self.attached_tip(idx, text) {
            Some(tip) => with_tip(e, tip),
            None => e,
        })
    }

    /// "to pass 'WORD' as a value, use '--name=WORD'", for the option `idx`, when it has a
    /// name to attach the word to.
    fn attached_tip(&self, idx: usize, word: &str) -> Option<StyledStr> {
        let arg = self.arg(idx);
        let form = match (&arg.long, arg.short) {
            (Some(long), _) => format!("--{}={}", long, word),
            (None, Some(short)) => format!("-{}={}", short, word),
            (None, None) => return None,
        };
        Some(self.pass_as_value(word, &form))
    }

    /// "to pass 'WORD' as a value, use 'FORM'".
    fn pass_as_value(&self, word: &str, form: &str) -> StyledStr {
        let styles = self.cmd.get_styles();
        let mut tip = StyledStr::new();
        tip.push_str("to pass '");
        tip.push_styled(styles.get_invalid(), word);
        tip.push_str("' as a value, use '");
        tip.push_styled(styles.get_valid(), form);
        tip.push_str("'");
        tip
    }

    /// Whether `word`, a subcommand's name, ends an option's values instead of being one.
    fn subcommand_ends_values(&self, word: &OsStr) -> bool {
        self.cmd.subcommand_precedence_over_arg
            && word
                .to_str()
                .is_some_and(|t| self.subcommand_named(t).is_some())
    }

    fn flag(&mut self, idx: usize) -> Result<(), Error> {
        let word = match self.arg(idx).get_action() {
            ArgAction::SetTrue => "true",
            ArgAction::SetFalse => "false",
            ArgAction::Count => return self.count(idx),
            // Actions that take values never reach here; zero-value options record presence.
            _ => {
                return self.store(idx, Vec::new(), ValueSource::CommandLine, Mode::Replace);
            }
        };
        self.store(
            idx,
            vec![word.into()],
            ValueSource::CommandLine,
            Mode::Replace,
        )
    }

    /// One more occurrence of a counting flag. Counted as text and stored through the
    /// argument's parser, so that a count field of any integer type reads its own type.
    fn count(&mut self, idx: usize) -> Result<(), Error> {
        let id = self.arg(idx).id.as_str();
        let mut current: u64 = 0;
        if let Some(found) = self.m.find(id) {
            if found.source == ValueSource::CommandLine {
                let first = found.raw_values().next().and_then(|r| r.to_str());
                current = first.and_then(|t| t.parse().ok()).unwrap_or(0);
                // Every occurrence keeps its position, though the value is one total.
                let mut at = found.indices.clone();
                at.append(&mut self.at);
                self.at = at;
            }
        }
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

    /// The next value of the positional in turn; `continuing` when the word before was one
    /// of its values too.
    #[inline(never)]
    fn positional(&mut self, raw: OsString, continuing: bool) -> Result<(), Error> {
        let idx = self.cmd.positionals[self.pos];
        let arg = self.arg(idx);
        if arg.last && !self.escaped {
            // No tip to pass it after `--`: the word is already taken for a value.
            return Err(unknown(self.cmd, raw.to_string_lossy().into_owned()));
        }
        // Values in a row are one occurrence; after another argument, a new one.
        let mode = match (self.pos_count > 0, continuing) {
            (false, _) => Mode::Replace,
            (true, true) => Mode::Continue,
            (true, false) => Mode::Extend,
        };
        let left = match mode {
            Mode::Continue => self.one_more_value(idx, raw)?,
            _ => Some(raw),
        };
        let n = match left {
            None => 1,
            Some(raw) => {
                let mut vals = std::mem::take(&mut self.spare.1);
                vals.push(raw);
                if !(self.trailing && self.cmd.dont_delimit_trailing_values) {
                    vals = split_values(arg, vals);
                }
                let n = vals.len();
                let word_at = self.tick();
                self.at.clear();
                self.at.resize(n, word_at);
                self.store(idx, vals, ValueSource::CommandLine, mode)?;
                n
            }
        };
        self.here[idx] += 1;
        self.pos_count += n;
        if arg.trailing_var_arg {
            self.trailing = true;
        }
        // A count of values ends the run once reached; an appending positional of one value
        // per occurrence keeps every later one, as a list would.
        let range = arg.range();
        let full = range.is_multiple() && self.pos_count >= range.max_values();
        if !arg.is_multiple_positional() || full {
            self.pos += 1;
            self.pos_count = 0;
        }
        Ok(())
    }

    /// One more value of the positional `idx`'s run, added straight to the values already
    /// recorded: a long list's words would otherwise each go through the buffers of `store`.
    /// For the parsers whose values keep their words; gives the word back for `store` where
    /// another parser, or settings of the rare settings' code (overrides, delimiters), apply.
    #[inline(never)]
    fn one_more_value(&mut self, idx: usize, raw: OsString) -> Result<Option<OsString>, Error> {
        let cmd = self.cmd;
        let arg = self.arg(idx);
        let parser = parser_of(arg);
        if cmd.rare_code.is_some() || parser.text_of().is_none() {
            return Ok(Some(raw));
        }
        let k = match self.last {
            Some((i, k)) if i == idx && self.m.args[k].source == ValueSource::CommandLine => k,
            _ => return Ok(Some(raw)),
        };
        let at = self.tick();
        let value = match parser.parse_owned(cmd, Some(arg), raw) {
            Ok(value) => value,
            // The word is shown by the error, when at all: a value of the command line.
            Err(e) => {
                return Err(blame(
                    e.for_command(cmd),
                    arg,
                    ValueSource::CommandLine,
                    OsStr::new(""),
                ))
            }
        };
        let found = &mut self.m.args[k];
        found.values.push(value);
        found.indices.push(at);
        if let Some(last) = found.groups.last_mut() {
            last.0 += 1;
            last.1 += 1;
        }
        Ok(None)
    }

    pub(crate) fn external(&mut self, name: &OsString, rest: &[OsString]) -> Result<(), Error> {
        let cmd = self.cmd;
        let Some(name) = name.to_str() else {
            return Err(Error::invalid_utf8(cmd));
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
        self.tick();
        let mut all = Matched::new(
            Id::from(""),
            ValueSource::CommandLine,
            values,
            rest.to_vec(),
        );
        for _ in rest {
            let at = self.tick();
            all.indices.push(at);
        }
        all.type_name = Some(parser.value_type_name());
        sub.args.push(all);
        self.m.subcommand = Some(Box::new((name.to_owned(), sub)));
        Ok(())
    }

    /// Parses `raw` with the argument's parser and records the values.
    pub(super) fn store(
        &mut self,
        idx: usize,
        raw: Vec<OsString>,
        source: ValueSource,
        mode: Mode,
    ) -> Result<(), Error> {
        let cmd = self.cmd;
        let arg = self.arg(idx);
        let parser = parser_of(arg);
        let blamed = if self.program_values {
            ValueSource::DefaultValue
        } else {
            source
        };
        let mut values = std::mem::take(&mut self.spare.0);
        values.reserve(raw.len());
        let mut raw = raw;
        let text_of = parser.text_of();
        for r in &mut raw {
            let mut kept = None;
            let parsed = match text_of {
                // The value keeps the word: no copy of it is made or kept, but for the
                // refusal of a default, which shows it.
                Some(_) => {
                    let word = std::mem::take(r);
                    if blamed == ValueSource::DefaultValue {
                        kept = Some(word.clone());
                    }
                    parser.parse_owned(cmd, Some(arg), word)
                }
                None => parser.parse(cmd, Some(arg), r),
            };
            let word = kept.as_deref().unwrap_or(r);
            values.push(parsed.map_err(|e| blame(e.for_command(cmd), arg, blamed, word))?);
        }
        if text_of.is_some() {
            raw.clear();
        }
        // A joined occurrence is a list of the parser's values, whose type has no name here.
        let mut type_name = Some(parser.value_type_name());
        if let Some(join) = parser.joiner() {
            values = vec![join(values)];
            type_name = None;
        }
        let indices = if source == ValueSource::CommandLine {
            self.apply_overrides(arg);
            std::mem::take(&mut self.at)
        } else {
            Vec::new()
        };
        let m = self.record(idx, (values, raw, text_of), indices, source, mode);
        m.type_name = type_name;
        Ok(())
    }

    /// Records the values, the words they came from (when the values do not keep them) and
    /// their positions.
    fn record(
        &mut self,
        idx: usize,
        (values, raw, text_of): (Vec<AnyValue>, Vec<OsString>, Option<TextOf>),
        indices: Vec<usize>,
        source: ValueSource,
        mode: Mode,
    ) -> &mut Matched {
        let id = &self.arg(idx).id;
        // Values of another source, or replacing, start the argument anew.
        let (k, fresh) = match self.m.position(id.as_str()) {
            Some(k) => (k, self.m.args[k].source != source || mode == Mode::Replace),
            None => {
                let empty = Matched::new(id.clone(), source, Vec::new(), Vec::new());
                self.m.args.push(empty);
                (self.m.args.len() - 1, true)
            }
        };
        self.last = Some((idx, k));
        let found = &mut self.m.args[k];
        if fresh {
            found.source = source;
            found.text_of = text_of;
            found.type_name = None;
            found.pending = false;
            found.values.clear();
            found.raw.clear();
            found.indices.clear();
            found.groups.clear();
        }
        let (mut values, mut raw, mut indices) = (values, raw, indices);
        let words = if text_of.is_some() {
            values.len()
        } else {
            raw.len()
        };
        let counts = (values.len(), words);
        found.values.append(&mut values);
        found.raw.append(&mut raw);
        found.indices.append(&mut indices);
        match found.groups.last_mut() {
            Some(last) if mode == Mode::Continue && !fresh => {
                last.0 += counts.0;
                last.1 += counts.1;
            }
            _ => found.groups.push(counts),
        }
        self.spare = (values, raw);
        self.at = indices;
        &mut self.m.args[k]
    }

    /// A later argument removes the values of the ones it overrides, in both directions.
    /// A group's id overrides each of its members.
    fn apply_overrides(&mut self, arg: &Arg) {
        let cmd = self.cmd;
        // Each value of a long list passes here: without any override, nothing to look at.
        // An override attached the code of the rare settings.
        let Some(code) = cmd.rare_code else {
            return;
        };
        if cmd.args.iter().any(|a| !a.overrides_with.is_empty()) {
            (code.apply_overrides)(self, arg);
        }
    }

    /// Removes the values `arg` overrides, and those of the arguments overriding it.
    pub(crate) fn remove_overridden(&mut self, arg: &Arg) {
        let cmd = self.cmd;
        // The entries move: the last store's is looked for again.
        self.last = None;
        // A plain loop and `remove`, already made for the entries: `retain` with its
        // closures was most of this function's code, for a rare setting.
        let mut k = 0;
        while k < self.m.args.len() {
            let id = &self.m.args[k].id;
            let gone = *id != arg.id
                && (overrides(cmd, arg, id)
                    || cmd
                        .find_arg(id.as_str())
                        .is_some_and(|o| overrides(cmd, o, &arg.id)));
            if gone {
                self.m.args.remove(k);
            } else {
                k += 1;
            }
        }
    }

    pub(super) fn explicit(&self, id: &str) -> bool {
        self.m
            .find(id)
            .is_some_and(|m| m.source >= ValueSource::EnvVariable)
    }

    #[inline(never)]
    fn finish(&mut self) -> Result<(), Error> {
        let cmd = self.cmd;
        if let Some(arg) = self.current_positional() {
            if self.pos_count > 0 && self.pos_count < arg.range().min_values() {
                return Err(Error::not_enough_values(
                    cmd,
                    arg_display(arg),
                    (arg.range().min_values(), arg.range().max_values()),
                    self.pos_count,
                ));
            }
        }
        self.env_and_defaults(false)?;
        self.record_groups();
        self.check_conflicts()?;
        self.check_required()?;
        // Subcommands, and allowing external ones, attached the subcommands' code.
        match cmd.subcommand_code {
            Some(code) if self.m.subcommand.is_none() && cmd.subcommand_required => {
                (code.missing)(cmd)
            }
            _ => Ok(()),
        }
    }
}

/// The error for a command that requires a subcommand given none, when it has some (or
/// allows external ones).
pub(crate) fn missing_subcommand(cmd: &Command) -> Result<(), Error> {
    if !(cmd.has_subcommands() || cmd.allow_external_subcommands) {
        return Ok(());
    }
    let mut names = Vec::with_capacity(cmd.subcommands.len());
    for s in &cmd.subcommands {
        if !s.hide {
            names.push(s.name.to_string());
        }
    }
    let name = cmd.display_bin().to_owned();
    Err(Error::missing_subcommand(cmd, name, names))
}

impl<'c> Level<'c> {}

/// `e` with the tip `tip`.
#[inline(never)]
fn with_tip(e: Error, tip: StyledStr) -> Error {
    e.with(ContextKind::Suggested, ContextValue::StyledStrs(vec![tip]))
}

/// The error for an argument nothing has, shown as `shown`: one function for the many
/// places that find one.
#[inline(never)]
fn unknown(cmd: &Command, shown: String) -> Error {
    Error::unknown_argument(cmd, shown)
}

/// The error for `arg` given without the value it needs, listing its visible possible values.
fn empty_value(cmd: &Command, arg: &Arg) -> Error {
    let possible = arg
        .value_parser
        .as_ref()
        .and_then(|p| p.possible_values_vec())
        .unwrap_or_default();
    let mut shown: Vec<&str> = Vec::with_capacity(possible.len());
    for v in &possible {
        if !v.is_hide_set() {
            shown.push(v.get_name());
        }
    }
    Error::empty_value(cmd, &shown, arg_display(arg))
}

/// The parser of `arg`'s values: its own, else the one of text. Borrowed: a copy per value of
/// a long list is two atomic counts each.
fn parser_of(arg: &Arg) -> &ValueParser {
    static STRING: ValueParser = ValueParser::string();
    arg.value_parser.as_ref().unwrap_or(&STRING)
}

/// A refused value's error saying where the value came from: which argument (a parser
/// refusing text that is not UTF-8 knows no argument), which environment variable, or that it
/// was the program's own default.
fn blame(mut e: Error, arg: &Arg, source: ValueSource, raw: &OsStr) -> Error {
    if e.kind() == ErrorKind::InvalidUtf8 && e.get(ContextKind::InvalidArg).is_none() {
        e.insert(
            ContextKind::InvalidArg,
            ContextValue::String(arg_display(arg)),
        );
    }
    match source {
        ValueSource::DefaultValue => {
            e.into_invalid_default(arg_display(arg), raw.to_string_lossy().into_owned())
        }
        // A value of an environment variable: `Arg::env` attached the rare settings' code.
        ValueSource::EnvVariable => match arg.rare_code {
            Some(code) => (code.env_blame)(e, arg),
            None => e,
        },
        _ => e,
    }
}

/// A refused value's error naming the environment variable it came from.
pub(crate) fn env_blame(e: Error, arg: &Arg) -> Error {
    match arg.env.as_deref() {
        Some(name) => e.with(
            ContextKind::EnvVariable,
            ContextValue::String(name.to_string_lossy().into_owned()),
        ),
        None => e,
    }
}

/// `vals` split at the argument's value delimiter, when it has one: setting it attached the
/// code of the rare settings.
pub(super) fn split_values(arg: &Arg, vals: Vec<OsString>) -> Vec<OsString> {
    match (arg.value_delimiter, arg.rare_code) {
        (Some(d), Some(code)) => (code.split_values)(d, vals),
        _ => vals,
    }
}

/// `vals` split at `d`.
pub(crate) fn split_at_delimiter(d: char, vals: Vec<OsString>) -> Vec<OsString> {
    let mut out = Vec::with_capacity(vals.len());
    for v in vals {
        // By characters: the pattern search of `split` was kilobytes of code for this.
        let Some(t) = v.to_str() else {
            out.push(v);
            continue;
        };
        // A word without the delimiter is kept as it is.
        let mut start = None;
        for (i, c) in t.char_indices() {
            if c == d {
                let from = start.unwrap_or(0);
                out.push(OsString::from(&t[from..i]));
                start = Some(i + c.len_utf8());
            }
        }
        match start {
            Some(from) => out.push(OsString::from(&t[from..])),
            None => out.push(v),
        }
    }
    out
}

/// Splits a word that is not UTF-8 into an option name and its attached value:
/// `--name=<bytes>`, or `-abc<bytes>` where the cluster `-abc` is the UTF-8 text before the
/// first byte that is not.
#[cfg(unix)]
fn split_non_utf8(raw: &OsStr) -> Option<(&str, &OsStr)> {
    use std::os::unix::ffi::OsStrExt;
    let bytes = raw.as_bytes();
    let (name, value) = if bytes.starts_with(b"--") {
        let eq = first_equals(bytes)?;
        (&bytes[..eq], &bytes[eq + 1..])
    } else if bytes.len() > 2 && bytes[0] == b'-' && bytes[1] != b'-' {
        // The cluster's flags are the text before the first byte that is not UTF-8.
        let text = match std::str::from_utf8(&bytes[1..]) {
            Ok(_) => return None,
            Err(e) => e.valid_up_to(),
        };
        if text == 0 {
            return None;
        }
        (&bytes[..1 + text], &bytes[1 + text..])
    } else {
        return None;
    };
    Some((std::str::from_utf8(name).ok()?, OsStr::from_bytes(value)))
}

/// Where the first `=` is.
#[cfg(unix)]
fn first_equals(bytes: &[u8]) -> Option<usize> {
    for (k, &b) in bytes.iter().enumerate() {
        if b == b'=' {
            return Some(k);
        }
    }
    None
}

#[cfg(not(unix))]
fn split_non_utf8(_raw: &OsStr) -> Option<(&str, &OsStr)> {
    None
}

/// Makes global arguments agree across levels: the value from the most explicit source
/// wins, wherever on the command line it was given.
pub(crate) fn share_globals(cmd: &Command, m: &mut ArgMatches, inherited: &[Matched]) {
    let ArgMatches {
        args, subcommand, ..
    } = m;
    for g in inherited {
        merge(args, g, false);
    }
    let Some(sub) = subcommand.as_deref_mut() else {
        return;
    };
    let Some(sub_cmd) = cmd.find_subcommand(&sub.0) else {
        return;
    };
    let mut globals: Vec<Matched> = Vec::new();
    for a in &cmd.args {
        if !a.global {
            continue;
        }
        for x in args.iter() {
            if x.id == a.id {
                globals.push(x.clone());
                break;
            }
        }
    }
    share_globals(sub_cmd, &mut sub.1, &globals);
    for a in &cmd.args {
        if !a.global {
            continue;
        }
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

/// Whether `o` overrides `target`, named or through a group.
fn overrides(cmd: &Command, o: &Arg, target: &Id) -> bool {
    for x in &o.overrides_with {
        if x == target
            || (cmd.find_arg(x.as_str()).is_none()
                && cmd.group_members(x.as_str()).contains(target))
        {
            return true;
        }
    }
    false
}

/// Whether the long name or one of the aliases begins with `prefix`.
fn named_by_prefix(long: Option<&str>, aliases: &[(Str, bool)], prefix: &str) -> bool {
    if long.is_some_and(|l| l.starts_with(prefix)) {
        return true;
    }
    for (a, _) in aliases {
        if a.starts_with(prefix) {
            return true;
        }
    }
    false
}

#[cfg(test)]
mod tests {
    #[test]
    fn numbers_are_what_the_float_reader_takes_after_a_digit_or_dot() {
        let words = [
            "1", "-1", "-12", "1.", "-.5", ".", "-.", "-", "", "1e5", "1E+5", "-1e-5", "1e", "1e+",
            "1.5e3", ".e3", "1..2", "1.2.3", "--1", "-x", "-1x", "1_000", "-inf", "nan", "0x10",
            "-0", "00.00", "1e5.0", "+1", "-+1", " 1", "1 ",
        ];
        for w in words {
            let body = w.strip_prefix('-').unwrap_or(w);
            let want = body.starts_with(|c: char| c.is_ascii_digit() || c == '.')
                && body.parse::<f64>().is_ok();
            assert_eq!(super::looks_like_number(w), want, "{:?}", w);
        }
    }
}
