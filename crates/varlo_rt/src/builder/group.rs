//! `ArgGroup`: a named set of arguments that can be required, exclusive or tested as one.
use crate::builder::drop_once::DropOnce;
use crate::builder::IntoResettable;
use crate::Id;

/// A named set of arguments, required, exclusive or tested as one.
///
/// The matches contain the group's id whenever one of its members was given on the
/// command line or through its environment variable; its values are the member ids. Other
/// arguments name the group's id in relations such as [`Arg::requires`](crate::Arg::requires)
/// or [`Arg::conflicts_with`](crate::Arg::conflicts_with) to mean any of its members.
///
/// ```
/// # use varlo_rt as varlo;
/// # use varlo::{Arg, ArgGroup, Command};
/// let cmd = Command::new("prog")
///     .arg(Arg::new("file").long("file"))
///     .arg(Arg::new("url").long("url"))
///     .arg(Arg::new("verify").long("verify").requires("source"))
///     .group(ArgGroup::new("source").args(["file", "url"]));
/// assert!(cmd.clone().try_get_matches_from(["prog", "--verify", "x", "--url", "u"]).is_ok());
/// assert!(cmd.try_get_matches_from(["prog", "--verify", "x"]).is_err());
/// ```
#[derive(Clone, Default, PartialEq, Eq)]
pub struct ArgGroup(DropOnce<GroupFields>);

crate::builder::drop_once::fields_behind_drop_once!(ArgGroup, GroupFields);

/// The fields of an [`ArgGroup`], behind a wrapper that drops them in one out-of-line
/// function rather than in each place that drops a group.
#[doc(hidden)]
#[derive(Clone, Debug, Default, PartialEq, Eq)]
pub struct GroupFields {
    pub(crate) id: Id,
    pub(crate) args: Vec<Id>,
    pub(crate) required: bool,
    pub(crate) multiple: bool,
    pub(crate) requires: Vec<Id>,
    pub(crate) conflicts_with: Vec<Id>,
    /// The code of rarely used settings, attached by requirements and conflicts.
    pub(crate) rare_code: Option<&'static super::rare_code::RareCode>,
}

impl ArgGroup {
    /// A group with the id `id`, with no members yet.
    ///
    /// Add it with [`Command::group`](crate::Command::group). By default at most one member may be
    /// given, and none is required.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, ArgGroup, Command};
    /// # use varlo::Id;
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("json").long("json").action(ArgAction::SetTrue))
    ///     .arg(Arg::new("yaml").long("yaml").action(ArgAction::SetTrue))
    ///     .group(ArgGroup::new("format").args(["json", "yaml"]));
    /// let m = cmd.try_get_matches_from(["prog", "--yaml"]).unwrap();
    /// assert_eq!(m.get_one::<Id>("format").unwrap(), "yaml");
    /// ```
    pub fn new(id: impl Into<Id>) -> Self {
        Self::with_id(id.into())
    }

    #[inline(never)]
    pub(crate) fn with_id(id: Id) -> Self {
        ArgGroup(DropOnce::new(GroupFields {
            id,
            ..GroupFields::default()
        }))
    }

    /// Replaces the id given to [`ArgGroup::new`].
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, ArgGroup, Command};
    /// assert_eq!(ArgGroup::new("tmp").id("mode").get_id(), "mode");
    /// ```
    pub fn id(mut self, id: impl Into<Id>) -> Self {
        self.id = id.into();
        self
    }

    /// Another spelling of [`ArgGroup::id`], for definitions written with it.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::ArgGroup;
    /// assert_eq!(ArgGroup::new("tmp").name("mode").get_id(), "mode");
    /// ```
    pub fn name(self, id: impl Into<Id>) -> Self {
        self.id(id)
    }

    /// Adds the argument `id` to the members; `None` removes every member.
    ///
    /// An argument can also join a group itself, with [`Arg::group`](crate::Arg::group).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, ArgGroup, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("add").long("add"))
    ///     .arg(Arg::new("remove").long("remove"))
    ///     .group(ArgGroup::new("op").arg("add").arg("remove").required(true));
    /// assert!(cmd.clone().try_get_matches_from(["prog", "--add", "x"]).is_ok());
    /// assert!(cmd.try_get_matches_from(["prog"]).is_err());
    /// ```
    pub fn arg(mut self, id: impl IntoResettable<Id>) -> Self {
        match id.into_resettable().into_option() {
            Some(id) => self.args.push(id),
            None => self.args.clear(),
        }
        self
    }

    /// Adds each of `ids` to the members.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, ArgGroup, Command};
    /// let group = ArgGroup::new("input").args(["file", "stdin"]).arg("url");
    /// let members: Vec<&str> = group.get_args().map(|id| id.as_str()).collect();
    /// assert_eq!(members, ["file", "stdin", "url"]);
    /// ```
    pub fn args(mut self, ids: impl IntoIterator<Item = impl Into<Id>>) -> Self {
        self.args.extend(ids.into_iter().map(Into::into));
        self
    }

    /// Whether several members may be given together.
    ///
    /// By default (`false`) the members exclude each other: giving two fails the parse with
    /// `ArgumentConflict`. With `true` the group's values are the ids of every member given.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, ArgGroup, Command};
    /// # use varlo::Id;
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("lib").long("lib").action(ArgAction::SetTrue))
    ///     .arg(Arg::new("bins").long("bins").action(ArgAction::SetTrue))
    ///     .group(ArgGroup::new("targets").args(["lib", "bins"]).multiple(true));
    /// let m = cmd.try_get_matches_from(["prog", "--lib", "--bins"]).unwrap();
    /// assert_eq!(m.get_many::<Id>("targets").unwrap().len(), 2);
    /// ```
    pub fn multiple(mut self, yes: bool) -> Self {
        self.multiple = yes;
        self
    }

    /// Whether at least one member must be given.
    ///
    /// Without one the parse fails with `MissingRequiredArgument`; the error and the usage line
    /// name the group by its members, as `<--name <name>|--id <id>>`. A member's default value does
    /// not satisfy it.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, ArgGroup, Command};
    /// # use varlo::error::ErrorKind;
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("name").long("name"))
    ///     .arg(Arg::new("id").long("id"))
    ///     .group(ArgGroup::new("who").args(["name", "id"]).required(true));
    /// let err = cmd.try_get_matches_from(["prog"]).unwrap_err();
    /// assert_eq!(err.kind(), ErrorKind::MissingRequiredArgument);
    /// ```
    pub fn required(mut self, yes: bool) -> Self {
        self.required = yes;
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// When a member is given, `id` (an argument or a group) must be given too.
    ///
    /// `None` removes every such requirement. A default value of `id` does not satisfy it.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, ArgGroup, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("user").long("user"))
    ///     .arg(Arg::new("token").long("token"))
    ///     .arg(Arg::new("host").long("host"))
    ///     .group(ArgGroup::new("auth").args(["user", "token"]).requires("host"));
    /// assert!(cmd.clone().try_get_matches_from(["prog", "--token", "t", "--host", "h"]).is_ok());
    /// assert!(cmd.try_get_matches_from(["prog", "--token", "t"]).is_err());
    /// ```
    pub fn requires(mut self, id: impl IntoResettable<Id>) -> Self {
        match id.into_resettable().into_option() {
            Some(id) => self.requires.push(id),
            None => self.requires.clear(),
        }
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// No member may be given together with `id` (an argument or a group).
    ///
    /// `None` removes every conflict. Giving both fails the parse with `ArgumentConflict`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, ArgGroup, Command};
    /// let cmd = Command::new("prog")
    ///     .arg(Arg::new("fast").long("fast").action(ArgAction::SetTrue))
    ///     .arg(Arg::new("cheap").long("cheap").action(ArgAction::SetTrue))
    ///     .arg(Arg::new("exact").long("exact").action(ArgAction::SetTrue))
    ///     .group(ArgGroup::new("approx").args(["fast", "cheap"]).conflicts_with("exact"));
    /// assert!(cmd.try_get_matches_from(["prog", "--cheap", "--exact"]).is_err());
    /// ```
    pub fn conflicts_with(mut self, id: impl IntoResettable<Id>) -> Self {
        match id.into_resettable().into_option() {
            Some(id) => self.conflicts_with.push(id),
            None => self.conflicts_with.clear(),
        }
        self.rare_code = Some(&super::rare_code::CODE);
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
        self.rare_code = Some(&super::rare_code::CODE);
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
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// The id, as given to [`ArgGroup::new`].
    pub fn get_id(&self) -> &Id {
        &self.id
    }

    /// The members added with [`ArgGroup::arg`] and [`ArgGroup::args`], in order.
    pub fn get_args(&self) -> impl Iterator<Item = &Id> + '_ {
        self.args.iter()
    }

    /// Whether several members may be given together.
    pub fn is_multiple(&self) -> bool {
        self.multiple
    }

    /// Whether at least one member must be given.
    pub fn is_required_set(&self) -> bool {
        self.required
    }
}

impl From<&ArgGroup> for ArgGroup {
    fn from(g: &ArgGroup) -> Self {
        g.clone()
    }
}
