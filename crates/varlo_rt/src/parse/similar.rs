//! String similarity, to suggest the argument, subcommand or value the user probably meant.
use crate::Command;

/// A long name close to `name`, to suggest after a typo: an argument's, or the long flag
/// of a subcommand.
pub(super) fn similar_long<'c>(cmd: &'c Command, name: &str) -> Option<&'c str> {
    let longs = cmd
        .args
        .iter()
        .filter(|a| !a.hide)
        .filter_map(|a| a.long.as_deref());
    let flags = cmd
        .subcommands
        .iter()
        .filter(|s| !s.hide)
        .filter_map(|s| s.long_flag.as_deref());
    closest(longs.chain(flags).collect(), name)
}

/// A visible subcommand name close to `name`, to suggest after a typo.
pub(super) fn similar_subcommand<'c>(cmd: &'c Command, name: &str) -> Option<&'c str> {
    let names = cmd
        .subcommands
        .iter()
        .filter(|s| !s.hide)
        .map(|s| s.name.as_str());
    closest(names.collect(), name)
}

/// The candidate nearest to `name` by edit distance, if near enough to be a typo of it:
/// at most two edits, and fewer than the candidate's length.
pub(crate) fn closest<'c>(candidates: Vec<&'c str>, name: &str) -> Option<&'c str> {
    candidates
        .into_iter()
        .map(|l| (edit_distance(l, name), l))
        .filter(|(d, l)| *d <= 2 && *d < l.len())
        .min_by_key(|(d, _)| *d)
        .map(|(_, l)| l)
}

fn edit_distance(a: &str, b: &str) -> usize {
    let b: Vec<char> = b.chars().collect();
    let mut prev: Vec<usize> = (0..=b.len()).collect();
    for (i, ca) in a.chars().enumerate() {
        let mut cur = vec![i + 1; b.len() + 1];
        for (j, cb) in b.iter().enumerate() {
            let cost = usize::from(ca != *cb);
            cur[j + 1] = (prev[j] + cost).min(prev[j + 1] + 1).min(cur[j] + 1);
        }
        prev = cur;
    }
    prev[b.len()]
}

/// The subcommands whose name or one of whose aliases begins with `prefix`, each once.
pub(super) fn subcommand_prefixes<'c>(cmd: &'c Command, prefix: &str) -> Vec<&'c Command> {
    cmd.subcommands
        .iter()
        .filter(|s| {
            s.name.starts_with(prefix) || s.aliases.iter().any(|(a, _)| a.starts_with(prefix))
        })
        .collect()
}
