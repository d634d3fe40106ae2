//! `Command`: a program or subcommand with its arguments, groups and subcommands; building
//! (filling in implied settings) and the entry points that parse a command line.
use std::ffi::OsString;

use crate::builder::drop_once::DropOnce;
use crate::builder::ext::{CommandExt, Extensions};
use crate::builder::resettable::store_text;
use crate::builder::{
    Arg, ArgAction, ArgGroup, IntoResettable, Str, StyledStr, Styles, ValueParser,
};
use crate::error::{Error, ErrorKind};
use crate::ColorChoice;
use crate::{ArgMatches, Id};

/// A program or one of its subcommands.
///
/// Build it with [`Command::new`] and the settings, add [`Arg`]s and subcommands, then parse
/// a command line with [`Command::get_matches`] or [`Command::try_get_matches_from`]. A
/// [`Command`] also renders the help, usage and version texts. The derives build one for you
/// ([`CommandFactory::command`](crate::CommandFactory::command)).
///
/// ```
/// # use varlo_rt as varlo;
/// use varlo::{value_parser, Arg, ArgAction, Command};
///
/// let cmd = Command::new("cp")
///     .version("1.0")
///     .about("Copies files")
///     .arg(Arg::new("recursive").short('r').action(ArgAction::SetTrue))
///     .arg(Arg::new("jobs").long("jobs").value_parser(value_parser!(u8)))
///     .arg(Arg::new("source").required(true))
///     .arg(Arg::new("dest").required(true));
///
/// let m = cmd.try_get_matches_from(["cp", "-r", "a", "b"]).unwrap();
/// assert!(m.get_flag("recursive"));
/// assert_eq!(m.get_one::<u8>("jobs"), None);
/// assert_eq!(m.get_one::<String>("dest").unwrap(), "b");
/// ```
pub struct Command(DropOnce<Box<CommandFields>>);

// Through the one constructor that fills in the defaults.
impl Default for Command {
    fn default() -> Self {
        Command::named(Str::default())
    }
}

// Out of line, like the drop: a copy of each field is several KiB of code.
impl Clone for Command {
    #[inline(never)]
    fn clone(&self) -> Self {
        Command(self.0.clone())
    }
}

crate::builder::drop_once::fields_behind_drop_once!(Command, CommandFields);

/// The fields of a [`Command`]. Its lists of arguments, groups, subcommands and names sit
/// behind `DropOnce` too: each list's drop is then one call in the fields' drop.
#[doc(hidden)]
#[derive(Clone, Debug, Default)]
pub struct CommandFields {
    pub(crate) name: Str,
    pub(crate) bin_name: Option<String>,
    pub(crate) display_name: Option<String>,
    pub(crate) about: Option<StyledStr>,
    pub(crate) long_about: Option<StyledStr>,
    pub(crate) version: Option<Str>,
    pub(crate) long_version: Option<Str>,
    pub(crate) author: Option<Str>,
    pub(crate) before_help: Option<StyledStr>,
    pub(crate) after_help: Option<StyledStr>,
    pub(crate) before_long_help: Option<StyledStr>,
    pub(crate) after_long_help: Option<StyledStr>,
    pub(crate) args: DropOnce<Vec<Arg>>,
    pub(crate) groups: DropOnce<Vec<ArgGroup>>,
    pub(crate) subcommands: DropOnce<Vec<Command>>,
    /// Other names; `true` when shown in help.
    pub(crate) aliases: DropOnce<Vec<(Str, bool)>>,
    pub(crate) display_order: Option<usize>,
    pub(crate) hide: bool,
    pub(crate) propagate_version: bool,
    pub(crate) subcommand_required: bool,
    pub(crate) arg_required_else_help: bool,
    pub(crate) allow_external_subcommands: bool,
    pub(crate) external_value_parser: Option<ValueParser>,
    pub(crate) disable_help_flag: bool,
    /// Without the help flag, what errors' closing hint names instead; attached by
    /// `disable_help_flag`, so that a program with the flag links none of it.
    pub(crate) other_help_flag: Option<fn(&Command) -> Option<String>>,
    pub(crate) disable_version_flag: bool,
    pub(crate) subcommand_negates_reqs: bool,
    pub(crate) args_conflicts_with_subcommands: bool,
    pub(crate) no_binary_name: bool,
    pub(crate) next_line_help: bool,
    pub(crate) current_help_heading: Option<Str>,
    /// The display order the next option or subcommand gets: counting from 0 by default.
    pub(crate) current_display_order: Option<usize>,
    /// Set by `next_display_order(None)`: options and subcommands added now get no order of
    /// their own and are sorted by name.
    pub(crate) display_order_off: bool,
    pub(crate) subcommand_value_name: Option<Str>,
    pub(crate) subcommand_help_heading: Option<Str>,
    pub(crate) args_override_self: bool,
    pub(crate) infer_subcommands: bool,
    pub(crate) infer_long_args: bool,
    pub(crate) subcommand_precedence_over_arg: bool,
    pub(crate) allow_missing_positional: bool,
    pub(crate) dont_delimit_trailing_values: bool,
    pub(crate) ignore_errors: bool,
    /// The short flag that selects this subcommand, as in `-S`.
    pub(crate) short_flag: Option<char>,
    /// The long flag that selects this subcommand, as in `--sync`.
    pub(crate) long_flag: Option<Str>,
    /// Other short flags; `true` when shown in help.
    pub(crate) short_flag_aliases: Vec<(char, bool)>,
    /// Other long flags; `true` when shown in help.
    pub(crate) long_flag_aliases: DropOnce<Vec<(Str, bool)>>,
    /// Command-wide forms of the argument settings, given to every argument when built.
    pub(crate) all_allow_hyphen_values: bool,
    pub(crate) all_allow_negative_numbers: bool,
    pub(crate) last_trailing_var_arg: bool,
    pub(crate) multicall: bool,
    /// Indices into `args` of the positional arguments, in position order.
    pub(crate) positionals: Vec<usize>,
    pub(crate) built: bool,
    /// Set on this command; subcommands without their own take their parent's.
    pub(crate) styles: Option<Styles>,
    pub(crate) color: Option<ColorChoice>,
    pub(crate) term_width: Option<usize>,
    pub(crate) max_term_width: Option<usize>,
    pub(crate) help_template: Option<StyledStr>,
    pub(crate) override_usage: Option<StyledStr>,
    pub(crate) override_help: Option<StyledStr>,
    pub(crate) disable_colored_help: bool,
    pub(crate) disable_help_subcommand: bool,
    pub(crate) flatten_help: bool,
    pub(crate) hide_possible_values: bool,
    pub(crate) help_expected: bool,
    /// Builder functions run when the command is built, in the order given.
    pub(crate) deferred: Vec<fn(Command) -> Command>,
    /// The `help` subcommand the command added itself.
    pub(crate) is_help_subcommand: bool,
    pub(crate) ext: Extensions,
    /// What only commands with subcommands run; attached with the first subcommand.
    pub(crate) subcommand_code: Option<&'static super::subcommand_code::SubcommandCode>,
    /// The code of rarely used settings, attached by the settings (of the command or of
    /// one of its arguments) that need it.
    pub(crate) rare_code: Option<&'static super::rare_code::RareCode>,
    /// Reads a help template; attached by setting one.
    #[allow(clippy::type_complexity)]
    pub(crate) template_code: Option<for<'a> fn(&str, &crate::output::help::Help<'a>) -> StyledStr>,
}

impl Command {
    /// A command named `name`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let m = Command::new("greet")
    ///     .arg(Arg::new("name").long("name"))
    ///     .try_get_matches_from(["greet", "--name", "Ada"])
    ///     .unwrap();
    /// assert_eq!(m.get_one::<String>("name").unwrap(), "Ada");
    /// ```
    pub fn new(name: impl Into<Str>) -> Self {
        Self::named(name.into())
    }

    // Out of line: the defaults of every field are code in each program that calls `new`.
    #[inline(never)]
    fn named(name: Str) -> Self {
        // Allocated first and filled in place, as `Arg::new`'s fields.
        let mut fields = Box::<CommandFields>::default();
        fields.name = name;
        Command(DropOnce::new(fields))
    }

    /// Replaces the name.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let cmd = Command::new("old").name("new");
    /// assert_eq!(cmd.get_name(), "new");
    /// ```
    pub fn name(mut self, name: impl Into<Str>) -> Self {
        self.name = name.into();
        self
    }

    /// The program name shown in usage lines (by default taken from the command line).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let mut cmd = Command::new("app").bin_name("cargo app");
    /// assert!(cmd.render_usage().to_string().contains("cargo app"));
    /// ```
    pub fn bin_name(mut self, name: impl IntoResettable<String>) -> Self {
        self.bin_name = name.into_resettable().into_option();
        self
    }

    /// The name shown in the version line.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let cmd = Command::new("app").display_name("App").version("1.0");
    /// # let _ = cmd;
    /// ```
    pub fn display_name(mut self, name: impl IntoResettable<String>) -> Self {
        self.display_name = name.into_resettable().into_option();
        self
    }

    /// The description shown in help.
    ///
    /// Shown at the top of the help, and in a parent's list of subcommands.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let mut cmd = Command::new("app").about("Does things");
    /// assert!(cmd.render_help().to_string().contains("Does things"));
    /// ```
    pub fn about(mut self, text: impl IntoResettable<StyledStr>) -> Self {
        store_text(&mut self.about, text.into_resettable().into_option());
        self
    }

    /// The description shown with `--help`.
    ///
    /// Shown by `--help` in place of [`Command::about`]; `-h` keeps the short one.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let mut cmd = Command::new("app")
    ///     .about("Does things")
    ///     .long_about("Does things, in the order they were asked for.");
    /// assert!(cmd.render_long_help().to_string().contains("in the order"));
    /// assert!(!cmd.render_help().to_string().contains("in the order"));
    /// ```
    pub fn long_about(mut self, text: impl IntoResettable<StyledStr>) -> Self {
        store_text(&mut self.long_about, text.into_resettable().into_option());
        self
    }

    /// The version; also adds `-V/--version`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let cmd = Command::new("app").version("1.2.3");
    /// assert_eq!(cmd.get_version(), Some("1.2.3"));
    /// let err = cmd.try_get_matches_from(["app", "--version"]).unwrap_err();
    /// assert_eq!(err.kind(), varlo::error::ErrorKind::DisplayVersion);
    /// ```
    pub fn version(mut self, text: impl IntoResettable<Str>) -> Self {
        self.version = text.into_resettable().into_option();
        self
    }

    /// The version shown with `--version`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let cmd = Command::new("app")
    ///     .version("1.2.3")
    ///     .long_version("1.2.3\ncommit 0a1b2c3\nbuilt with every feature");
    /// # let _ = cmd;
    /// ```
    pub fn long_version(mut self, text: impl IntoResettable<Str>) -> Self {
        self.long_version = text.into_resettable().into_option();
        self
    }

    /// The authors.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let cmd = Command::new("app").author("Ada <ada@example.com>");
    /// assert_eq!(cmd.get_author(), Some("Ada <ada@example.com>"));
    /// ```
    pub fn author(mut self, text: impl IntoResettable<Str>) -> Self {
        self.author = text.into_resettable().into_option();
        self
    }

    /// Text shown before the help.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let mut cmd = Command::new("app").before_help("Beta: expect changes.");
    /// assert!(cmd.render_help().to_string().starts_with("Beta: expect changes."));
    /// ```
    pub fn before_help(mut self, text: impl IntoResettable<StyledStr>) -> Self {
        self.before_help = text.into_resettable().into_option();
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// Text shown after the help.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let mut cmd = Command::new("app").after_help("See the manual for examples.");
    /// assert!(cmd.render_help().to_string().contains("See the manual for examples."));
    /// ```
    pub fn after_help(mut self, text: impl IntoResettable<StyledStr>) -> Self {
        self.after_help = text.into_resettable().into_option();
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// Text shown before the long help.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let mut cmd = Command::new("app").before_long_help("Beta: expect changes.");
    /// assert!(cmd.render_long_help().to_string().contains("Beta: expect changes."));
    /// ```
    pub fn before_long_help(mut self, text: impl IntoResettable<StyledStr>) -> Self {
        self.before_long_help = text.into_resettable().into_option();
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// Text shown after the long help.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let mut cmd = Command::new("app").after_long_help("Exit status: 0 on success.");
    /// assert!(cmd.render_long_help().to_string().contains("Exit status"));
    /// assert!(!cmd.render_help().to_string().contains("Exit status"));
    /// ```
    pub fn after_long_help(mut self, text: impl IntoResettable<StyledStr>) -> Self {
        self.after_long_help = text.into_resettable().into_option();
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// Adds an argument.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, ArgAction, Command};
    /// let m = Command::new("app")
    ///     .arg(Arg::new("debug").long("debug").action(ArgAction::SetTrue))
    ///     .try_get_matches_from(["app", "--debug"])
    ///     .unwrap();
    /// assert!(m.get_flag("debug"));
    /// ```
    pub fn arg(mut self, arg: impl Into<Arg>) -> Self {
        self.add_arg(arg.into());
        self
    }

    fn add_arg(&mut self, mut arg: Arg) {
        if arg.help_heading.is_none() {
            arg.help_heading = Some(self.current_help_heading.clone());
        }
        if !arg.is_positional() {
            let order = self.take_display_order();
            arg.display_order = arg.display_order.or(order);
        }
        self.args.push(arg);
    }

    /// The display order of the option or subcommand being added, counting on for the next
    /// (also past one with an order of its own).
    fn take_display_order(&mut self) -> Option<usize> {
        if self.display_order_off {
            return None;
        }
        let order = self.current_display_order.unwrap_or(0);
        self.current_display_order = Some(order.saturating_add(1));
        Some(order)
    }

    /// Adds the arguments that `add` adds, each of them optional: what a derived struct's
    /// `augment_args_for_update` is, from the same registrations as its `augment_args`, so
    /// that the user's crate compiles them once.
    #[doc(hidden)]
    pub fn __add_optional_args(self, add: fn(Command) -> Command) -> Self {
        let first = self.args.len();
        let mut cmd = add(self);
        for arg in cmd.args.iter_mut().skip(first) {
            arg.required = false;
        }
        cmd
    }

    /// Adds arguments.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let cmd = Command::new("app").args([Arg::new("input"), Arg::new("output")]);
    /// assert_eq!(cmd.get_arguments().count(), 2);
    /// ```
    pub fn args(mut self, args: impl IntoIterator<Item = impl Into<Arg>>) -> Self {
        for a in args {
            self.add_arg(a.into());
        }
        self
    }

    /// Changes the argument `id` in place.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let cmd = Command::new("app")
    ///     .arg(Arg::new("out").long("out"))
    ///     .mut_arg("out", |a| a.short('o'));
    /// let out = cmd.get_arguments().find(|a| a.get_id() == "out").unwrap();
    /// assert_eq!(out.get_short(), Some('o'));
    /// ```
    pub fn mut_arg(mut self, id: impl AsRef<str>, f: impl FnOnce(Arg) -> Arg) -> Self {
        if let Some(pos) = self.args.iter().position(|a| a.id == *id.as_ref()) {
            let arg = self.args.remove(pos);
            self.args.insert(pos, f(arg));
        }
        self
    }

    /// Adds a group; a group with the same id gains the new members instead.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, ArgGroup, Command};
    /// let cmd = Command::new("app")
    ///     .arg(Arg::new("json").long("json").num_args(0))
    ///     .arg(Arg::new("yaml").long("yaml").num_args(0))
    ///     .group(ArgGroup::new("format").args(["json", "yaml"]).multiple(false));
    /// assert!(cmd.try_get_matches_from(["app", "--json", "--yaml"]).is_err());
    /// ```
    pub fn group(mut self, group: impl Into<ArgGroup>) -> Self {
        self.add_group(group.into());
        self
    }

    #[inline(never)]
    fn add_group(&mut self, mut group: ArgGroup) {
        match self.groups.iter_mut().find(|g| g.id == group.id) {
            Some(existing) => existing.args.append(&mut group.args),
            None => self.groups.push(group),
        }
    }

    /// Adds groups.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, ArgGroup, Command};
    /// let cmd = Command::new("app")
    ///     .args([Arg::new("a").long("a"), Arg::new("b").long("b")])
    ///     .groups([ArgGroup::new("first").arg("a"), ArgGroup::new("second").arg("b")]);
    /// assert_eq!(cmd.get_groups().count(), 2);
    /// ```
    pub fn groups(mut self, groups: impl IntoIterator<Item = impl Into<ArgGroup>>) -> Self {
        for g in groups {
            self = self.group(g);
        }
        self
    }

    /// Adds a subcommand.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let m = Command::new("git")
    ///     .subcommand(Command::new("clone").arg(Arg::new("url")))
    ///     .try_get_matches_from(["git", "clone", "https://example.com/repo"])
    ///     .unwrap();
    /// let (name, sub) = m.subcommand().unwrap();
    /// assert_eq!(name, "clone");
    /// assert_eq!(sub.get_one::<String>("url").unwrap(), "https://example.com/repo");
    /// ```
    pub fn subcommand(mut self, sub: impl Into<Command>) -> Self {
        let mut sub = sub.into();
        let order = self.take_display_order();
        sub.display_order = sub.display_order.or(order);
        self.subcommands.push(sub);
        self.subcommand_code = Some(&super::subcommand_code::CODE);
        self
    }

    /// Adds subcommands.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let cmd = Command::new("git")
    ///     .subcommands([Command::new("add"), Command::new("commit")]);
    /// assert!(cmd.find_subcommand("commit").is_some());
    /// ```
    pub fn subcommands(mut self, subs: impl IntoIterator<Item = impl Into<Command>>) -> Self {
        for s in subs {
            self = self.subcommand(s);
        }
        self
    }

    /// Changes the subcommand `name` in place.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let cmd = Command::new("git")
    ///     .subcommand(Command::new("log"))
    ///     .mut_subcommand("log", |s| s.about("Shows the history"));
    /// let log = cmd.find_subcommand("log").unwrap();
    /// assert_eq!(log.get_about().unwrap().to_string(), "Shows the history");
    /// ```
    pub fn mut_subcommand(
        mut self,
        name: impl AsRef<str>,
        f: impl FnOnce(Command) -> Command,
    ) -> Self {
        if let Some(pos) = self
            .subcommands
            .iter()
            .position(|s| s.name == name.as_ref())
        {
            let sub = self.subcommands.remove(pos);
            self.subcommands.insert(pos, f(sub));
        }
        self
    }

    /// A hidden other name of this subcommand.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let m = Command::new("git")
    ///     .subcommand(Command::new("status").alias("st"))
    ///     .try_get_matches_from(["git", "st"])
    ///     .unwrap();
    /// assert_eq!(m.subcommand_name(), Some("status"));
    /// ```
    pub fn alias(mut self, name: impl IntoResettable<Str>) -> Self {
        push_alias(
            &mut self.aliases,
            name.into_resettable().into_option(),
            false,
        );
        self
    }

    /// Hidden other names of this subcommand.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let m = Command::new("pkg")
    ///     .subcommand(Command::new("remove").aliases(["rm", "uninstall"]))
    ///     .try_get_matches_from(["pkg", "uninstall"])
    ///     .unwrap();
    /// assert_eq!(m.subcommand_name(), Some("remove"));
    /// ```
    pub fn aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases
            .extend(names.into_iter().map(|n| (n.into(), false)));
        self
    }

    /// Another name of this subcommand, shown in help.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let m = Command::new("git")
    ///     .subcommand(Command::new("checkout").visible_alias("co"))
    ///     .try_get_matches_from(["git", "co"])
    ///     .unwrap();
    /// assert_eq!(m.subcommand_name(), Some("checkout"));
    /// ```
    pub fn visible_alias(mut self, name: impl IntoResettable<Str>) -> Self {
        push_alias(
            &mut self.aliases,
            name.into_resettable().into_option(),
            true,
        );
        self
    }

    /// Other names of this subcommand, shown in help.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let m = Command::new("pkg")
    ///     .subcommand(Command::new("install").visible_aliases(["i", "add"]))
    ///     .try_get_matches_from(["pkg", "i"])
    ///     .unwrap();
    /// assert_eq!(m.subcommand_name(), Some("install"));
    /// ```
    pub fn visible_aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.aliases
            .extend(names.into_iter().map(|n| (n.into(), true)));
        self
    }

    /// The position of this subcommand in its parent's help.
    ///
    /// The parent's help lists subcommands by this number, then in the order they were added.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let mut cmd = Command::new("tool")
    ///     .subcommand(Command::new("zap").display_order(1))
    ///     .subcommand(Command::new("add").display_order(2));
    /// let help = cmd.render_help().to_string();
    /// assert!(help.find("zap").unwrap() < help.find("add").unwrap());
    /// ```
    pub fn display_order(mut self, order: impl IntoResettable<usize>) -> Self {
        self.display_order = order.into_resettable().into_option();
        self
    }

    /// The display order given to the options and subcommands added after this call,
    /// counting on from `order`; `None` leaves them without one, sorted by name after
    /// those with one.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let cmd = Command::new("app")
    ///     .next_display_order(10)
    ///     .arg(Arg::new("later").long("later"));
    /// # let _ = cmd;
    /// ```
    pub fn next_display_order(mut self, order: impl IntoResettable<usize>) -> Self {
        let order = order.into_resettable().into_option();
        self.display_order_off = order.is_none();
        self.current_display_order = order;
        self
    }

    /// The help heading given to the arguments added after this call.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let cmd = Command::new("app")
    ///     .arg(Arg::new("verbose").long("verbose"))
    ///     .next_help_heading("Network")
    ///     .arg(Arg::new("proxy").long("proxy"));
    /// let proxy = cmd.get_arguments().find(|a| a.get_id() == "proxy").unwrap();
    /// assert_eq!(proxy.get_help_heading(), Some("Network"));
    /// ```
    pub fn next_help_heading(mut self, heading: impl IntoResettable<Str>) -> Self {
        self.rare_code = Some(&super::rare_code::CODE);
        self.current_help_heading = heading.into_resettable().into_option();
        self
    }

    /// Leaves this subcommand out of its parent's help.
    ///
    /// The subcommand still works.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let mut cmd = Command::new("tool").subcommand(Command::new("debug-dump").hide(true));
    /// assert!(!cmd.render_help().to_string().contains("debug-dump"));
    /// ```
    pub fn hide(mut self, yes: bool) -> Self {
        self.hide = yes;
        self
    }

    /// Gives every subcommand this command's version.
    ///
    /// Subcommands then accept `--version` too.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let cmd = Command::new("tool")
    ///     .version("2.0")
    ///     .propagate_version(true)
    ///     .subcommand(Command::new("run"));
    /// let err = cmd.try_get_matches_from(["tool", "run", "--version"]).unwrap_err();
    /// assert_eq!(err.kind(), varlo::error::ErrorKind::DisplayVersion);
    /// ```
    pub fn propagate_version(mut self, yes: bool) -> Self {
        self.propagate_version = yes;
        self
    }

    /// A subcommand must be given.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::error::ErrorKind;
    /// use varlo::Command;
    /// let err = Command::new("git")
    ///     .subcommand(Command::new("status"))
    ///     .subcommand_required(true)
    ///     .try_get_matches_from(["git"])
    ///     .unwrap_err();
    /// assert_eq!(err.kind(), ErrorKind::MissingSubcommand);
    /// ```
    pub fn subcommand_required(mut self, yes: bool) -> Self {
        self.subcommand_required = yes;
        self
    }

    /// Shows the help when the command is given no arguments at all.
    ///
    /// The help is returned as an error of kind `DisplayHelpOnMissingArgumentOrSubcommand`, which
    /// prints it and exits with status 2.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::error::ErrorKind;
    /// use varlo::{Arg, Command};
    /// let err = Command::new("app")
    ///     .arg(Arg::new("input"))
    ///     .arg_required_else_help(true)
    ///     .try_get_matches_from(["app"])
    ///     .unwrap_err();
    /// assert_eq!(err.kind(), ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand);
    /// ```
    pub fn arg_required_else_help(mut self, yes: bool) -> Self {
        self.arg_required_else_help = yes;
        self
    }

    /// Accepts unknown subcommands; their name and raw arguments end up in the matches.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let m = Command::new("cargo")
    ///     .allow_external_subcommands(true)
    ///     .try_get_matches_from(["cargo", "fmt", "--check"])
    ///     .unwrap();
    /// let (name, sub) = m.subcommand().unwrap();
    /// assert_eq!(name, "fmt");
    /// let args: Vec<&std::ffi::OsStr> = sub.get_raw("").unwrap().collect();
    /// assert_eq!(args, ["--check"]);
    /// ```
    pub fn allow_external_subcommands(mut self, yes: bool) -> Self {
        self.allow_external_subcommands = yes;
        if yes {
            self.subcommand_code = Some(&super::subcommand_code::CODE);
        }
        self
    }

    /// Accepts unknown subcommands and parses their arguments with `parser`, stored under
    /// the empty id of the subcommand's matches; `None` returns to the default parser
    /// (`OsString`).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let cmd = varlo::Command::new("git")
    ///     .external_subcommand_value_parser(varlo::value_parser!(String));
    /// let m = cmd.try_get_matches_from(["git", "pull", "--rebase"]).unwrap();
    /// let (name, sub) = m.subcommand().unwrap();
    /// let rest: Vec<&str> = sub.get_many::<String>("").unwrap().map(String::as_str).collect();
    /// assert_eq!((name, rest), ("pull", vec!["--rebase"]));
    /// ```
    pub fn external_subcommand_value_parser(
        mut self,
        parser: impl IntoResettable<ValueParser>,
    ) -> Self {
        self.external_value_parser = parser.into_resettable().into_option();
        if self.external_value_parser.is_some() {
            self.allow_external_subcommands = true;
            self.subcommand_code = Some(&super::subcommand_code::CODE);
        }
        self
    }

    /// Removes the automatic `-h/--help`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let cmd = Command::new("app").disable_help_flag(true);
    /// assert!(cmd.try_get_matches_from(["app", "--help"]).is_err());
    /// ```
    pub fn disable_help_flag(mut self, yes: bool) -> Self {
        self.disable_help_flag = yes;
        self.other_help_flag = Some(crate::error::other_help_flag);
        self
    }

    /// Removes the automatic `-V/--version`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::error::ErrorKind;
    /// use varlo::Command;
    /// let err = Command::new("app")
    ///     .version("1.0")
    ///     .disable_version_flag(true)
    ///     .try_get_matches_from(["app", "--version"])
    ///     .unwrap_err();
    /// assert_eq!(err.kind(), ErrorKind::UnknownArgument);
    /// ```
    pub fn disable_version_flag(mut self, yes: bool) -> Self {
        self.disable_version_flag = yes;
        self
    }

    /// Leaves out the `help` subcommand that a command with subcommands otherwise gets.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let cmd = varlo::Command::new("git")
    ///     .subcommand(varlo::Command::new("log"))
    ///     .disable_help_subcommand(true);
    /// # let _ = cmd;
    /// ```
    pub fn disable_help_subcommand(mut self, yes: bool) -> Self {
        self.disable_help_subcommand = yes;
        self
    }

    /// Required arguments are not required when a subcommand is given.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let cmd = Command::new("app")
    ///     .arg(Arg::new("input").required(true))
    ///     .subcommand(Command::new("init"))
    ///     .subcommand_negates_reqs(true);
    /// assert!(cmd.clone().try_get_matches_from(["app", "init"]).is_ok());
    /// assert!(cmd.try_get_matches_from(["app"]).is_err());
    /// ```
    pub fn subcommand_negates_reqs(mut self, yes: bool) -> Self {
        self.subcommand_negates_reqs = yes;
        self
    }

    /// Arguments of this command cannot be given together with a subcommand.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("app")
    ///     .arg(Arg::new("list").long("list").action(ArgAction::SetTrue))
    ///     .subcommand(Command::new("run"))
    ///     .args_conflicts_with_subcommands(true);
    /// assert!(cmd.clone().try_get_matches_from(["app", "--list"]).is_ok());
    /// assert!(cmd.try_get_matches_from(["app", "--list", "run"]).is_err());
    /// ```
    pub fn args_conflicts_with_subcommands(mut self, yes: bool) -> Self {
        self.args_conflicts_with_subcommands = yes;
        self
    }

    /// The command line does not begin with the program name.
    ///
    /// For parsing lines of a prompt or a configuration, where no program name comes first.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let m = Command::new("repl")
    ///     .no_binary_name(true)
    ///     .arg(Arg::new("word"))
    ///     .try_get_matches_from(["hello"])
    ///     .unwrap();
    /// assert_eq!(m.get_one::<String>("word").unwrap(), "hello");
    /// ```
    pub fn no_binary_name(mut self, yes: bool) -> Self {
        self.no_binary_name = yes;
        self
    }

    /// Puts every help text on the line below its argument, here and in every subcommand.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let cmd = Command::new("app")
    ///     .next_line_help(true)
    ///     .arg(Arg::new("config").long("config").help("The file to read"));
    /// # let _ = cmd;
    /// ```
    pub fn next_line_help(mut self, yes: bool) -> Self {
        self.next_line_help = yes;
        self
    }

    /// The placeholder of the subcommand in usage lines (`COMMAND` by default).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let mut cmd = Command::new("tool")
    ///     .subcommand_value_name("ACTION")
    ///     .subcommand(Command::new("run"));
    /// assert!(cmd.render_usage().to_string().contains("ACTION"));
    /// ```
    pub fn subcommand_value_name(mut self, name: impl IntoResettable<Str>) -> Self {
        self.subcommand_value_name = name.into_resettable().into_option();
        self
    }

    /// The heading of the subcommand list in help (`Commands` by default).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let mut cmd = Command::new("tool")
    ///     .subcommand_help_heading("Actions")
    ///     .subcommand(Command::new("run"));
    /// assert!(cmd.render_help().to_string().contains("Actions:"));
    /// ```
    pub fn subcommand_help_heading(mut self, heading: impl IntoResettable<Str>) -> Self {
        self.subcommand_help_heading = heading.into_resettable().into_option();
        self
    }

    /// Wraps help at `width` columns instead of the terminal's width (0: never wrap).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let cmd = varlo::Command::new("app").term_width(80);
    /// # let _ = cmd;
    /// ```
    pub fn term_width(mut self, width: usize) -> Self {
        self.term_width = Some(width);
        self
    }

    /// Wraps help at no more than `width` columns however wide the terminal is (100 by
    /// default; 0: no limit).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let cmd = varlo::Command::new("app").max_term_width(120);
    /// # let _ = cmd;
    /// ```
    pub fn max_term_width(mut self, width: usize) -> Self {
        self.max_term_width = Some(width);
        self
    }

    /// Lays the help out by `template` instead of the default layout.
    ///
    /// The template's text is copied, with these tags replaced: `{name}`, `{bin}`,
    /// `{version}`, `{author}`, `{author-with-newline}`, `{author-section}`, `{about}`,
    /// `{about-with-newline}`, `{about-section}`, `{usage-heading}`, `{usage}`, `{all-args}`,
    /// `{options}`, `{positionals}`, `{subcommands}`, `{tab}`, `{before-help}`, `{after-help}`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let cmd = varlo::Command::new("app")
    ///     .help_template("{name} {version}\n{about-section}{usage-heading} {usage}\n\n{all-args}");
    /// # let _ = cmd;
    /// ```
    pub fn help_template(mut self, template: impl IntoResettable<StyledStr>) -> Self {
        self.help_template = template.into_resettable().into_option();
        self.template_code = Some(crate::output::template::expand);
        self
    }

    /// Replaces the usage line(s) of help and errors with `usage`, shown as written.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let cmd = varlo::Command::new("app").override_usage("app [FLAGS] <FILE>...");
    /// # let _ = cmd;
    /// ```
    pub fn override_usage(mut self, usage: impl IntoResettable<StyledStr>) -> Self {
        self.override_usage = usage.into_resettable().into_option();
        self
    }

    /// Replaces the whole help with `help`, shown as written.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let cmd = varlo::Command::new("app").override_help("app: does things\n");
    /// # let _ = cmd;
    /// ```
    pub fn override_help(mut self, help: impl IntoResettable<StyledStr>) -> Self {
        self.override_help = help.into_resettable().into_option();
        self
    }

    /// Accepted for programs written when usage lines collapsed optional positionals into
    /// `[ARGS]`; usage here always lists each argument, so this changes nothing.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let mut cmd = varlo::Command::new("app")
    ///     .dont_collapse_args_in_usage(true)
    ///     .arg(varlo::Arg::new("input"))
    ///     .arg(varlo::Arg::new("output"));
    /// assert_eq!(cmd.render_usage().to_string(), "Usage: app [input] [output]");
    /// ```
    pub fn dont_collapse_args_in_usage(self, _yes: bool) -> Self {
        self
    }

    /// Prints help without colours, whatever [`Command::color`] says (errors keep theirs).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let cmd = varlo::Command::new("app").disable_colored_help(true);
    /// # let _ = cmd;
    /// ```
    pub fn disable_colored_help(mut self, yes: bool) -> Self {
        self.disable_colored_help = yes;
        self
    }

    /// Shows the arguments of every subcommand in this command's help, one section each.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let cmd = varlo::Command::new("app")
    ///     .flatten_help(true)
    ///     .subcommand(varlo::Command::new("run").arg(varlo::Arg::new("fast").long("fast")));
    /// # let _ = cmd;
    /// ```
    pub fn flatten_help(mut self, yes: bool) -> Self {
        self.flatten_help = yes;
        self
    }

    /// Leaves the `[possible values: ..]` lists out of the help of every argument, here and
    /// in every subcommand.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let cmd = varlo::Command::new("app").hide_possible_values(true);
    /// # let _ = cmd;
    /// ```
    pub fn hide_possible_values(mut self, yes: bool) -> Self {
        self.hide_possible_values = yes;
        self
    }

    /// The styles of help, usage and errors (by default [`Styles::styled`]); subcommands
    /// share them.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::Styles;
    /// let cmd = varlo::Command::new("app").styles(Styles::plain());
    /// # let _ = cmd;
    /// ```
    pub fn styles(mut self, styles: Styles) -> Self {
        self.styles = Some(styles);
        self
    }

    /// When help, usage and errors are coloured (by default [`ColorChoice::Auto`]);
    /// subcommands share it.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let cmd = varlo::Command::new("app").color(varlo::ColorChoice::Always);
    /// # let _ = cmd;
    /// ```
    pub fn color(mut self, choice: ColorChoice) -> Self {
        self.color = Some(choice);
        self
    }

    // ---- parsing settings ----

    /// A repeated option keeps its last value (a repeated flag stays set) instead of being
    /// an error. Applies to the subcommands too.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog").arg(Arg::new("name").long("name"));
    /// assert!(cmd.clone().try_get_matches_from(["prog", "--name", "a", "--name", "b"]).is_err());
    /// let m = cmd.args_override_self(true)
    ///     .try_get_matches_from(["prog", "--name", "a", "--name", "b"]).unwrap();
    /// assert_eq!(m.get_one::<String>("name").unwrap(), "b");
    /// ```
    pub fn args_override_self(mut self, yes: bool) -> Self {
        self.args_override_self = yes;
        self
    }

    /// A unique prefix of a subcommand's name or alias selects it (`te` for `test`);
    /// an ambiguous prefix is an error naming the candidates. Applies to the subcommands too.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::Command;
    /// let cmd = Command::new("prog").infer_subcommands(true)
    ///     .subcommand(Command::new("test")).subcommand(Command::new("build"));
    /// let m = cmd.try_get_matches_from(["prog", "te"]).unwrap();
    /// assert_eq!(m.subcommand_name(), Some("test"));
    /// ```
    pub fn infer_subcommands(mut self, yes: bool) -> Self {
        self.infer_subcommands = yes;
        self
    }

    /// A unique prefix of a long name or alias selects the argument (`--verb` for
    /// `--verbose`); an ambiguous prefix is an error naming the candidates. Applies to the
    /// subcommands too.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog").infer_long_args(true)
    ///     .arg(Arg::new("verbose").long("verbose").action(ArgAction::SetTrue));
    /// let m = cmd.try_get_matches_from(["prog", "--verb"]).unwrap();
    /// assert!(m.get_flag("verbose"));
    /// ```
    pub fn infer_long_args(mut self, yes: bool) -> Self {
        self.infer_long_args = yes;
        if yes {
            self.rare_code = Some(&super::rare_code::CODE);
        }
        self
    }

    /// A subcommand name ends the values of an option or positional taking several,
    /// instead of being taken as one more value.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog").subcommand_precedence_over_arg(true)
    ///     .arg(Arg::new("inc").long("inc").num_args(1..))
    ///     .subcommand(Command::new("run"));
    /// let m = cmd.try_get_matches_from(["prog", "--inc", "a", "b", "run"]).unwrap();
    /// assert_eq!(m.get_many::<String>("inc").unwrap().count(), 2);
    /// assert_eq!(m.subcommand_name(), Some("run"));
    /// ```
    pub fn subcommand_precedence_over_arg(mut self, yes: bool) -> Self {
        self.subcommand_precedence_over_arg = yes;
        self
    }

    /// Lets an optional positional come before a required one: when only the last can be
    /// filled, the value goes to it; after `--` values go straight to the last positional.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog").allow_missing_positional(true)
    ///     .arg(Arg::new("first"))
    ///     .arg(Arg::new("second").required(true));
    /// let m = cmd.try_get_matches_from(["prog", "x"]).unwrap();
    /// assert_eq!(m.get_one::<String>("second").unwrap(), "x");
    /// assert!(m.get_one::<String>("first").is_none());
    /// ```
    pub fn allow_missing_positional(mut self, yes: bool) -> Self {
        self.allow_missing_positional = yes;
        if yes {
            self.rare_code = Some(&super::rare_code::CODE);
        }
        self
    }

    /// Values after `--` are not split at their argument's value delimiter. Applies to the
    /// subcommands too.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog").dont_delimit_trailing_values(true)
    ///     .arg(Arg::new("items").num_args(1..).value_delimiter(','));
    /// let m = cmd.try_get_matches_from(["prog", "--", "a,b"]).unwrap();
    /// assert_eq!(m.get_one::<String>("items").unwrap(), "a,b");
    /// ```
    pub fn dont_delimit_trailing_values(mut self, yes: bool) -> Self {
        self.dont_delimit_trailing_values = yes;
        self
    }

    /// Parses what can be parsed and returns the matches instead of an error: words that
    /// fail are skipped and the rules (required, conflicts) are not checked. Help and
    /// version requests still stop the parse. Applies to the subcommands too.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog").ignore_errors(true)
    ///     .arg(Arg::new("config").long("config"))
    ///     .arg(Arg::new("name").long("name").required(true));
    /// let m = cmd.try_get_matches_from(["prog", "--bogus", "--config", "c.toml"]).unwrap();
    /// assert_eq!(m.get_one::<String>("config").unwrap(), "c.toml");
    /// ```
    pub fn ignore_errors(mut self, yes: bool) -> Self {
        self.ignore_errors = yes;
        self
    }

    /// The short flag that selects this subcommand, as `-S` does in `prog -S`; flags that
    /// follow it in the same word belong to the subcommand (`-Syu`).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog").subcommand(Command::new("sync").short_flag('S')
    ///     .arg(Arg::new("refresh").short('y').action(ArgAction::SetTrue)));
    /// let m = cmd.try_get_matches_from(["prog", "-Sy"]).unwrap();
    /// assert!(m.subcommand_matches("sync").unwrap().get_flag("refresh"));
    /// ```
    pub fn short_flag(mut self, c: impl IntoResettable<char>) -> Self {
        self.short_flag = c.into_resettable().into_option();
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// The long flag that selects this subcommand, as `--sync` does in `prog --sync`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::Command;
    /// let cmd = Command::new("prog").subcommand(Command::new("sync").long_flag("sync"));
    /// let m = cmd.try_get_matches_from(["prog", "--sync"]).unwrap();
    /// assert_eq!(m.subcommand_name(), Some("sync"));
    /// ```
    pub fn long_flag(mut self, name: impl IntoResettable<Str>) -> Self {
        self.long_flag = name.into_resettable().into_option();
        self.rare_code = Some(&super::rare_code::CODE);
        self
    }

    /// A hidden other short flag of this subcommand.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::Command;
    /// let cmd = Command::new("prog")
    ///     .subcommand(Command::new("sync").short_flag('S').short_flag_alias('Y'));
    /// let m = cmd.try_get_matches_from(["prog", "-Y"]).unwrap();
    /// assert_eq!(m.subcommand_name(), Some("sync"));
    /// ```
    pub fn short_flag_alias(mut self, c: impl IntoResettable<char>) -> Self {
        push_alias(
            &mut self.short_flag_aliases,
            c.into_resettable().into_option(),
            false,
        );
        self
    }

    /// Hidden other short flags of this subcommand.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::Command;
    /// let cmd = Command::new("prog")
    ///     .subcommand(Command::new("sync").short_flag_aliases(['Y', 'Z']));
    /// let m = cmd.try_get_matches_from(["prog", "-Z"]).unwrap();
    /// assert_eq!(m.subcommand_name(), Some("sync"));
    /// ```
    pub fn short_flag_aliases(mut self, cs: impl IntoIterator<Item = char>) -> Self {
        self.short_flag_aliases
            .extend(cs.into_iter().map(|c| (c, false)));
        self
    }

    /// Another short flag of this subcommand, shown in help.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::Command;
    /// let cmd = Command::new("prog")
    ///     .subcommand(Command::new("sync").visible_short_flag_alias('Y'));
    /// let m = cmd.try_get_matches_from(["prog", "-Y"]).unwrap();
    /// assert_eq!(m.subcommand_name(), Some("sync"));
    /// ```
    pub fn visible_short_flag_alias(mut self, c: impl IntoResettable<char>) -> Self {
        push_alias(
            &mut self.short_flag_aliases,
            c.into_resettable().into_option(),
            true,
        );
        self
    }

    /// Other short flags of this subcommand, shown in help.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::Command;
    /// let cmd = Command::new("prog")
    ///     .subcommand(Command::new("sync").visible_short_flag_aliases(['Y']));
    /// let m = cmd.try_get_matches_from(["prog", "-Y"]).unwrap();
    /// assert_eq!(m.subcommand_name(), Some("sync"));
    /// ```
    pub fn visible_short_flag_aliases(mut self, cs: impl IntoIterator<Item = char>) -> Self {
        self.short_flag_aliases
            .extend(cs.into_iter().map(|c| (c, true)));
        self
    }

    /// A hidden other long flag of this subcommand.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::Command;
    /// let cmd = Command::new("prog")
    ///     .subcommand(Command::new("sync").long_flag_alias("synchronize"));
    /// let m = cmd.try_get_matches_from(["prog", "--synchronize"]).unwrap();
    /// assert_eq!(m.subcommand_name(), Some("sync"));
    /// ```
    pub fn long_flag_alias(mut self, name: impl IntoResettable<Str>) -> Self {
        push_alias(
            &mut self.long_flag_aliases,
            name.into_resettable().into_option(),
            false,
        );
        self
    }

    /// Hidden other long flags of this subcommand.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::Command;
    /// let cmd = Command::new("prog")
    ///     .subcommand(Command::new("sync").long_flag_aliases(["up", "upd"]));
    /// let m = cmd.try_get_matches_from(["prog", "--upd"]).unwrap();
    /// assert_eq!(m.subcommand_name(), Some("sync"));
    /// ```
    pub fn long_flag_aliases(mut self, names: impl IntoIterator<Item = impl Into<Str>>) -> Self {
        self.long_flag_aliases
            .extend(names.into_iter().map(|n| (n.into(), false)));
        self
    }

    /// Another long flag of this subcommand, shown in help.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::Command;
    /// let cmd = Command::new("prog")
    ///     .subcommand(Command::new("sync").visible_long_flag_alias("up"));
    /// let m = cmd.try_get_matches_from(["prog", "--up"]).unwrap();
    /// assert_eq!(m.subcommand_name(), Some("sync"));
    /// ```
    pub fn visible_long_flag_alias(mut self, name: impl IntoResettable<Str>) -> Self {
        push_alias(
            &mut self.long_flag_aliases,
            name.into_resettable().into_option(),
            true,
        );
        self
    }

    /// Other long flags of this subcommand, shown in help.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::Command;
    /// let cmd = Command::new("prog")
    ///     .subcommand(Command::new("sync").visible_long_flag_aliases(["up"]));
    /// let m = cmd.try_get_matches_from(["prog", "--up"]).unwrap();
    /// assert_eq!(m.subcommand_name(), Some("sync"));
    /// ```
    pub fn visible_long_flag_aliases(
        mut self,
        names: impl IntoIterator<Item = impl Into<Str>>,
    ) -> Self {
        self.long_flag_aliases
            .extend(names.into_iter().map(|n| (n.into(), true)));
        self
    }

    /// Changes the group `id` in place; nothing happens when there is no such group.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, ArgGroup, Command};
    /// let cmd = Command::new("app")
    ///     .arg(Arg::new("json").long("json"))
    ///     .arg(Arg::new("yaml").long("yaml"))
    ///     .group(ArgGroup::new("format").args(["json", "yaml"]))
    ///     .mut_group("format", |g| g.required(true));
    /// assert!(cmd.get_groups().next().unwrap().is_required_set());
    /// ```
    pub fn mut_group(mut self, id: impl AsRef<str>, f: impl FnOnce(ArgGroup) -> ArgGroup) -> Self {
        if let Some(pos) = self.groups.iter().position(|g| g.id == *id.as_ref()) {
            let group = self.groups.remove(pos);
            self.groups.insert(pos, f(group));
        }
        self
    }

    /// Runs `deferred` on the command when it is built (before parsing or rendering help),
    /// so that a large command's parts are only made when needed.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let mut cmd = Command::new("app")
    ///     .defer(|cmd| cmd.arg(Arg::new("fast").long("fast").num_args(0)));
    /// assert_eq!(cmd.get_arguments().count(), 0);
    /// cmd.build();
    /// assert!(cmd.get_arguments().any(|a| a.get_id() == "fast"));
    /// ```
    pub fn defer(mut self, deferred: fn(Command) -> Command) -> Self {
        self.deferred.push(deferred);
        self
    }

    /// Attaches a value another crate reads; one value of each type, a second replaces the
    /// first. [`Command::get`] finds it again. In a derive, write `#[command(add = value)]`.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::builder::CommandExt;
    /// use varlo::Command;
    ///
    /// struct Section(u8);
    /// impl CommandExt for Section {}
    ///
    /// let cmd = Command::new("prog").add(Section(8));
    /// assert_eq!(cmd.get::<Section>().map(|s| s.0), Some(8));
    /// ```
    // Named for `add = value` in the derives: a builder setting, not arithmetic.
    #[allow(clippy::should_implement_trait)]
    pub fn add<T: CommandExt>(mut self, ext: T) -> Self {
        self.ext.set(ext);
        self
    }

    /// The value of type `T` attached with [`Command::add`], if there is one.
    pub fn get<T: CommandExt>(&self) -> Option<&T> {
        self.ext.get::<T>()
    }

    /// Makes [`Command::debug_assert`] require a help text on every argument, here and in
    /// every subcommand.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// Command::new("app")
    ///     .help_expected(true)
    ///     .arg(Arg::new("input").help("The file to read"))
    ///     .debug_assert();
    /// ```
    pub fn help_expected(mut self, yes: bool) -> Self {
        self.help_expected = yes;
        self
    }

    /// Every argument's values may begin with `-`: [`Arg::allow_hyphen_values`] for all
    /// of them, the older command-wide spelling.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("prog").allow_hyphen_values(true).arg(Arg::new("pat").long("pat"));
    /// let m = cmd.try_get_matches_from(["prog", "--pat", "-x"]).unwrap();
    /// assert_eq!(m.get_one::<String>("pat").unwrap(), "-x");
    /// ```
    pub fn allow_hyphen_values(mut self, yes: bool) -> Self {
        self.all_allow_hyphen_values = yes;
        self
    }

    /// Every argument's values may be negative numbers: [`Arg::allow_negative_numbers`] for
    /// all of them, the older command-wide spelling.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog").allow_negative_numbers(true)
    ///     .arg(Arg::new("one").short('1').action(ArgAction::SetTrue))
    ///     .arg(Arg::new("n").long("n"));
    /// let m = cmd.try_get_matches_from(["prog", "--n", "-1"]).unwrap();
    /// assert_eq!(m.get_one::<String>("n").unwrap(), "-1");
    /// ```
    pub fn allow_negative_numbers(mut self, yes: bool) -> Self {
        self.all_allow_negative_numbers = yes;
        self
    }

    /// The last positional argument takes everything after its first value:
    /// [`Arg::trailing_var_arg`] on it, the older command-wide spelling.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("prog").trailing_var_arg(true)
    ///     .arg(Arg::new("v").short('v').action(ArgAction::SetTrue))
    ///     .arg(Arg::new("cmd").num_args(1..));
    /// let m = cmd.clone().try_get_matches_from(["prog", "ls", "-v"]).unwrap();
    /// assert_eq!(m.get_many::<String>("cmd").unwrap().count(), 2);
    /// assert!(!m.get_flag("v"));
    /// let m = cmd.try_get_matches_from(["prog", "-v", "ls"]).unwrap();
    /// assert!(m.get_flag("v"));
    /// ```
    pub fn trailing_var_arg(mut self, yes: bool) -> Self {
        self.last_trailing_var_arg = yes;
        self
    }

    /// The program's name selects the subcommand, as in a program installed under several
    /// names (`busybox` linked as `true`, `echo`, ...): the file name of the first word of
    /// the command line is read as a subcommand's name, and the subcommands are shown
    /// under their own names.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo::{Arg, Command};
    /// let cmd = Command::new("multi").multicall(true)
    ///     .subcommand(Command::new("echo").arg(Arg::new("words").num_args(0..)))
    ///     .subcommand(Command::new("true"));
    /// let m = cmd.clone().try_get_matches_from(["/usr/bin/echo", "hi"]).unwrap();
    /// assert_eq!(m.subcommand_name(), Some("echo"));
    /// assert!(cmd.try_get_matches_from(["/usr/bin/false"]).is_err());
    /// ```
    pub fn multicall(mut self, yes: bool) -> Self {
        self.multicall = yes;
        if yes {
            self.subcommand_code = Some(&super::subcommand_code::CODE);
        }
        self
    }

    /// Whether the program's name selects the subcommand.
    pub fn is_multicall_set(&self) -> bool {
        self.multicall
    }

    // ---- getters ----

    /// The styles of help, usage and errors.
    pub fn get_styles(&self) -> &Styles {
        const STYLED: Styles = Styles::styled();
        self.styles.as_ref().unwrap_or(&STYLED)
    }

    /// When output is coloured.
    pub fn get_color(&self) -> ColorChoice {
        self.color.unwrap_or_default()
    }

    /// The name.
    pub fn get_name(&self) -> &str {
        &self.name
    }

    /// The program name used in usage lines.
    pub fn get_bin_name(&self) -> Option<&str> {
        self.bin_name.as_deref()
    }

    /// The description.
    pub fn get_about(&self) -> Option<&StyledStr> {
        self.about.as_ref()
    }

    /// The long description.
    pub fn get_long_about(&self) -> Option<&StyledStr> {
        self.long_about.as_ref()
    }

    /// The version.
    pub fn get_version(&self) -> Option<&str> {
        self.version.as_deref()
    }

    /// The authors.
    pub fn get_author(&self) -> Option<&str> {
        self.author.as_deref()
    }

    /// The arguments.
    pub fn get_arguments(&self) -> impl Iterator<Item = &Arg> + '_ {
        self.args.iter()
    }

    /// The positional arguments.
    pub fn get_positionals(&self) -> impl Iterator<Item = &Arg> + '_ {
        self.args.iter().filter(|a| a.is_positional())
    }

    /// The groups.
    pub fn get_groups(&self) -> impl Iterator<Item = &ArgGroup> + '_ {
        self.groups.iter()
    }

    /// The subcommands.
    pub fn get_subcommands(&self) -> impl Iterator<Item = &Command> + '_ {
        self.subcommands.iter()
    }

    /// Whether there are subcommands.
    pub fn has_subcommands(&self) -> bool {
        !self.subcommands.is_empty()
    }

    /// The subcommand called `name` (or aliased so).
    pub fn find_subcommand(&self, name: &str) -> Option<&Command> {
        self.subcommands.iter().find(|s| s.name_matches(name))
    }

    /// The other names of this subcommand.
    pub fn get_all_aliases(&self) -> impl Iterator<Item = &str> + '_ {
        self.aliases.iter().map(|(n, _)| n.as_str())
    }

    /// The other names of this subcommand shown in help.
    pub fn get_visible_aliases(&self) -> impl Iterator<Item = &str> + '_ {
        self.aliases
            .iter()
            .filter(|(_, v)| *v)
            .map(|(n, _)| n.as_str())
    }

    /// The name, then the other names shown in help: every name a user is shown for this
    /// subcommand, as completion scripts offer them.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let cmd = Command::new("remove").visible_alias("rm").alias("del");
    /// assert_eq!(cmd.get_name_and_visible_aliases(), ["remove", "rm"]);
    /// ```
    pub fn get_name_and_visible_aliases(&self) -> Vec<&str> {
        let mut names: Vec<&str> = Vec::new();
        names.push(self.get_name());
        for (n, shown) in &self.aliases {
            if *shown {
                names.push(n.as_str());
            }
        }
        names
    }

    /// The text shown before the help.
    pub fn get_before_help(&self) -> Option<&StyledStr> {
        self.before_help.as_ref()
    }

    /// The text shown before the long help.
    pub fn get_before_long_help(&self) -> Option<&StyledStr> {
        self.before_long_help.as_ref()
    }

    /// The text shown after the help.
    pub fn get_after_help(&self) -> Option<&StyledStr> {
        self.after_help.as_ref()
    }

    /// The text shown after the long help.
    pub fn get_after_long_help(&self) -> Option<&StyledStr> {
        self.after_long_help.as_ref()
    }

    /// Whether a subcommand is required.
    pub fn is_subcommand_required_set(&self) -> bool {
        self.subcommand_required
    }

    /// Whether help is shown when no arguments are given.
    pub fn is_arg_required_else_help_set(&self) -> bool {
        self.arg_required_else_help
    }

    /// Whether unknown subcommands are accepted.
    pub fn is_allow_external_subcommands_set(&self) -> bool {
        self.allow_external_subcommands
    }

    /// Whether this subcommand is hidden.
    pub fn is_hide_set(&self) -> bool {
        self.hide
    }

    /// Whether a repeated option keeps its last value.
    pub fn is_args_override_self(&self) -> bool {
        self.args_override_self
    }

    /// Whether a unique prefix selects a subcommand.
    pub fn is_infer_subcommands_set(&self) -> bool {
        self.infer_subcommands
    }

    /// Whether a unique prefix selects a long argument.
    pub fn is_infer_long_args_set(&self) -> bool {
        self.infer_long_args
    }

    /// Whether a subcommand name ends the values of an argument taking several.
    pub fn is_subcommand_precedence_over_arg_set(&self) -> bool {
        self.subcommand_precedence_over_arg
    }

    /// Whether an optional positional may come before a required one.
    pub fn is_allow_missing_positional_set(&self) -> bool {
        self.allow_missing_positional
    }

    /// Whether values after `--` are kept whole.
    pub fn is_dont_delimit_trailing_values_set(&self) -> bool {
        self.dont_delimit_trailing_values
    }

    /// Whether parse errors give the matches parsed so far instead.
    pub fn is_ignore_errors_set(&self) -> bool {
        self.ignore_errors
    }

    /// The short flag that selects this subcommand.
    pub fn get_short_flag(&self) -> Option<char> {
        self.short_flag
    }

    /// The long flag that selects this subcommand.
    pub fn get_long_flag(&self) -> Option<&str> {
        self.long_flag.as_deref()
    }

    /// The other short flags of this subcommand shown in help.
    pub fn get_visible_short_flag_aliases(&self) -> impl Iterator<Item = char> + '_ {
        self.short_flag_aliases
            .iter()
            .filter(|(_, v)| *v)
            .map(|(c, _)| *c)
    }

    /// All other short flags of this subcommand.
    pub fn get_all_short_flag_aliases(&self) -> impl Iterator<Item = char> + '_ {
        self.short_flag_aliases.iter().map(|(c, _)| *c)
    }

    /// The other long flags of this subcommand shown in help.
    pub fn get_visible_long_flag_aliases(&self) -> impl Iterator<Item = &str> + '_ {
        self.long_flag_aliases
            .iter()
            .filter(|(_, v)| *v)
            .map(|(n, _)| n.as_str())
    }

    /// All other long flags of this subcommand.
    pub fn get_all_long_flag_aliases(&self) -> impl Iterator<Item = &str> + '_ {
        self.long_flag_aliases.iter().map(|(n, _)| n.as_str())
    }

    /// The subcommand whose short flag (or short flag alias) is `c`.
    pub(crate) fn find_short_flag_subcommand(&self, c: char) -> Option<&Command> {
        self.subcommands
            .iter()
            .find(|s| s.short_flag == Some(c) || s.short_flag_aliases.iter().any(|(a, _)| *a == c))
    }

    /// The subcommand whose long flag (or long flag alias) is `name`.
    pub(crate) fn find_long_flag_subcommand(&self, name: &str) -> Option<&Command> {
        self.subcommands.iter().find(|s| {
            s.long_flag.as_deref() == Some(name)
                || s.long_flag_aliases.iter().any(|(a, _)| a == name)
        })
    }

    /// The name shown in the version line, if set.
    pub fn get_display_name(&self) -> Option<&str> {
        self.display_name.as_deref()
    }

    /// The version shown with `--version`, if set.
    pub fn get_long_version(&self) -> Option<&str> {
        self.long_version.as_deref()
    }

    /// The help heading given to arguments added next, if set.
    pub fn get_next_help_heading(&self) -> Option<&str> {
        self.current_help_heading.as_deref()
    }

    /// The placeholder of the subcommand in usage lines, if set.
    pub fn get_subcommand_value_name(&self) -> Option<&str> {
        self.subcommand_value_name.as_deref()
    }

    /// The heading of the subcommand list in help, if set.
    pub fn get_subcommand_help_heading(&self) -> Option<&str> {
        self.subcommand_help_heading.as_deref()
    }

    /// The help template, if set.
    pub fn get_help_template(&self) -> Option<&StyledStr> {
        self.help_template.as_ref()
    }

    /// The usage text that replaces the generated one, if set.
    pub fn get_override_usage(&self) -> Option<&StyledStr> {
        self.override_usage.as_ref()
    }

    /// The help text that replaces the generated one, if set.
    pub fn get_override_help(&self) -> Option<&StyledStr> {
        self.override_help.as_ref()
    }

    /// The width help is wrapped at, if set.
    pub fn get_term_width(&self) -> Option<usize> {
        self.term_width
    }

    /// The widest help is wrapped at, if set.
    pub fn get_max_term_width(&self) -> Option<usize> {
        self.max_term_width
    }

    /// The position of this subcommand in its parent's help (unset ones sort last).
    pub fn get_display_order(&self) -> usize {
        self.display_order.unwrap_or(usize::MAX)
    }

    /// The arguments that have a short or a long name.
    pub fn get_opts(&self) -> impl Iterator<Item = &Arg> + '_ {
        self.args.iter().filter(|a| !a.is_positional())
    }

    /// The subcommands, to change them in place.
    pub fn get_subcommands_mut(&mut self) -> impl Iterator<Item = &mut Command> + '_ {
        self.subcommands.iter_mut()
    }

    /// The subcommand called `name` (or aliased so), to change it in place.
    pub fn find_subcommand_mut(&mut self, name: &str) -> Option<&mut Command> {
        self.subcommands.iter_mut().find(|s| s.name_matches(name))
    }

    /// Sets the program name used in usage lines, in place.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let mut cmd = varlo::Command::new("app");
    /// cmd.set_bin_name("my-app");
    /// assert_eq!(cmd.get_bin_name(), Some("my-app"));
    /// ```
    pub fn set_bin_name(&mut self, name: impl Into<String>) {
        self.bin_name = Some(name.into());
    }

    /// The arguments `arg` cannot be given with: those it names in `conflicts_with` and
    /// those naming it, groups expanded to their members.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, ArgAction, Command};
    /// let cmd = Command::new("app")
    ///     .arg(Arg::new("quiet").long("quiet").action(ArgAction::SetTrue))
    ///     .arg(
    ///         Arg::new("verbose")
    ///             .long("verbose")
    ///             .action(ArgAction::SetTrue)
    ///             .conflicts_with("quiet"),
    ///     );
    /// let quiet = cmd.get_arguments().find(|a| a.get_id() == "quiet").unwrap();
    /// let conflicts = cmd.get_arg_conflicts_with(quiet);
    /// let ids: Vec<&str> = conflicts.iter().map(|a| a.get_id().as_str()).collect();
    /// assert_eq!(ids, ["verbose"]);
    /// ```
    pub fn get_arg_conflicts_with(&self, arg: &Arg) -> Vec<&Arg> {
        // Plain loops: the adapters over closures were most of this function's code.
        let mut ids: Vec<Id> = Vec::new();
        for id in &arg.conflicts_with {
            if self.find_arg(id.as_str()).is_some() {
                ids.push(id.clone());
            } else {
                ids.append(&mut self.group_members(id.as_str()));
            }
        }
        for other in &self.args {
            if other.id != arg.id && self.names_arg(&other.conflicts_with, arg) {
                ids.push(other.id.clone());
            }
        }
        let mut out: Vec<&Arg> = Vec::new();
        'args: for a in &self.args {
            if a.id == arg.id || !ids.contains(&a.id) {
                continue;
            }
            for o in &out {
                if o.id == a.id {
                    continue 'args;
                }
            }
            out.push(a);
        }
        out
    }

    /// Whether one of `ids` is `arg`, one of its groups or a group holding it.
    fn names_arg(&self, ids: &[Id], arg: &Arg) -> bool {
        for id in ids {
            if *id == arg.id
                || arg.groups.contains(id)
                || self.group_members(id.as_str()).contains(&arg.id)
            {
                return true;
            }
        }
        false
    }

    /// The parser of external subcommands' arguments, when they are accepted.
    pub fn get_external_subcommand_value_parser(&self) -> Option<&ValueParser> {
        static OS_STRING: std::sync::OnceLock<ValueParser> = std::sync::OnceLock::new();
        if !self.allow_external_subcommands {
            return None;
        }
        Some(
            self.external_value_parser
                .as_ref()
                .unwrap_or_else(|| OS_STRING.get_or_init(ValueParser::os_string)),
        )
    }

    /// Whether subcommands get this command's version.
    pub fn is_propagate_version_set(&self) -> bool {
        self.propagate_version
    }

    /// Whether the automatic `-h/--help` is removed.
    pub fn is_disable_help_flag_set(&self) -> bool {
        self.disable_help_flag
    }

    /// Whether the automatic `-V/--version` is removed.
    pub fn is_disable_version_flag_set(&self) -> bool {
        self.disable_version_flag
    }

    /// Whether the `help` subcommand is removed.
    pub fn is_disable_help_subcommand_set(&self) -> bool {
        self.disable_help_subcommand
    }

    /// Whether help is printed without colours.
    pub fn is_disable_colored_help_set(&self) -> bool {
        self.disable_colored_help
    }

    /// Whether a subcommand lifts the required arguments.
    pub fn is_subcommand_negates_reqs_set(&self) -> bool {
        self.subcommand_negates_reqs
    }

    /// Whether arguments cannot be given with a subcommand.
    pub fn is_args_conflicts_with_subcommands_set(&self) -> bool {
        self.args_conflicts_with_subcommands
    }

    /// Whether the command line lacks the program name.
    pub fn is_no_binary_name_set(&self) -> bool {
        self.no_binary_name
    }

    /// Whether every help text goes on the line below its argument.
    pub fn is_next_line_help_set(&self) -> bool {
        self.next_line_help
    }

    /// Whether the subcommands' arguments are shown in this command's help.
    pub fn is_flatten_help_set(&self) -> bool {
        self.flatten_help
    }

    /// Whether possible values are left out of every argument's help.
    pub fn is_hide_possible_values_set(&self) -> bool {
        self.hide_possible_values
    }

    /// Whether [`Command::debug_assert`] requires help on every argument.
    pub fn is_help_expected_set(&self) -> bool {
        self.help_expected
    }

    /// Whether this is the `help` subcommand that [`Command::build`] adds, which takes the
    /// names of its siblings (and theirs) rather than arguments of its own.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let mut cmd = Command::new("prog").subcommand(Command::new("run"));
    /// cmd.build();
    /// let help = cmd.find_subcommand("help").unwrap();
    /// assert!(help.is_help_subcommand());
    /// assert!(!cmd.find_subcommand("run").unwrap().is_help_subcommand());
    /// ```
    pub fn is_help_subcommand(&self) -> bool {
        self.is_help_subcommand
    }

    pub(crate) fn name_matches(&self, name: &str) -> bool {
        self.name == name || self.aliases.iter().any(|(a, _)| a == name)
    }

    pub(crate) fn find_arg(&self, id: &str) -> Option<&Arg> {
        self.args.iter().find(|a| a.id == id)
    }

    pub(crate) fn find_group(&self, id: &str) -> Option<&ArgGroup> {
        self.groups.iter().find(|g| g.id == id)
    }

    pub(crate) fn display_bin(&self) -> &str {
        self.bin_name.as_deref().unwrap_or(&self.name)
    }

    // ---- building ----

    /// Fills in everything implied: actions, value counts, parsers, defaults, the help and
    /// version flags, global arguments in subcommands. Parsing does this on its own.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let mut cmd = Command::new("app").version("1.0").arg(Arg::new("input"));
    /// cmd.build();
    /// assert!(cmd.get_arguments().any(|a| a.get_id() == "help"));
    /// ```
    ///
    /// In a build with debug assertions (a `cargo build` or `cargo test` without
    /// `--release`), the first build also runs the checks of [`Command::debug_assert`] and
    /// panics with their message, so a mistake in the definition shows on the first run
    /// instead of as odd parsing. Release builds leave the checks out.
    pub fn build(&mut self) {
        if !self.built {
            self.build_inner(&[], None, |_, _| {});
            #[cfg(debug_assertions)]
            crate::builder::debug_asserts::assert_built(self);
        }
    }

    /// Builds without the checks of a debug build, to see what a release build does with a
    /// faulty definition.
    #[cfg(test)]
    pub(crate) fn build_unchecked(&mut self) {
        if !self.built {
            self.build_inner(&[], None, |_, _| {});
        }
    }

    /// `inherit` adds the parent's global arguments, `inherited`, to the command's own: a
    /// function of the subcommands' build, so that a program without subcommands does not
    /// carry the copy of an argument.
    /// `version` is the one propagated from above; a subcommand's name under its parent's
    /// and its version are set by the parent's build (see `build_subcommands`).
    fn build_inner(
        &mut self,
        inherited: &[Arg],
        version: Option<&str>,
        inherit: fn(&mut Command, &[Arg]),
    ) {
        if !self.deferred.is_empty() {
            self.run_deferred();
        }
        if self.bin_name.is_none() {
            self.bin_name = Some(self.name.to_string());
        }
        inherit(self, inherited);
        if self.rare_code.is_none() {
            let of_args = self.args.iter().find_map(|a| a.rare_code);
            self.rare_code = of_args.or_else(|| self.groups.iter().find_map(|g| g.rare_code));
        }
        for a in &mut self.args {
            a.finish();
        }
        if let Some(code) = self.rare_code {
            (code.implied_groups)(self);
        }
        if !self.disable_help_flag {
            self.add_generated_flag("help", 'h', ArgAction::Help, "Print help");
        }
        if self.version.is_some() && !self.disable_version_flag {
            self.add_generated_flag("version", 'V', ArgAction::Version, "Print version");
        }
        self.positionals = match self.rare_code {
            Some(code) => (code.positional_order)(self),
            None => {
                let mut order = Vec::new();
                for (i, a) in self.args.iter().enumerate() {
                    if a.is_positional() {
                        order.push(i);
                    }
                }
                order
            }
        };
        let (hyphens, negatives) = (
            self.all_allow_hyphen_values,
            self.all_allow_negative_numbers,
        );
        for a in &mut self.args {
            a.allow_hyphen_values |= hyphens;
            a.allow_negative_numbers |= negatives;
        }
        if self.last_trailing_var_arg {
            if let Some(&last) = self.positionals.last() {
                self.args[last].trailing_var_arg = true;
            }
        }

        if let Some(code) = self.subcommand_code {
            (code.build)(self, inherited, version);
        }
        self.built = true;
    }

    // Out of line, as the rest below: each is code every program has, and in the build it
    // would be inlined with the moves of whole commands and arguments around it.
    #[inline(never)]
    fn run_deferred(&mut self) {
        for f in std::mem::take(&mut self.deferred) {
            *self = f(std::mem::take(self));
        }
    }

    /// Adds the generated `--help` or `--version` flag, unless the program has an argument
    /// of that id or long name; the short name only when no argument of the program's own
    /// has it (as an alias too).
    #[inline(never)]
    fn add_generated_flag(
        &mut self,
        id: &'static str,
        short: char,
        action: ArgAction,
        help: &'static str,
    ) {
        let mut short = Some(short);
        for a in &self.args {
            if a.id == *id
                || a.long.as_deref() == Some(id)
                || a.aliases.iter().any(|(n, _)| n == id)
            {
                return;
            }
            if a.short == short || a.short_aliases.iter().any(|(s, _)| Some(*s) == short) {
                short = None;
            }
        }
        let mut flag = Arg::new(id);
        flag.long = Some(Str::from(id));
        flag.short = short;
        flag.action = Some(action);
        flag.help = Some(StyledStr::from(help));
        flag.finish();
        flag.help_heading = Some(None);
        self.args.push(flag);
    }

    /// The positionals' order: an explicit index is the argument's place; the others fill
    /// the places left, in the order they were declared (`#[arg(index = 2)] b` before `a`
    /// reads `a` first).
    pub(crate) fn positional_order(&self) -> Vec<usize> {
        let mut places: Vec<Option<usize>> = Vec::new();
        for a in self.args.iter() {
            if a.is_positional() {
                places.push(None);
            }
        }
        let n = places.len();
        let mut rest: Vec<usize> = Vec::new();
        for (i, a) in self.args.iter().enumerate() {
            if !a.is_positional() {
                continue;
            }
            match a.index {
                Some(k) if k != 0 && k <= n && places[k - 1].is_none() => {
                    places[k - 1] = Some(i);
                }
                _ => rest.push(i),
            }
        }
        // The unplaced fill the free places in turn.
        let mut next = 0;
        let mut order = Vec::with_capacity(n);
        for place in places {
            match place {
                Some(i) => order.push(i),
                None if next < rest.len() => {
                    order.push(rest[next]);
                    next += 1;
                }
                None => {}
            }
        }
        order
    }

    fn inherit_globals(&mut self, inherited: &[Arg]) {
        for g in inherited {
            if self.find_arg(g.id.as_str()).is_none() {
                self.args.push(g.clone());
            }
        }
    }

    /// The part of the build only subcommands need: the generated help subcommand, and
    /// what each subcommand inherits before it is built in turn.
    pub(crate) fn build_subcommands(&mut self, inherited: &[Arg], version: Option<&str>) {
        let mut globals: Vec<Arg> = inherited.to_vec();
        'args: for a in &self.args {
            if !a.global {
                continue;
            }
            for g in inherited {
                if g.id == a.id {
                    continue 'args;
                }
            }
            globals.push(a.clone());
        }
        let passed_version = if self.propagate_version || version.is_some() {
            self.version.clone()
        } else {
            None
        };
        if !self.subcommands.is_empty()
            && !self.disable_help_subcommand
            && self.find_subcommand("help").is_none()
        {
            self.subcommands.push(help_subcommand());
        }
        // A multicall program's subcommands are programs of their own names.
        let bin = if self.multicall {
            None
        } else {
            self.bin_name.clone()
        };
        let display_name = self
            .display_name
            .clone()
            .unwrap_or_else(|| self.name.to_string());
        // The fields themselves, not the command: the loop borrows the subcommands apart.
        let this: &mut CommandFields = self;
        for sub in &mut this.subcommands {
            if sub.display_name.is_none() {
                sub.display_name = Some(format!("{}-{}", display_name, sub.name));
            }
            sub.styles = sub.styles.or(this.styles);
            sub.color = sub.color.or(this.color);
            // How words are read carries down to every subcommand.
            sub.args_override_self |= this.args_override_self;
            sub.infer_long_args |= this.infer_long_args;
            sub.rare_code = sub.rare_code.or(this.rare_code);
            sub.infer_subcommands |= this.infer_subcommands;
            sub.dont_delimit_trailing_values |= this.dont_delimit_trailing_values;
            sub.term_width = sub.term_width.or(this.term_width);
            sub.max_term_width = sub.max_term_width.or(this.max_term_width);
            sub.disable_colored_help |= this.disable_colored_help;
            sub.next_line_help |= this.next_line_help;
            sub.hide_possible_values |= this.hide_possible_values;
            // The generated help subcommand takes only names: no global shows in its usage.
            let inherited: &[Arg] = if sub.is_help_subcommand {
                &[]
            } else {
                &globals
            };
            // What the subcommand's own definition may still set comes first.
            if !sub.deferred.is_empty() {
                sub.run_deferred();
            }
            if sub.bin_name.is_none() {
                sub.bin_name = Some(match &bin {
                    Some(p) => format!("{} {}", p, sub.name),
                    None => sub.name.to_string(),
                });
            }
            if sub.version.is_none() {
                sub.version = passed_version.clone();
            }
            sub.build_inner(
                inherited,
                passed_version.as_deref(),
                Command::inherit_globals,
            );
        }
    }

    // ---- parsing ----

    /// Parses the process's arguments; on failure prints the error and exits.
    ///
    /// The usual entry point of a program built by hand.
    ///
    /// ```no_run
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let matches = Command::new("app").arg(Arg::new("input")).get_matches();
    /// if let Some(input) = matches.get_one::<String>("input") {
    ///     println!("reading {input}");
    /// }
    /// ```
    pub fn get_matches(self) -> ArgMatches {
        self.get_matches_from(std::env::args_os())
    }

    /// Parses the process's arguments, keeping the command.
    ///
    /// ```no_run
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let mut cmd = Command::new("app").arg(Arg::new("input"));
    /// let matches = cmd.get_matches_mut();
    /// if !matches.contains_id("input") {
    ///     cmd.print_help().unwrap();
    /// }
    /// ```
    pub fn get_matches_mut(&mut self) -> ArgMatches {
        let args: Vec<OsString> = std::env::args_os().collect();
        self.try_matches(args).unwrap_or_else(|e| e.exit())
    }

    /// Parses `args` (program name first); on failure prints the error and exits.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let m = Command::new("app").arg(Arg::new("input")).get_matches_from(["app", "in.txt"]);
    /// assert_eq!(m.get_one::<String>("input").unwrap(), "in.txt");
    /// ```
    pub fn get_matches_from<I, T>(mut self, args: I) -> ArgMatches
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        let args: Vec<OsString> = args.into_iter().map(Into::into).collect();
        self.try_matches(args).unwrap_or_else(|e| e.exit())
    }

    /// Parses the process's arguments.
    ///
    /// Help and version requests are errors too ([`Error::exit`] prints them and exits with status
    /// 0).
    ///
    /// ```no_run
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let matches = Command::new("app")
    ///     .arg(Arg::new("input"))
    ///     .try_get_matches()
    ///     .unwrap_or_else(|e| e.exit());
    /// # let _ = matches;
    /// ```
    pub fn try_get_matches(self) -> Result<ArgMatches, Error> {
        self.try_get_matches_from(std::env::args_os())
    }

    /// Parses `args` (program name first).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::error::ErrorKind;
    /// use varlo::{Arg, Command};
    /// let cmd = Command::new("app").arg(Arg::new("input").required(true));
    /// assert!(cmd.clone().try_get_matches_from(["app", "in.txt"]).is_ok());
    /// let err = cmd.try_get_matches_from(["app"]).unwrap_err();
    /// assert_eq!(err.kind(), ErrorKind::MissingRequiredArgument);
    /// ```
    pub fn try_get_matches_from<I, T>(mut self, args: I) -> Result<ArgMatches, Error>
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        self.try_get_matches_from_mut(args)
    }

    /// Parses `args` (program name first), keeping the command for later use.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let mut cmd = Command::new("app").arg(Arg::new("input"));
    /// let first = cmd.try_get_matches_from_mut(["app", "a"]).unwrap();
    /// let second = cmd.try_get_matches_from_mut(["app", "b"]).unwrap();
    /// assert_eq!(first.get_one::<String>("input").unwrap(), "a");
    /// assert_eq!(second.get_one::<String>("input").unwrap(), "b");
    /// ```
    pub fn try_get_matches_from_mut<I, T>(&mut self, args: I) -> Result<ArgMatches, Error>
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        let args: Vec<OsString> = args.into_iter().map(Into::into).collect();
        self.try_matches(args)
    }

    pub(crate) fn try_matches(&mut self, args: Vec<OsString>) -> Result<ArgMatches, Error> {
        self.try_matches_with(args, true)
    }

    pub(crate) fn try_matches_with(
        &mut self,
        mut args: Vec<OsString>,
        defaults: bool,
    ) -> Result<ArgMatches, Error> {
        let mut skip = 0;
        if let (true, Some(code)) = (self.multicall, self.subcommand_code) {
            return (code.multicall)(self, args, defaults);
        }
        if !self.no_binary_name {
            if let Some(first) = args.first() {
                if self.bin_name.is_none() && !self.built {
                    let path = std::path::Path::new(first);
                    let name = path.file_name().unwrap_or(first.as_os_str());
                    self.bin_name = Some(name.to_string_lossy().into_owned());
                }
                skip = 1;
            }
        }
        self.build();
        crate::parse::parser::parse(self, &mut args[skip..], defaults)
    }

    /// The parse of a multicall program: the program's file name is the first word,
    /// naming the subcommand.
    pub(crate) fn multicall_matches(
        &mut self,
        mut words: Vec<OsString>,
        defaults: bool,
    ) -> Result<ArgMatches, Error> {
        if let Some(first) = words.first_mut() {
            let path = std::path::Path::new(first.as_os_str());
            if let Some(name) = path.file_name() {
                *first = name.to_owned();
            }
        }
        self.subcommand_required = true;
        self.build();
        crate::parse::parser::parse(self, &mut words, defaults)
    }

    // ---- output ----

    /// The short help (`-h`), styled; its `Display` is the plain text.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let mut cmd = varlo::Command::new("app").about("Does things");
    /// assert!(cmd.render_help().to_string().starts_with("Does things\n\nUsage: app"));
    /// ```
    pub fn render_help(&mut self) -> StyledStr {
        self.build();
        crate::output::help::render_help(self, false)
    }

    /// The long help (`--help`), styled.
    ///
    /// What `--help` prints.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::{Arg, Command};
    /// let mut cmd = Command::new("app")
    ///     .arg(Arg::new("input").long_help("The input file, or `-` for stdin"));
    /// assert!(cmd.render_long_help().to_string().contains("or `-` for stdin"));
    /// ```
    pub fn render_long_help(&mut self) -> StyledStr {
        self.build();
        crate::output::help::render_help(self, true)
    }

    /// The usage, beginning with `Usage:`, styled.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let mut cmd = varlo::Command::new("app").arg(varlo::Arg::new("file").required(true));
    /// assert_eq!(cmd.render_usage().to_string(), "Usage: app <file>");
    /// ```
    pub fn render_usage(&mut self) -> StyledStr {
        self.build();
        crate::output::usage::usage(self)
    }

    /// The version line: the name, the version and a line feed.
    ///
    /// What `-V` prints: the name and the version.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let cmd = Command::new("app").version("1.2.3");
    /// assert_eq!(cmd.render_version().to_string().trim_end(), "app 1.2.3");
    /// ```
    pub fn render_version(&self) -> String {
        crate::output::version::render_version(self, false)
    }

    /// The long version line.
    ///
    /// What `--version` prints: [`Command::long_version`] when set, else the version.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// let cmd = Command::new("app").version("1.2.3").long_version("1.2.3 (build 42)");
    /// assert!(cmd.render_long_version().to_string().contains("build 42"));
    /// ```
    pub fn render_long_version(&self) -> String {
        crate::output::version::render_version(self, true)
    }

    /// Prints the short help to standard output, coloured where the colour choice allows.
    ///
    /// ```no_run
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// Command::new("app").about("Does things").print_help().unwrap();
    /// ```
    pub fn print_help(&mut self) -> std::io::Result<()> {
        let text = self.render_help();
        crate::output::color::write_styled(
            &text,
            self.help_color(),
            crate::output::color::Stream::Stdout,
        )
    }

    /// Prints the long help to standard output, coloured where the colour choice allows.
    ///
    /// ```no_run
    /// # use varlo_rt as varlo;
    /// use varlo::Command;
    /// Command::new("app").about("Does things").print_long_help().unwrap();
    /// ```
    pub fn print_long_help(&mut self) -> std::io::Result<()> {
        let text = self.render_long_help();
        crate::output::color::write_styled(
            &text,
            self.help_color(),
            crate::output::color::Stream::Stdout,
        )
    }

    /// Writes the short help to `out` as plain text.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// let mut out = Vec::new();
    /// varlo::Command::new("app").write_help(&mut out).unwrap();
    /// assert!(String::from_utf8(out).unwrap().starts_with("Usage: app"));
    /// ```
    pub fn write_help<W: std::io::Write>(&mut self, out: &mut W) -> std::io::Result<()> {
        let text = self.render_help().to_string();
        out.write_all(text.as_bytes())
    }

    /// Writes the long help to `out` as plain text.
    pub fn write_long_help<W: std::io::Write>(&mut self, out: &mut W) -> std::io::Result<()> {
        let text = self.render_long_help().to_string();
        out.write_all(text.as_bytes())
    }

    /// The colour choice for help, which `disable_colored_help` turns off.
    pub(crate) fn help_color(&self) -> ColorChoice {
        if self.disable_colored_help {
            ColorChoice::Never
        } else {
            self.get_color()
        }
    }

    /// Whether any subcommand shows in help.
    pub(crate) fn has_visible_subcommands(&self) -> bool {
        self.subcommands.iter().any(|s| !s.hide)
    }

    /// An error of `kind`, formatted with this command's usage.
    ///
    /// For checks of the program's own that should look like the parser's errors.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// use varlo::error::ErrorKind;
    /// use varlo::{Arg, Command};
    /// let mut cmd = Command::new("app").arg(Arg::new("input"));
    /// let err = cmd.error(ErrorKind::InvalidValue, "the input must not be empty");
    /// assert_eq!(err.kind(), ErrorKind::InvalidValue);
    /// assert!(err.to_string().contains("the input must not be empty"));
    /// ```
    pub fn error(&mut self, kind: ErrorKind, message: impl std::fmt::Display) -> Error {
        Error::raw(kind, message).format(self)
    }

    /// Turns every group an argument joins by name (`Arg::group`) into a group of the
    /// command, so that validation, usage and the matches see one kind of group. Members
    /// join an existing group of that id after the ones it names itself.
    /// Adds each argument to the groups it names itself.
    pub(crate) fn add_implied_groups(&mut self) {
        let this: &mut CommandFields = self;
        for a in &this.args {
            for gid in &a.groups {
                match this.groups.iter_mut().find(|g| g.id == *gid) {
                    Some(g) if g.args.contains(&a.id) => {}
                    Some(g) => g.args.push(a.id.clone()),
                    None => {
                        let mut group = ArgGroup::with_id(gid.clone());
                        group.args.push(a.id.clone());
                        this.groups.push(group);
                    }
                }
            }
        }
    }

    pub(crate) fn group_members(&self, id: &str) -> Vec<Id> {
        let mut members: Vec<Id> = self
            .find_group(id)
            .map(|g| g.args.clone())
            .unwrap_or_default();
        for a in &self.args {
            if a.groups.iter().any(|g| g == id) && !members.contains(&a.id) {
                members.push(a.id.clone());
            }
        }
        members
    }
}

/// `help [COMMAND]...`: prints the long help of the command or of the subcommand named.
fn help_subcommand() -> Command {
    let mut help = Command::new("help")
        .about("Print this message or the help of the given subcommand(s)")
        .arg(
            Arg::new("subcommand")
                .action(ArgAction::Append)
                .num_args(1..)
                .value_name("COMMAND")
                .help("Print help for the subcommand(s)"),
        )
        .disable_help_flag(true)
        .disable_version_flag(true);
    help.is_help_subcommand = true;
    help
}

impl From<&Command> for Command {
    fn from(c: &Command) -> Self {
        c.clone()
    }
}

/// Adds `name` to the other names an argument or a command answers to (`visible`: shown in
/// help), or with `None` forgets them all.
pub(crate) fn push_alias<T>(aliases: &mut Vec<(T, bool)>, name: Option<T>, visible: bool) {
    match name {
        Some(n) => aliases.push((n, visible)),
        None => aliases.clear(),
    }
}
