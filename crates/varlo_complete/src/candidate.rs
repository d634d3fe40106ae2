//! `CompletionCandidate`: one word the shell may offer at the cursor, with what it shows beside
//! it, and `ArgValueCompleter`, the function an argument gives for its own values.
use std::ffi::{OsStr, OsString};
use std::fmt;
use std::sync::Arc;

use varlo::builder::{ArgExt, CommandExt, StyledStr};

/// One word offered at the cursor.
///
/// The value is what the shell inserts; the help is shown beside it by the shells that show
/// descriptions (zsh, fish, elvish, PowerShell). A hidden candidate is offered only when no
/// visible one matches what was typed, as a hidden alias is accepted but never advertised.
/// The tag names the group a candidate belongs to; shells that group candidates (zsh) show
/// them under it.
///
/// ```
/// use varlo_complete::CompletionCandidate;
///
/// let c = CompletionCandidate::new("main").help("the default branch");
/// assert_eq!(c.get_value(), "main");
/// assert_eq!(c.get_help().map(|h| h.to_string()).as_deref(), Some("the default branch"));
/// assert!(!c.is_hide_set());
/// ```
#[derive(Clone, Debug, Default, PartialEq, Eq)]
pub struct CompletionCandidate {
    value: OsString,
    help: Option<StyledStr>,
    tag: Option<StyledStr>,
    hidden: bool,
    id: Option<String>,
    display_order: Option<usize>,
}

impl CompletionCandidate {
    /// A candidate inserting `value`.
    pub fn new(value: impl Into<OsString>) -> Self {
        CompletionCandidate {
            value: value.into(),
            ..Default::default()
        }
    }

    /// The text shown beside the value; `None` shows none.
    pub fn help(mut self, help: impl CandidateText) -> Self {
        self.help = help.into_candidate_text();
        self
    }

    /// Offers the candidate only when nothing visible matches.
    pub fn hide(mut self, hidden: bool) -> Self {
        self.hidden = hidden;
        self
    }

    /// The group the candidate is shown in, by the shells that group candidates.
    pub fn tag(mut self, tag: impl CandidateText) -> Self {
        self.tag = tag.into_candidate_text();
        self
    }

    /// Puts `prefix` before the value: a completer of one item of a list (`a,b,<TAB>`)
    /// offers each item after those already typed.
    ///
    /// ```
    /// use varlo_complete::CompletionCandidate;
    /// let c = CompletionCandidate::new("json").add_prefix("csv,");
    /// assert_eq!(c.get_value(), "csv,json");
    /// ```
    pub fn add_prefix(mut self, prefix: impl Into<OsString>) -> Self {
        let mut value = prefix.into();
        value.push(&self.value);
        self.value = value;
        self
    }

    /// A name the program knows the candidate by; the shells never see it.
    pub fn id(mut self, id: Option<String>) -> Self {
        self.id = id;
        self
    }

    /// Where the candidate comes among those of its completer: lower first, then those
    /// without an order, each group in the order given.
    pub fn display_order(mut self, order: Option<usize>) -> Self {
        self.display_order = order;
        self
    }

    /// The value the shell inserts.
    pub fn get_value(&self) -> &OsStr {
        &self.value
    }

    /// The text shown beside the value.
    pub fn get_help(&self) -> Option<&StyledStr> {
        self.help.as_ref()
    }

    /// The group the candidate is shown in.
    pub fn get_tag(&self) -> Option<&StyledStr> {
        self.tag.as_ref()
    }

    /// Whether the candidate is offered only when nothing visible matches.
    pub fn is_hide_set(&self) -> bool {
        self.hidden
    }

    /// The name the program knows the candidate by.
    pub fn get_id(&self) -> Option<&String> {
        self.id.as_ref()
    }

    /// Where the candidate comes among those of its completer.
    pub fn get_display_order(&self) -> Option<usize> {
        self.display_order
    }

    pub(crate) fn with_help(mut self, help: Option<StyledStr>) -> Self {
        self.help = help;
        self
    }

    pub(crate) fn with_value(mut self, value: OsString) -> Self {
        self.value = value;
        self
    }
}

/// A candidate's help or tag: text (`&str`, `String`, [`StyledStr`]), or an
/// `Option<StyledStr>` where `None` shows none.
///
/// Of the optional forms only `Option<StyledStr>` is taken, so that a text built at run time
/// converts in place, `help(Some(format!(..).into()))`, with nothing else the `.into()` could
/// mean.
///
/// ```
/// use varlo_complete::CompletionCandidate;
///
/// let why = String::from("timed out");
/// let a = CompletionCandidate::new("job-1").help(Some(format!("failed: {why}").into()));
/// let b = CompletionCandidate::new("job-1").help(format!("failed: {why}"));
/// assert_eq!(a, b);
/// assert_eq!(CompletionCandidate::new("x").help(None).get_help(), None);
/// ```
pub trait CandidateText {
    /// The text, or `None` for none.
    fn into_candidate_text(self) -> Option<StyledStr>;
}

impl CandidateText for Option<StyledStr> {
    fn into_candidate_text(self) -> Option<StyledStr> {
        self
    }
}

// Listed one by one: a blanket impl over `Into<StyledStr>` would overlap the one above.
macro_rules! candidate_text {
    ($($t:ty),*) => {$(
        impl CandidateText for $t {
            fn into_candidate_text(self) -> Option<StyledStr> {
                Some(self.into())
            }
        }
    )*};
}

candidate_text!(&str, &&'static str, String, &String, StyledStr, &StyledStr);

/// Candidates for what the user has typed so far.
///
/// Implemented for every `Fn(&OsStr) -> Vec<CompletionCandidate>` that can be shared between
/// threads, so a function or a closure is a completer.
pub trait ValueCompleter: Send + Sync {
    /// The candidates for `current`, the part of the value typed before the cursor.
    ///
    /// Candidates that do not start with `current` are dropped.
    fn complete(&self, current: &OsStr) -> Vec<CompletionCandidate>;
}

impl<F> ValueCompleter for F
where
    F: Fn(&OsStr) -> Vec<CompletionCandidate> + Send + Sync,
{
    fn complete(&self, current: &OsStr) -> Vec<CompletionCandidate> {
        self(current)
    }
}

/// The completer of an argument's values, known only when the program runs: branch names,
/// hosts from a configuration file.
///
/// Attach it with `#[arg(add = ArgValueCompleter::new(f))]` or [`Arg::add`](varlo::Arg::add).
/// It replaces what the argument's possible values or value hint would offer; it takes effect
/// under [`CompleteEnv`](crate::CompleteEnv), as static scripts cannot call into the program.
///
/// ```
/// use std::ffi::OsStr;
/// use varlo::{Arg, Command};
/// use varlo_complete::{ArgValueCompleter, CompletionCandidate};
///
/// fn branches(current: &OsStr) -> Vec<CompletionCandidate> {
///     let current = current.to_string_lossy();
///     ["main", "feature", "fix"]
///         .into_iter()
///         .filter(|b| b.starts_with(&*current))
///         .map(CompletionCandidate::new)
///         .collect()
/// }
///
/// let cmd = Command::new("vcs").arg(Arg::new("branch").add(ArgValueCompleter::new(branches)));
/// let arg = cmd.get_arguments().next().unwrap();
/// let found = arg.get::<ArgValueCompleter>().unwrap().complete(OsStr::new("f"));
/// assert_eq!(found.len(), 2);
/// ```
#[derive(Clone)]
pub struct ArgValueCompleter(Arc<dyn ValueCompleter>);

impl ArgValueCompleter {
    /// A completer calling `completer`.
    pub fn new(completer: impl ValueCompleter + 'static) -> Self {
        ArgValueCompleter(Arc::new(completer))
    }

    /// The candidates for `current`, the part of the value typed before the cursor.
    pub fn complete(&self, current: &OsStr) -> Vec<CompletionCandidate> {
        self.0.complete(current)
    }
}

impl fmt::Debug for ArgValueCompleter {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str("ArgValueCompleter")
    }
}

impl ArgExt for ArgValueCompleter {}

/// The candidates of an argument, whatever was typed.
///
/// Implemented for every `Fn() -> Vec<CompletionCandidate>` that can be shared between
/// threads.
pub trait ValueCandidates: Send + Sync {
    /// Every candidate; those that do not start with what was typed are dropped.
    fn candidates(&self) -> Vec<CompletionCandidate>;
}

impl<F> ValueCandidates for F
where
    F: Fn() -> Vec<CompletionCandidate> + Send + Sync,
{
    fn candidates(&self) -> Vec<CompletionCandidate> {
        self()
    }
}

/// The fixed list of an argument's values, known only when the program runs, for a function
/// that need not see what was typed: `#[arg(add = ArgValueCandidates::new(f))]`.
///
/// Completion keeps the candidates that start with the typed text, as for an
/// [`ArgValueCompleter`], which takes precedence when an argument has both.
///
/// ```
/// use varlo::{Arg, Command};
/// use varlo_complete::{ArgValueCandidates, CompletionCandidate};
///
/// fn profiles() -> Vec<CompletionCandidate> {
///     vec![CompletionCandidate::new("dev"), CompletionCandidate::new("prod")]
/// }
///
/// let cmd = Command::new("deploy").arg(Arg::new("profile").add(ArgValueCandidates::new(profiles)));
/// let arg = cmd.get_arguments().next().unwrap();
/// assert_eq!(arg.get::<ArgValueCandidates>().unwrap().candidates().len(), 2);
/// ```
#[derive(Clone)]
pub struct ArgValueCandidates(Arc<dyn ValueCandidates>);

impl ArgValueCandidates {
    /// Candidates listed by `candidates`.
    pub fn new(candidates: impl ValueCandidates + 'static) -> Self {
        ArgValueCandidates(Arc::new(candidates))
    }

    /// Every candidate.
    pub fn candidates(&self) -> Vec<CompletionCandidate> {
        self.0.candidates()
    }
}

impl fmt::Debug for ArgValueCandidates {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str("ArgValueCandidates")
    }
}

impl ArgExt for ArgValueCandidates {}

/// Subcommands only the program knows, offered beside the command's own where a subcommand
/// fits: the plugins an external subcommand runs, found when the shell asks.
/// `#[command(add = SubcommandCandidates::new(f))]` or [`Command::add`](varlo::Command::add).
///
/// ```
/// use varlo::Command;
/// use varlo_complete::{CompletionCandidate, SubcommandCandidates};
///
/// fn plugins() -> Vec<CompletionCandidate> {
///     vec![CompletionCandidate::new("lint").help("from tool-lint on the search path")]
/// }
///
/// let cmd = Command::new("tool")
///     .allow_external_subcommands(true)
///     .add(SubcommandCandidates::new(plugins));
/// assert_eq!(cmd.get::<SubcommandCandidates>().unwrap().candidates().len(), 1);
/// ```
#[derive(Clone)]
pub struct SubcommandCandidates(Arc<dyn ValueCandidates>);

impl SubcommandCandidates {
    /// Subcommands listed by `candidates`.
    pub fn new(candidates: impl ValueCandidates + 'static) -> Self {
        SubcommandCandidates(Arc::new(candidates))
    }

    /// Every candidate.
    pub fn candidates(&self) -> Vec<CompletionCandidate> {
        self.0.candidates()
    }
}

impl fmt::Debug for SubcommandCandidates {
    fn fmt(&self, f: &mut fmt::Formatter<'_>) -> fmt::Result {
        f.write_str("SubcommandCandidates")
    }
}

impl CommandExt for SubcommandCandidates {}

impl From<ArgValueCandidates> for ArgValueCompleter {
    fn from(list: ArgValueCandidates) -> Self {
        ArgValueCompleter::new(move |_: &OsStr| list.candidates())
    }
}
