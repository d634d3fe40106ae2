//! The help layout: sections of arguments and subcommands in two columns, the notes after each
//! argument's help (`[default: ..]` and the like), the long form's lists of possible values,
//! and the pieces the help templates are made of.
use super::text::AsRaw;
use super::usage::push_value_part;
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
    out.finish_text();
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

/// One line of a section: the left column and the text beside or below it. Sections write
/// each entry twice into the same `Entry`, once to measure the columns and once to lay it out,
/// so that no list of entries is kept.
#[derive(Default)]
pub(crate) struct Entry {
    left: StyledStr,
    help: StyledStr,
    /// Whether a space joins the help to its notes; it does not count when deciding whether
    /// the help fits beside the entry.
    joined: bool,
    /// Notes written after the help so far.
    notes: usize,
    /// The possible values, hidden ones too.
    values: Vec<PossibleValue>,
    /// Whether the values are listed with their help below the help (in the long form, when
    /// some have help), rather than in a note.
    listed: bool,
}

impl Entry {
    #[inline(never)]
    fn clear(&mut self) {
        self.left.clear();
        self.help.clear();
        self.joined = false;
        self.notes = 0;
        self.values.clear();
        self.listed = false;
    }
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
        for a in &self.cmd.args {
            if self.shown(a) {
                return true;
            }
        }
        self.cmd.has_visible_subcommands()
    }

    fn shown(&self, arg: &Arg) -> bool {
        !(arg.hide || (self.long && arg.hide_long_help) || (!self.long && arg.hide_short_help))
    }

    /// Writes text wrapped to the width.
    pub(crate) fn wrapped(&self, out: &mut StyledStr, text: &str) {
        wrap(text, self.width, self.width, &mut |n, line| {
            if n > 0 {
                out.push_str("\n");
            }
            out.push_str(line);
        });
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
        let mut args = Vec::new();
        if positional {
            for &i in &cmd.positionals {
                if self.shown(&cmd.args[i]) {
                    args.push(&cmd.args[i]);
                }
            }
        } else {
            for a in &cmd.args {
                if !a.is_positional() && self.shown(a) {
                    args.push(a);
                }
            }
            sort_options(&mut args);
        }
        args
    }

    /// Writes every section: subcommands, arguments, options, the custom headings in order
    /// of first use, then the flattened subcommands.
    pub(crate) fn all_args(&self, out: &mut StyledStr) {
        let cmd = self.cmd;
        // Sections are separated by a blank line; `start` tells the first.
        let start = out.len();
        if cmd.has_visible_subcommands() && !cmd.flatten_help {
            let heading = cmd
                .subcommand_help_heading
                .as_ref()
                .map_or("Commands", |h| h.raw());
            self.heading(out, start, heading);
            self.subcommands(out);
        }
        let positionals = self.sorted_args(true);
        let options = self.sorted_args(false);
        let mut section = Vec::new();
        with_heading(&positionals, None, &mut section);
        self.section(out, start, "Arguments", &section);
        section.clear();
        with_heading(&options, None, &mut section);
        self.section(out, start, "Options", &section);
        // Headings of arguments are set by settings that attach the code of the rare
        // settings.
        if let Some(code) = cmd.rare_code {
            (code.help_headings)(self, out, start, &positionals, &options);
        }
        if let (true, Some(code)) = (cmd.flatten_help, cmd.subcommand_code) {
            (code.flat_help)(self, cmd, out, start);
        }
    }

    /// The sections of the arguments with a heading of their own, in order of its first use:
    /// `start` is where the sections began.
    pub(crate) fn heading_sections(
        &self,
        out: &mut StyledStr,
        start: usize,
        positionals: &[&'a Arg],
        options: &[&'a Arg],
    ) {
        let cmd = self.cmd;
        let mut section = Vec::new();
        for (k, a) in cmd.args.iter().enumerate() {
            let Some(heading) = a.get_help_heading() else {
                continue;
            };
            if !self.shown(a) {
                continue;
            }
            let mut earlier = false;
            for b in &cmd.args[..k] {
                earlier |= self.shown(b) && b.get_help_heading() == Some(heading);
            }
            if earlier {
                continue;
            }
            section.clear();
            with_heading(positionals, Some(heading), &mut section);
            with_heading(options, Some(heading), &mut section);
            sort_options(&mut section);
            self.section(out, start, heading, &section);
        }
    }

    /// `Heading:` in the heading's style, after a blank line unless it is the first thing
    /// written since `start`.
    fn heading(&self, out: &mut StyledStr, start: usize, text: &str) {
        if out.len() > start {
            out.push_str("\n\n");
        }
        let header = self.styles.get_header();
        let open = out.open(header);
        out.push_str(text);
        out.push_str(":");
        out.close(header, open);
        out.push_str("\n");
    }

    /// A section of arguments with its heading, left out when there are none.
    fn section(&self, out: &mut StyledStr, start: usize, heading: &str, args: &[&'a Arg]) {
        if !args.is_empty() {
            self.heading(out, start, heading);
            self.arg_entries(out, args);
        }
    }

    /// Writes the options alone, without a heading.
    pub(crate) fn options(&self, out: &mut StyledStr) {
        self.arg_entries(out, &self.sorted_args(false));
    }

    /// Writes the positionals alone, without a heading.
    pub(crate) fn positionals(&self, out: &mut StyledStr) {
        self.arg_entries(out, &self.sorted_args(true));
    }

    /// For a command whose help shows its subcommands' arguments: a section per subcommand,
    /// headed by its usage name and about text; `start` is where the sections began.
    pub(crate) fn flat_subcommands(&self, cmd: &Command, out: &mut StyledStr, start: usize) {
        for sub in visible_subcommands(cmd) {
            if out.len() > start {
                out.push_str("\n\n");
            }
            let header = self.styles.get_header();
            let open = out.open(header);
            super::usage::push_usage_name(out, sub);
            out.push_str(":");
            out.close(header, open);
            let help = Help {
                cmd: sub,
                styles: self.styles,
                long: self.long,
                differs: has_long_texts(sub),
                width: self.width,
            };
            if let Some(about) = sub.about.as_ref().or(sub.long_about.as_ref()) {
                out.push_str("\n");
                help.wrapped(out, newlines(about.raw()).as_raw());
            }
            // What the subcommand inherited is shown with the command's own.
            let mut args = Vec::new();
            not_inherited(cmd, &help.sorted_args(true), &mut args);
            not_inherited(cmd, &help.sorted_args(false), &mut args);
            if !args.is_empty() {
                out.push_str("\n");
                help.arg_entries(out, &args);
            }
            if sub.flatten_help {
                help.flat_subcommands(sub, out, start);
            }
        }
    }

    /// Writes the subcommand entries, without a heading.
    pub(crate) fn subcommands(&self, out: &mut StyledStr) {
        if let Some(code) = self.cmd.subcommand_code {
            (code.help_entries)(self, out);
        }
    }

    pub(crate) fn subcommand_entries(&self, out: &mut StyledStr) {
        let subs = visible_subcommands(self.cmd);
        // Subcommands are listed one line each even in the long form.
        let next_line = self.cmd.next_line_help;
        let entry = |i: usize, e: &mut Entry| self.subcommand_entry(subs[i], e);
        self.write_entries(out, subs.len(), &entry, next_line, false);
    }

    fn subcommand_entry(&self, sub: &Command, e: &mut Entry) {
        let literal = self.styles.get_literal();
        let left = &mut e.left;
        left.push_styled(literal, &sub.name);
        if let Some(c) = sub.short_flag {
            left.push_str(", ");
            let open = left.open(literal);
            left.push_str("-");
            left.push_char(c);
            left.close(literal, open);
        }
        if let Some(l) = &sub.long_flag {
            left.push_str(", ");
            let open = left.open(literal);
            left.push_str("--");
            left.push_str(l.raw());
            left.close(literal, open);
        }
        if let Some(about) = sub.about.as_ref().or(sub.long_about.as_ref()) {
            push_newlines(&mut e.help, about.raw());
        }
        let mut aliases = StyledStr::new();
        let mut n = 0;
        for (c, visible) in &sub.short_flag_aliases {
            if *visible {
                separate(&mut aliases, &mut n, ", ");
                aliases.push_str("-");
                aliases.push_char(*c);
            }
        }
        for (name, visible) in &sub.aliases {
            if *visible {
                separate(&mut aliases, &mut n, ", ");
                aliases.push_str(name.raw());
            }
        }
        if n > 0 {
            self.note(e, false, "aliases", aliases.as_raw());
        }
    }

    fn arg_entries(&self, out: &mut StyledStr, args: &[&'a Arg]) {
        let next_line =
            self.cmd.next_line_help || self.long || args.iter().any(|a| a.next_line_help);
        let entry = |i: usize, e: &mut Entry| self.arg_entry(args[i], e);
        self.write_entries(out, args.len(), &entry, next_line, self.long);
    }

    fn arg_entry(&self, arg: &Arg, e: &mut Entry) {
        let literal = self.styles.get_literal();
        let left = &mut e.left;
        if arg.is_positional() {
            super::usage::push_positional(left, arg, self.styles, arg.required);
        } else {
            if let Some(c) = arg.short {
                let open = left.open(literal);
                left.push_str("-");
                left.push_char(c);
                left.close(literal, open);
            }
            if let Some(l) = &arg.long {
                left.push_str(if arg.short.is_some() { ", " } else { "    " });
                let open = left.open(literal);
                left.push_str("--");
                left.push_str(l.raw());
                left.close(literal, open);
            }
            push_value_part(left, arg, self.styles);
        }
        self.arg_help(arg, e);
    }

    /// The help of an argument with its notes, and the possible values to list below it.
    fn arg_help(&self, arg: &Arg, e: &mut Entry) {
        let text = if self.long {
            arg.long_help.as_ref().or(arg.help.as_ref())
        } else {
            arg.help.as_ref().or(arg.long_help.as_ref())
        };
        if *arg.get_action() == ArgAction::Help && self.differs && is_generated_help(arg) {
            e.help.push_str(if self.long {
                "Print help (see a summary with '-h')"
            } else {
                "Print help (see more with '--help')"
            });
        } else if let Some(t) = text {
            push_newlines(&mut e.help, t.raw());
        }
        let hidden =
            !arg.takes_values() || arg.hide_possible_values || self.cmd.hide_possible_values;
        if let (false, Some(p)) = (hidden, &arg.value_parser) {
            if let Some(values) = p.possible_values() {
                e.values.extend(values);
            }
        }
        // Values with their own help are listed below the help in the long form, the others
        // in a note; hidden ones in neither.
        e.listed = self.long && any_value_help(&e.values);
        self.notes(arg, e);
    }

    /// `[env: ..]`, `[default: ..]`, `[aliases: ..]`, `[short aliases: ..]`, `[possible
    /// values: ..]`, each left out when hidden. The environment variable and the aliases are
    /// set by settings that attach the code of the rare settings, which writes their notes.
    fn notes(&self, arg: &Arg, e: &mut Entry) {
        if let Some(code) = arg.rare_code {
            (code.env_note)(self, arg, e);
        }
        // Each list written straight into one text: collected and joined, every list was
        // its own code.
        let mut text = StyledStr::new();
        if arg.takes_values() && !arg.hide_default_value && !arg.default_vals.is_empty() {
            text.clear();
            let mut n = 0;
            for v in &arg.default_vals {
                separate(&mut text, &mut n, " ");
                push_quoted(&mut text, &v.to_string_lossy());
            }
            self.note(e, self.long, "default", text.as_raw());
        }
        if let Some(code) = arg.rare_code {
            (code.alias_notes)(self, arg, e);
        }
        text.clear();
        let mut n = 0;
        for p in &e.values {
            if !e.listed && !p.is_hide_set() {
                separate(&mut text, &mut n, ", ");
                push_quoted(&mut text, p.get_name());
            }
        }
        if n > 0 {
            self.note(e, self.long, "possible values", text.as_raw());
        }
    }

    /// `[env: NAME=value]`, unless hidden.
    pub(crate) fn env_note(&self, arg: &Arg, e: &mut Entry) {
        let (false, Some(env)) = (arg.hide_env, &arg.env) else {
            return;
        };
        let mut text = StyledStr::new();
        text.push_str(&env.to_string_lossy());
        if !arg.hide_env_values {
            text.push_char('=');
            if let Some(v) = std::env::var_os(env.as_os_str()) {
                text.push_str(&v.to_string_lossy());
            }
        }
        self.note(e, self.long, "env", text.as_raw());
    }

    /// `[aliases: --a, --b]` and `[short aliases: -a, -b]`, for the visible ones.
    pub(crate) fn alias_notes(&self, arg: &Arg, e: &mut Entry) {
        let mut text = StyledStr::new();
        let mut n = 0;
        for (name, visible) in &arg.aliases {
            if *visible {
                separate(&mut text, &mut n, ", ");
                text.push_str("--");
                text.push_str(name.raw());
            }
        }
        if n > 0 {
            self.note(e, self.long, "aliases", text.as_raw());
        }
        text.clear();
        let mut n = 0;
        for (c, visible) in &arg.short_aliases {
            if *visible {
                separate(&mut text, &mut n, ", ");
                text.push_str("-");
                text.push_char(*c);
            }
        }
        if n > 0 {
            self.note(e, self.long, "short aliases", text.as_raw());
        }
    }

    /// `[label: value]` in the context styles after the help: the first note after a space
    /// (a blank line in the long form), the others after a space (a line feed).
    fn note(&self, e: &mut Entry, long: bool, label: &str, value: &str) {
        let help = &mut e.help;
        if e.notes > 0 {
            help.push_str(if long { "\n" } else { " " });
        } else if !help.is_empty() {
            help.push_str(if long { "\n\n" } else { " " });
            e.joined = !long;
        }
        e.notes += 1;
        let context = self.styles.get_context();
        let open = help.open(context);
        help.push_str("[");
        help.push_str(label);
        help.push_str(": ");
        help.close(context, open);
        help.push_styled(self.styles.get_context_value(), value);
        help.push_styled(context, "]");
    }

    /// Writes `count` entries (`entry` gives each) in two columns, or with the help below
    /// each entry when `next_line` (or when a help text would not fit beside the widest
    /// entry); a blank line between entries in the long form.
    fn write_entries(
        &self,
        out: &mut StyledStr,
        count: usize,
        entry: &dyn Fn(usize, &mut Entry),
        next_line: bool,
        spaced: bool,
    ) {
        let mut e = Entry::default();
        let mut longest = 0;
        let mut widest_help = 0;
        for i in 0..count {
            e.clear();
            entry(i, &mut e);
            longest = longest.max(display_width(e.left.as_raw()));
            widest_help = widest_help.max(display_width(e.help.as_raw()) - usize::from(e.joined));
        }
        let taken = TAB.len() + longest + GAP;
        // Beside the entries, the help would keep less than 60% of the line.
        let next_line = next_line
            || (count > 0
                && (self.width < taken
                    || (taken.saturating_mul(10) > self.width.saturating_mul(4)
                        && widest_help > self.width - taken)));
        let indent = if next_line { NEXT_LINE_INDENT } else { taken };
        let avail = self.width.saturating_sub(indent).max(1);
        for i in 0..count {
            e.clear();
            entry(i, &mut e);
            if i > 0 {
                out.push_str("\n");
                if next_line && spaced {
                    out.push_str("\n");
                }
            }
            out.push_str(TAB);
            out.push_styled_str(&e.left);
            let pad = longest - display_width(e.left.as_raw()) + GAP;
            let mut lines = 0;
            if !e.help.is_empty() {
                wrap(e.help.as_raw(), avail, avail, &mut |n, line| {
                    lines += 1;
                    if n == 0 && !next_line {
                        out.push_spaces(pad);
                    } else {
                        out.push_str("\n");
                        if line.is_empty() {
                            return;
                        }
                        out.push_spaces(indent);
                    }
                    out.push_str(line);
                });
            }
            // A value with help attached the code that lists them, in the long form.
            if e.listed {
                for p in &e.values {
                    if let Some(list) = p.value_list().0 {
                        list(self, out, &e.values, indent, lines > 0);
                        break;
                    }
                }
            }
        }
    }

    /// `Possible values:` below the help (after a blank line when there is help), then
    /// `- name: help` for each possible value, a long help continued under the name.
    pub(crate) fn value_list(
        &self,
        out: &mut StyledStr,
        values: &[PossibleValue],
        indent: usize,
        after_help: bool,
    ) {
        if after_help {
            out.push_str("\n");
        }
        out.push_str("\n");
        out.push_spaces(indent);
        out.push_str("Possible values:");
        let mut longest = 0;
        for p in values {
            if !p.is_hide_set() {
                longest = longest.max(display_width(p.get_name()));
            }
        }
        let avail = self.width.saturating_sub(indent);
        // Continued under the name, not under the help.
        let hang = "- ".len();
        for p in values {
            if p.is_hide_set() {
                continue;
            }
            out.push_str("\n");
            out.push_spaces(indent);
            out.push_str("- ");
            out.push_styled(self.styles.get_literal(), p.get_name());
            let Some(help) = p.get_help() else {
                continue;
            };
            out.push_str(":");
            out.push_spaces(longest - display_width(p.get_name()) + 1);
            let used = 2 + longest + 2;
            let rest = avail.saturating_sub(hang).max(1);
            let help = newlines(help.raw());
            wrap(
                help.as_raw(),
                avail.saturating_sub(used).max(1),
                rest,
                &mut |n, line| {
                    if n > 0 {
                        out.push_str("\n");
                        out.push_spaces(indent + hang);
                    }
                    out.push_str(line);
                },
            );
        }
    }
}

/// Appends the arguments of `args` under `heading` (`None` for those without one).
fn with_heading<'a>(args: &[&'a Arg], heading: Option<&str>, into: &mut Vec<&'a Arg>) {
    for &a in args {
        if a.get_help_heading() == heading {
            into.push(a);
        }
    }
}

/// A separator before each item of a list but the first; `n` counts the items.
fn separate(text: &mut StyledStr, n: &mut usize, sep: &str) {
    if *n > 0 {
        text.push_str(sep);
    }
    *n += 1;
}

/// The subcommands shown in help: by display order, then by name.
fn visible_subcommands(cmd: &Command) -> Vec<&Command> {
    let mut subs = Vec::new();
    for s in &cmd.subcommands {
        if !s.hide {
            subs.push(s);
        }
    }
    crate::sort::sort_by(&mut subs, |a, b| {
        (a.display_order.unwrap_or(UNORDERED), &a.name)
            .cmp(&(b.display_order.unwrap_or(UNORDERED), &b.name))
    });
    subs
}

/// Appends those of `args` that a subcommand did not inherit from `cmd`.
fn not_inherited<'a>(cmd: &Command, args: &[&'a Arg], into: &mut Vec<&'a Arg>) {
    for &a in args {
        if !inherited(cmd, a) {
            into.push(a);
        }
    }
}

/// Whether `arg` is a global argument of `cmd`, which its subcommands inherit.
fn inherited(cmd: &Command, arg: &Arg) -> bool {
    for p in &cmd.args {
        if p.global && p.id == arg.id {
            return true;
        }
    }
    false
}

/// The place of what has no display order of its own: after the counted ones.
const UNORDERED: usize = 999;

/// Sorts arguments into their place in a section: by display order, then `-a`, `-A`, `-b`,
/// ..., a long-only option by its long name, then the rest by id.
fn sort_options(args: &mut [&Arg]) {
    crate::sort::sort_by(args, |a, b| {
        let (mut x, mut y) = ([0; 5], [0; 5]);
        let (x, y) = (sort_name(a, &mut x), sort_name(b, &mut y));
        let order = |a: &Arg| a.display_order.unwrap_or(UNORDERED);
        (order(a).cmp(&order(b))).then_with(|| x.0.iter().chain(x.1).cmp(y.0.iter().chain(y.1)))
    });
}

/// Whether a shown value has help of its own.
fn any_value_help(values: &[PossibleValue]) -> bool {
    for p in values {
        if !p.is_hide_set() && p.get_help().is_some() {
            return true;
        }
    }
    false
}

/// The name an argument is sorted by, in two parts: `a0` for `-a`, `a1` for `-A` (written
/// into `short`), a long-only option's long name, `{` and the id for the rest. Compared
/// in place, without a key string made for each argument.
fn sort_name<'a>(arg: &'a Arg, short: &'a mut [u8; 5]) -> (&'a [u8], &'a [u8]) {
    match (arg.short, &arg.long) {
        (Some(c), _) => {
            let n = c.to_ascii_lowercase().encode_utf8(&mut short[..]).len();
            short[n] = if c.is_ascii_lowercase() { b'0' } else { b'1' };
            (&short[..=n], &[])
        }
        (None, Some(l)) => (l.raw().as_bytes(), &[]),
        (None, None) => (b"{", arg.id.as_str().as_bytes()),
    }
}

/// Appends a help text with each `{n}` (the older way to write a line break) made a line
/// feed.
pub(crate) fn push_newlines(out: &mut StyledStr, text: &str) {
    // By bytes: the general substring search and replace are kilobytes of code for this.
    let bytes = text.as_bytes();
    let mut start = 0;
    let mut i = 0;
    while i + 3 <= bytes.len() {
        if &bytes[i..i + 3] == b"{n}" {
            out.push_str(&text[start..i]);
            out.push_str("\n");
            i += 3;
            start = i;
        } else {
            i += 1;
        }
    }
    out.push_str(&text[start..]);
}

/// A help text with each `{n}` made a line feed.
pub(crate) fn newlines(text: &str) -> StyledStr {
    let mut out = StyledStr::new();
    push_newlines(&mut out, text);
    out
}

/// Whether `arg` is the help flag the command added itself (a program's own keeps its text).
fn is_generated_help(arg: &Arg) -> bool {
    arg.id == "help" && arg.help.as_ref().is_some_and(|h| h.raw() == "Print help")
}

/// Appends a value as help shows it: quoted when it holds white space.
fn push_quoted(text: &mut StyledStr, value: &str) {
    let mut spaced = false;
    for c in value.chars() {
        spaced |= c.is_whitespace();
    }
    if spaced {
        use std::fmt::Write;
        let _ = write!(text, "{:?}", value);
    } else {
        text.push_str(value);
    }
}

/// Whether `--help` shows more than `-h`: long texts, hidden-in-short arguments, or
/// possible values with their own help.
fn has_long_texts(cmd: &Command) -> bool {
    cmd.long_about.is_some()
        || cmd.before_long_help.is_some()
        || cmd.after_long_help.is_some()
        || has_long_arg_texts(cmd)
}

/// Whether an argument shown in help has texts or settings that differ in `--help`.
fn has_long_arg_texts(cmd: &Command) -> bool {
    for a in &cmd.args {
        if a.hide {
            continue;
        }
        if a.long_help.is_some() || a.hide_long_help || a.hide_short_help {
            return true;
        }
        if !a.takes_values() || a.hide_possible_values || cmd.hide_possible_values {
            continue;
        }
        let Some(p) = &a.value_parser else {
            continue;
        };
        let with_help = match p.possible_values_vec() {
            Some(values) => any_value_help(&values),
            None => false,
        };
        if with_help {
            return true;
        }
    }
    false
}
