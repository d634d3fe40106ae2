//! The traits the derives implement, with the provided methods that parse a command line.
use std::ffi::OsString;

use crate::builder::PossibleValue;
use crate::{ArgMatches, Command, Error, Id};

/// Builds the top-level [`Command`] of a type.
///
/// Implemented by `#[derive(Parser)]`. The command is the one [`Parser`] parses with; take it to
/// render the help, to inspect the arguments, or to parse with it by hand.
///
/// ```
/// # use varlo_rt as varlo;
/// # use varlo_derive::Parser;
/// use varlo::{CommandFactory, Parser};
///
/// /// Greets people
/// #[derive(Parser)]
/// #[command(name = "hello")]
/// struct Cli {
///     #[arg(long)]
///     name: String,
/// }
///
/// let mut cmd = Cli::command();
/// assert_eq!(cmd.get_name(), "hello");
/// assert!(cmd.render_help().to_string().contains("Greets people"));
/// ```
#[diagnostic::on_unimplemented(
    message = "`{Self}` is not a command: derive `Parser` for it",
    label = "`{Self}` does not implement `CommandFactory`",
    note = "`#[derive(Parser)]` goes on the struct of arguments or the enum of subcommands at the top of the command line"
)]
pub trait CommandFactory: Sized {
    /// The command for parsing a new value.
    fn command() -> Command;
    /// The command for updating an existing value: nothing is required.
    ///
    /// [`Parser::try_update_from`] parses with it, so that a partial command line is enough.
    fn command_for_update() -> Command;
}

/// Builds a value from parsed matches, or updates one.
///
/// Implemented by `#[derive(Parser)]`, `#[derive(Args)]` and `#[derive(Subcommand)]`. Use it to
/// read a derived type out of matches that a [`Command`] of your own parsed.
///
/// ```
/// # use varlo_rt as varlo;
/// # use varlo_derive::Args;
/// use varlo::{Args, Command, FromArgMatches};
///
/// #[derive(Args)]
/// struct Opts {
///     #[arg(long)]
///     jobs: Option<u8>,
/// }
///
/// let cmd = Opts::augment_args(Command::new("build"));
/// let matches = cmd.try_get_matches_from(["build", "--jobs", "4"]).unwrap();
/// let opts = Opts::from_arg_matches(&matches).unwrap();
/// assert_eq!(opts.jobs, Some(4));
/// ```
#[diagnostic::on_unimplemented(
    message = "`{Self}` cannot be built from parsed arguments: derive `Args` (or `Parser`) or `Subcommand` for it",
    label = "`{Self}` does not implement `FromArgMatches`",
    note = "derive `Args` (or `Parser`) for a struct of arguments, `Subcommand` for an enum of subcommands"
)]
pub trait FromArgMatches: Sized {
    /// A new value from `matches`.
    fn from_arg_matches(matches: &ArgMatches) -> Result<Self, Error>;

    /// A new value, taking what it needs out of `matches`.
    fn from_arg_matches_mut(matches: &mut ArgMatches) -> Result<Self, Error> {
        Self::from_arg_matches(matches)
    }

    /// Overwrites the fields whose arguments `matches` holds.
    fn update_from_arg_matches(&mut self, matches: &ArgMatches) -> Result<(), Error>;

    /// Overwrites the fields, taking what it needs out of `matches`.
    fn update_from_arg_matches_mut(&mut self, matches: &mut ArgMatches) -> Result<(), Error> {
        self.update_from_arg_matches(matches)
    }
}

/// A type whose fields are arguments of a command.
///
/// Implemented by `#[derive(Args)]` (and `#[derive(Parser)]` on a struct). Flatten it into a
/// derived command with `#[command(flatten)]`, or add its arguments to a [`Command`] built by
/// hand.
///
/// ```
/// # use varlo_rt as varlo;
/// # use varlo_derive::Args;
/// use varlo::{Args, Command};
///
/// #[derive(Args)]
/// struct Logging {
///     #[arg(long)]
///     log_file: Option<String>,
/// }
///
/// let cmd = Logging::augment_args(Command::new("app"));
/// assert!(cmd.get_arguments().any(|a| a.get_id() == "log_file"));
/// assert_eq!(Logging::group_id().unwrap(), "Logging");
/// ```
#[diagnostic::on_unimplemented(
    message = "`{Self}` is not a struct of arguments: derive `Args` (or `Parser`) for it",
    label = "`{Self}` does not implement `Args`",
    note = "a flattened field (`#[command(flatten)]`) and a subcommand's tuple variant hold a type that derives `Args`",
    note = "an enum of subcommands is held by a field marked `#[command(subcommand)]`, or by a variant marked `#[command(subcommand)]` (nested) or `#[command(flatten)]` (merged)"
)]
pub trait Args: FromArgMatches + Sized {
    /// The id of the group holding the type's arguments, if it registers one.
    fn group_id() -> Option<Id> {
        None
    }
    /// Registers the arguments on `cmd`.
    fn augment_args(cmd: Command) -> Command;
    /// Registers the arguments on `cmd`, none of them required.
    fn augment_args_for_update(cmd: Command) -> Command;
}

/// A type whose variants are subcommands.
///
/// Implemented by `#[derive(Subcommand)]` (and `#[derive(Parser)]` on an enum). Give a derived
/// command its subcommands with `#[command(subcommand)]`, or add them to a [`Command`] built by
/// hand.
///
/// ```
/// # use varlo_rt as varlo;
/// # use varlo_derive::Subcommand;
/// use varlo::{Command, FromArgMatches, Subcommand};
///
/// #[derive(Subcommand, Debug, PartialEq)]
/// enum Action {
///     Start,
///     Stop { #[arg(long)] force: bool },
/// }
///
/// let cmd = Action::augment_subcommands(Command::new("svc"));
/// let matches = cmd.try_get_matches_from(["svc", "stop", "--force"]).unwrap();
/// assert_eq!(Action::from_arg_matches(&matches).unwrap(), Action::Stop { force: true });
/// assert!(Action::has_subcommand("start"));
/// assert!(!Action::has_subcommand("restart"));
/// ```
#[diagnostic::on_unimplemented(
    message = "`{Self}` is not an enum of subcommands: derive `Subcommand` for it",
    label = "`{Self}` does not implement `Subcommand`",
    note = "`#[derive(Subcommand)]` goes on an enum whose variants are the subcommands",
    note = "a struct of arguments (`#[derive(Args)]`) is not a subcommand: a field flattens it with `#[command(flatten)]`, a variant holds it without a setting"
)]
pub trait Subcommand: FromArgMatches + Sized {
    /// Registers the subcommands on `cmd`.
    fn augment_subcommands(cmd: Command) -> Command;
    /// Registers the subcommands on `cmd`, nothing in them required.
    fn augment_subcommands_for_update(cmd: Command) -> Command;
    /// Whether `name` is one of the type's subcommands.
    fn has_subcommand(name: &str) -> bool;
}

/// An enum of unit variants used as the value of an argument.
///
/// Implemented by `#[derive(ValueEnum)]`. [`value_parser!`](crate::value_parser!) gives such a
/// type a parser that accepts the names of its values and lists them in help.
///
/// ```
/// # use varlo_rt as varlo;
/// # use varlo_derive::ValueEnum;
/// use varlo::ValueEnum;
///
/// #[derive(ValueEnum, Clone, Debug, PartialEq)]
/// enum Color {
///     Auto,
///     NeverEver,
/// }
///
/// assert_eq!(Color::from_str("never-ever", false), Ok(Color::NeverEver));
/// assert_eq!(Color::from_str("AUTO", true), Ok(Color::Auto));
/// assert!(Color::from_str("sometimes", false).is_err());
/// assert_eq!(Color::Auto.to_possible_value().unwrap().get_name(), "auto");
/// ```
#[diagnostic::on_unimplemented(
    message = "`{Self}` is not a `ValueEnum`",
    label = "`{Self}` does not implement `ValueEnum`",
    note = "derive it: `#[derive(ValueEnum)]` on an enum of unit variants",
    note = "or, on an `#[arg(value_enum)]` field, remove `value_enum` and implement `FromStr` for `{Self}` or give `value_parser = ...`"
)]
pub trait ValueEnum: Sized + Clone {
    /// Every variant that is a possible value.
    fn value_variants<'a>() -> &'a [Self];

    /// The variant whose name or alias is `input`.
    fn from_str(input: &str, ignore_case: bool) -> Result<Self, String> {
        Self::value_variants()
            .iter()
            .find(|v| {
                v.to_possible_value()
                    .is_some_and(|p| p.matches(input, ignore_case))
            })
            .cloned()
            .ok_or_else(|| format!("invalid variant: {}", input))
    }

    /// The possible value of this variant; `None` for a skipped one.
    fn to_possible_value(&self) -> Option<PossibleValue>;
}

fn collect_args<I, T>(args: I) -> Vec<OsString>
where
    I: IntoIterator<Item = T>,
    T: Into<OsString> + Clone,
{
    args.into_iter().map(Into::into).collect()
}

/// The top-level type of a command-line interface.
///
/// Implemented by `#[derive(Parser)]`; the provided methods build the type's command, parse a
/// command line with it, and turn the matches into a value.
///
/// ```
/// # use varlo_rt as varlo;
/// # use varlo_derive::Parser;
/// use varlo::Parser;
///
/// #[derive(Parser)]
/// struct Cli {
///     #[arg(long)]
///     name: String,
/// }
///
/// let cli = Cli::try_parse_from(["hello", "--name", "World"]).unwrap();
/// assert_eq!(cli.name, "World");
/// ```
#[diagnostic::on_unimplemented(
    message = "`{Self}` is not a command-line parser: derive `Parser` for it",
    label = "`{Self}` does not implement `Parser`",
    note = "`#[derive(Parser)]` goes on the struct of arguments or the enum of subcommands at the top of the command line"
)]
pub trait Parser: FromArgMatches + CommandFactory + Sized {
    /// Parses the process's arguments; on failure prints the error and exits.
    ///
    /// On `--help` or `--version` it prints the help or the version to standard output and
    /// exits with status 0; on a mistake it prints the error, with the usage, to standard error
    /// and exits with status 2.
    ///
    /// ```no_run
    /// # use varlo_rt as varlo;
    /// # use varlo_derive::Parser;
    /// use varlo::Parser;
    ///
    /// #[derive(Parser)]
    /// struct Cli {
    ///     #[arg(long)]
    ///     name: String,
    ///     #[arg(long, default_value_t = 1)]
    ///     count: u8,
    /// }
    ///
    /// let cli = Cli::parse();
    /// println!("{} x{}", cli.name, cli.count);
    /// ```
    fn parse() -> Self {
        match Self::try_parse() {
            Ok(p) => p,
            Err(e) => e.exit(),
        }
    }

    /// Parses the process's arguments.
    ///
    /// Returns the error instead of exiting, for a program that wants to handle it;
    /// [`Error::exit`] does what [`Parser::parse`] would do.
    ///
    /// ```no_run
    /// # use varlo_rt as varlo;
    /// # use varlo_derive::Parser;
    /// use varlo::Parser;
    ///
    /// #[derive(Parser)]
    /// struct Cli {
    ///     #[arg(long)]
    ///     name: String,
    ///     #[arg(long, default_value_t = 1)]
    ///     count: u8,
    /// }
    ///
    /// let cli = Cli::try_parse().unwrap_or_else(|e| e.exit());
    /// # let _ = cli;
    /// ```
    fn try_parse() -> Result<Self, Error> {
        parse_vec(std::env::args_os().collect())
    }

    /// Parses `args` (program name first); on failure prints the error and exits.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo_derive::Parser;
    /// use varlo::Parser;
    ///
    /// #[derive(Parser)]
    /// struct Cli {
    ///     #[arg(long)]
    ///     name: String,
    ///     #[arg(long, default_value_t = 1)]
    ///     count: u8,
    /// }
    ///
    /// let cli = Cli::parse_from(["hello", "--name", "World"]);
    /// assert_eq!((cli.name.as_str(), cli.count), ("World", 1));
    /// ```
    fn parse_from<I, T>(args: I) -> Self
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        match parse_vec(collect_args(args)) {
            Ok(p) => p,
            Err(e) => e.exit(),
        }
    }

    /// Parses `args` (program name first).
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo_derive::Parser;
    /// use varlo::Parser;
    ///
    /// #[derive(Parser)]
    /// struct Cli {
    ///     #[arg(long)]
    ///     name: String,
    ///     #[arg(long, default_value_t = 1)]
    ///     count: u8,
    /// }
    ///
    /// let cli = Cli::try_parse_from(["hello", "--name", "World", "--count", "3"]).unwrap();
    /// assert_eq!(cli.count, 3);
    ///
    /// let err = Cli::try_parse_from(["hello", "--count", "3"]).err().unwrap();
    /// assert_eq!(err.kind(), varlo::error::ErrorKind::MissingRequiredArgument);
    /// ```
    fn try_parse_from<I, T>(args: I) -> Result<Self, Error>
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        parse_vec(collect_args(args))
    }

    /// Updates `self` from `args`; on failure prints the error and exits.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo_derive::Parser;
    /// use varlo::Parser;
    ///
    /// #[derive(Parser)]
    /// struct Cli {
    ///     #[arg(long)]
    ///     name: String,
    ///     #[arg(long, default_value_t = 1)]
    ///     count: u8,
    /// }
    ///
    /// let mut cli = Cli::parse_from(["hello", "--name", "World"]);
    /// cli.update_from(["hello", "--count", "2"]);
    /// assert_eq!((cli.name.as_str(), cli.count), ("World", 2));
    /// ```
    fn update_from<I, T>(&mut self, args: I)
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        if let Err(e) = update_vec(self, collect_args(args)) {
            e.exit()
        }
    }

    /// Updates `self` from `args`: only the arguments given change.
    ///
    /// Nothing is required here, so that `args` may hold only the settings to change; for
    /// example options read from a file first, then the command line on top.
    ///
    /// ```
    /// # use varlo_rt as varlo;
    /// # use varlo_derive::Parser;
    /// use varlo::Parser;
    ///
    /// #[derive(Parser)]
    /// struct Cli {
    ///     #[arg(long)]
    ///     name: String,
    ///     #[arg(long, default_value_t = 1)]
    ///     count: u8,
    /// }
    ///
    /// let mut cli = Cli::parse_from(["hello", "--name", "World", "--count", "5"]);
    /// cli.try_update_from(["hello", "--name", "Ada"]).unwrap();
    /// assert_eq!((cli.name.as_str(), cli.count), ("Ada", 5));
    /// ```
    fn try_update_from<I, T>(&mut self, args: I) -> Result<(), Error>
    where
        I: IntoIterator<Item = T>,
        T: Into<OsString> + Clone,
    {
        update_vec(self, collect_args(args))
    }
}

fn parse_vec<P: Parser>(args: Vec<OsString>) -> Result<P, Error> {
    let mut cmd = P::command();
    let mut m = cmd.try_matches(args)?;
    match P::from_arg_matches_mut(&mut m) {
        Ok(p) => Ok(p),
        Err(e) => Err(e.format(&mut cmd)),
    }
}

fn update_vec<P: Parser>(target: &mut P, args: Vec<OsString>) -> Result<(), Error> {
    let mut cmd = P::command_for_update();
    let mut m = cmd.try_matches_with(args, false)?;
    match target.update_from_arg_matches_mut(&mut m) {
        Ok(()) => Ok(()),
        Err(e) => Err(e.format(&mut cmd)),
    }
}

impl<T: Parser> Parser for Box<T> {
    fn parse() -> Self {
        Box::new(T::parse())
    }
    fn try_parse() -> Result<Self, Error> {
        T::try_parse().map(Box::new)
    }
    fn parse_from<I, S>(args: I) -> Self
    where
        I: IntoIterator<Item = S>,
        S: Into<OsString> + Clone,
    {
        Box::new(T::parse_from(args))
    }
    fn try_parse_from<I, S>(args: I) -> Result<Self, Error>
    where
        I: IntoIterator<Item = S>,
        S: Into<OsString> + Clone,
    {
        T::try_parse_from(args).map(Box::new)
    }
}

impl<T: CommandFactory> CommandFactory for Box<T> {
    fn command() -> Command {
        T::command()
    }
    fn command_for_update() -> Command {
        T::command_for_update()
    }
}

impl<T: FromArgMatches> FromArgMatches for Box<T> {
    fn from_arg_matches(matches: &ArgMatches) -> Result<Self, Error> {
        T::from_arg_matches(matches).map(Box::new)
    }
    fn from_arg_matches_mut(matches: &mut ArgMatches) -> Result<Self, Error> {
        T::from_arg_matches_mut(matches).map(Box::new)
    }
    fn update_from_arg_matches(&mut self, matches: &ArgMatches) -> Result<(), Error> {
        (**self).update_from_arg_matches(matches)
    }
    fn update_from_arg_matches_mut(&mut self, matches: &mut ArgMatches) -> Result<(), Error> {
        (**self).update_from_arg_matches_mut(matches)
    }
}

impl<T: Args> Args for Box<T> {
    fn group_id() -> Option<Id> {
        T::group_id()
    }
    fn augment_args(cmd: Command) -> Command {
        T::augment_args(cmd)
    }
    fn augment_args_for_update(cmd: Command) -> Command {
        T::augment_args_for_update(cmd)
    }
}

impl<T: Subcommand> Subcommand for Box<T> {
    fn augment_subcommands(cmd: Command) -> Command {
        T::augment_subcommands(cmd)
    }
    fn augment_subcommands_for_update(cmd: Command) -> Command {
        T::augment_subcommands_for_update(cmd)
    }
    fn has_subcommand(name: &str) -> bool {
        T::has_subcommand(name)
    }
}
