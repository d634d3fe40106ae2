//! Help templates: text with `{tag}`s that stand for the parts of the help. The default layout
//! is itself a template.
use super::help::{newlines, Help};
use super::text::AsRaw;
use crate::builder::StyledStr;

/// The layout of every help without a template of its own, written directly: the template
/// `{before-help}{about-with-newline}\n{usage-heading} {usage}\n\n{all-args}{after-help}`,
/// without `\n\n{all-args}` when there is nothing to list. Only a program that sets a
/// template of its own carries the code that reads one.
pub(crate) fn default_layout(help: &Help, with_args: bool) -> StyledStr {
    let mut out = StyledStr::new();
    // The texts before and after the help attached the code of the rare settings.
    let code = help.cmd.rare_code;
    if let Some(code) = code {
        (code.help_texts)(help, &mut out, false);
    }
    about(help, &mut out, false, true);
    out.push_str("\n");
    out.push_styled(help.styles.get_usage(), "Usage:");
    out.push_str(" ");
    super::usage::usage_body(help.cmd, &mut out);
    if with_args {
        out.push_str("\n\n");
        help.all_args(&mut out);
    }
    if let Some(code) = code {
        (code.help_texts)(help, &mut out, true);
    }
    out
}

/// The help `template` describes; an unknown tag stays as written.
pub(crate) fn expand(template: &str, help: &Help) -> StyledStr {
    let mut out = StyledStr::new();
    let mut rest = template;
    while let Some(open) = rest.find('{') {
        out.push_str(&rest[..open]);
        let after = &rest[open + 1..];
        match after.find('}') {
            Some(close) if tag(&after[..close], help, &mut out) => rest = &after[close + 1..],
            _ => {
                out.push_str("{");
                rest = after;
            }
        }
    }
    out.push_str(rest);
    out
}

/// Writes the part `name` stands for; false for a name that is no tag.
fn tag(name: &str, help: &Help, out: &mut StyledStr) -> bool {
    let cmd = help.cmd;
    match name {
        "name" => out.push_str(cmd.display_name.as_deref().unwrap_or(&cmd.name)),
        "bin" => out.push_str(cmd.display_bin()),
        "version" => {
            if let Some(v) = &cmd.version {
                out.push_str(v);
            }
        }
        "author" => author(help, out, false, false),
        "author-with-newline" => author(help, out, false, true),
        "author-section" => author(help, out, true, true),
        "about" => about(help, out, false, false),
        "about-with-newline" => about(help, out, false, true),
        "about-section" => about(help, out, true, true),
        "usage-heading" => out.push_styled(help.styles.get_usage(), "Usage:"),
        "usage" => super::usage::usage_body(cmd, out),
        "all-args" => help.all_args(out),
        "options" => help.options(out),
        "positionals" => help.positionals(out),
        "subcommands" => help.subcommands(out),
        "tab" => out.push_str("  "),
        "before-help" => before_help(help, out),
        "after-help" => after_help(help, out),
        _ => return false,
    }
    true
}

/// The text before the help (`after` false) or after it.
pub(crate) fn help_text(help: &Help, out: &mut StyledStr, after: bool) {
    if after {
        after_help(help, out);
    } else {
        before_help(help, out);
    }
}

fn before_help(help: &Help, out: &mut StyledStr) {
    if let Some(text) = help.before_help() {
        help.wrapped(out, newlines(text.raw()).as_raw());
        out.push_str("\n\n");
    }
}

fn after_help(help: &Help, out: &mut StyledStr) {
    if let Some(text) = help.after_help() {
        out.push_str("\n\n");
        help.wrapped(out, newlines(text.raw()).as_raw());
    }
}

fn author(help: &Help, out: &mut StyledStr, before: bool, after: bool) {
    if let Some(author) = &help.cmd.author {
        if before {
            out.push_str("\n");
        }
        help.wrapped(out, author);
        if after {
            out.push_str("\n");
        }
    }
}

fn about(help: &Help, out: &mut StyledStr, before: bool, after: bool) {
    if let Some(about) = help.about() {
        if before {
            out.push_str("\n");
        }
        help.wrapped(out, newlines(about.raw()).as_raw().trim_end());
        if after {
            out.push_str("\n");
        }
    }
}
