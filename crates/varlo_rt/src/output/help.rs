//! The help layout: sections of arguments and subcommands in two columns, the notes after each
//! argument's help (`[default: ..]` and the like), the long form's lists of possible values,
//! and the pieces the help templates are made of.
use super::text::AsRaw;
use super::usage::{positional_form, push_value_part};
use super::width::display_width;
use super::wrap::wrap;
use crate::builder::{Arg, ArgAction, PossibleValue, StyledStr, Styles};
use crate::error::{Error, ErrorKind};
use crate::Command;

/// The indentation of every entry of a section.
const TAB: &str = "  ";
/// Columns between an entry's left part and its help.
const GAP: usize = 2;
/// Where help below its argument starts.
const NEXT_LINE_INDENT: usize = 10;

/// The help text; `long` asks for the `--help` form, shown only when it differs from `-h`.
pub(crate) fn render_help(cmd: &Command, long: bool) -> StyledStr {
    let mut out = match &cmd.override_help {
        Some(text) => StyledStr::from(text.raw()),
        None => {
            let help = Help::new(cmd, long);
            // Setting a template attached the code that reads one.
            match (&cmd.help_template, cmd.template_code) {
                (Some(t), Some(expand)) => expand(t.raw(), &help),
                _ => super::template::default_layout(&help, help.has_visible_items()),
            }
        }
    };
    finish_text(&mut out);
    out
}

/// The help display that ends a parse: `kind` is `DisplayHelp`, or the display of a command
/// given nothing that needs something.
pub(crate) fn help_error(cmd: &Command, kind: ErrorKind, long: bool) -> Error {
    Error::display(cmd, kind, render_help(cmd, long))
}

/// The version display that ends a parse.
pub(crate) fn version_error(cmd: &Command, long: bool) -> Error {
    let text = StyledStr::from(super::version::render_version(cmd, long));
    Error::display(cmd, ErrorKind::DisplayVersion, text)
}

/// `cmd help a b`: the long help of the subcommand `a b` of `cmd` (of `cmd` itself when no
/// name is given), or the error for the first name that is no subcommand.
pub(crate) fn help_subcommand_error(cmd: &Command, names: &[std::ffi::OsString]) -> Error {
    let mut target = cmd;
    for name in names {
        let name = name.to_string_lossy();
        // Named as on the command line: by an alias, or a prefix where the command infers.
        match crate::parse::parser::named_subcommand(target, &name) {
            Some(sub) => target = sub,
            None => {
                let e = Error::invalid_subcommand(target, name.clone());
                // The tip `prog serch` gets, for `prog help serch` too.
                let similar = crate::parse::similar::similar_subcommands(target, &name);
                if similar.is_empty() {
                    return e;
                }
                let names = similar.into_iter().map(str::to_owned).collect();
                return e.with(
                    crate::error::ContextKind::SuggestedSubcommand,
                    crate::error::ContextValue::Strings(names),
                );
            }
        }
    }
    help_error(target, ErrorKind::DisplayHelp, true)
}

/// Drops the blank lines the layout left at the start and the white space at the end, and
/// ends the text with one line feed.
fn finish_text(out: &mut StyledStr) {
    let raw = out.as_raw();
    let start = raw.len() - raw.trim_start_matches('\n').len();
    if start > 0 {
        *out = StyledStr::from(&raw[start..]);
    }
    out.trim_end();
    out.push_str("\n");
}

/// Everything the help of one command is written from.
pub(crate) struct Help<'a> {
    pub(crate) cmd: &'a Command,
    pub(crate) styles: &'a Styles,
    /// The long form, and it differs from the short one.
    pub(crate) long: bool,
    /// Whether the long form differs from the short one.
    differs: bool,
    pub(crate) width: usize,
}

/// One line of a section: the left column and the text beside or below it.
struct Entry {
    left: StyledStr,
    help: StyledStr,
    /// Whether a space joins the help to its notes; it does not count when deciding whether
    /// the help fits beside the entry.
    joined: bool,
    /// Possible values with their own help, listed below the help in the long form.
    values: Vec<PossibleValue>,
}

impl<'a> Help<'a> {
    pub(crate) fn new(cmd: &'a Command, long: bool) -> Self {
        let differs = has_long_texts(cmd);
        Help {
            cmd,
            styles: cmd.get_styles(),
            long: long && differs,
            differs,
            width: super::terminal::help_width(cmd),
        }
    }

    fn has_visible_items(&self) -> bool {
        self.cmd.args.iter().any(|a| self.shown(a)) || self.cmd.has_visible_subcommands()
    }

    fn shown(&self, arg: &Arg) -> bool {
        !(arg.hide || (self.long && arg.hide_long_help) || (!self.long && arg.hide_short_help))
    }

    /// Text wrapped to the width.
    pub(crate) fn wrapped(&self, text: &str) -> StyledStr {
        let mut out = StyledStr::new();
        for (n, line) in wrap(text, self.width, self.width).iter().enumerate() {
            if n > 0 {
                out.push_str("\n");
            }
            out.push_str(line);
        }
        out
    }

    /// The about text; the short help has only the short one.
    pub(crate) fn about(&self) -> Option<&'a StyledStr> {
        let cmd = self.cmd;
        if self.long {
            cmd.long_about.as_ref().or(cmd.about.as_ref())
        } else {
            cmd.about.as_ref()
        }
    }

    pub(crate) fn before_help(&self) -> Option<&'a StyledStr> {
        let cmd = self.cmd;
        if self.long {
            cmd.before_long_help.as_ref().or(cmd.before_help.as_ref())
        } else {
            cmd.before_help.as_ref()
        }
    }

    pub(crate) fn after_help(&self) -> Option<&'a StyledStr> {
        let cmd = self.cmd;
        if self.long {
            cmd.after_long_help.as_ref().or(cmd.after_help.as_ref())
        } else {
            cmd.after_help.as_ref()
        }
    }

    /// The visible positionals (in their order) or options (in display order) of the
    /// command.
    fn sorted_args(&self, positional: bool) -> Vec<&'a Arg> {
        let cmd = self.cmd;
        let mut args: Vec<&'a Arg> = if positional {
            cmd.positionals.iter().map(|&i| &cmd.args[i]).collect()
        } else {
            let mut options: Vec<&'a Arg> =
                cmd.args.iter().filter(|a| !a.is_positional()).collect();
            crate::sort::sort_by_cached_key(&mut options, |a| option_sort_key(a));
            options
        };
        args.retain(|a| self.shown(a));
        args
    }

    /// Every section: subcommands, arguments, options, the custom headings in order of first
    /// use, then the flattened subcommands.
    pub(crate) fn all_args(&self) -> StyledStr {
        let mut sections: Vec<(String, StyledStr)> = Vec::new();
        if self.cmd.has_visible_subcommands() && !self.cmd.flatten_help {
            let heading = self
                .cmd
                .subcommand_help_heading
                .as_ref()
                .map_or("Commands", |h| h.raw())
                .to_owned();
            sections.push((heading, self.subcommands()));
        }
        let positionals = self.sorted_args(true);
        let options = self.sorted_args(false);
        let plain = |args: &[&'a Arg]| -> Vec<&'a Arg> {
            args.iter()
                .copied()
                .filter(|a| a.get_help_heading().is_none())
                .collect()
        };
        let pos = plain(&positionals);
        if !pos.is_empty() {
            sections.push(("Arguments".into(), self.arg_section(&pos)));
        }
        let opts = plain(&options);
        if !opts.is_empty() {
            sections.push(("Options".into(), self.arg_section(&opts)));
        }
        let mut headings: Vec<&str> = Vec::new();
        for a in self.cmd.args.iter().filter(|a| self.shown(a)) {
            if let Some(h) = a.get_help_heading() {
                if !headings.contains(&h) {
                    headings.push(h);
                }
            }
        }
        for heading in headings {
            let mut args: Vec<&Arg> = positionals
                .iter()
                .chain(options.iter())
                .copied()
                .filter(|a| a.get_help_heading() == Some(heading))
                .collect();
            crate::sort::sort_by_cached_key(&mut args, |a| option_sort_key(a));
            sections.push((heading.to_owned(), self.arg_section(&args)));
        }
        let mut out = StyledStr::new();
        for (n, (heading, body)) in sections.iter().enumerate() {
            if n > 0 {
                out.push_str("\n\n");
            }
            out.push_styled(self.styles.get_header(), &format!("{}:", heading));
            out.push_str("\n");
            out.push_styled_str(body);
        }
        if let (true, Some(code)) = (self.cmd.flatten_help, self.cmd.subcommand_code) {
            (code.flat_help)(self, self.cmd, &mut out);
        }
        out
    }

    /// The options alone, without a heading.
    pub(crate) fn options(&self) -> StyledStr {
        self.arg_section(&self.sorted_args(false))
    }

    /// The positionals alone, without a heading.
    pub(crate) fn positionals(&self) -> StyledStr {
        self.arg_section(&self.sorted_args(true))
    }

    /// For a command whose help shows its subcommands' arguments: a section per subcommand,
    /// headed by its usage name and about text.
    pub(crate) fn flat_subcommands(&self, cmd: &Command, out: &mut StyledStr) {
        for sub in visible_subcommands(cmd) {
            if !out.is_empty() {
                out.push_str("\n\n");
            }
            out.push_styled(
                self.styles.get_header(),
                &format!("{}:", super::usage::usage_name(sub)),
            );
            let help = Help {
                cmd: sub,
                styles: self.styles,
                long: self.long,
                differs: has_long_texts(sub),
                width: self.width,
            };
            if let Some(about) = sub.about.as_ref().or(sub.long_about.as_ref()) {
                out.push_str("\n");
                out.push_styled_str(&help.wrapped(&newlines(about.raw())));
            }
            let mut args = help.sorted_args(true);
            args.extend(help.sorted_args(false));
            let inherited = |a: &&Arg| cmd.args.iter().any(|p| p.global && p.id == a.id);
            args.retain(|a| !inherited(a));
            if !args.is_empty() {
                out.push_str("\n");
                out.push_styled_str(&help.arg_section(&args));
            }
            if sub.flatten_help {
                help.flat_subcommands(sub, out);
            }
        }
    }

    /// The subcommand entries, without a heading.
    pub(crate) fn subcommands(&self) -> StyledStr {
        match self.cmd.subcommand_code {
            Some(code) => (code.help_entries)(self),
            None => StyledStr::new(),
        }
    }

    pub(crate) fn subcommand_entries(&self) -> StyledStr {
        let entries: Vec<Entry> = visible_subcommands(self.cmd)
            .map(|sub| {
                let (help, joined) = self.subcommand_help(sub);
                Entry {
                    left: self.subcommand_left(sub),
                    help,
                    joined,
                    values: Vec::new(),
                }
            })
            .collect();
        // Subcommands are listed one line each even in the long form.
        let next_line = self.cmd.next_line_help;
        self.write_entries(&entries, next_line, false)
    }

    fn subcommand_left(&self, sub: &Command) -> StyledStr {
        let literal = self.styles.get_literal();
        let mut left = StyledStr::new();
        left.push_styled(literal, &sub.name);
        if let Some(c) = sub.short_flag {
            left.push_str(", ");
            left.push_styled(literal, &format!("-{}", c));
        }
        if let Some(l) = &sub.long_flag {
            left.push_str(", ");
            left.push_styled(literal, &format!("--{}", l.raw()));
        }
        left
    }

    fn subcommand_help(&self, sub: &Command) -> (StyledStr, bool) {
        let mut help = StyledStr::new();
        let mut joined = false;
        if let Some(about) = sub.about.as_ref().or(sub.long_about.as_ref()) {
            help.push_str(&newlines(about.raw()));
        }
        let mut aliases: Vec<String> = sub
            .short_flag_aliases
            .iter()
            .filter(|(_, v)| *v)
            .map(|(c, _)| format!("-{}", c))
            .collect();
        aliases.extend(
            sub.aliases
                .iter()
                .filter(|(_, v)| *v)
                .map(|(n, _)| n.raw().to_owned()),
        );
        if !aliases.is_empty() {
            if !help.is_empty() {
                help.push_str(" ");
                joined = true;
            }
            self.push_note(&mut help, "aliases", &aliases.join(", "));
        }
        (help, joined)
    }

    fn arg_section(&self, args: &[&'a Arg]) -> StyledStr {
        let entries: Vec<Entry> = args.iter().map(|a| self.arg_entry(a)).collect();
        let next_line =
            self.cmd.next_line_help || self.long || args.iter().any(|a| a.next_line_help);
        self.write_entries(&entries, next_line, self.long)
    }

    fn arg_entry(&self, arg: &Arg) -> Entry {
        let literal = self.styles.get_literal();
        let mut left = StyledStr::new();
        if arg.is_positional() {
            left.push_styled(
                self.styles.get_placeholder(),
                &positional_form(arg, arg.required),
            );
        } else {
            match (arg.short, &arg.long) {
                (Some(c), Some(l)) => {
                    left.push_styled(literal, &format!("-{}", c));
                    left.push_str(", ");
                    left.push_styled(literal, &format!("--{}", l.raw()));
                }
                (Some(c), None) => left.push_styled(literal, &format!("-{}", c)),
                (None, Some(l)) => {
                    left.push_str("    ");
                    left.push_styled(literal, &format!("--{}", l.raw()));
                }
                (None, None) => {}
            }
            push_value_part(&mut left, arg, self.styles);
        }
        let (help, joined, values) = self.arg_help(arg);
        Entry {
            left,
            help,
            joined,
            values,
        }
    }

    /// The help of an argument with its notes, whether a space joins the two, and the
    /// possible values to list below it.
    fn arg_help(&self, arg: &Arg) -> (StyledStr, bool, Vec<PossibleValue>) {
        let mut help = StyledStr::new();
        let mut joined = false;
        let generated = match arg.get_action() {
            ArgAction::Help if self.differs && is_generated_help(arg) => Some(if self.long {
                "Print help (see a summary with '-h')"
            } else {
                "Print help (see more with '--help')"
            }),
            _ => None,
        };
        let text = if self.long {
            arg.long_help.as_ref().or(arg.help.as_ref())
        } else {
            arg.help.as_ref().or(arg.long_help.as_ref())
        };
        match (generated, text) {
            (Some(g), _) => help.push_str(g),
            (None, Some(t)) => help.push_str(&newlines(t.raw())),
            (None, None) => {}
        }
        let possible = self.possible_values(arg);
        let listed = self.long && possible.iter().any(|p| p.get_help().is_some());
        let notes = self.notes(arg, if listed { &[] } else { &possible });
        if !notes.is_empty() {
            if !help.is_empty() {
                help.push_str(if self.long { "\n\n" } else { " " });
                joined = !self.long;
            }
            for (n, note) in notes.iter().enumerate() {
                if n > 0 {
                    help.push_str(if self.long { "\n" } else { " " });
                }
                help.push_styled_str(note);
            }
        }
        (help, joined, if listed { possible } else { Vec::new() })
    }

    fn possible_values(&self, arg: &Arg) -> Vec<PossibleValue> {
        if !arg.takes_values() || arg.hide_possible_values || self.cmd.hide_possible_values {
            return Vec::new();
        }
        arg.value_parser
            .as_ref()
            .and_then(|p| p.possible_values_vec())
            .unwrap_or_default()
            .into_iter()
            .filter(|p| !p.is_hide_set())
            .collect()
    }

    /// `[env: ..]`, `[default: ..]`, `[aliases: ..]`, `[short aliases: ..]`, `[possible
    /// values: ..]`, each left out when hidden.
    fn notes(&self, arg: &Arg, possible: &[PossibleValue]) -> Vec<StyledStr> {
        let mut notes = Vec::new();
        let mut note = |label: &str, value: &str| {
            let mut s = StyledStr::new();
            self.push_note(&mut s, label, value);
            notes.push(s);
        };
        if let Some(env) = arg.env.as_ref().filter(|_| !arg.hide_env) {
            let name = env.to_string_lossy();
            let value = if arg.hide_env_values {
                String::new()
            } else {
                let v = std::env::var_os(env.as_os_str());
                format!(
                    "={}",
                    v.map(|v| v.to_string_lossy().into_owned())
                        .unwrap_or_default()
                )
            };
            note("env", &format!("{}{}", name, value));
        }
        // Each list written straight into its text: collected and joined, every list was
        // its own code.
        let separate = |text: &mut String, n: usize, sep: &str| {
            if n > 0 {
                text.push_str(sep);
            }
        };
        if arg.takes_values() && !arg.hide_default_value && !arg.default_vals.is_empty() {
            let mut values = String::new();
            for (n, v) in arg.default_vals.iter().enumerate() {
                separate(&mut values, n, " ");
                values.push_str(&quoted(&v.to_string_lossy()));
            }
            note("default", &values);
        }
        let mut aliases = String::new();
        for (n, (name, _)) in arg.aliases.iter().filter(|(_, v)| *v).enumerate() {
            separate(&mut aliases, n, ", ");
            aliases.push_str("--");
            aliases.push_str(name.raw());
        }
        if !aliases.is_empty() {
            note("aliases", &aliases);
        }
        let mut shorts = String::new();
        for (n, (c, _)) in arg.short_aliases.iter().filter(|(_, v)| *v).enumerate() {
            separate(&mut shorts, n, ", ");
            shorts.push('-');
            shorts.push(*c);
        }
        if !shorts.is_empty() {
            note("short aliases", &shorts);
        }
        if !possible.is_empty() {
            let mut names = String::new();
            for (n, p) in possible.iter().enumerate() {
                separate(&mut names, n, ", ");
                names.push_str(&quoted(p.get_name()));
            }
            note("possible values", &names);
        }
        notes
    }

    /// `[label: value]` in the context styles.
    fn push_note(&self, out: &mut StyledStr, label: &str, value: &str) {
        let context = self.styles.get_context();
        out.push_styled(context, &format!("[{}: ", label));
        out.push_styled(self.styles.get_context_value(), value);
        out.push_styled(context, "]");
    }

    /// Writes entries in two columns, or with the help below each entry when `next_line` (or
    /// when a help text would not fit beside the widest entry); a blank line between entries
    /// in the long form.
    fn write_entries(&self, entries: &[Entry], next_line: bool, spaced: bool) -> StyledStr {
        let longest = entries
            .iter()
            .map(|e| display_width(e.left.as_raw()))
            .max()
            .unwrap_or(0);
        let taken = TAB.len() + longest + GAP;
        let next_line = next_line
            || entries.iter().any(|e| {
                let help_width = display_width(e.help.as_raw()) - usize::from(e.joined);
                // Beside the entries, the help would keep less than 60% of the line.
                self.width < taken
                    || (taken.saturating_mul(10) > self.width.saturating_mul(4)
                        && help_width > self.width - taken)
            });
        let mut out = StyledStr::new();
        for (n, e) in entries.iter().enumerate() {
            if n > 0 {
                out.push_str("\n");
                if next_line && spaced {
                    out.push_str("\n");
                }
            }
            out.push_str(TAB);
            out.push_styled_str(&e.left);
            let indent = if next_line { NEXT_LINE_INDENT } else { taken };
            let avail = self.width.saturating_sub(indent).max(1);
            let mut lines = Vec::new();
            if !e.help.is_empty() {
                lines = wrap(e.help.as_raw(), avail, avail);
            }
            if !e.values.is_empty() {
                if !lines.is_empty() {
                    lines.push(String::new());
                }
                lines.push("Possible values:".into());
                lines.extend(self.value_list(&e.values, indent));
            }
            for (i, line) in lines.iter().enumerate() {
                if i == 0 && !next_line {
                    let pad = longest - display_width(e.left.as_raw()) + GAP;
                    out.push_str(&" ".repeat(pad));
                } else {
                    out.push_str("\n");
                    if line.is_empty() {
                        continue;
                    }
                    out.push_str(&" ".repeat(indent));
                }
                out.push_str(line);
            }
        }
        out
    }

    /// `- name: help` for each possible value, a long help continued under the name.
    fn value_list(&self, values: &[PossibleValue], indent: usize) -> Vec<String> {
        let longest = values
            .iter()
            .map(|p| display_width(p.get_name()))
            .max()
            .unwrap_or(0);
        let avail = self.width.saturating_sub(indent);
        // Continued under the name, not under the help.
        let hang = "- ".len();
        let mut lines = Vec::new();
        for p in values {
            let mut first = String::from("- ");
            first.push_str(&{
                let mut name = StyledStr::new();
                name.push_styled(self.styles.get_literal(), p.get_name());
                name.as_raw().to_owned()
            });
            let Some(help) = p.get_help() else {
                lines.push(first);
                continue;
            };
            first.push(':');
            first.push_str(&" ".repeat(longest - display_width(p.get_name()) + 1));
            let used = 2 + longest + 2;
            let rest = avail.saturating_sub(hang).max(1);
            let help = newlines(help.raw());
            let wrapped = wrap(&help, avail.saturating_sub(used).max(1), rest);
            for (i, line) in wrapped.into_iter().enumerate() {
                if i == 0 {
                    first.push_str(&line);
                    lines.push(std::mem::take(&mut first));
                } else {
                    lines.push(format!("{}{}", " ".repeat(hang), line));
                }
            }
        }
        lines
    }
}

/// The subcommands shown in help: by display order, then by name.
fn visible_subcommands(cmd: &Command) -> impl Iterator<Item = &Command> {
    let mut subs: Vec<&Command> = cmd.subcommands.iter().filter(|s| !s.hide).collect();
    crate::sort::sort_by(&mut subs, |a, b| {
        (a.display_order.unwrap_or(UNORDERED), &a.name)
            .cmp(&(b.display_order.unwrap_or(UNORDERED), &b.name))
    });
    subs.into_iter()
}

/// The place of what has no display order of its own: after the counted ones.
const UNORDERED: usize = 999;

/// Where an argument goes in its section: by display order, then `-a`, `-A`, `-b`, ...,
/// a long-only option by its long name, then the rest by id.
fn option_sort_key(arg: &Arg) -> (usize, String) {
    let name = match (arg.short, &arg.long) {
        (Some(c), _) => {
            let mut key = c.to_ascii_lowercase().to_string();
            key.push(if c.is_ascii_lowercase() { '0' } else { '1' });
            key
        }
        (None, Some(l)) => l.raw().to_owned(),
        (None, None) => format!("{{{}", arg.id.as_str()),
    };
    (arg.display_order.unwrap_or(UNORDERED), name)
}

/// A help text with each `{n}` (the older way to write a line break) made a line feed.
pub(crate) fn newlines(text: &str) -> std::borrow::Cow<'_, str> {
    // By bytes: the general substring search and replace are kilobytes of code for this.
    let bytes = text.as_bytes();
    let at = |i: usize| bytes[i..].starts_with(b"{n}");
    if !(0..bytes.len()).any(at) {
        return text.into();
    }
    let mut out = String::with_capacity(text.len());
    let mut start = 0;
    let mut i = 0;
    while i < bytes.len() {
        if at(i) {
            out.push_str(&text[start..i]);
            out.push('\n');
            i += 3;
            start = i;
        } else {
            i += 1;
        }
    }
    out.push_str(&text[start..]);
    out.into()
}

/// Whether `arg` is the help flag the command added itself (a program's own keeps its text).
fn is_generated_help(arg: &Arg) -> bool {
    arg.id == "help" && arg.help.as_ref().is_some_and(|h| h.raw() == "Print help")
}

/// A value as help shows it: quoted when it holds white space.
fn quoted(value: &str) -> String {
    if value.contains(char::is_whitespace) {
        format!("{:?}", value)
    } else {
        value.to_owned()
    }
}

/// Whether `--help` shows more than `-h`: long texts, hidden-in-short arguments, or
/// possible values with their own help.
fn has_long_texts(cmd: &Command) -> bool {
    cmd.long_about.is_some()
        || cmd.before_long_help.is_some()
        || cmd.after_long_help.is_some()
        || cmd.args.iter().filter(|a| !a.hide).any(|a| {
            a.long_help.is_some()
                || a.hide_long_help
                || a.hide_short_help
                || (a.takes_values()
                    && !a.hide_possible_values
                    && !cmd.hide_possible_values
                    && a.value_parser
                        .as_ref()
                        .and_then(|p| p.possible_values_vec())
                        .is_some_and(|pv| {
                            pv.iter()
                                .any(|p| !p.is_hide_set() && p.get_help().is_some())
                        }))
        })
}
