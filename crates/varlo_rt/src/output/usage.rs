//! Usage lines and the forms arguments take in them: `--name <NAME>`, `-v...`, `<FILE>...`,
//! `<--a|--b>` for a required group, one line per form where a subcommand stands apart.
use super::text::AsRaw;
use super::width::display_width;
use crate::builder::{Arg, ArgAction, StyledStr, Styles};
use crate::{Command, Id};

/// The indentation of usage lines after the first: the width of "Usage: ".
const USAGE_INDENT: &str = "       ";

/// How an argument is named in messages: `--name <NAME>`, `-v...`, `<FILE>`, and `[FILE]` for
/// a positional that may be left out.
pub(crate) fn arg_display(arg: &Arg) -> String {
    plain_form(arg, arg.required)
}

/// How an argument is named where it is wanted, as lists of missing arguments do: a
/// positional in its required form, `<FILE>`.
pub(crate) fn required_display(arg: &Arg) -> String {
    plain_form(arg, true)
}

fn plain_form(arg: &Arg, required: bool) -> String {
    let mut out = StyledStr::new();
    push_arg(&mut out, arg, &Styles::plain(), required);
    out.plain()
}

/// Writes the usage form of an argument, styled: literals for the flag, placeholders for
/// values; a positional in its `required` form or not.
fn push_arg(out: &mut StyledStr, arg: &Arg, styles: &Styles, required: bool) {
    if arg.is_positional() {
        push_positional(out, arg, styles, required);
        return;
    }
    let literal = styles.get_literal();
    let open = out.open(literal);
    match (&arg.long, arg.short) {
        (Some(l), _) => {
            out.push_str("--");
            out.push_str(l.raw());
        }
        (None, Some(c)) => {
            out.push_str("-");
            out.push_char(c);
        }
        (None, None) => {}
    }
    out.close(literal, open);
    push_value_part(out, arg, styles);
}

/// Writes what follows the option's name: ` <NAME>`, `=<NAME>`, `[=<NAME>]` for an optional
/// value that must be attached, or `...` for a counted flag.
pub(crate) fn push_value_part(out: &mut StyledStr, arg: &Arg, styles: &Styles) {
    if !arg.takes_values() {
        if *arg.get_action() == ArgAction::Count {
            out.push_styled(styles.get_literal(), "...");
        }
        return;
    }
    let placeholder = styles.get_placeholder();
    let optional = arg.range().min_values() == 0;
    if arg.require_equals && optional {
        out.push_styled(placeholder, "[=");
        let open = out.open(placeholder);
        push_names(out, arg, "<", ">");
        out.close(placeholder, open);
        out.push_styled(placeholder, "]");
        return;
    }
    if arg.require_equals {
        out.push_styled(styles.get_literal(), "=");
    } else {
        out.push_str(" ");
    }
    // `<NAME>`, `[<NAME>]` for an optional value.
    let open = out.open(placeholder);
    if optional {
        out.push_str("[");
    }
    push_names(out, arg, "<", ">");
    if optional {
        out.push_str("]");
    }
    out.close(placeholder, open);
}

/// Writes the names shown for one occurrence, each between `open` and `close`, separated by
/// spaces, then `...` when more values may follow. A single name stands for each of the
/// values the argument needs at least (`<N> <N>` for exactly two).
fn push_names(out: &mut StyledStr, arg: &Arg, open: &str, close: &str) {
    let names = &arg.value_names;
    let count = if names.len() > 1 {
        names.len()
    } else {
        arg.range().min_values().clamp(1, 16)
    };
    for k in 0..count {
        if k > 0 {
            out.push_str(" ");
        }
        out.push_str(open);
        out.push_str(match names.len() {
            0 => arg.id.as_str(),
            1 => names[0].raw(),
            _ => names[k].raw(),
        });
        out.push_str(close);
    }
    let more = arg.range().max_values() > count
        || (arg.is_positional() && *arg.get_action() == ArgAction::Append);
    if more {
        out.push_str("...");
    }
}

/// Writes a positional as a placeholder: `<FILE>` (required form) or `[FILE]`, `<A> <B>` for
/// several values, with `...` when more may follow.
#[inline(never)]
pub(crate) fn push_positional(out: &mut StyledStr, arg: &Arg, styles: &Styles, required: bool) {
    let placeholder = styles.get_placeholder();
    let open = out.open(placeholder);
    if required && arg.range().min_values() > 0 {
        push_names(out, arg, "<", ">");
    } else {
        push_names(out, arg, "[", "]");
    }
    out.close(placeholder, open);
}

/// Writes how a usage line names the command: its full name, and a subcommand that flags also
/// select with them, `prog {sync|--sync|-S}`; the flags attached the code of the rare settings.
pub(crate) fn push_usage_name(out: &mut StyledStr, cmd: &Command) {
    match cmd.rare_code {
        Some(code) if cmd.long_flag.is_some() || cmd.short_flag.is_some() => {
            (code.flagged_name)(out, cmd)
        }
        _ => out.push_str(cmd.display_bin()),
    }
}

/// `prog {sync|--sync|-S}` for a subcommand that flags also select.
pub(crate) fn push_flagged_name(out: &mut StyledStr, cmd: &Command) {
    let bin = cmd.display_bin();
    let Some(parent) = bin
        .strip_suffix(cmd.name.as_str())
        .filter(|p| p.ends_with(' '))
    else {
        out.push_str(bin);
        return;
    };
    out.push_str(parent);
    out.push_str("{");
    out.push_str(&cmd.name);
    if let Some(l) = &cmd.long_flag {
        out.push_str("|--");
        out.push_str(l.raw());
    }
    if let Some(c) = cmd.short_flag {
        out.push_str("|-");
        out.push_char(c);
    }
    out.push_str("}");
}

/// The usage, beginning with the styled "Usage:" heading.
pub(crate) fn usage(cmd: &Command) -> StyledStr {
    usage_of(cmd, None)
}

/// The usage shown with an error about what was given (a missing or a conflicting
/// argument): the program with the required arguments and those `used`, nothing optional.
pub(crate) fn error_usage(cmd: &Command, used: &[Id]) -> StyledStr {
    usage_of(cmd, Some(used))
}

fn usage_of(cmd: &Command, used: Option<&[Id]>) -> StyledStr {
    let mut out = StyledStr::new();
    out.push_styled(cmd.get_styles().get_usage(), "Usage:");
    out.push_str(" ");
    match used {
        Some(used) if cmd.override_usage.is_none() => {
            let mut form = Form::new(&mut out, cmd, super::terminal::help_width(cmd));
            items(cmd, Items::Given(used), &mut form);
            // Subcommands, external ones too, attached their code.
            let has_subcommands = cmd.has_visible_subcommands() || cmd.allow_external_subcommands;
            if let (true, Some(code)) = (has_subcommands, cmd.subcommand_code) {
                (code.required_subcommand)(cmd, &mut form);
            }
        }
        _ => usage_body(cmd, &mut out),
    }
    out
}

/// Writes the usage without its heading, wrapped to the help's width: every form on its own
/// line, indented under the first, and a form too long for the line continued under its
/// first item.
pub(crate) fn usage_body(cmd: &Command, out: &mut StyledStr) {
    if let Some(text) = &cmd.override_usage {
        out.push_str(text.raw());
        return;
    }
    let width = super::terminal::help_width(cmd);
    command_forms(cmd, width, out);
    if cmd.flatten_help {
        for sub in &cmd.subcommands {
            if !sub.hide {
                out.push_str("\n");
                out.push_str(USAGE_INDENT);
                command_forms(sub, width, out);
            }
        }
    }
}

/// One usage form being laid out: the program's name, then items, each kept whole, a form
/// too long for the line continued under its first item. An item is written into `item`,
/// then placed.
pub(crate) struct Form<'o> {
    out: &'o mut StyledStr,
    width: usize,
    column: usize,
    indent: usize,
    pub(crate) item: StyledStr,
}

impl<'o> Form<'o> {
    /// Starts a form with the command's name.
    pub(crate) fn new(out: &'o mut StyledStr, cmd: &Command, width: usize) -> Self {
        let start = out.len();
        let literal = cmd.get_styles().get_literal();
        let open = out.open(literal);
        push_usage_name(out, cmd);
        out.close(literal, open);
        let column = USAGE_INDENT.len() + display_width(&out.as_raw()[start..]);
        let mut indent = column + 1;
        if indent * 2 > width {
            indent = USAGE_INDENT.len() + 4;
        }
        Form {
            out,
            width,
            column,
            indent,
            item: StyledStr::new(),
        }
    }

    /// Places the item written, on this line or the next.
    pub(crate) fn place(&mut self) {
        let w = display_width(self.item.as_raw());
        if self.column + 1 + w > self.width && self.column > self.indent {
            self.out.push_str("\n");
            self.out.push_spaces(self.indent);
            self.column = self.indent;
        } else {
            self.out.push_str(" ");
            self.column += 1;
        }
        self.out.push_styled_str(&self.item);
        self.column += w;
        self.item.clear();
    }

    /// Places a placeholder item: `[OPTIONS]`, `<COMMAND>`.
    pub(crate) fn placeholder(&mut self, styles: &Styles, text: &[&str]) {
        let placeholder = styles.get_placeholder();
        let open = self.item.open(placeholder);
        for piece in text {
            self.item.push_str(piece);
        }
        self.item.close(placeholder, open);
        self.place();
    }
}

/// Writes the usage forms of `cmd`: one, or two when the subcommand replaces the command's own
/// required arguments.
fn command_forms(cmd: &Command, width: usize, out: &mut StyledStr) {
    let mut form = Form::new(out, cmd, width);
    items(cmd, Items::Help, &mut form);
    let has_subcommands = cmd.has_visible_subcommands() || cmd.allow_external_subcommands;
    // Subcommands, external ones too, attached their code.
    match cmd.subcommand_code {
        Some(code) if has_subcommands && !cmd.flatten_help => (code.usage_forms)(cmd, form),
        _ => {}
    }
}

/// Ends the usage form of a command with subcommands, and writes the second form where a
/// subcommand stands in for the command's required arguments.
pub(crate) fn subcommand_forms(cmd: &Command, mut form: Form) {
    let styles = cmd.get_styles();
    let name = subcommand_name(cmd);
    if cmd.subcommand_negates_reqs || cmd.args_conflicts_with_subcommands {
        let (out, width) = (form.out, form.width);
        out.push_str("\n");
        out.push_str(USAGE_INDENT);
        let mut second = Form::new(out, cmd, width);
        if !cmd.args_conflicts_with_subcommands {
            items(cmd, Items::Optional, &mut second);
        }
        second.placeholder(styles, &["<", name, ">"]);
    } else if cmd.subcommand_required {
        form.placeholder(styles, &["<", name, ">"]);
    } else {
        form.placeholder(styles, &["[", name, "]"]);
    }
}

/// Ends an error's usage form with `<COMMAND>` where a subcommand is required.
pub(crate) fn required_subcommand(cmd: &Command, form: &mut Form) {
    if cmd.subcommand_required {
        let name = subcommand_name(cmd);
        form.placeholder(cmd.get_styles(), &["<", name, ">"]);
    }
}

/// How usage names the subcommand: `COMMAND` unless the program names it.
fn subcommand_name(cmd: &Command) -> &str {
    cmd.subcommand_value_name
        .as_ref()
        .map_or("COMMAND", |n| n.raw())
}

/// Whether `[OPTIONS]` stands for something: an optional, visible option other than help and
/// version.
fn needs_options_tag(cmd: &Command) -> bool {
    for a in &cmd.args {
        let generated = matches!(
            a.get_action(),
            ArgAction::Help | ArgAction::HelpShort | ArgAction::HelpLong | ArgAction::Version
        );
        if !a.is_positional() && !a.hide && !a.required && !generated && !in_required_group(cmd, a)
        {
            return true;
        }
    }
    false
}

/// Whether `arg` is shown in the item of a required group; a required group attached the
/// code of the rare settings.
fn in_required_group(cmd: &Command, arg: &Arg) -> bool {
    match cmd.rare_code {
        Some(code) => (code.in_required_group)(cmd, arg),
        None => false,
    }
}

/// Whether one of the required groups of `cmd` has `arg` among its members.
pub(crate) fn required_group_has(cmd: &Command, arg: &Arg) -> bool {
    for g in &cmd.groups {
        if g.required && cmd.group_members(g.id.as_str()).contains(&arg.id) {
            return true;
        }
    }
    false
}

/// Places the items of the groups required or `used`.
pub(crate) fn group_items(cmd: &Command, used: &[Id], form: &mut Form) {
    for g in &cmd.groups {
        if (g.required || used.contains(&g.id)) && push_group(cmd, g.id.as_str(), form) {
            form.place();
        }
    }
}

/// Which items a usage form lists.
#[derive(Clone, Copy)]
enum Items<'a> {
    /// The usage of the help: `[OPTIONS]`, the required options and groups, every
    /// positional.
    Help,
    /// The form beside a subcommand that stands in for the required arguments: `[OPTIONS]`
    /// and every positional as optional.
    Optional,
    /// The usage of an error about what was given: the required arguments and those in
    /// the list, every positional, no `[OPTIONS]`.
    Given(&'a [Id]),
}

/// Places the items of a usage form after the program's name: `[OPTIONS]`, the required
/// options (then the given ones), the required groups, then the positionals in order.
fn items(cmd: &Command, which: Items, form: &mut Form) {
    let styles = cmd.get_styles();
    let used: &[Id] = match which {
        Items::Given(used) => used,
        Items::Help | Items::Optional => &[],
    };
    if !matches!(which, Items::Given(_)) && needs_options_tag(cmd) {
        form.placeholder(styles, &["[OPTIONS]"]);
    }
    // Arguments in a required group are shown in the group's item.
    let shown = |a: &Arg| !a.hide && !in_required_group(cmd, a);
    if !matches!(which, Items::Optional) {
        // The required options in their order, then the given ones in theirs.
        for a in &cmd.args {
            if a.required && !a.is_positional() && shown(a) {
                push_arg(&mut form.item, a, styles, true);
                form.place();
            }
        }
        for (k, id) in used.iter().enumerate() {
            let Some(a) = cmd.find_arg(id.as_str()) else {
                continue;
            };
            if !a.required && !a.is_positional() && !used[..k].contains(id) && shown(a) {
                push_arg(&mut form.item, a, styles, true);
                form.place();
            }
        }
        // Required groups and the requirements that name groups attached the code of the
        // rare settings.
        if let Some(code) = cmd.rare_code {
            (code.usage_groups)(cmd, used, form);
        }
    }
    for &i in &cmd.positionals {
        let a = &cmd.args[i];
        if !shown(a) {
            continue;
        }
        let required = (a.required || used.contains(&a.id)) && !matches!(which, Items::Optional);
        let item = &mut form.item;
        // A positional after `--` that may be left out is left out as a whole:
        // `[-- <ARGS>...]`.
        if a.last {
            item.push_styled(styles.get_literal(), if required { "--" } else { "[--" });
            item.push_str(" ");
        }
        push_positional(item, a, styles, required || a.last);
        if a.last && !required {
            item.push_styled(styles.get_literal(), "]");
        }
        form.place();
    }
}

/// Writes `<--a|--b <B>|NAME>` into the form's item: a group as usage names it, its
/// positionals by bare name; false when it has no member to show.
fn push_group(cmd: &Command, id: &str, form: &mut Form) -> bool {
    let item = &mut form.item;
    let mut shown = 0;
    for member in cmd.group_members(id) {
        let Some(a) = cmd.find_arg(member.as_str()).filter(|a| !a.hide) else {
            continue;
        };
        item.push_str(if shown == 0 { "<" } else { "|" });
        shown += 1;
        if !a.is_positional() {
            item.push_str(&arg_display(a));
        } else if a.value_names.is_empty() {
            item.push_str(a.id.as_str());
        } else {
            for (k, name) in a.value_names.iter().enumerate() {
                if k > 0 {
                    item.push_str(" ");
                }
                item.push_str(name.raw());
            }
        }
    }
    if shown > 0 {
        item.push_str(">");
    }
    shown > 0
}
