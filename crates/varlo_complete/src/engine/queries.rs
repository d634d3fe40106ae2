//! What a built command offers and accepts at one level: its subcommands, flags, positionals
//! and the values of an argument.
use std::ffi::OsStr;
use std::path::Path;

use varlo::{Arg, Command, ValueHint};

use crate::candidate::CompletionCandidate;
use crate::engine::hints;

/// The subcommand `name` names, by its name or any alias, hidden or not: what the user typed
/// is accepted even when it is never offered.
pub(crate) fn find_subcommand<'c>(cmd: &'c Command, name: &str) -> Option<&'c Command> {
    cmd.get_subcommands()
        .find(|s| s.get_name() == name || s.get_all_aliases().any(|a| a == name))
}

pub(crate) fn find_long<'c>(cmd: &'c Command, name: &str) -> Option<&'c Arg> {
    cmd.get_arguments().find(|a| {
        a.get_long() == Some(name) || a.get_all_aliases().is_some_and(|all| all.contains(&name))
    })
}

pub(crate) fn find_short(cmd: &Command, c: char) -> Option<&Arg> {
    cmd.get_arguments().find(|a| {
        a.get_short() == Some(c) || a.get_all_short_aliases().is_some_and(|all| all.contains(&c))
    })
}

/// The positionals in the order they are filled.
pub(crate) fn positionals(cmd: &Command) -> impl Iterator<Item = &Arg> + '_ {
    let mut all: Vec<&Arg> = cmd.get_positionals().collect();
    all.sort_by_key(|a| a.get_index().unwrap_or(usize::MAX));
    all.into_iter()
}

/// The `help` subcommand a command adds itself, whose words name subcommands.
pub(crate) fn is_help_subcommand(cmd: &Command) -> bool {
    cmd.get_name() == "help"
        && !cmd.has_subcommands()
        && cmd.is_disable_help_flag_set()
        && cmd.get_positionals().any(|a| a.get_id() == "subcommand")
}

/// The visible subcommands, each with the names it is offered under: its name and visible
/// aliases, then its hidden aliases as hidden candidates.
pub(crate) fn subcommands(
    cmd: &Command,
) -> impl Iterator<Item = (&Command, Vec<CompletionCandidate>)> + '_ {
    cmd.get_subcommands().filter(|s| !s.is_hide_set()).map(|s| {
        let about = s.get_about().cloned();
        let named = |name: &str, hidden: bool| {
            CompletionCandidate::new(name)
                .with_help(about.clone())
                .hide(hidden)
        };
        let mut names = vec![named(s.get_name(), false)];
        let visible: Vec<&str> = s.get_visible_aliases().collect();
        names.extend(visible.iter().map(|a| named(a, false)));
        names.extend(
            s.get_all_aliases()
                .filter(|a| !visible.contains(a))
                .map(|a| named(a, true)),
        );
        (s, names)
    })
}

/// The visible flags and options: long names and visible long aliases, and with `shorts`
/// the short names and visible short aliases too.
pub(crate) fn flags(cmd: &Command, shorts: bool) -> Vec<CompletionCandidate> {
    let mut found = Vec::new();
    for arg in cmd.get_arguments().filter(|a| !a.is_positional() && !a.is_hide_set()) {
        let help = arg.get_help().cloned();
        if shorts {
            for c in arg.get_short_and_visible_aliases().unwrap_or_default() {
                found.push(CompletionCandidate::new(format!("-{c}")).with_help(help.clone()));
            }
        }
        for name in arg.get_long_and_visible_aliases().unwrap_or_default() {
            found.push(CompletionCandidate::new(format!("--{name}")).with_help(help.clone()));
        }
    }
    found
}

/// The values an argument offers where `typed` was typed: its visible possible values, else
/// what its value hint names.
pub(crate) fn values(arg: &Arg, typed: &OsStr, cwd: Option<&Path>) -> Vec<CompletionCandidate> {
    let possible = arg.get_possible_values();
    if !possible.is_empty() {
        return possible
            .iter()
            .filter(|v| !v.is_hide_set())
            .flat_map(|v| {
                let help = v.get_help().cloned();
                v.get_name_and_aliases().enumerate().map(move |(i, name)| {
                    CompletionCandidate::new(name)
                        .with_help(help.clone())
                        .hide(i > 0)
                })
            })
            .collect();
    }
    match arg.get_value_hint() {
        ValueHint::Unknown | ValueHint::AnyPath => hints::paths(typed, cwd, hints::Paths::Any),
        ValueHint::FilePath => hints::paths(typed, cwd, hints::Paths::Any),
        ValueHint::DirPath => hints::paths(typed, cwd, hints::Paths::Dirs),
        ValueHint::ExecutablePath => hints::paths(typed, cwd, hints::Paths::Executables),
        ValueHint::CommandName | ValueHint::CommandWithArguments => hints::commands(typed),
        ValueHint::Username => hints::users(),
        ValueHint::Hostname => hints::hosts(),
        _ => Vec::new(),
    }
}
