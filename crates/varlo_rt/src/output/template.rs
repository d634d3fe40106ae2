//! Help templates: text with `{tag}`s that stand for the parts of the help. The default layout
//! is itself a template.
use super::help::{newlines, Help};
use super::text::AsRaw;
use crate::builder::StyledStr;

/// The layout of every help without a template of its own.
pub(crate) const DEFAULT: &str =
    "{before-help}{about-with-newline}\n{usage-heading} {usage}\n\n{all-args}{after-help}";

/// The layout when there is nothing to list (no arguments, no subcommands).
pub(crate) const DEFAULT_NO_ARGS: &str =
    "{before-help}{about-with-newline}\n{usage-heading} {usage}{after-help}";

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
        "usage" => out.push_styled_str(&super::usage::usage_body(cmd)),
        "all-args" => out.push_styled_str(&help.all_args()),
        "options" => out.push_styled_str(&help.options()),
        "positionals" => out.push_styled_str(&help.positionals()),
        "subcommands" => out.push_styled_str(&help.subcommands()),
        "tab" => out.push_str("  "),
        "before-help" => {
            if let Some(text) = help.before_help() {
                out.push_styled_str(&help.wrapped(&newlines(text.raw())));
                out.push_str("\n\n");
            }
        }
        "after-help" => {
            if let Some(text) = help.after_help() {
                out.push_str("\n\n");
                out.push_styled_str(&help.wrapped(&newlines(text.raw())));
            }
        }
        _ => return false,
    }
    true
}

fn author(help: &Help, out: &mut StyledStr, before: bool, after: bool) {
    if let Some(author) = &help.cmd.author {
        if before {
            out.push_str("\n");
        }
        out.push_styled_str(&help.wrapped(author));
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
        out.push_styled_str(&help.wrapped(newlines(about.raw()).trim_end()));
        if after {
            out.push_str("\n");
        }
    }
}
