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
    styled_arg(arg, &Styles::plain(), arg.required).to_string()
}

/// How an argument is named where it is wanted, as lists of missing arguments do: a
/// positional in its required form, `<FILE>`.
pub(crate) fn required_display(arg: &Arg) -> String {
    styled_arg(arg, &Styles::plain(), true).to_string()
}

/// The usage form of an argument, styled: literals for the flag, placeholders for values;
/// a positional in its `required` form or not.
fn styled_arg(arg: &Arg, styles: &Styles, required: bool) -> StyledStr {
    let mut out = StyledStr::new();
    if arg.is_positional() {
        out.push_styled(styles.get_placeholder(), &positional_form(arg, required));
        return out;
    }
    let flag = match (&arg.long, arg.short) {
        (Some(l), _) => format!("--{}", l.raw()),
        (None, Some(c)) => format!("-{}", c),
        (None, None) => String::new(),
    };
    out.push_styled(styles.get_literal(), &flag);
    push_value_part(&mut out, arg, styles);
    out
}

fn value_names(arg: &Arg) -> Vec<String> {
    if arg.value_names.is_empty() {
        vec![arg.id.as_str().to_owned()]
    } else {
        arg.value_names.iter().map(|n| n.raw().to_owned()).collect()
    }
}

/// What follows the option's name: ` <NAME>`, `=<NAME>`, `[=<NAME>]` for an optional value
/// that must be attached, or `...` for a counted flag.
pub(crate) fn push_value_part(out: &mut StyledStr, arg: &Arg, styles: &Styles) {
    if !arg.takes_values() {
        if *arg.get_action() == ArgAction::Count {
            out.push_styled(styles.get_literal(), "...");
        }
        return;
    }
    let placeholder = value_placeholder(arg);
    let placeholder_style = styles.get_placeholder();
    if !arg.require_equals {
        out.push_str(" ");
        out.push_styled(placeholder_style, &placeholder);
        return;
    }
    if arg.range().min_values() == 0 {
        if let Some(inner) = placeholder
            .strip_prefix('[')
            .and_then(|p| p.strip_suffix(']'))
        {
            out.push_styled(placeholder_style, "[=");
            out.push_styled(placeholder_style, inner);
            out.push_styled(placeholder_style, "]");
            return;
        }
    }
    out.push_styled(styles.get_literal(), "=");
    out.push_styled(placeholder_style, &placeholder);
}

/// The names shown for one occurrence: a single name stands for each of the values the
/// argument needs at least (`<N> <N>` for exactly two).
fn shown_names(arg: &Arg) -> Vec<String> {
    let mut names = value_names(arg);
    if names.len() == 1 {
        let min = arg.range().min_values().clamp(1, 16);
        names = vec![names[0].clone(); min];
    }
    names
}

/// Whether more values may follow the names shown.
fn more_values(arg: &Arg, shown: usize) -> bool {
    arg.range().max_values() > shown
        || (arg.is_positional() && *arg.get_action() == ArgAction::Append)
}

/// `<NAME>`, `[<NAME>]` for an optional value, `<A> <B>` for several names, `<NAME>...`.
fn value_placeholder(arg: &Arg) -> String {
    let names = shown_names(arg);
    let mut out = names
        .iter()
        .map(|n| format!("<{}>", n))
        .collect::<Vec<_>>()
        .join(" ");
    if more_values(arg, names.len()) {
        out.push_str("...");
    }
    if arg.range().min_values() == 0 {
        out = format!("[{}]", out);
    }
    out
}

/// `<FILE>` (required form) or `[FILE]`, `<A> <B>` for several values, with `...` when more
/// may follow.
pub(crate) fn positional_form(arg: &Arg, required_form: bool) -> String {
    let names = shown_names(arg);
    let required = required_form && arg.range().min_values() > 0;
    let mut out = names
        .iter()
        .map(|n| {
            if required {
                format!("<{}>", n)
            } else {
                format!("[{}]", n)
            }
        })
        .collect::<Vec<_>>()
        .join(" ");
    if more_values(arg, names.len()) {
        out.push_str("...");
    }
    out
}

/// How a usage line names the command: its full name, and a subcommand that flags also
/// select with them, `prog {sync|--sync|-S}`.
pub(crate) fn usage_name(cmd: &Command) -> String {
    let bin = cmd.display_bin();
    if cmd.long_flag.is_none() && cmd.short_flag.is_none() {
        return bin.to_owned();
    }
    let Some(parent) = bin
        .strip_suffix(cmd.name.as_str())
        .filter(|p| p.ends_with(' '))
    else {
        return bin.to_owned();
    };
    let mut names = cmd.name.to_string();
    if let Some(l) = &cmd.long_flag {
        names.push_str(&format!("|--{}", l.raw()));
    }
    if let Some(c) = cmd.short_flag {
        names.push_str(&format!("|-{}", c));
    }
    format!("{}{{{}}}", parent, names)
}

/// The usage, beginning with the styled "Usage:" heading.
pub(crate) fn usage(cmd: &Command) -> StyledStr {
    let styles = cmd.get_styles();
    let mut out = StyledStr::new();
    out.push_styled(styles.get_usage(), "Usage:");
    out.push_str(" ");
    out.push_styled_str(&usage_body(cmd));
    out
}

/// One usage form: the program name and the items after it, each kept whole when wrapping.
type Form = Vec<StyledStr>;

/// The usage without its heading, wrapped to the help's width: every form on its own line,
/// indented under the first, and a form too long for the line continued under its first item.
pub(crate) fn usage_body(cmd: &Command) -> StyledStr {
    if let Some(text) = &cmd.override_usage {
        return StyledStr::from(text.raw());
    }
    let width = super::terminal::help_width(cmd);
    let mut forms = command_forms(cmd);
    if cmd.flatten_help {
        for sub in cmd.subcommands.iter().filter(|s| !s.hide) {
            forms.extend(command_forms(sub));
        }
    }
    let mut out = StyledStr::new();
    for (n, form) in forms.iter().enumerate() {
        if n > 0 {
            out.push_str("\n");
            out.push_str(USAGE_INDENT);
        }
        lay_out(form, width, &mut out);
    }
    out
}

fn lay_out(form: &Form, width: usize, out: &mut StyledStr) {
    let mut items = form.iter();
    let Some(bin) = items.next() else {
        return;
    };
    out.push_styled_str(bin);
    let mut column = USAGE_INDENT.len() + display_width(bin.as_raw());
    let mut indent = column + 1;
    if indent * 2 > width {
        indent = USAGE_INDENT.len() + 4;
    }
    for item in items {
        let w = display_width(item.as_raw());
        if column + 1 + w > width && column > indent {
            out.push_str("\n");
            out.push_str(&" ".repeat(indent));
            column = indent;
        } else {
            out.push_str(" ");
            column += 1;
        }
        out.push_styled_str(item);
        column += w;
    }
}

/// The usage forms of `cmd`: one, or two when the subcommand replaces the command's own
/// required arguments.
fn command_forms(cmd: &Command) -> Vec<Form> {
    let styles = cmd.get_styles();
    let mut bin = StyledStr::new();
    bin.push_styled(styles.get_literal(), &usage_name(cmd));
    let mut form = vec![bin.clone()];
    form.extend(items(cmd, styles, Items::Help));
    let has_subcommands = cmd.has_visible_subcommands() || cmd.allow_external_subcommands;
    // Subcommands, external ones too, attached their code.
    match cmd.subcommand_code {
        Some(code) if has_subcommands && !cmd.flatten_help => (code.usage_forms)(cmd, form, bin),
        _ => vec![form],
    }
}

/// The usage forms of a command with subcommands, from its own form and its name.
pub(crate) fn subcommand_forms(cmd: &Command, mut form: Form, bin: StyledStr) -> Vec<Form> {
    let styles = cmd.get_styles();
    let placeholder = |text: &str| {
        let mut s = StyledStr::new();
        s.push_styled(styles.get_placeholder(), text);
        s
    };
    let name = cmd
        .subcommand_value_name
        .as_ref()
        .map_or("COMMAND", |n| n.raw());
    if cmd.subcommand_negates_reqs || cmd.args_conflicts_with_subcommands {
        let mut second = vec![bin];
        if !cmd.args_conflicts_with_subcommands {
            second.extend(items(cmd, styles, Items::Optional));
        }
        second.push(placeholder(&format!("<{}>", name)));
        vec![form, second]
    } else {
        let sub = if cmd.subcommand_required {
            format!("<{}>", name)
        } else {
            format!("[{}]", name)
        };
        form.push(placeholder(&sub));
        vec![form]
    }
}

/// Whether `[OPTIONS]` stands for something: an optional, visible option other than help and
/// version.
fn needs_options_tag(cmd: &Command) -> bool {
    cmd.args.iter().any(|a| {
        !a.is_positional()
            && !a.hide
            && !a.required
            && !matches!(
                a.get_action(),
                ArgAction::Help | ArgAction::HelpShort | ArgAction::HelpLong | ArgAction::Version
            )
            && !in_required_group(cmd, a)
    })
}

fn in_required_group(cmd: &Command, arg: &Arg) -> bool {
    cmd.groups
        .iter()
        .filter(|g| g.required)
        .any(|g| cmd.group_members(g.id.as_str()).contains(&arg.id))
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

/// The items of a usage form after the program's name: `[OPTIONS]`, the required options
/// (then the given ones), the required groups, then the positionals in order.
fn items(cmd: &Command, styles: &Styles, which: Items) -> Vec<StyledStr> {
    let mut items = Vec::new();
    let placeholder = |text: &str| {
        let mut s = StyledStr::new();
        s.push_styled(styles.get_placeholder(), text);
        s
    };
    let literal = |text: &str| {
        let mut s = StyledStr::new();
        s.push_styled(styles.get_literal(), text);
        s
    };
    let used: &[Id] = match which {
        Items::Given(used) => used,
        Items::Help | Items::Optional => &[],
    };
    if !matches!(which, Items::Given(_)) && needs_options_tag(cmd) {
        items.push(placeholder("[OPTIONS]"));
    }
    let grouped = |a: &Arg| in_required_group(cmd, a);
    let named = |id: &Id| used.contains(id);
    let wanted = |a: &Arg| !a.hide && !grouped(a) && (a.required || named(&a.id));
    if !matches!(which, Items::Optional) {
        // The required options in their order, then the given ones in theirs.
        let required = cmd.args.iter().filter(|a| a.required);
        let given = used.iter().filter_map(|id| cmd.find_arg(id.as_str()));
        let mut shown: Vec<&Id> = Vec::new();
        for a in required.chain(given) {
            if !a.is_positional() && wanted(a) && !shown.contains(&&a.id) {
                shown.push(&a.id);
                items.push(styled_arg(a, styles, true));
            }
        }
        for g in cmd.groups.iter().filter(|g| g.required || named(&g.id)) {
            if let Some(item) = group_item(cmd, g.id.as_str()) {
                items.push(item);
            }
        }
    }
    for &i in &cmd.positionals {
        let a = &cmd.args[i];
        if a.hide || grouped(a) {
            continue;
        }
        let wanted = wanted(a);
        let optional = matches!(which, Items::Optional);
        let mut item = StyledStr::new();
        // A positional after `--` that may be left out is left out as a whole:
        // `[-- <ARGS>...]`.
        match (a.last, wanted && !optional) {
            (false, required) => {
                item.push_styled_str(&placeholder(&positional_form(a, required)));
            }
            (true, true) => {
                item.push_styled_str(&literal("--"));
                item.push_str(" ");
                item.push_styled_str(&placeholder(&positional_form(a, true)));
            }
            (true, false) => {
                item.push_styled_str(&literal("[--"));
                item.push_str(" ");
                item.push_styled_str(&placeholder(&positional_form(a, true)));
                item.push_styled_str(&literal("]"));
            }
        }
        items.push(item);
    }
    items
}

/// `<--a|--b <B>|NAME>`: a group as usage names it, its positionals by bare name; `None`
/// when it has no member to show.
fn group_item(cmd: &Command, id: &str) -> Option<StyledStr> {
    let members: Vec<String> = cmd
        .group_members(id)
        .iter()
        .filter_map(|id| cmd.find_arg(id.as_str()))
        .filter(|a| !a.hide)
        .map(|a| {
            if a.is_positional() {
                value_names(a).join(" ")
            } else {
                arg_display(a)
            }
        })
        .collect();
    if members.is_empty() {
        return None;
    }
    Some(StyledStr::from(format!("<{}>", members.join("|"))))
}

/// The usage shown with an error about what was given (a missing or a conflicting
/// argument): the program with the required arguments and those `used`, nothing optional.
pub(crate) fn error_usage(cmd: &Command, used: &[Id]) -> StyledStr {
    if cmd.override_usage.is_some() {
        return usage(cmd);
    }
    let styles = cmd.get_styles();
    let mut bin = StyledStr::new();
    bin.push_styled(styles.get_literal(), &usage_name(cmd));
    let mut form = vec![bin];
    form.extend(items(cmd, styles, Items::Given(used)));
    if cmd.subcommand_required && (cmd.has_visible_subcommands() || cmd.allow_external_subcommands)
    {
        let name = cmd
            .subcommand_value_name
            .as_ref()
            .map_or("COMMAND", |n| n.raw());
        let mut s = StyledStr::new();
        s.push_styled(styles.get_placeholder(), &format!("<{}>", name));
        form.push(s);
    }
    let mut out = StyledStr::new();
    out.push_styled(styles.get_usage(), "Usage:");
    out.push_str(" ");
    lay_out(&form, super::terminal::help_width(cmd), &mut out);
    out
}
