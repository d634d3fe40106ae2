//! What a generator of its own usually reads off a command, for writing scripts for another
//! shell: the subcommands with their full names, the option names offered, the flags, the
//! possible values. Hidden subcommands and arguments are left out, as no script offers them.
//!
//! Read a built command ([`generate`](crate::generate) builds it before calling the
//! generator), where every subcommand knows its full name and the globals have reached it.
//!
//! ```
//! use varlo::{Arg, ArgAction, Command};
//! use varlo_complete::generator::utils;
//!
//! let mut cmd = Command::new("prog")
//!     .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::SetTrue))
//!     .subcommand(Command::new("remote").subcommand(Command::new("add").visible_alias("new")));
//! cmd.build();
//! let remote = utils::find_subcommand_with_path(&cmd, vec!["remote"]);
//! assert!(utils::subcommands(remote).contains(&("new".to_owned(), "prog remote add".to_owned())));
//! assert!(utils::all_subcommands(&cmd).contains(&("add".to_owned(), "prog remote add".to_owned())));
//! assert!(utils::longs_and_visible_aliases(&cmd).contains(&"verbose".to_owned()));
//! assert!(utils::flags(&cmd).iter().any(|a| a.get_id() == "verbose"));
//! ```
use varlo::builder::PossibleValue;
use varlo::{Arg, Command};

fn bin_name(cmd: &Command) -> String {
    cmd.get_bin_name().unwrap_or(cmd.get_name()).to_owned()
}

fn visible_subcommands(cmd: &Command) -> impl Iterator<Item = &Command> {
    cmd.get_subcommands().filter(|s| !s.is_hide_set())
}

fn visible_arguments(cmd: &Command) -> impl Iterator<Item = &Arg> {
    cmd.get_arguments().filter(|a| !a.is_hide_set())
}

/// Every subcommand shown in help at every depth, as its name and its full name
/// (`("add", "prog remote add")`), parents before their subcommands.
pub fn all_subcommands(cmd: &Command) -> Vec<(String, String)> {
    let mut all = Vec::new();
    for sub in visible_subcommands(cmd) {
        all.push((sub.get_name().to_owned(), bin_name(sub)));
        all.extend(all_subcommands(sub));
    }
    all
}

/// The subcommand the names of `path` lead to from `cmd` (by name or alias).
///
/// # Panics
///
/// When a name of `path` is not a subcommand there.
pub fn find_subcommand_with_path<'c>(cmd: &'c Command, path: Vec<&str>) -> &'c Command {
    path.into_iter().fold(cmd, |at, name| {
        at.find_subcommand(name)
            .unwrap_or_else(|| panic!("{name:?} is not a subcommand of {:?}", at.get_name()))
    })
}

/// The subcommands of `cmd` shown in help, one pair per name and visible alias, each with
/// the subcommand's full name: `("rm", "prog remote remove")`.
pub fn subcommands(cmd: &Command) -> Vec<(String, String)> {
    visible_subcommands(cmd)
        .flat_map(|sub| {
            let full = bin_name(sub);
            sub.get_name_and_visible_aliases()
                .into_iter()
                .map(move |name| (name.to_owned(), full.clone()))
        })
        .collect()
}

/// The short names of the arguments shown in help, with their visible short aliases.
pub fn shorts_and_visible_aliases(cmd: &Command) -> Vec<char> {
    visible_arguments(cmd)
        .filter_map(Arg::get_short_and_visible_aliases)
        .flatten()
        .collect()
}

/// The long names (without dashes) of the arguments shown in help, with their visible
/// aliases.
pub fn longs_and_visible_aliases(cmd: &Command) -> Vec<String> {
    visible_arguments(cmd)
        .filter_map(Arg::get_long_and_visible_aliases)
        .flatten()
        .map(str::to_owned)
        .collect()
}

/// The options shown in help that take no value: the flags.
pub fn flags(cmd: &Command) -> Vec<Arg> {
    visible_arguments(cmd)
        .filter(|a| !a.is_positional() && !a.get_action().takes_values())
        .cloned()
        .collect()
}

/// The values `arg` accepts, when it lists them; hidden ones included, marked hidden.
pub fn possible_values(arg: &Arg) -> Option<Vec<PossibleValue>> {
    let values = arg.get_possible_values();
    (!values.is_empty()).then_some(values)
}
