//! What a page says about a command, read through the command's getters, apart from how
//! roff or Markdown writes it: both formats take it from here, so they cannot drift.
use varlo::builder::PossibleValue;
use varlo::{Arg, ArgAction, Command};

/// The place of what has no display order of its own, as the help sorts it: after the
/// counted ones.
const UNORDERED: usize = 999;

/// A piece of an argument's form as it is shown.
#[derive(Debug, Clone, PartialEq, Eq)]
pub(crate) enum Piece {
    /// Typed as it is: a flag, a subcommand's name.
    Literal(String),
    /// Stands for a value: a value name.
    Value(String),
    /// Punctuation and spaces between the others.
    Text(&'static str),
}

/// One item of a form, like `-C <DIR>` or `[FILES]...`.
pub(crate) type Form = Vec<Piece>;

/// The plain text of a form.
pub(crate) fn plain(form: &[Piece]) -> String {
    form.iter()
        .map(|p| match p {
            Piece::Literal(s) | Piece::Value(s) => s.as_str(),
            Piece::Text(s) => s,
        })
        .collect()
}

/// The name of the page: `prog` for the program, `prog-remote-add` for a subcommand.
pub(crate) fn page_name(cmd: &Command) -> &str {
    cmd.get_display_name().unwrap_or(cmd.get_name())
}

/// The program and subcommand names as they are typed: `prog remote add`.
pub(crate) fn bin_name(cmd: &Command) -> &str {
    cmd.get_bin_name().unwrap_or(cmd.get_name())
}

/// The program a page belongs to, with its version: `prog 1.2.0`.
pub(crate) fn source(cmd: &Command) -> String {
    let program = bin_name(cmd).split(' ').next().unwrap_or_default();
    match cmd.get_version() {
        Some(v) => format!("{} {}", program, v),
        None => program.to_owned(),
    }
}

/// A text with each `{n}` (the older way to write a line break) made a line feed.
fn newlines(text: String) -> String {
    if text.contains("{n}") {
        text.replace("{n}", "\n")
    } else {
        text
    }
}

/// The paragraphs of a text: runs of lines between blank lines, lines trimmed at the end.
pub(crate) fn paragraphs(text: &str) -> Vec<Vec<&str>> {
    let mut out: Vec<Vec<&str>> = Vec::new();
    let mut current: Vec<&str> = Vec::new();
    for line in text.lines() {
        let line = line.trim_end();
        if line.trim_start().is_empty() {
            if !current.is_empty() {
                out.push(std::mem::take(&mut current));
            }
        } else {
            current.push(line);
        }
    }
    if !current.is_empty() {
        out.push(current);
    }
    out
}

/// The description: the long one, else the short one.
pub(crate) fn description(cmd: &Command) -> Option<String> {
    cmd.get_long_about()
        .or(cmd.get_about())
        .map(|t| newlines(t.to_string()))
        .filter(|t| !t.trim().is_empty())
}

/// The one line beside the name: the short description, else the first paragraph of the
/// long one, its lines joined.
pub(crate) fn summary(cmd: &Command) -> Option<String> {
    let text = newlines(cmd.get_about().or(cmd.get_long_about())?.to_string());
    let first = paragraphs(&text).into_iter().next()?;
    Some(first.iter().map(|l| l.trim()).collect::<Vec<_>>().join(" "))
}

/// The text after everything else: the long one, else the short one.
pub(crate) fn extra(cmd: &Command) -> Option<String> {
    cmd.get_after_long_help()
        .or(cmd.get_after_help())
        .map(|t| newlines(t.to_string()))
        .filter(|t| !t.trim().is_empty())
}

/// The version: the long one, else the short one.
pub(crate) fn version(cmd: &Command) -> Option<&str> {
    cmd.get_long_version()
        .or(cmd.get_version())
        .filter(|v| !v.trim().is_empty())
}

/// The authors.
pub(crate) fn authors(cmd: &Command) -> Option<&str> {
    cmd.get_author().filter(|a| !a.trim().is_empty())
}

/// Whether an argument is shown: the page is the long form of the help.
fn shown(arg: &Arg) -> bool {
    !arg.is_hide_set() && !arg.is_hide_long_help_set()
}

fn display_order(order: usize) -> usize {
    if order == usize::MAX {
        UNORDERED
    } else {
        order
    }
}

/// The options in the help's order: by display order, then `-a`, `-A`, `-b`, ..., a
/// long-only option by its long name.
pub(crate) fn options(cmd: &Command) -> Vec<&Arg> {
    let mut options: Vec<(usize, String, &Arg)> = cmd
        .get_opts()
        .filter(|a| shown(a))
        .map(|a| {
            let name = match (a.get_short(), a.get_long()) {
                (Some(c), _) => {
                    let mut key = c.to_ascii_lowercase().to_string();
                    key.push(if c.is_ascii_lowercase() { '0' } else { '1' });
                    key
                }
                (None, Some(l)) => l.to_owned(),
                (None, None) => String::new(),
            };
            (display_order(a.get_display_order()), name, a)
        })
        .collect();
    // Stable, so that equal keys keep the order the arguments were added in.
    options.sort_by(|a, b| (a.0, &a.1).cmp(&(b.0, &b.1)));
    options.into_iter().map(|(_, _, a)| a).collect()
}

/// The positionals in the order they are read: those with an index first, in index order,
/// then the rest as they were added.
pub(crate) fn positionals(cmd: &Command) -> Vec<&Arg> {
    let mut positionals: Vec<&Arg> = cmd.get_positionals().collect();
    positionals.sort_by_key(|a| a.get_index().unwrap_or(usize::MAX));
    positionals.retain(|a| shown(a));
    positionals
}

/// The subcommands shown in help: by display order, then by name.
pub(crate) fn subcommands(cmd: &Command) -> Vec<&Command> {
    let mut subs: Vec<&Command> = cmd.get_subcommands().filter(|s| !s.is_hide_set()).collect();
    subs.sort_by(|a, b| {
        (display_order(a.get_display_order()), a.get_name())
            .cmp(&(display_order(b.get_display_order()), b.get_name()))
    });
    subs
}

/// The subcommands that get a page (or a section) of their own: the visible ones but the
/// generated `help`, which takes only the names of the others.
pub(crate) fn documented_subcommands(cmd: &Command) -> Vec<&Command> {
    let mut subs = subcommands(cmd);
    subs.retain(|s| !s.is_help_subcommand());
    subs
}

fn takes_values(arg: &Arg) -> bool {
    arg.get_action().takes_values() && arg.get_num_args().is_none_or(|r| r.takes_values())
}

fn min_values(arg: &Arg) -> usize {
    arg.get_num_args().map_or(1, |r| r.min_values())
}

fn max_values(arg: &Arg) -> usize {
    arg.get_num_args().map_or(1, |r| r.max_values())
}

/// The names shown for one occurrence: a single name stands for each of the values the
/// argument needs at least (`<N> <N>` for exactly two).
fn shown_names(arg: &Arg) -> Vec<String> {
    let mut names: Vec<String> = match arg.get_value_names() {
        Some(names) => names.iter().map(|n| n.to_string()).collect(),
        None => vec![arg.get_id().to_string()],
    };
    if names.len() == 1 {
        let min = min_values(arg).clamp(1, 16);
        names = vec![names[0].clone(); min];
    }
    names
}

/// Whether more values may follow the names shown.
fn more_values(arg: &Arg, shown: usize) -> bool {
    max_values(arg) > shown || (arg.is_positional() && *arg.get_action() == ArgAction::Append)
}

/// `<A> <B>`, `<NAME>...`: the values of one occurrence of an option.
fn push_placeholders(form: &mut Form, arg: &Arg) {
    let names = shown_names(arg);
    let count = names.len();
    for (n, name) in names.into_iter().enumerate() {
        if n > 0 {
            form.push(Piece::Text(" "));
        }
        form.push(Piece::Text("<"));
        form.push(Piece::Value(name));
        form.push(Piece::Text(">"));
    }
    if more_values(arg, count) {
        form.push(Piece::Text("..."));
    }
}

/// What follows an option's name: ` <NAME>`, `=<NAME>`, `[=<NAME>]`, ` [<NAME>]`, or `...`
/// for a counted flag.
fn push_value_part(form: &mut Form, arg: &Arg) {
    if !takes_values(arg) {
        if *arg.get_action() == ArgAction::Count {
            form.push(Piece::Text("..."));
        }
        return;
    }
    let optional = min_values(arg) == 0;
    form.push(match (arg.is_require_equals_set(), optional) {
        (false, false) => Piece::Text(" "),
        (false, true) => Piece::Text(" ["),
        (true, false) => Piece::Literal("=".into()),
        (true, true) => Piece::Text("[="),
    });
    push_placeholders(form, arg);
    if optional {
        form.push(Piece::Text("]"));
    }
}

/// `<FILE>` (required) or `[FILE]`, with `...` when more may follow.
fn positional_form(arg: &Arg, required: bool) -> Form {
    let names = shown_names(arg);
    let count = names.len();
    let required = required && min_values(arg) > 0;
    let mut form = Form::new();
    for (n, name) in names.into_iter().enumerate() {
        if n > 0 {
            form.push(Piece::Text(" "));
        }
        form.push(Piece::Text(if required { "<" } else { "[" }));
        form.push(Piece::Value(name));
        form.push(Piece::Text(if required { ">" } else { "]" }));
    }
    if more_values(arg, count) {
        form.push(Piece::Text("..."));
    }
    form
}

/// The head of an argument's entry: every name it answers to, shown ones only, then its
/// values: `-c, -C, --color, --colour <WHEN>`, or `<FILE>...` for a positional.
pub(crate) fn entry_form(arg: &Arg) -> Form {
    if arg.is_positional() {
        return positional_form(arg, arg.is_required_set());
    }
    let mut names: Vec<String> = Vec::new();
    if let Some(shorts) = arg.get_short_and_visible_aliases() {
        names.extend(shorts.into_iter().map(|c| format!("-{}", c)));
    }
    if let Some(longs) = arg.get_long_and_visible_aliases() {
        names.extend(longs.into_iter().map(|l| format!("--{}", l)));
    }
    let mut form = Form::new();
    for (n, name) in names.into_iter().enumerate() {
        if n > 0 {
            form.push(Piece::Text(", "));
        }
        form.push(Piece::Literal(name));
    }
    push_value_part(&mut form, arg);
    form
}

/// The synopsis: the program's name, then each option (`[-s|--short]`, `-m <MSG>`), the
/// positionals and the subcommand, each item kept whole.
pub(crate) fn synopsis(cmd: &Command) -> Vec<Form> {
    let mut items = vec![vec![Piece::Literal(bin_name(cmd).to_owned())]];
    for arg in options(cmd) {
        let mut item = Form::new();
        let required = arg.is_required_set();
        if !required {
            item.push(Piece::Text("["));
        }
        let names: Vec<String> = arg
            .get_short()
            .map(|c| format!("-{}", c))
            .into_iter()
            .chain(arg.get_long().map(|l| format!("--{}", l)))
            .collect();
        for (n, name) in names.into_iter().enumerate() {
            if n > 0 {
                item.push(Piece::Text("|"));
            }
            item.push(Piece::Literal(name));
        }
        let counted = *arg.get_action() == ArgAction::Count;
        if counted {
            if !required {
                item.push(Piece::Text("]"));
            }
            item.push(Piece::Text("..."));
        } else {
            push_value_part(&mut item, arg);
            if !required {
                item.push(Piece::Text("]"));
            }
            if *arg.get_action() == ArgAction::Append {
                item.push(Piece::Text("..."));
            }
        }
        items.push(item);
    }
    for arg in positionals(cmd) {
        let required = arg.is_required_set();
        let mut item = Form::new();
        // A positional after `--` that may be left out is left out as a whole.
        if arg.is_last_set() {
            item.push(Piece::Text(if required { "" } else { "[" }));
            item.push(Piece::Literal("--".into()));
            item.push(Piece::Text(" "));
            item.extend(positional_form(arg, true));
            if !required {
                item.push(Piece::Text("]"));
            }
            item.retain(|p| *p != Piece::Text(""));
        } else {
            item = positional_form(arg, required);
        }
        items.push(item);
    }
    if !subcommands(cmd).is_empty() || cmd.is_allow_external_subcommands_set() {
        let name = cmd
            .get_subcommand_value_name()
            .unwrap_or("COMMAND")
            .to_owned();
        let required = cmd.is_subcommand_required_set();
        items.push(vec![
            Piece::Text(if required { "<" } else { "[" }),
            Piece::Value(name),
            Piece::Text(if required { ">" } else { "]" }),
        ]);
    }
    items
}

/// The usage the program gives in place of the generated one, when it gives one.
pub(crate) fn usage_override(cmd: &Command) -> Option<String> {
    cmd.get_override_usage()
        .map(|u| newlines(u.to_string()))
        .filter(|u| !u.trim().is_empty())
}

/// The head of a subcommand's entry: its name, its flags and its shown aliases.
pub(crate) fn subcommand_form(sub: &Command) -> Form {
    let mut names: Vec<String> = vec![sub.get_name().to_owned()];
    names.extend(sub.get_visible_aliases().map(str::to_owned));
    names.extend(sub.get_short_flag().map(|c| format!("-{}", c)));
    names.extend(
        sub.get_visible_short_flag_aliases()
            .map(|c| format!("-{}", c)),
    );
    names.extend(sub.get_long_flag().map(|l| format!("--{}", l)));
    names.extend(
        sub.get_visible_long_flag_aliases()
            .map(|l| format!("--{}", l)),
    );
    let mut form = Form::new();
    for (n, name) in names.into_iter().enumerate() {
        if n > 0 {
            form.push(Piece::Text(", "));
        }
        form.push(Piece::Literal(name));
    }
    form
}

/// The help of an argument: the long one, else the short one.
pub(crate) fn arg_help(arg: &Arg) -> Option<String> {
    arg.get_long_help()
        .or(arg.get_help())
        .map(|t| newlines(t.to_string()))
        .filter(|t| !t.trim().is_empty())
}

/// What follows an argument's help: its default, its environment variable and its
/// possible values, each left out where the argument or the command hides it.
pub(crate) struct Notes {
    /// The default values, each quoted when it holds white space.
    pub(crate) default: Option<String>,
    /// The environment variable read when the argument is not given.
    pub(crate) env: Option<String>,
    /// The possible values not hidden.
    pub(crate) possible: Vec<PossibleValue>,
}

impl Notes {
    pub(crate) fn of(cmd: &Command, arg: &Arg) -> Notes {
        let takes = takes_values(arg);
        let default = (takes && !arg.is_hide_default_value_set())
            .then(|| {
                arg.get_default_values()
                    .iter()
                    .map(|v| quoted(&v.to_string_lossy()))
                    .collect::<Vec<_>>()
                    .join(" ")
            })
            .filter(|d| !d.is_empty());
        let env = arg
            .get_env()
            .filter(|_| !arg.is_hide_env_set())
            .map(|e| e.to_string_lossy().into_owned());
        let possible =
            if takes && !arg.is_hide_possible_values_set() && !cmd.is_hide_possible_values_set() {
                arg.get_possible_values()
                    .into_iter()
                    .filter(|p| !p.is_hide_set())
                    .collect()
            } else {
                Vec::new()
            };
        Notes {
            default,
            env,
            possible,
        }
    }

    /// Whether the possible values have help of their own, to be listed one by one.
    pub(crate) fn described(&self) -> bool {
        self.possible.iter().any(|p| p.get_help().is_some())
    }

    /// The possible values' names, each quoted when it holds white space.
    pub(crate) fn possible_names(&self) -> String {
        self.possible
            .iter()
            .map(|p| quoted(p.get_name()))
            .collect::<Vec<_>>()
            .join(", ")
    }
}

/// The help of a possible value, its lines joined.
pub(crate) fn value_help(value: &PossibleValue) -> Option<String> {
    let text = newlines(value.get_help()?.to_string());
    let joined = text.split_whitespace().collect::<Vec<_>>().join(" ");
    (!joined.is_empty()).then_some(joined)
}

/// A value as help shows it: quoted when it holds white space.
fn quoted(value: &str) -> String {
    if value.contains(char::is_whitespace) {
        format!("{:?}", value)
    } else {
        value.to_owned()
    }
}
