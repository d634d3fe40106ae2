//! The one reading of a command tree that every completion shares.
//!
//! Static scripts and completion at run time must offer the same things, so both ask this
//! module: a script writer visits every [`Node`] and writes what each offers in its shell's
//! language; the run-time engine asks a [`Cursor`] what fits the word being completed. Every
//! rule about what may come next lives here once:
//!
//! - a subcommand is selected by its name or any alias, or by its flag (`--sync`, `-S`, and
//!   their aliases) wherever an option may come; only visible names and visible aliases of
//!   visible subcommands are offered, their flags where options are;
//! - options are offered (by their long name, short name and visible aliases, globals from the
//!   ancestors included) when the word starts with `-`; hidden ones are accepted, never offered;
//! - an option given once is not offered again unless it may be repeated (it appends or
//!   counts), and neither is one that conflicts with an option given in the same command, nor
//!   an exclusive one once any option is given (nor any after it);
//! - an option that takes values consumes the words after it (`--name=value` and `-nvalue` carry
//!   theirs inline); one that takes its value only after `=` is offered as `--name=`, and
//!   nothing is offered for a word after it; the value of an option with a delimiter is
//!   completed after the last delimiter in the word;
//! - positionals fill in order, and nothing is offered once they are all full;
//! - after `--` only positional values come, and a positional set to come [last](Arg::last)
//!   comes only there; a positional that takes the rest of the line
//!   ([`Arg::trailing_var_arg`]) takes every word after its first as `--` would, options too;
//! - the `help` subcommand takes the names of its siblings, and then of their subcommands.
//!
//! Read a command only after [`Command::build`], which propagates the globals and adds the help
//! flag and subcommand; [`crate::generate`] does that.
//!
//! ```
//! use varlo::{Arg, ArgAction, Command};
//! use varlo_complete::walk::{Cursor, Node};
//!
//! let mut cmd = Command::new("prog")
//!     .arg(Arg::new("verbose").long("verbose").global(true).action(ArgAction::SetTrue))
//!     .subcommand(Command::new("run").visible_alias("r").arg(Arg::new("file")))
//!     .subcommand(Command::new("secret").hide(true));
//! cmd.build();
//!
//! let root = Node::root(&cmd);
//! let names: Vec<&str> = root.offered_subcommands().iter().map(|s| s.name()).collect();
//! assert_eq!(names, ["run", "help"]);
//!
//! let at = Cursor::new(&cmd, &["r"], "--v");
//! assert_eq!(at.node().path(), ["prog", "run"]);
//! let values: Vec<String> = at.items().into_iter().map(|i| i.value).collect();
//! assert_eq!(values, ["--verbose"]);
//! ```
use varlo::builder::PossibleValue;
use varlo::{Arg, Command, ValueHint};

/// One command of the tree, as completion sees it: the root, a subcommand at any depth, or a
/// name under the `help` subcommand.
#[derive(Clone, Debug)]
pub struct Node<'a> {
    cmd: &'a Command,
    /// Under `help`: the command whose subcommands this node names. Such a node takes no
    /// options and no positionals of its own.
    names_of: Option<&'a Command>,
    path: Vec<&'a str>,
}

impl<'a> Node<'a> {
    /// The root of a built command; its path starts with the bin name (else the name).
    pub fn root(cmd: &'a Command) -> Self {
        Node {
            cmd,
            names_of: None,
            path: vec![cmd.get_bin_name().unwrap_or(cmd.get_name())],
        }
    }

    /// The command this node stands for.
    pub fn command(&self) -> &'a Command {
        self.cmd
    }

    /// The names from the root to this node: the bin name, then subcommand names.
    pub fn path(&self) -> &[&'a str] {
        &self.path
    }

    /// The name that selects this node.
    pub fn name(&self) -> &'a str {
        self.cmd.get_name()
    }

    /// The first line of the command's description.
    pub fn about(&self) -> Option<String> {
        self.cmd
            .get_about()
            .or(self.cmd.get_long_about())
            .and_then(|t| first_line(&t.to_string()))
    }

    /// The names offered for this node: its name, then its visible aliases.
    pub fn offered_names(&self) -> Vec<&'a str> {
        std::iter::once(self.cmd.get_name())
            .chain(self.cmd.get_visible_aliases())
            .collect()
    }

    /// Every name that selects this node, hidden aliases included.
    pub fn all_names(&self) -> Vec<&'a str> {
        std::iter::once(self.cmd.get_name())
            .chain(self.cmd.get_all_aliases())
            .collect()
    }

    /// Whether the node is hidden: selectable, never offered.
    pub fn is_hidden(&self) -> bool {
        self.cmd.is_hide_set()
    }

    /// Whether this is the `help` subcommand or a name under it.
    pub fn is_help(&self) -> bool {
        self.names_of.is_some()
    }

    /// Every subcommand, hidden ones included, in the order of the command.
    pub fn subcommands(&self) -> Vec<Node<'a>> {
        let (parent, under_help) = match self.names_of {
            Some(of) => (of, true),
            None => (self.cmd, false),
        };
        parent
            .get_subcommands()
            .filter(|s| !(under_help && s.is_help_subcommand()))
            .map(|s| {
                let names_of = if under_help {
                    Some(s)
                } else if s.is_help_subcommand() {
                    Some(self.cmd)
                } else {
                    None
                };
                let mut path = self.path.clone();
                path.push(s.get_name());
                Node {
                    cmd: s,
                    names_of,
                    path,
                }
            })
            .collect()
    }

    /// The subcommands that are offered: the visible ones.
    pub fn offered_subcommands(&self) -> Vec<Node<'a>> {
        self.subcommands()
            .into_iter()
            .filter(|s| !s.is_hidden())
            .collect()
    }

    /// The subcommand `word` selects, by its name or any alias.
    pub fn find_subcommand(&self, word: &str) -> Option<Node<'a>> {
        self.subcommands()
            .into_iter()
            .find(|s| s.all_names().contains(&word))
    }

    /// The subcommand `--name` selects, by its long flag or any alias of it.
    pub fn find_long_flag(&self, name: &str) -> Option<Node<'a>> {
        self.subcommands()
            .into_iter()
            .find(|s| s.all_flag_longs().contains(&name))
    }

    /// The subcommand `-c` selects, by its short flag or any alias of it.
    pub fn find_short_flag(&self, c: char) -> Option<Node<'a>> {
        self.subcommands()
            .into_iter()
            .find(|s| s.all_flag_shorts().contains(&c))
    }

    /// The long flags offered for selecting this node, without dashes: its long flag, then the
    /// visible aliases of it.
    pub fn flag_longs(&self) -> Vec<&'a str> {
        if self.is_help() {
            return Vec::new();
        }
        let Some(long) = self.cmd.get_long_flag() else {
            return Vec::new();
        };
        std::iter::once(long)
            .chain(self.cmd.get_visible_long_flag_aliases())
            .collect()
    }

    /// Every long flag that selects this node, hidden aliases included.
    pub fn all_flag_longs(&self) -> Vec<&'a str> {
        if self.is_help() {
            return Vec::new();
        }
        self.cmd
            .get_long_flag()
            .into_iter()
            .chain(self.cmd.get_all_long_flag_aliases())
            .collect()
    }

    /// The short flags offered for selecting this node: its short flag, then the visible
    /// aliases of it.
    pub fn flag_shorts(&self) -> Vec<char> {
        if self.is_help() {
            return Vec::new();
        }
        let Some(short) = self.cmd.get_short_flag() else {
            return Vec::new();
        };
        std::iter::once(short)
            .chain(self.cmd.get_visible_short_flag_aliases())
            .collect()
    }

    /// Every short flag that selects this node, hidden aliases included.
    pub fn all_flag_shorts(&self) -> Vec<char> {
        if self.is_help() {
            return Vec::new();
        }
        self.cmd
            .get_short_flag()
            .into_iter()
            .chain(self.cmd.get_all_short_flag_aliases())
            .collect()
    }

    /// Whether `opt` may still be given once the options in `given` were, in this command:
    /// not when it was given and may not be repeated, when it conflicts with one given, or
    /// when it or one given is exclusive. Positionals given are not weighed.
    ///
    /// ```
    /// use varlo::{Arg, ArgAction, Command};
    /// use varlo_complete::walk::Cursor;
    ///
    /// let mut cmd = Command::new("prog")
    ///     .arg(Arg::new("quiet").short('q').long("quiet").action(ArgAction::SetTrue))
    ///     .arg(Arg::new("verbose").short('v').long("verbose").action(ArgAction::Count)
    ///         .conflicts_with("quiet"))
    ///     .arg(Arg::new("out").long("out"));
    /// cmd.build();
    /// let offered = |before: &[&str]| -> Vec<String> {
    ///     Cursor::new(&cmd, before, "--").items().into_iter().map(|i| i.value).collect()
    /// };
    /// assert_eq!(offered(&["--out", "x"]), ["--quiet", "--verbose", "--help"]);
    /// assert_eq!(offered(&["-v"]), ["--verbose", "--out", "--help"]);
    /// ```
    pub fn allows(&self, opt: &Opt<'a>, given: &[&Arg]) -> bool {
        if given.is_empty() {
            return true;
        }
        let arg = opt.arg();
        if arg.is_exclusive_set() || given.iter().any(|g| g.is_exclusive_set()) {
            return false;
        }
        if !opt.is_repeatable() && given.iter().any(|g| g.get_id() == arg.get_id()) {
            return false;
        }
        let conflicts = self.cmd.get_arg_conflicts_with(arg);
        !given
            .iter()
            .any(|g| conflicts.iter().any(|c| c.get_id() == g.get_id()))
    }

    /// The options and flags, hidden ones and globals included.
    pub fn options(&self) -> Vec<Opt<'a>> {
        if self.is_help() {
            return Vec::new();
        }
        self.cmd
            .get_arguments()
            .filter(|a| !a.is_positional())
            .map(|arg| Opt { arg })
            .collect()
    }

    /// The options and flags that are offered: the visible ones.
    pub fn offered_options(&self) -> Vec<Opt<'a>> {
        self.options()
            .into_iter()
            .filter(|o| !o.is_hidden())
            .collect()
    }

    /// The option `--long` names (any alias), without the dashes.
    pub fn find_long(&self, long: &str) -> Option<Opt<'a>> {
        self.options()
            .into_iter()
            .find(|o| o.all_longs().contains(&long))
    }

    /// The option `-c` names (any alias).
    pub fn find_short(&self, c: char) -> Option<Opt<'a>> {
        self.options()
            .into_iter()
            .find(|o| o.all_shorts().contains(&c))
    }

    /// The positional arguments in the order they fill: explicit indices first, then the rest
    /// in the order added, as the parser fills them.
    pub fn positionals(&self) -> Vec<Positional<'a>> {
        if self.is_help() {
            return Vec::new();
        }
        let mut pos: Vec<(usize, usize, &'a Arg)> = self
            .cmd
            .get_arguments()
            .filter(|a| a.is_positional())
            .enumerate()
            .map(|(i, a)| (a.get_index().unwrap_or(usize::MAX), i, a))
            .collect();
        pos.sort_by_key(|&(index, i, _)| (index, i));
        pos.into_iter()
            .map(|(_, _, arg)| Positional { arg })
            .collect()
    }
}

/// What may be offered for a value.
#[derive(Clone, Debug, PartialEq, Eq)]
pub enum Values {
    /// The visible possible values, with their help.
    Choices(Vec<Choice>),
    /// No list of values: what kind of value it is ([`ValueHint::Unknown`] when nothing is
    /// known, which shells take as any file).
    Hint(ValueHint),
}

/// One possible value, offered.
#[derive(Clone, Debug, PartialEq, Eq)]
pub struct Choice {
    /// The value as typed.
    pub value: String,
    /// The first line of its help.
    pub help: Option<String>,
}

fn values_of(arg: &Arg) -> Values {
    let possible: Vec<PossibleValue> = arg.get_possible_values();
    if possible.is_empty() {
        return Values::Hint(arg.get_value_hint());
    }
    Values::Choices(
        possible
            .iter()
            .filter(|p| !p.is_hide_set())
            .map(|p| Choice {
                value: p.get_name().to_owned(),
                help: p.get_help().and_then(|h| first_line(&h.to_string())),
            })
            .collect(),
    )
}

fn help_of(arg: &Arg) -> Option<String> {
    arg.get_help()
        .or(arg.get_long_help())
        .and_then(|t| first_line(&t.to_string()))
}

fn first_line(text: &str) -> Option<String> {
    let line = text.lines().map(str::trim).find(|l| !l.is_empty())?;
    Some(line.to_owned())
}

/// An option or flag of a node.
#[derive(Clone, Copy, Debug)]
pub struct Opt<'a> {
    arg: &'a Arg,
}

impl<'a> Opt<'a> {
    /// The argument.
    pub fn arg(&self) -> &'a Arg {
        self.arg
    }

    /// The long names offered, without dashes: the long name, then the visible aliases.
    pub fn longs(&self) -> Vec<&'a str> {
        self.arg.get_long_and_visible_aliases().unwrap_or_default()
    }

    /// The short names offered: the short name, then the visible short aliases.
    pub fn shorts(&self) -> Vec<char> {
        self.arg.get_short_and_visible_aliases().unwrap_or_default()
    }

    /// Every long name accepted, hidden aliases included.
    pub fn all_longs(&self) -> Vec<&'a str> {
        let mut all: Vec<&str> = self.arg.get_long().into_iter().collect();
        all.extend(self.arg.get_all_aliases().unwrap_or_default());
        all
    }

    /// Every short name accepted, hidden aliases included.
    pub fn all_shorts(&self) -> Vec<char> {
        let mut all: Vec<char> = self.arg.get_short().into_iter().collect();
        all.extend(self.arg.get_all_short_aliases().unwrap_or_default());
        all
    }

    /// Whether the option is hidden: accepted, never offered.
    pub fn is_hidden(&self) -> bool {
        self.arg.is_hide_set()
    }

    /// The first line of its help.
    pub fn help(&self) -> Option<String> {
        help_of(self.arg)
    }

    /// How many words after the option are its values (0 for a flag). An option taking a
    /// varying number counts its fewest, at least one: words after those are read afresh.
    pub fn value_words(&self) -> usize {
        if !self.arg.get_action().takes_values() {
            return 0;
        }
        match self.arg.get_num_args() {
            Some(range) if !range.takes_values() => 0,
            Some(range) => range.min_values().max(1),
            None => 1,
        }
    }

    /// Whether the option takes a value.
    pub fn takes_value(&self) -> bool {
        self.value_words() > 0
    }

    /// Whether the option may be given again: it appends or counts. Any other is refused
    /// a second time, or ends the parse (help, version).
    pub fn is_repeatable(&self) -> bool {
        matches!(
            self.arg.get_action(),
            varlo::ArgAction::Append | varlo::ArgAction::Count
        )
    }

    /// Whether its value comes only in the option's own word, after `=` (`--name=value`).
    pub fn requires_equals(&self) -> bool {
        self.arg.is_require_equals_set() && self.takes_value()
    }

    /// The character that separates several values in one word (`a,b`), if any.
    pub fn delimiter(&self) -> Option<char> {
        self.arg.get_value_delimiter()
    }

    /// What its values may be.
    pub fn values(&self) -> Values {
        values_of(self.arg)
    }

    /// The placeholder of its first value.
    pub fn value_name(&self) -> String {
        value_name(self.arg)
    }
}

fn value_name(arg: &Arg) -> String {
    arg.get_value_names()
        .and_then(|n| n.first())
        .map(|n| n.to_string())
        .unwrap_or_else(|| arg.get_id().to_string().to_uppercase())
}

/// A positional argument of a node.
#[derive(Clone, Copy, Debug)]
pub struct Positional<'a> {
    arg: &'a Arg,
}

impl<'a> Positional<'a> {
    /// The argument.
    pub fn arg(&self) -> &'a Arg {
        self.arg
    }

    /// Whether it is hidden: its words are counted, its values never offered.
    pub fn is_hidden(&self) -> bool {
        self.arg.is_hide_set()
    }

    /// The first line of its help.
    pub fn help(&self) -> Option<String> {
        help_of(self.arg)
    }

    /// How many words it takes before the next positional begins (`usize::MAX`: all the rest).
    pub fn max_words(&self) -> usize {
        let action_many = matches!(self.arg.get_action(), varlo::ArgAction::Append);
        match self.arg.get_num_args() {
            Some(range) if range.max_values() > 1 => range.max_values(),
            _ if action_many => usize::MAX,
            _ => 1,
        }
    }

    /// Whether it comes only after `--` ([`Arg::last`]).
    pub fn is_last(&self) -> bool {
        self.arg.is_last_set()
    }

    /// Whether, once begun, it takes the rest of the line, options too
    /// ([`Arg::trailing_var_arg`]).
    ///
    /// ```
    /// use varlo::{Arg, ArgAction, Command};
    /// use varlo_complete::walk::{At, Cursor};
    ///
    /// let mut cmd = Command::new("run")
    ///     .arg(Arg::new("quiet").long("quiet").action(ArgAction::SetTrue))
    ///     .arg(Arg::new("command").num_args(1..).trailing_var_arg(true));
    /// cmd.build();
    /// let options = |before: &[&str]| match Cursor::new(&cmd, before, "--").at() {
    ///     At::Word { options, .. } => *options,
    ///     At::Value { .. } => unreachable!(),
    /// };
    /// assert!(options(&[]));
    /// assert!(!options(&["make"]), "the rest of the line is make's");
    /// ```
    pub fn is_trailing(&self) -> bool {
        self.arg.is_trailing_var_arg_set()
    }

    /// What its values may be.
    pub fn values(&self) -> Values {
        values_of(self.arg)
    }

    /// The placeholder of its value.
    pub fn value_name(&self) -> String {
        value_name(self.arg)
    }
}

/// What kind of text an [`Item`] is.
#[derive(Clone, Copy, Debug, PartialEq, Eq, Hash)]
pub enum ItemKind {
    /// A subcommand's name or alias.
    Subcommand,
    /// An option or flag, with its dashes.
    Option,
    /// A value of an option or a positional.
    Value,
}

/// One candidate for the word at a cursor.
#[derive(Clone, Debug, PartialEq, Eq)]
pub struct Item {
    /// The whole word, with what the word already carries before the value (`--name=`).
    pub value: String,
    /// The first line of its help.
    pub help: Option<String>,
    /// What it is.
    pub kind: ItemKind,
}

/// What the word at a cursor is.
#[derive(Clone, Debug)]
pub enum At<'a> {
    /// A value of an option. `prefix` is what the word holds before the value (`--name=`,
    /// `-n`); empty when the value is a word of its own.
    Value {
        /// The option.
        opt: Opt<'a>,
        /// The text before the value in the same word.
        prefix: String,
    },
    /// A word of its own: an option (when `options`), a subcommand (when `subcommands`) or the
    /// value of `positional` (`None` when every positional is full).
    Word {
        /// Whether options fit: the word starts with `-` and no `--` came before.
        options: bool,
        /// Whether a subcommand fits here.
        subcommands: bool,
        /// The positional the word would fill.
        positional: Option<Positional<'a>>,
    },
}

/// The place being completed: the node the words before it lead to, and what the current word
/// is there.
#[derive(Clone, Debug)]
pub struct Cursor<'a> {
    node: Node<'a>,
    at: At<'a>,
    current: String,
    /// What the current word holds before the value being completed: the option's part, then
    /// the values before the last delimiter.
    prefix: String,
    /// The options given in the node's own words, in order.
    given: Vec<&'a Arg>,
}

impl<'a> Cursor<'a> {
    /// Walks `before` (the words after the program name, up to the one being completed) from
    /// the root of the built `cmd`; `current` is the text of the word being completed so far.
    pub fn new<S: AsRef<str>>(cmd: &'a Command, before: &[S], current: &str) -> Self {
        let mut node = Node::root(cmd);
        let mut positionals = node.positionals();
        let mut pos_index = 0usize;
        let mut pos_used = 0usize;
        let mut after_dashes = false;
        let mut pending: Option<(Opt<'a>, usize)> = None;
        let mut given: Vec<&'a Arg> = Vec::new();
        // A cluster that selects a subcommand (`-Syu`) leaves its rest to be read there.
        let mut words: std::collections::VecDeque<String> =
            before.iter().map(|w| w.as_ref().to_owned()).collect();

        while let Some(word) = words.pop_front() {
            if let Some((opt, left)) = pending.take() {
                if left > 1 {
                    pending = Some((opt, left - 1));
                }
                continue;
            }
            let fill = |pos_index: &mut usize, pos_used: &mut usize, positionals: &[Positional]| {
                if let Some(p) = positionals.get(*pos_index) {
                    *pos_used += 1;
                    if *pos_used >= p.max_words() {
                        *pos_index += 1;
                        *pos_used = 0;
                    }
                }
            };
            let mut enter = None;
            if after_dashes {
                fill(&mut pos_index, &mut pos_used, &positionals);
            } else if word == "--" {
                after_dashes = true;
            } else if let Some(long) = word.strip_prefix("--") {
                let (name, inline) = match long.split_once('=') {
                    Some((name, _)) => (name, true),
                    None => (long, false),
                };
                if let Some(opt) = node.find_long(name) {
                    given.push(opt.arg());
                    if opt.takes_value() && !inline {
                        pending = Some((opt, opt.value_words()));
                    }
                } else if let Some(sub) = (!inline).then(|| node.find_long_flag(name)).flatten() {
                    enter = Some((sub, None));
                }
            } else if let Some(shorts) = word.strip_prefix('-').filter(|s| !s.is_empty()) {
                for (i, c) in shorts.char_indices() {
                    if let Some(opt) = node.find_short(c) {
                        given.push(opt.arg());
                        if opt.takes_value() {
                            let rest = &shorts[i + c.len_utf8()..];
                            if rest.is_empty() {
                                pending = Some((opt, opt.value_words()));
                            }
                            break;
                        }
                    } else {
                        if let Some(sub) = node.find_short_flag(c) {
                            let rest = &shorts[i + c.len_utf8()..];
                            enter = Some((sub, (!rest.is_empty()).then(|| format!("-{rest}"))));
                        }
                        break;
                    }
                }
            } else if let Some(sub) = (pos_index == 0 && pos_used == 0)
                .then(|| node.find_subcommand(&word))
                .flatten()
            {
                enter = Some((sub, None));
            } else {
                fill(&mut pos_index, &mut pos_used, &positionals);
                // The rest of the line is the trailing positional's, as after `--`.
                after_dashes = positionals
                    .get(pos_index)
                    .is_some_and(|p| p.is_trailing() && pos_used > 0);
            }
            if let Some((sub, rest)) = enter {
                node = sub;
                positionals = node.positionals();
                pos_index = 0;
                pos_used = 0;
                given.clear();
                if let Some(rest) = rest {
                    words.push_front(rest);
                }
            }
        }

        let at = if let Some((opt, _)) = pending {
            At::Value {
                opt,
                prefix: String::new(),
            }
        } else if after_dashes {
            At::Word {
                options: false,
                subcommands: false,
                positional: positionals.get(pos_index).copied(),
            }
        } else if let Some(at) = inline_value(&node, current) {
            at
        } else if current.starts_with('-') {
            At::Word {
                options: true,
                subcommands: false,
                positional: None,
            }
        } else {
            At::Word {
                options: false,
                subcommands: pos_index == 0 && pos_used == 0,
                positional: positionals.get(pos_index).copied().filter(|p| !p.is_last()),
            }
        };
        let mut cursor = Cursor {
            node,
            at,
            current: current.to_owned(),
            prefix: String::new(),
            given,
        };
        cursor.prefix = match &cursor.at {
            At::Value { prefix, .. } => prefix.clone(),
            At::Word { .. } => String::new(),
        };
        let delimiter = cursor.value_arg().and_then(Arg::get_value_delimiter);
        if let Some(d) = delimiter {
            let value = &current[cursor.prefix.len()..];
            if let Some(at) = value.rfind(d) {
                cursor.prefix = current[..cursor.prefix.len() + at + d.len_utf8()].to_owned();
            }
        }
        cursor
    }
    /// The node the words before the cursor lead to.
    pub fn node(&self) -> &Node<'a> {
        &self.node
    }

    /// What the word at the cursor is.
    pub fn at(&self) -> &At<'a> {
        &self.at
    }

    /// The options given in the words of the node so far, in order.
    pub fn given(&self) -> &[&'a Arg] {
        &self.given
    }

    /// The argument whose value the word is, if it is one (and the argument is not hidden).
    /// An option that takes its value only after `=` has none in a word of its own.
    pub fn value_arg(&self) -> Option<&'a Arg> {
        match &self.at {
            At::Value { opt, prefix } if opt.requires_equals() && prefix.is_empty() => None,
            At::Value { opt, .. } => Some(opt.arg()),
            At::Word {
                positional: Some(p),
                ..
            } if !p.is_hidden() => Some(p.arg()),
            _ => None,
        }
    }

    /// The text before the value in the current word: `--name=`, and the values before the
    /// last delimiter (`--name=a,b,`); empty when the value is a word of its own.
    pub fn value_prefix(&self) -> &str {
        &self.prefix
    }

    /// The text before the values in the current word: the option's part (`--name=`, `-n`)
    /// only, the values before a delimiter not included.
    pub fn option_prefix(&self) -> &str {
        match &self.at {
            At::Value { prefix, .. } => prefix,
            At::Word { .. } => "",
        }
    }

    /// The kind of value the word is, when it is a value without a list of choices; shells
    /// complete paths, users or hosts for it.
    pub fn hint(&self) -> Option<ValueHint> {
        match self.value_arg().map(values_of) {
            Some(Values::Hint(h)) => Some(h),
            _ => None,
        }
    }

    /// Everything offered that starts with the current word, in order: subcommands, options,
    /// values.
    pub fn items(&self) -> Vec<Item> {
        let mut items = Vec::new();
        let mut push = |value: String, help: Option<String>, kind: ItemKind| {
            if value.starts_with(self.current.as_str())
                && !items.iter().any(|i: &Item| i.value == value)
            {
                items.push(Item { value, help, kind });
            }
        };
        let choices = |values: Values| match values {
            Values::Choices(c) => c,
            Values::Hint(_) => Vec::new(),
        };
        let prefix = self.prefix.as_str();
        match &self.at {
            At::Value { opt, .. } => {
                if self.value_arg().is_some() {
                    for c in choices(opt.values()) {
                        push(format!("{prefix}{}", c.value), c.help, ItemKind::Value);
                    }
                }
            }
            At::Word {
                options,
                subcommands,
                positional,
            } => {
                if *subcommands {
                    for sub in self.node.offered_subcommands() {
                        for name in sub.offered_names() {
                            push(name.to_owned(), sub.about(), ItemKind::Subcommand);
                        }
                    }
                }
                if *options {
                    for opt in self.node.offered_options() {
                        if !self.node.allows(&opt, &self.given) {
                            continue;
                        }
                        let eq = if opt.requires_equals() { "=" } else { "" };
                        for long in opt.longs() {
                            push(format!("--{long}{eq}"), opt.help(), ItemKind::Option);
                        }
                        for short in opt.shorts() {
                            push(format!("-{short}"), opt.help(), ItemKind::Option);
                        }
                    }
                    // A subcommand selected by a flag is offered as one.
                    for sub in self.node.offered_subcommands() {
                        for long in sub.flag_longs() {
                            push(format!("--{long}"), sub.about(), ItemKind::Option);
                        }
                        for short in sub.flag_shorts() {
                            push(format!("-{short}"), sub.about(), ItemKind::Option);
                        }
                    }
                }
                if let Some(p) = positional.filter(|p| !p.is_hidden()) {
                    for c in choices(p.values()) {
                        push(format!("{prefix}{}", c.value), c.help, ItemKind::Value);
                    }
                }
            }
        }
        items
    }
}

/// The option in a cluster of short flags (`-vx`, `-ofile`) that takes a value, with the text
/// after it in the word.
fn short_cluster<'a, 's>(node: &Node<'a>, shorts: &'s str) -> Option<(Opt<'a>, &'s str)> {
    for (i, c) in shorts.char_indices() {
        let opt = node.find_short(c)?;
        if opt.takes_value() {
            return Some((opt, &shorts[i + c.len_utf8()..]));
        }
    }
    None
}

/// The current word as an option carrying its value: `--name=val` or `-nval`.
fn inline_value<'a>(node: &Node<'a>, current: &str) -> Option<At<'a>> {
    if let Some(long) = current.strip_prefix("--") {
        let (name, _) = long.split_once('=')?;
        let opt = node.find_long(name).filter(Opt::takes_value)?;
        return Some(At::Value {
            opt,
            prefix: format!("--{name}="),
        });
    }
    let shorts = current.strip_prefix('-')?;
    let (opt, rest) = short_cluster(node, shorts)?;
    if rest.is_empty() {
        return None;
    }
    // `-n=value` gives `value`, as the parser reads it.
    let rest = rest.strip_prefix('=').unwrap_or(rest);
    let prefix_len = current.len() - rest.len();
    Some(At::Value {
        opt,
        prefix: current[..prefix_len].to_owned(),
    })
}
