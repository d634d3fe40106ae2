//! The walk every script carries, as data: one state per node of the tree, and how each word
//! moves the walk on from it. The writers only spell it in their shell's language, so the
//! scripts follow the same rules as [`crate::walk::Cursor`].
use crate::walk::{Node, Opt};

/// One state of a script's walk.
pub(super) struct State<'a> {
    /// The node the state stands for.
    pub node: Node<'a>,
    /// How many words each positional takes, in order; 0 for all the rest, -1 for all the
    /// rest once begun, options too (a trailing positional: its first word ends the options).
    pub maxes: Vec<isize>,
    /// The options that take values, hidden ones too, as the walk must skip their values.
    pub valued: Vec<Valued<'a>>,
    /// The short names of options that take a value, as one string.
    pub value_shorts: String,
    /// The subcommands, hidden ones too: every name that selects each, and its state.
    pub moves: Vec<(Vec<&'a str>, usize)>,
}

/// An option that takes values, in one state.
pub(super) struct Valued<'a> {
    /// The option.
    pub opt: Opt<'a>,
    /// Its place among the node's options (for scripts that note options by number).
    pub index: usize,
    /// Every long name accepted, with its dashes.
    pub longs: Vec<String>,
    /// The name the walk notes when the option's value is due: its long name, else its short.
    pub noted: String,
    /// Every name the walk may have noted: `noted`, and each short name, as a cluster of
    /// short flags notes them.
    pub noted_names: Vec<String>,
}

/// The states of the tree under `root`, the root's first (number 0), each before its
/// subcommands'.
pub(super) fn states<'a>(root: &Node<'a>) -> Vec<State<'a>> {
    let mut nodes = vec![root.clone()];
    let mut i = 0;
    while i < nodes.len() {
        let subs = nodes[i].subcommands();
        nodes.extend(subs);
        i += 1;
    }
    // Children follow their parent in breadth-first order: count them off.
    let mut next = 1;
    nodes
        .iter()
        .map(|node| {
            let moves = node
                .subcommands()
                .iter()
                .map(|sub| {
                    let id = next;
                    next += 1;
                    (sub.all_names(), id)
                })
                .collect();
            state(node.clone(), moves)
        })
        .collect()
}

fn state<'a>(node: Node<'a>, moves: Vec<(Vec<&'a str>, usize)>) -> State<'a> {
    let maxes = node
        .positionals()
        .iter()
        .map(|p| match p.max_words() {
            _ if p.is_trailing() => -1,
            usize::MAX => 0,
            n => isize::try_from(n).unwrap_or(0),
        })
        .collect();
    let valued: Vec<Valued> = node
        .options()
        .into_iter()
        .enumerate()
        .filter(|(_, o)| o.takes_value())
        .map(|(index, opt)| {
            let noted = noted(&opt);
            let mut noted_names = vec![noted.clone()];
            noted_names.extend(opt.all_shorts().iter().map(|c| format!("-{c}")));
            noted_names.dedup();
            Valued {
                opt,
                index,
                longs: opt.all_longs().iter().map(|l| format!("--{l}")).collect(),
                noted,
                noted_names,
            }
        })
        .collect();
    let value_shorts = valued.iter().flat_map(|v| v.opt.all_shorts()).collect();
    State {
        node,
        maxes,
        valued,
        value_shorts,
        moves,
    }
}

fn noted(opt: &Opt) -> String {
    match (opt.arg().get_long(), opt.arg().get_short()) {
        (Some(l), _) => format!("--{l}"),
        (None, Some(c)) => format!("-{c}"),
        (None, None) => String::new(),
    }
}
