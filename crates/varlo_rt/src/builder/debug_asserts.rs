//! `Command::debug_assert`: the consistency checks of a command definition. Programs run it
//! in a unit test, so that a mistake in the definition fails there, with a message naming
//! the parts at fault, instead of surfacing as odd parsing on a user's command line.
use std::ffi::OsString;

use crate::builder::{Arg, ArgAction, ArgPredicate, Command, Str, ValueHint};
use crate::Id;

impl Command {
    /// Builds the command and panics with a clear message if its definition is inconsistent;
    /// checks every subcommand too.
    ///
    /// Among the checks: ids, short and long names (with their aliases) and subcommand names
    /// used twice; `requires`, `conflicts_with`, `required_unless_present`, `overrides_with`
    /// and group members naming ids that do not exist; conditions (`required_if_eq`,
    /// `requires_if`, `default_value_if`) comparing with a value the argument compared is
    /// never given, such as `"yes"` for a flag; a required positional argument after
    /// an optional one; a positional argument taking several values that is not the last;
    /// defaults the value parser refuses (such as a value not among the possible values);
    /// and, with [`Command::help_expected`], arguments without help. Call it in a test:
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, ArgAction, Command};
    /// fn cli() -> Command {
    ///     Command::new("app")
    ///         .arg(Arg::new("verbose").short('v').action(ArgAction::Count))
    ///         .arg(Arg::new("input").required(true))
    /// }
    /// cli().debug_assert();
    /// ```
    ///
    /// In builds with debug assertions the first build of a command runs these checks on
    /// its own (see [`Command::build`]); the call is what checks a release build, or a
    /// command whose definition a test wants to see checked without parsing.
    pub fn debug_assert(mut self) {
        let checked_by_build = cfg!(debug_assertions) && !self.built;
        self.build();
        if !checked_by_build {
            assert_command(&self, false, &[]);
        }
    }
}

/// The checks of a command just built, with its subcommands.
#[cfg(debug_assertions)]
pub(crate) fn assert_built(cmd: &Command) {
    assert_command(cmd, false, &[]);
}

/// Panics with the message, naming the command.
fn fail(cmd: &Command, message: String) -> ! {
    panic!("Command {}: {}", cmd.display_bin(), message)
}

/// `inherited`: the ids of the global arguments copied in from the parents.
fn assert_command(cmd: &Command, help_expected: bool, inherited: &[&Id]) {
    let help_expected = help_expected || cmd.help_expected;

    assert_names(cmd);
    assert_generated_flags(cmd);
    assert_relations(cmd, inherited);
    assert_positionals(cmd);
    for arg in &cmd.args {
        assert_arg(cmd, arg);
    }

    if cmd.propagate_version && cmd.version.is_none() && cmd.long_version.is_none() {
        fail(cmd, "`propagate_version` is set, but there is no version (`Command::version` or `Command::long_version`) to propagate".into());
    }
    if help_expected {
        let mut missing: Vec<&str> = Vec::new();
        for a in &cmd.args {
            if a.help.is_none() && a.long_help.is_none() {
                missing.push(a.id.as_str());
            }
        }
        if !missing.is_empty() {
            fail(cmd, format!(
                "`help_expected` is set, but these arguments have neither `help` nor `long_help`: {}",
                quoted(&missing)
            ));
        }
    }

    let mut names: Vec<(&str, &str)> = Vec::new();
    let mut shorts: Vec<(char, &str)> = Vec::new();
    let mut longs: Vec<(&str, &str)> = Vec::new();
    for sub in &cmd.subcommands {
        for c in short_names(sub.short_flag, &sub.short_flag_aliases) {
            if let Some(other) = seen_by(&shorts, &c) {
                fail(
                    cmd,
                    format!(
                        "Subcommand short flags must be unique, but '-{}' is used by both '{}' and '{}'",
                        c,
                        other,
                        sub.get_name()
                    ),
                );
            }
            if let Some(arg) = first_arg(&cmd.args, &|a| has_short(a, c)) {
                fail(
                    cmd,
                    format!(
                        "'-{}' is both the short flag of the subcommand '{}' and the short name of the argument '{}'",
                        c,
                        sub.get_name(),
                        arg.id
                    ),
                );
            }
            shorts.push((c, sub.get_name()));
        }
        for l in long_names(sub.long_flag.as_deref(), &sub.long_flag_aliases) {
            if let Some(other) = seen_by(&longs, &l) {
                fail(
                    cmd,
                    format!(
                        "Subcommand long flags must be unique, but '--{}' is used by both '{}' and '{}'",
                        l,
                        other,
                        sub.get_name()
                    ),
                );
            }
            if let Some(arg) = first_arg(&cmd.args, &|a| has_long(a, l)) {
                fail(
                    cmd,
                    format!(
                        "'--{}' is both the long flag of the subcommand '{}' and the long name of the argument '{}'",
                        l,
                        sub.get_name(),
                        arg.id
                    ),
                );
            }
            longs.push((l, sub.get_name()));
        }
        for name in long_names(Some(sub.get_name()), &sub.aliases) {
            if let Some(other) = seen_by(&names, &name) {
                fail(
                    cmd,
                    format!(
                        "Subcommand names must be unique, but '{}' is used by both '{}' and '{}'",
                        name,
                        other,
                        sub.get_name()
                    ),
                );
            }
            names.push((name, sub.get_name()));
        }
    }
    let mut globals: Vec<&Id> = inherited.to_vec();
    for a in &cmd.args {
        if a.global {
            globals.push(&a.id);
        }
    }
    for sub in &cmd.subcommands {
        assert_command(sub, help_expected, &globals);
    }
}

/// Ids, short names and long names are each used once.
fn assert_names(cmd: &Command) {
    for (i, arg) in cmd.args.iter().enumerate() {
        let earlier = &cmd.args[..i];
        if first_arg(earlier, &|b| b.id == arg.id).is_some() {
            fail(
                cmd,
                format!(
                    "Argument ids must be unique, but '{}' is used by more than one argument",
                    arg.id
                ),
            );
        }
        if cmd.find_group(arg.id.as_str()).is_some() {
            fail(
                cmd,
                format!(
                    "'{}' is the id of both an argument and a group; ids must be unique",
                    arg.id
                ),
            );
        }
        for c in short_names(arg.short, &arg.short_aliases) {
            if c == '-' {
                fail(
                    cmd,
                    format!(
                        "Argument '{}': '-' cannot be a short name (\"--\" ends the options)",
                        arg.id
                    ),
                );
            }
            if let Some(other) = first_arg(earlier, &|b| has_short(b, c)) {
                fail(
                    cmd,
                    format!(
                        "Short names must be unique, but '-{}' is used by both '{}' and '{}'",
                        c, other.id, arg.id
                    ),
                );
            }
        }
        for l in long_names(arg.long.as_deref(), &arg.aliases) {
            if l.starts_with('-') {
                fail(
                    cmd,
                    format!(
                    "Argument '{}': the long name \"{}\" must be given without its leading dashes",
                    arg.id, l
                ),
                );
            }
            if let Some(other) = first_arg(earlier, &|b| has_long(b, l)) {
                fail(
                    cmd,
                    format!(
                        "Long names must be unique, but '--{}' is used by both '{}' and '{}'",
                        l, other.id, arg.id
                    ),
                );
            }
        }
    }
}

/// An argument of the program's own named `help` or `version` takes the place of the flag
/// the build would add; unless it does that flag's job, the command has lost its help or
/// version without saying so.
fn assert_generated_flags(cmd: &Command) {
    // An alias takes the name from the generated flag as the long name does.
    let named = |arg: &Arg, name: &str| arg.id == name || has_long(arg, name);
    let flags = [
        (
            "help",
            !cmd.disable_help_flag,
            "disable_help_flag",
            "ArgAction::Help",
        ),
        (
            "version",
            (cmd.version.is_some() || cmd.long_version.is_some()) && !cmd.disable_version_flag,
            "disable_version_flag",
            "ArgAction::Version",
        ),
    ];
    for (name, generated, setting, action) in flags {
        if !generated {
            continue;
        }
        let shows = |arg: &Arg| match name {
            "help" => matches!(
                arg.get_action(),
                ArgAction::Help | ArgAction::HelpShort | ArgAction::HelpLong
            ),
            _ => *arg.get_action() == ArgAction::Version,
        };
        if let Some(arg) = first_arg(&cmd.args, &|a| named(a, name) && !shows(a)) {
            fail(
                cmd,
                format!(
                    "Argument '{}' is named like the generated '--{}' flag but does not do its job, so the command has no '--{}'; set `{}(true)` (`#[command({} = true)]`) to use the name for an argument of your own, or give the argument the action `{}`",
                    arg.id, name, name, setting, setting, action
                ),
            );
        }
    }
}

// The checks run in every debug build of a program, so they are written as plain loops over
// a few helpers: each adapter chain or closure passed to `find` was one more generic instance
// in the runtime's debug build, and debug info that every program's link copies.

/// A name (short, then aliases) in the order given.
fn short_names(own: Option<char>, aliases: &[(char, bool)]) -> Vec<char> {
    let mut names: Vec<char> = Vec::new();
    if let Some(c) = own {
        names.push(c);
    }
    for (c, _) in aliases {
        names.push(*c);
    }
    names
}

fn long_names<'a>(own: Option<&'a str>, aliases: &'a [(Str, bool)]) -> Vec<&'a str> {
    let mut names: Vec<&str> = Vec::new();
    if let Some(l) = own {
        names.push(l);
    }
    for (l, _) in aliases {
        names.push(l.as_str());
    }
    names
}

fn has_short(arg: &Arg, c: char) -> bool {
    if arg.short == Some(c) {
        return true;
    }
    for &(a, _) in &arg.short_aliases {
        if a == c {
            return true;
        }
    }
    false
}

fn has_long(arg: &Arg, l: &str) -> bool {
    if arg.long.as_deref() == Some(l) {
        return true;
    }
    for (a, _) in &arg.aliases {
        if a.as_str() == l {
            return true;
        }
    }
    false
}

// Loops, not `find`: its adapter code would be made for each of these callers' closures.
#[allow(clippy::manual_find)]
fn first_arg<'a>(args: &'a [Arg], pred: &dyn Fn(&Arg) -> bool) -> Option<&'a Arg> {
    for a in args {
        if pred(a) {
            return Some(a);
        }
    }
    None
}

/// The first id of `ids` for which `exists` says no.
#[allow(clippy::manual_find)]
fn first_missing<'a>(ids: &'a [Id], exists: &dyn Fn(&str) -> bool) -> Option<&'a Id> {
    for id in ids {
        if !exists(id.as_str()) {
            return Some(id);
        }
    }
    None
}

/// Who took `key` already, in a list of (name, owner).
fn seen_by<'a, K: PartialEq>(seen: &[(K, &'a str)], key: &K) -> Option<&'a str> {
    for (k, owner) in seen {
        if k == key {
            return Some(owner);
        }
    }
    None
}

/// Every id an argument or group refers to exists.
fn assert_relations(cmd: &Command, inherited: &[&Id]) {
    // A group also exists when an argument joins it by name (`Arg::group`).
    let exists = |id: &str| {
        cmd.find_arg(id).is_some()
            || cmd.find_group(id).is_some()
            || first_arg(&cmd.args, &|a| a.groups.iter().any(|g| g == id)).is_some()
    };
    // A global argument's relations were checked where it was defined; they may name
    // arguments of that command only. An argument of the command's own by the same id
    // takes the global's place, and is checked here.
    for arg in &cmd.args {
        if arg.global && inherited.contains(&&arg.id) {
            continue;
        }
        let mut requires_if: Vec<Id> = Vec::new();
        for (_, id) in &arg.requires_if {
            requires_if.push(id.clone());
        }
        let mut required_if: Vec<Id> = Vec::new();
        for list in &[&arg.required_if_any, &arg.required_if_all] {
            for (id, _) in *list {
                required_if.push(id.clone());
            }
        }
        let mut default_if: Vec<Id> = Vec::new();
        for (id, _, _) in &arg.default_vals_ifs {
            default_if.push(id.clone());
        }
        // Plain loops over slices here and below: chains of adapters were most of the code.
        let lists: [(&str, &Vec<Id>); 8] = [
            ("conflicts_with", &arg.conflicts_with),
            ("requires", &arg.requires),
            ("required_unless_present", &arg.required_unless_any),
            ("required_unless_present_all", &arg.required_unless_all),
            ("overrides_with", &arg.overrides_with),
            ("requires_if", &requires_if),
            ("required_if_eq", &required_if),
            ("default_value_if", &default_if),
        ];
        for &(setting, ids) in &lists {
            if let Some(id) = first_missing(ids, &exists) {
                fail(
                    cmd,
                    format!(
                        "Argument '{}' names '{}' in `{}`, but there is no argument or group '{}'",
                        arg.id, id, setting, id
                    ),
                );
            }
        }
        if arg.conflicts_with.contains(&arg.id) {
            fail(cmd, format!("Argument '{}' conflicts with itself", arg.id));
        }
        // The values the conditions compare with: each must be one the argument compared
        // can be given, or the condition never holds.
        let mut compared: Vec<(&str, &Id, &std::ffi::OsStr)> = Vec::new();
        for (pred, _) in &arg.requires_if {
            if let ArgPredicate::Equals(v) = pred {
                compared.push(("requires_if", &arg.id, v.as_os_str()));
            }
        }
        for list in &[&arg.required_if_any, &arg.required_if_all] {
            for (id, v) in *list {
                compared.push(("required_if_eq", id, v.as_os_str()));
            }
        }
        for (id, pred, _) in &arg.default_vals_ifs {
            if let ArgPredicate::Equals(v) = pred {
                compared.push(("default_value_if", id, v.as_os_str()));
            }
        }
        for &(setting, id, value) in &compared {
            let Some(target) = cmd.find_arg(id.as_str()) else {
                continue;
            };
            if let Some(possible) = never_given(target, value) {
                fail(
                    cmd,
                    format!(
                        "Argument '{}' compares '{}' with {:?} in `{}`, but '{}' is never given that value (its values: {})",
                        arg.id, id, value, setting, id, possible
                    ),
                );
            }
        }
    }
    for group in &cmd.groups {
        if let Some(id) = first_missing(&group.args, &|id| cmd.find_arg(id).is_some()) {
            fail(
                cmd,
                format!(
                    "Group '{}' has the member '{}', but there is no argument '{}'",
                    group.id, id, id
                ),
            );
        }
        let lists = [
            ("conflicts_with", &group.conflicts_with),
            ("requires", &group.requires),
        ];
        for &(setting, ids) in &lists {
            if let Some(id) = first_missing(ids, &exists) {
                fail(
                    cmd,
                    format!(
                        "Group '{}' names '{}' in `{}`, but there is no argument or group '{}'",
                        group.id, id, setting, id
                    ),
                );
            }
        }
    }
}

/// The values `arg` can be given, listed, when `value` is not among them: a flag records
/// `true` or `false`, an argument with possible values one of those.
fn never_given(arg: &Arg, value: &std::ffi::OsStr) -> Option<String> {
    let names: Vec<String> = match arg.get_action() {
        ArgAction::SetTrue | ArgAction::SetFalse => vec!["true".into(), "false".into()],
        action if action.takes_values() => {
            let possible = arg.get_value_parser().possible_values_vec()?;
            let text = value.to_str().unwrap_or_default();
            let mut names = Vec::new();
            for p in &possible {
                if p.matches(text, arg.ignore_case) {
                    return None;
                }
                names.push(p.get_name().to_owned());
            }
            names
        }
        _ => return None,
    };
    for n in &names {
        if value == n.as_str() {
            return None;
        }
    }
    Some(names.join(", "))
}

/// Positions are distinct and reachable: required ones first, lists last.
fn assert_positionals(cmd: &Command) {
    let mut positionals: Vec<&Arg> = Vec::new();
    for &i in &cmd.positionals {
        positionals.push(&cmd.args[i]);
    }
    let count = positionals.len();
    for (i, arg) in positionals.iter().enumerate() {
        if let Some(index) = arg.index {
            if index == 0 {
                fail(
                    cmd,
                    format!(
                        "Argument '{}' has index 0, but positions count from 1",
                        arg.id
                    ),
                );
            }
            if index > count {
                fail(
                    cmd,
                    format!(
                        "Argument '{}' has index {}, but the command has {} positional argument{}",
                        arg.id,
                        index,
                        count,
                        if count == 1 { "" } else { "s" }
                    ),
                );
            }
            if let Some(other) = positionals[..i].iter().find(|b| b.index == Some(index)) {
                fail(
                    cmd,
                    format!(
                        "Arguments '{}' and '{}' are both positional with index {}",
                        other.id, arg.id, index
                    ),
                );
            }
        }
        if !arg.takes_values() {
            fail(cmd, format!(
                "Argument '{}' is positional, so it must take a value, but its action is {:?} and it takes {} values",
                arg.id,
                arg.get_action(),
                arg.range().max_values()
            ));
        }
    }

    // `last` arguments are reached after `--` only, so the order rules leave them out.
    if !cmd.allow_missing_positional {
        // (With it, values fill the required positionals from the end.)
        let mut optional: Option<&Arg> = None;
        for a in &positionals {
            if a.last {
                continue;
            }
            match optional {
                None if !a.required => optional = Some(a),
                Some(optional) if a.required => fail(cmd, format!(
                    "The required positional argument '{}' comes after the optional positional argument '{}', so it can never be given without it",
                    a.id, optional.id
                )),
                _ => {}
            }
        }
    }
    let n = positionals.len();
    for (i, arg) in positionals.iter().enumerate() {
        if !takes_what_follows(arg) || i + 1 == n {
            continue;
        }
        let next = positionals[i + 1];
        if i + 2 < n {
            fail(cmd, format!(
                "The positional argument '{}' takes several values, but only the last positional argument, or the one before it, may",
                arg.id
            ));
        }
        if !(next.last || next.required) {
            fail(cmd, format!(
                "The positional argument '{}' takes several values and is not the last one, so the last one ('{}') must be `required(true)` or `last(true)`",
                arg.id, next.id
            ));
        }
    }
    for (i, arg) in positionals.iter().enumerate() {
        if arg.trailing_var_arg && (i + 1 != n || !arg.is_multiple_positional()) {
            fail(cmd, format!(
                "Argument '{}' has `trailing_var_arg(true)`, which needs the last positional argument taking several values",
                arg.id
            ));
        }
    }
}

/// Whether a positional taking several values could take the words meant for the ones after
/// it: not when its count is fixed, nor when a terminator ends its values.
fn takes_what_follows(arg: &Arg) -> bool {
    let range = arg.range();
    // A positional appending one value at a time keeps every later word; one of a count of
    // values ends its run once the count is reached.
    let open = if range.is_multiple() {
        range.min_values() != range.max_values()
    } else {
        *arg.get_action() == ArgAction::Append
    };
    arg.is_multiple_positional() && open && arg.value_terminator.is_none()
}

/// Settings of one argument agree with each other and with its value parser.
fn assert_arg(cmd: &Command, arg: &Arg) {
    let action = *arg.get_action();
    if arg.trailing_var_arg && !arg.is_positional() {
        fail(
            cmd,
            format!(
                "Argument '{}' has `trailing_var_arg(true)` but is not positional",
                arg.id
            ),
        );
    }
    if arg.required && arg.global {
        fail(
            cmd,
            format!(
                "Argument '{}' is global and required; a global argument cannot be required",
                arg.id
            ),
        );
    }
    if action.takes_values() && arg.required && !arg.default_vals.is_empty() {
        fail(
            cmd,
            format!(
            "Argument '{}' is required and has a default value; the default would never be used",
            arg.id
        ),
        );
    }
    if action == ArgAction::Version && cmd.version.is_none() && cmd.long_version.is_none() {
        fail(cmd, format!(
            "Argument '{}' has `ArgAction::Version`, but the command has no version (`Command::version` or `Command::long_version`)",
            arg.id
        ));
    }
    if arg.value_hint == ValueHint::CommandWithArguments
        && !(arg.is_positional() && arg.trailing_var_arg)
    {
        fail(
            cmd,
            format!(
                "Argument '{}' has the value hint CommandWithArguments, which needs a positional argument with `trailing_var_arg(true)`",
                arg.id
            ),
        );
    }
    if arg.value_hint != ValueHint::Unknown && !arg.takes_values() {
        fail(
            cmd,
            format!(
                "Argument '{}' has the value hint {:?} but takes no value",
                arg.id, arg.value_hint
            ),
        );
    }
    let range = arg.range();
    if !action.takes_values() && range.takes_values() {
        fail(
            cmd,
            format!(
                "Argument '{}' has the action {:?}, which takes no values, but `num_args` lets it take up to {}",
                arg.id,
                action,
                range.max_values()
            ),
        );
    }
    if arg.value_names.len() > 1 && range.max_values() < arg.value_names.len() {
        fail(
            cmd,
            format!(
                "Argument '{}' has {} value names but takes at most {} values (`num_args`)",
                arg.id,
                arg.value_names.len(),
                range.max_values()
            ),
        );
    }
    if !arg.takes_values() {
        return;
    }
    let mut conditional = Vec::new();
    for (_, _, v) in &arg.default_vals_ifs {
        conditional.extend(v.clone());
    }
    let defaults: [(&str, &Vec<_>); 3] = [
        ("default_value", &arg.default_vals),
        ("default_missing_value", &arg.default_missing_vals),
        ("default_value_if", &conditional),
    ];
    for (setting, values) in defaults {
        for value in values {
            for part in split(value.as_os_str(), arg.value_delimiter) {
                if let Err(e) = arg.get_value_parser().parse(cmd, Some(arg), &part) {
                    let message = e.to_string();
                    let first = message.lines().next().unwrap_or_default();
                    fail(
                        cmd,
                        format!(
                            "Argument '{}': the {} {:?} is refused by its value parser: {}",
                            arg.id,
                            setting,
                            part,
                            first.strip_prefix("error: ").unwrap_or(first)
                        ),
                    );
                }
            }
        }
    }
}

/// A default as parsing sees it: split at the value delimiter when it is text.
fn split(value: &std::ffi::OsStr, delimiter: Option<char>) -> Vec<OsString> {
    match (delimiter, value.to_str()) {
        (Some(d), Some(text)) => {
            let mut parts = Vec::new();
            for part in text.split(d) {
                parts.push(OsString::from(part));
            }
            parts
        }
        _ => vec![value.to_owned()],
    }
}

fn quoted(ids: &[&str]) -> String {
    let mut out = String::new();
    for id in ids {
        if !out.is_empty() {
            out.push_str(", ");
        }
        out.push('\'');
        out.push_str(id);
        out.push('\'');
    }
    out
}
