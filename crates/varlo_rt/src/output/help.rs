//! Help, usage and version texts, and the way an argument is named in messages.
use crate::builder::{Arg, ArgAction};
use crate::Command;

/// How an argument is named in messages and usage: `--name <NAME>`, `-v`, `<FILE>...`.
pub(crate) fn arg_display(arg: &Arg) -> String {
    if arg.is_positional() {
        return positional_display(arg, true);
    }
    let mut out = match (&arg.long, arg.short) {
        (Some(l), _) => format!("--{}", l),
        (None, Some(c)) => format!("-{}", c),
        (None, None) => String::new(),
    };
    if arg.takes_values() {
        out.push_str(&value_part(arg));
    }
    out
}

fn value_names(arg: &Arg) -> Vec<String> {
    if arg.value_names.is_empty() {
        vec![arg.id.as_str().to_ascii_uppercase()]
    } else {
        arg.value_names.iter().map(|n| n.to_string()).collect()
    }
}

/// What follows the option's name: ` <NAME>`, `=<NAME>`, or `[=<NAME>]` for an optional
/// value that must be attached.
fn value_part(arg: &Arg) -> String {
    let placeholder = value_placeholder(arg);
    if !arg.require_equals {
        return format!(" {}", placeholder);
    }
    if arg.range().min_values() == 0 {
        if let Some(inner) = placeholder
            .strip_prefix('[')
            .and_then(|p| p.strip_suffix(']'))
        {
            return format!("[={}]", inner);
        }
    }
    format!("={}", placeholder)
}

/// `<NAME>`, `[<NAME>]` for an optional value, `<A> <B>` for several names, `<NAME>...`.
fn value_placeholder(arg: &Arg) -> String {
    let range = arg.range();
    let names = value_names(arg);
    let mut out = names
        .iter()
        .map(|n| format!("<{}>", n))
        .collect::<Vec<_>>()
        .join(" ");
    if range.max_values() > names.len() {
        out.push_str("...");
    }
    if range.min_values() == 0 {
        out = format!("[{}]", out);
    }
    out
}

fn positional_display(arg: &Arg, required_form: bool) -> String {
    let names = value_names(arg).join("> <");
    let base = if required_form {
        format!("<{}>", names)
    } else {
        format!("[{}]", names)
    };
    if arg.is_multiple_positional() {
        format!("{}...", base)
    } else {
        base
    }
}

fn shown(arg: &Arg, long: bool) -> bool {
    !(arg.hide || (long && arg.hide_long_help) || (!long && arg.hide_short_help))
}

/// The usage line, beginning with "Usage: ".
pub(crate) fn usage(cmd: &Command) -> String {
    format!("Usage: {}", usage_body(cmd))
}

fn usage_body(cmd: &Command) -> String {
    let mut parts: Vec<String> = vec![cmd.display_bin().to_owned()];
    if cmd
        .args
        .iter()
        .any(|a| !a.is_positional() && !a.hide && !a.required)
    {
        parts.push("[OPTIONS]".into());
    }
    for a in cmd
        .args
        .iter()
        .filter(|a| !a.is_positional() && !a.hide && a.required)
    {
        parts.push(arg_display(a));
    }
    for &i in &cmd.positionals {
        let a = &cmd.args[i];
        if !a.hide {
            let p = positional_display(a, a.required);
            parts.push(if a.last { format!("[-- {}]", p) } else { p });
        }
    }
    if cmd.subcommands.iter().any(|s| !s.hide) || cmd.allow_external_subcommands {
        let name = cmd.subcommand_value_name.as_deref().unwrap_or("COMMAND");
        parts.push(if cmd.subcommand_required {
            format!("<{}>", name)
        } else {
            format!("[{}]", name)
        });
    }
    parts.join(" ")
}

/// One line of a help section: the left column and the text beside or below it.
struct Entry {
    left: String,
    text: String,
}

/// Whether `--help` shows more than `-h`: long texts, or possible values with their own help.
fn has_long_texts(cmd: &Command) -> bool {
    cmd.long_about.is_some()
        || cmd.before_long_help.is_some()
        || cmd.after_long_help.is_some()
        || cmd.args.iter().any(|a| {
            a.long_help.is_some()
                || (a.takes_values()
                    && !a.hide_possible_values
                    && a.value_parser
                        .as_ref()
                        .and_then(|p| p.possible_values_vec())
                        .is_some_and(|pv| {
                            pv.iter()
                                .any(|p| !p.is_hide_set() && p.get_help().is_some())
                        }))
        })
}

fn arg_text(cmd: &Command, arg: &Arg, long: bool) -> String {
    let differs = has_long_texts(cmd);
    let mut text = match arg.get_action() {
        ArgAction::Help if differs && long => "Print help (see a summary with '-h')".to_owned(),
        ArgAction::Help if differs => "Print help (see more with '--help')".to_owned(),
        _ if long => arg
            .long_help
            .as_ref()
            .or(arg.help.as_ref())
            .map(|h| h.to_string())
            .unwrap_or_default(),
        _ => arg.help.as_ref().map(|h| h.to_string()).unwrap_or_default(),
    };
    let mut tags: Vec<String> = Vec::new();
    if arg.takes_values() && !arg.hide_default_value && !arg.default_vals.is_empty() {
        let vals: Vec<String> = arg
            .default_vals
            .iter()
            .map(|v| {
                let s = v.to_string_lossy();
                if s.contains(char::is_whitespace) {
                    format!("\"{}\"", s)
                } else {
                    s.into_owned()
                }
            })
            .collect();
        tags.push(format!("[default: {}]", vals.join(", ")));
    }
    if let Some(env) = arg.env.as_deref().filter(|_| !arg.hide_env) {
        let value = if arg.hide_env_values {
            String::new()
        } else {
            std::env::var_os(env)
                .map(|v| format!("={}", v.to_string_lossy()))
                .unwrap_or_else(|| "=".into())
        };
        tags.push(format!("[env: {}{}]", env.to_string_lossy(), value));
    }
    let possible = arg
        .value_parser
        .as_ref()
        .filter(|_| arg.takes_values() && !arg.hide_possible_values)
        .and_then(|p| p.possible_values_vec())
        .unwrap_or_default();
    let possible: Vec<_> = possible.into_iter().filter(|p| !p.is_hide_set()).collect();
    let listed = long && possible.iter().any(|p| p.get_help().is_some());
    if !possible.is_empty() && !listed {
        let names: Vec<&str> = possible.iter().map(|p| p.get_name()).collect();
        tags.push(format!("[possible values: {}]", names.join(", ")));
    }
    let aliases: Vec<String> = arg
        .aliases
        .iter()
        .filter(|(_, v)| *v)
        .map(|(n, _)| format!("--{}", n))
        .collect();
    if !aliases.is_empty() {
        tags.push(format!("[aliases: {}]", aliases.join(", ")));
    }
    let shorts: Vec<String> = arg
        .short_aliases
        .iter()
        .filter(|(_, v)| *v)
        .map(|(c, _)| format!("-{}", c))
        .collect();
    if !shorts.is_empty() {
        tags.push(format!("[short aliases: {}]", shorts.join(", ")));
    }
    for t in tags {
        if text.is_empty() {
            text = t;
        } else if long && text.contains('\n') {
            text.push_str("\n\n");
            text.push_str(&t);
        } else {
            text.push(' ');
            text.push_str(&t);
        }
    }
    if listed {
        let width = possible
            .iter()
            .map(|p| p.get_name().len())
            .max()
            .unwrap_or(0);
        let mut list = String::from("Possible values:");
        for p in &possible {
            match p.get_help() {
                Some(h) => list.push_str(&format!(
                    "\n- {:<w$} {}",
                    format!("{}:", p.get_name()),
                    h,
                    w = width + 1
                )),
                None => list.push_str(&format!("\n- {}", p.get_name())),
            }
        }
        if text.is_empty() {
            text = list;
        } else {
            text.push_str("\n\n");
            text.push_str(&list);
        }
    }
    text
}

fn option_left(arg: &Arg) -> String {
    let mut out = match (arg.short, &arg.long) {
        (Some(c), Some(l)) => format!("-{}, --{}", c, l),
        (Some(c), None) => format!("-{}", c),
        (None, Some(l)) => format!("    --{}", l),
        (None, None) => String::new(),
    };
    if arg.takes_values() {
        out.push_str(&value_part(arg));
    }
    out
}

/// The help text; `long` selects the `--help` form.
pub(crate) fn render_help(cmd: &Command, long: bool) -> String {
    let mut out = String::new();
    let before = if long {
        cmd.before_long_help.as_ref().or(cmd.before_help.as_ref())
    } else {
        cmd.before_help.as_ref()
    };
    if let Some(b) = before {
        out.push_str(&b.plain());
        out.push_str("\n\n");
    }
    let about = if long {
        cmd.long_about.as_ref().or(cmd.about.as_ref())
    } else {
        cmd.about.as_ref()
    };
    if let Some(a) = about {
        out.push_str(a.plain().trim_end());
        out.push_str("\n\n");
    }
    out.push_str(&usage(cmd));
    out.push('\n');

    // Sections in order: commands, arguments, options, then custom headings as first met.
    let mut sections: Vec<(String, Vec<Entry>)> = Vec::new();
    let mut subs: Vec<&Command> = cmd.subcommands.iter().filter(|s| !s.hide).collect();
    subs.sort_by_key(|s| s.display_order.unwrap_or(usize::MAX));
    if !subs.is_empty() {
        let entries = subs
            .iter()
            .map(|s| {
                let mut text = s.about.as_ref().map(|a| a.to_string()).unwrap_or_default();
                let visible: Vec<&str> = s
                    .aliases
                    .iter()
                    .filter(|(_, v)| *v)
                    .map(|(n, _)| n.as_str())
                    .collect();
                if !visible.is_empty() {
                    let tag = format!("[aliases: {}]", visible.join(", "));
                    text = if text.is_empty() {
                        tag
                    } else {
                        format!("{} {}", text, tag)
                    };
                }
                Entry {
                    left: s.name.to_string(),
                    text,
                }
            })
            .collect();
        let heading = cmd
            .subcommand_help_heading
            .as_deref()
            .unwrap_or("Commands")
            .to_owned();
        sections.push((heading, entries));
    }
    let mut positionals: Vec<&crate::Arg> = cmd.positionals.iter().map(|&i| &cmd.args[i]).collect();
    positionals.retain(|a| shown(a, long));
    let mut options: Vec<&crate::Arg> = cmd
        .args
        .iter()
        .filter(|a| !a.is_positional() && shown(a, long))
        .collect();
    options.sort_by_key(|a| a.display_order.unwrap_or(usize::MAX));
    let push =
        |heading: &str, entry: Entry, sections: &mut Vec<(String, Vec<Entry>)>| match sections
            .iter_mut()
            .find(|(h, _)| h == heading)
        {
            Some((_, list)) => list.push(entry),
            None => sections.push((heading.to_owned(), vec![entry])),
        };
    // Reserve the default sections so that custom headings come after them.
    if !positionals.is_empty() && positionals.iter().any(|a| a.get_help_heading().is_none()) {
        sections.push(("Arguments".into(), Vec::new()));
    }
    if options.iter().any(|a| a.get_help_heading().is_none()) {
        sections.push(("Options".into(), Vec::new()));
    }
    for a in positionals {
        let heading = a.get_help_heading().unwrap_or("Arguments").to_owned();
        let entry = Entry {
            left: positional_display(a, a.required),
            text: arg_text(cmd, a, long),
        };
        push(&heading, entry, &mut sections);
    }
    for a in options {
        let heading = a.get_help_heading().unwrap_or("Options").to_owned();
        let entry = Entry {
            left: option_left(a),
            text: arg_text(cmd, a, long),
        };
        push(&heading, entry, &mut sections);
    }

    let next_line = cmd.next_line_help || (long && has_long_texts(cmd));
    let width = sections
        .iter()
        .flat_map(|(_, e)| e.iter())
        .map(|e| e.left.chars().count())
        .max()
        .unwrap_or(0);
    let commands_heading = cmd.subcommand_help_heading.as_deref().unwrap_or("Commands");
    for (n_section, (heading, entries)) in sections.iter().enumerate() {
        if entries.is_empty() {
            continue;
        }
        // Subcommand lists stay one line per entry even in the long form.
        let next_line =
            next_line && !(n_section == 0 && !subs.is_empty() && heading == commands_heading);
        out.push('\n');
        out.push_str(heading);
        out.push_str(":\n");
        for (n, e) in entries.iter().enumerate() {
            if next_line {
                if n > 0 {
                    out.push('\n');
                }
                out.push_str("  ");
                out.push_str(&e.left);
                out.push('\n');
                for line in e.text.lines() {
                    if line.is_empty() {
                        out.push('\n');
                    } else {
                        out.push_str("          ");
                        out.push_str(line);
                        out.push('\n');
                    }
                }
            } else {
                let mut lines = e.text.lines();
                let first = lines.next().unwrap_or("");
                let pad = width - e.left.chars().count();
                let line = format!("  {}{}  {}", e.left, " ".repeat(pad), first);
                out.push_str(line.trim_end());
                out.push('\n');
                for rest in lines {
                    if rest.is_empty() {
                        out.push('\n');
                    } else {
                        out.push_str(&" ".repeat(width + 4));
                        out.push_str(rest);
                        out.push('\n');
                    }
                }
            }
        }
    }
    let after = if long {
        cmd.after_long_help.as_ref().or(cmd.after_help.as_ref())
    } else {
        cmd.after_help.as_ref()
    };
    if let Some(a) = after {
        out.push('\n');
        out.push_str(a.plain().trim_end());
        out.push('\n');
    }
    out
}

/// The version line: name and version, ending in a line feed.
pub(crate) fn render_version(cmd: &Command, long: bool) -> String {
    let name = cmd.display_name.as_deref().unwrap_or(&cmd.name);
    let version = if long {
        cmd.long_version.as_ref().or(cmd.version.as_ref())
    } else {
        cmd.version.as_ref()
    };
    format!("{} {}\n", name, version.map(|v| v.as_str()).unwrap_or(""))
}
