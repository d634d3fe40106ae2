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
    /// The subcommands, hidden ones too: every name that selects each, and its state.
    pub moves: Vec<(Vec<&'a str>, usize)>,
    /// The subcommands selected by a flag, hidden ones too: every long flag with its dashes,
    /// every short flag, and the state.
    pub flag_moves: Vec<FlagMove>,
    /// Every option, hidden ones too, in the node's order: what the walk notes of each.
    pub opts: Vec<Noted<'a>>,
    /// Every short name the walk reads in a cluster: the character, what it is, and the
    /// option's number (for [`Short::Flag`] and [`Short::Valued`]) or the state it moves to.
    pub shorts: Vec<(char, Short, usize)>,
}

/// What a character of a cluster of short flags is.
#[derive(Clone, Copy, PartialEq, Eq)]
pub(super) enum Short {
    /// An option without a value.
    Flag,
    /// An option that takes a value: the rest of the word, else the next word.
    Valued,
    /// A subcommand's short flag: the rest of the word is read in its state.
    Move,
}

impl Short {
    /// One letter for it, for scripts that keep the table as text.
    pub fn letter(self) -> char {
        match self {
            Short::Flag => 'f',
            Short::Valued => 'v',
            Short::Move => 's',
        }
    }
}

/// A subcommand selected by a flag, as the walk reads it.
pub(super) struct FlagMove {
    /// Every long flag, with its dashes.
    pub longs: Vec<String>,
    /// The state it moves to.
    pub to: usize,
}

/// An option as the walk notes it: once given, the options it blocks are offered no more.
pub(super) struct Noted<'a> {
    /// The option.
    pub opt: Opt<'a>,
    /// Every long name accepted, with its dashes.
    pub longs: Vec<String>,
    /// The numbers of the options whose being given blocks this one (see
    /// [`Node::allows`]); empty when nothing does.
    pub blockers: Vec<usize>,
}

impl Noted<'_> {
    /// The blockers as words separated by spaces, each between spaces (` 1 4 `), or an empty
    /// string when none.
    pub fn blocker_list(&self) -> String {
        if self.blockers.is_empty() {
            return String::new();
        }
        let list: Vec<String> = self.blockers.iter().map(usize::to_string).collect();
        format!(" {} ", list.join(" "))
    }

    /// The names it is offered by: `--long` (`--long=` when its value comes only after
    /// `=`), then `-s`, visible aliases included.
    pub fn offered_names(&self) -> Vec<String> {
        let eq = if self.opt.requires_equals() { "=" } else { "" };
        self.opt
            .longs()
            .iter()
            .map(|l| format!("--{l}{eq}"))
            .chain(self.opt.shorts().iter().map(|c| format!("-{c}")))
            .collect()
    }
}

/// What is offered for a word starting with `-` in a state, each with the option numbers
/// that block it (none for a subcommand's flag), the help, and the names.
pub(super) fn offered_flags<'a>(state: &State<'a>) -> Vec<(String, Option<String>, Vec<String>)> {
    let mut out = Vec::new();
    for noted in &state.opts {
        if noted.opt.is_hidden() {
            continue;
        }
        out.push((
            noted.blocker_list(),
            noted.opt.help(),
            noted.offered_names(),
        ));
    }
    for sub in state.node.offered_subcommands() {
        let names: Vec<String> = sub
            .flag_longs()
            .iter()
            .map(|l| format!("--{l}"))
            .chain(sub.flag_shorts().iter().map(|c| format!("-{c}")))
            .collect();
        if !names.is_empty() {
            out.push((String::new(), sub.about(), names));
        }
    }
    out
}

/// An option that takes values, in one state.
pub(super) struct Valued<'a> {
    /// The option.
    pub opt: Opt<'a>,
    /// Its place among the node's options (for scripts that note options by number).
    pub index: usize,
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
                noted,
                noted_names,
            }
        })
        .collect();
    let options = node.options();
    let opts: Vec<Noted> = options
        .iter()
        .enumerate()
        .map(|(i, opt)| Noted {
            opt: *opt,
            longs: opt.all_longs().iter().map(|l| format!("--{l}")).collect(),
            blockers: blockers(&node, &options, i),
        })
        .collect();
    let subs = node.subcommands();
    let flag_moves = moves
        .iter()
        .zip(&subs)
        .map(|((_, to), sub)| FlagMove {
            longs: sub
                .all_flag_longs()
                .iter()
                .map(|l| format!("--{l}"))
                .collect(),
            to: *to,
        })
        .filter(|m| !m.longs.is_empty())
        .collect();
    let mut shorts = Vec::new();
    for (i, opt) in options.iter().enumerate() {
        let kind = if opt.takes_value() {
            Short::Valued
        } else {
            Short::Flag
        };
        shorts.extend(opt.all_shorts().into_iter().map(|c| (c, kind, i)));
    }
    for ((_, to), sub) in moves.iter().zip(&subs) {
        shorts.extend(
            sub.all_flag_shorts()
                .into_iter()
                .map(|c| (c, Short::Move, *to)),
        );
    }
    State {
        node,
        maxes,
        valued,
        moves,
        flag_moves,
        opts,
        shorts,
    }
}

/// The numbers of the options whose being given blocks option `i`: what [`Node::allows`]
/// says of each one given alone, with the conflicts looked up once.
fn blockers(node: &Node, options: &[Opt], i: usize) -> Vec<usize> {
    let opt = &options[i];
    let conflicts = node.command().get_arg_conflicts_with(opt.arg());
    let blocks = |j: usize| {
        let other = options[j].arg();
        opt.arg().is_exclusive_set()
            || other.is_exclusive_set()
            || (j == i && !opt.is_repeatable())
            || conflicts.iter().any(|c| c.get_id() == other.get_id())
    };
    (0..options.len()).filter(|&j| blocks(j)).collect()
}

fn noted(opt: &Opt) -> String {
    match (opt.arg().get_long(), opt.arg().get_short()) {
        (Some(l), _) => format!("--{l}"),
        (None, Some(c)) => format!("-{c}"),
        (None, None) => String::new(),
    }
}
