//! `ArgGroup`: a named set of arguments that can be required, exclusive or tested as one.
use crate::builder::IntoResettable;
use crate::Id;

/// A named set of arguments.
///
/// The matches contain the group's id whenever one of its members was given on the
/// command line or through its environment variable; its values are the member ids.
#[derive(Clone, Debug, Default, PartialEq, Eq)]
pub struct ArgGroup {
    pub(crate) id: Id,
    pub(crate) args: Vec<Id>,
    pub(crate) required: bool,
    pub(crate) multiple: bool,
    pub(crate) requires: Vec<Id>,
    pub(crate) conflicts_with: Vec<Id>,
}

impl ArgGroup {
    /// A group with the id `id`.
    pub fn new(id: impl Into<Id>) -> Self {
        ArgGroup {
            id: id.into(),
            ..Default::default()
        }
    }

    /// Replaces the id.
    pub fn id(mut self, id: impl Into<Id>) -> Self {
        self.id = id.into();
        self
    }

    /// Adds a member.
    pub fn arg(mut self, id: impl IntoResettable<Id>) -> Self {
        match id.into_resettable().into_option() {
            Some(id) => self.args.push(id),
            None => self.args.clear(),
        }
        self
    }

    /// Adds members.
    pub fn args(mut self, ids: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.args.extend(ids.into_iter().map(Into::into));
        self
    }

    /// Whether several members may be given together (by default only one).
    pub fn multiple(mut self, yes: bool) -> Self {
        self.multiple = yes;
        self
    }

    /// Whether one member must be given.
    pub fn required(mut self, yes: bool) -> Self {
        self.required = yes;
        self
    }

    /// When a member is given, `id` must be given too.
    pub fn requires(mut self, id: impl IntoResettable<Id>) -> Self {
        match id.into_resettable().into_option() {
            Some(id) => self.requires.push(id),
            None => self.requires.clear(),
        }
        self
    }

    /// No member may be given together with `id`.
    pub fn conflicts_with(mut self, id: impl IntoResettable<Id>) -> Self {
        match id.into_resettable().into_option() {
            Some(id) => self.conflicts_with.push(id),
            None => self.conflicts_with.clear(),
        }
        self
    }

    /// When a member is given, every one of `ids` (arguments or groups) must be given too.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgGroup, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("tcp").long("tcp"))
    ///     .arg(Arg::new("host").long("host"))
    ///     .arg(Arg::new("port").long("port"))
    ///     .group(ArgGroup::new("net").arg("tcp").requires_all(["host", "port"]));
    /// assert!(cmd.try_get_matches_from(["prog", "--tcp", "x", "--host", "h"]).is_err());
    /// ```
    pub fn requires_all(mut self, ids: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.requires.extend(ids.into_iter().map(Into::into));
        self
    }

    /// No member may be given together with any of `ids` (arguments or groups).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, ArgGroup, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("json").long("json").action(ArgAction::SetTrue))
    ///     .arg(Arg::new("color").long("color").action(ArgAction::SetTrue))
    ///     .arg(Arg::new("pager").long("pager").action(ArgAction::SetTrue))
    ///     .group(ArgGroup::new("machine").arg("json").conflicts_with_all(["color", "pager"]));
    /// assert!(cmd.try_get_matches_from(["prog", "--json", "--pager"]).is_err());
    /// ```
    pub fn conflicts_with_all(mut self, ids: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.conflicts_with.extend(ids.into_iter().map(Into::into));
        self
    }

    /// The id.
    pub fn get_id(&self) -> &Id {
        &self.id
    }

    /// The members.
    pub fn get_args(&self) -> impl Iterator<Item = &Id> + '_ {
        self.args.iter()
    }

    /// Whether several members may be given together.
    pub fn is_multiple(&self) -> bool {
        self.multiple
    }

    /// Whether one member must be given.
    pub fn is_required_set(&self) -> bool {
        self.required
    }
}

impl From<&ArgGroup> for ArgGroup {
    fn from(g: &ArgGroup) -> Self {
        g.clone()
    }
}
