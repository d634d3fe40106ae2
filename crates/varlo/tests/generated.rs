// Hand-written instances of what the four derives generate, written token for token after
// their templates, so that every runtime item the generated code names is checked for a
// compatible signature, and the generated logic is run against real command lines.
// The generated prelude allows lint groups by name, some of which a given clippy no longer
// knows; in a user's crate they come from the derive and are not reported, here they are.
#![allow(
    unused_braces,
    redundant_semicolons,
    unreachable_patterns,
    unknown_lints,
    clippy::all
)]
use std::ffi::OsString;
use std::path::PathBuf;

use varlo::error::ErrorKind;
use varlo::{CommandFactory, FromArgMatches, Parser};

// ---- the user's types ----

#[derive(Debug, PartialEq)]
struct Cli {
    verbose: bool,
    name: String,
    count: u8,
    color: Color,
    files: Vec<PathBuf>,
    level: Option<Option<u8>>,
    tags: Option<Vec<String>>,
    common: Common,
    extra: Option<Extra>,
    cmd: Option<Cmd>,
}

#[derive(Debug, PartialEq)]
struct Common {
    debug: u8,
}

#[derive(Debug, PartialEq)]
struct Extra {
    tag: Option<String>,
}

#[derive(Debug, PartialEq)]
enum Cmd {
    Add { force: bool, path: String },
    Show(ShowArgs),
    Remote(RemoteCmd),
    Misc(Misc),
    External(Vec<OsString>),
}

#[derive(Debug, PartialEq)]
struct ShowArgs {
    id: u32,
}

#[derive(Debug, PartialEq)]
enum RemoteCmd {
    List,
}

#[derive(Debug, PartialEq)]
enum Misc {
    Gc,
}

#[derive(Clone, Copy, Debug, PartialEq)]
enum Color {
    Auto,
    Never,
}

// ---- #[derive(ValueEnum)] on Color ----

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[allow(
    clippy::style,
    clippy::complexity,
    clippy::pedantic,
    clippy::restriction,
    clippy::perf,
    clippy::deprecated,
    clippy::nursery,
    clippy::cargo,
    clippy::suspicious_else_formatting,
    clippy::almost_swapped,
    clippy::redundant_locals
)]
#[automatically_derived]
impl varlo::ValueEnum for Color {
    fn value_variants<'a>() -> &'a [Self] {
        &[Self::Auto, Self::Never]
    }
    fn to_possible_value<'a>(&self) -> ::std::option::Option<varlo::builder::PossibleValue> {
        match self {
            Self::Auto => Some({ varlo::builder::PossibleValue::new("auto").help("Pick for me") }),
            Self::Never => Some({ varlo::builder::PossibleValue::new("never") }),
            _ => None,
        }
    }
}

// ---- #[derive(Parser)] on Cli ----

#[automatically_derived]
#[allow(unused_qualifications, clippy::redundant_locals)]
impl varlo::Parser for Cli {}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::CommandFactory for Cli {
    fn command<'b>() -> varlo::Command {
        let __varlo_app = varlo::Command::new("cli");
        <Self as varlo::Args>::augment_args(__varlo_app)
    }
    fn command_for_update<'b>() -> varlo::Command {
        let __varlo_app = varlo::Command::new("cli");
        <Self as varlo::Args>::augment_args_for_update(__varlo_app)
    }
}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::FromArgMatches for Cli {
    fn from_arg_matches(
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        Self::from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn from_arg_matches_mut(
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        #![allow(deprecated)]
        let v = Cli {
            verbose: __varlo_arg_matches
                .remove_one::<bool>("verbose")
                .ok_or_else(|| {
                    varlo::Error::raw(
                        varlo::error::ErrorKind::MissingRequiredArgument,
                        concat!(
                            "the following required argument was not provided: ",
                            "verbose"
                        ),
                    )
                })?,
            name: __varlo_arg_matches
                .remove_one::<String>("name")
                .ok_or_else(|| {
                    varlo::Error::raw(
                        varlo::error::ErrorKind::MissingRequiredArgument,
                        concat!("the following required argument was not provided: ", "name"),
                    )
                })?,
            count: __varlo_arg_matches
                .remove_one::<u8>("count")
                .ok_or_else(|| {
                    varlo::Error::raw(
                        varlo::error::ErrorKind::MissingRequiredArgument,
                        concat!(
                            "the following required argument was not provided: ",
                            "count"
                        ),
                    )
                })?,
            color: __varlo_arg_matches
                .remove_one::<Color>("color")
                .ok_or_else(|| {
                    varlo::Error::raw(
                        varlo::error::ErrorKind::MissingRequiredArgument,
                        concat!(
                            "the following required argument was not provided: ",
                            "color"
                        ),
                    )
                })?,
            files: __varlo_arg_matches
                .remove_many::<PathBuf>("files")
                .map(|v| v.collect::<Vec<_>>())
                .unwrap_or_else(Vec::new),
            level: if __varlo_arg_matches.contains_id("level") {
                Some(__varlo_arg_matches.remove_one::<u8>("level"))
            } else {
                None
            },
            tags: if __varlo_arg_matches.contains_id("tags") {
                Some(
                    __varlo_arg_matches
                        .remove_many::<String>("tags")
                        .map(|v| v.collect::<Vec<_>>())
                        .unwrap_or_else(Vec::new),
                )
            } else {
                None
            },
            common: <Common as varlo::FromArgMatches>::from_arg_matches_mut(__varlo_arg_matches)?,
            extra: {
                let group_id =
                    <Extra as varlo::Args>::group_id().expect("asserted during `Arg` creation");
                if __varlo_arg_matches.contains_id(group_id.as_str()) {
                    Some(<Extra as varlo::FromArgMatches>::from_arg_matches_mut(
                        __varlo_arg_matches,
                    )?)
                } else {
                    None
                }
            },
            cmd: {
                if __varlo_arg_matches
                    .subcommand_name()
                    .map(<Cmd as varlo::Subcommand>::has_subcommand)
                    .unwrap_or(false)
                {
                    Some(<Cmd as varlo::FromArgMatches>::from_arg_matches_mut(
                        __varlo_arg_matches,
                    )?)
                } else {
                    None
                }
            },
        };
        ::std::result::Result::Ok(v)
    }
    fn update_from_arg_matches(
        &mut self,
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        self.update_from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn update_from_arg_matches_mut(
        &mut self,
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        #![allow(deprecated)]
        if __varlo_arg_matches.contains_id("verbose") {
            #[allow(non_snake_case)]
            let verbose = &mut self.verbose;
            *verbose = __varlo_arg_matches
                .remove_one::<bool>("verbose")
                .ok_or_else(|| {
                    varlo::Error::raw(
                        varlo::error::ErrorKind::MissingRequiredArgument,
                        concat!(
                            "the following required argument was not provided: ",
                            "verbose"
                        ),
                    )
                })?
        }
        if __varlo_arg_matches.contains_id("name") {
            #[allow(non_snake_case)]
            let name = &mut self.name;
            *name = __varlo_arg_matches
                .remove_one::<String>("name")
                .ok_or_else(|| {
                    varlo::Error::raw(
                        varlo::error::ErrorKind::MissingRequiredArgument,
                        concat!("the following required argument was not provided: ", "name"),
                    )
                })?
        }
        if __varlo_arg_matches.contains_id("count") {
            #[allow(non_snake_case)]
            let count = &mut self.count;
            *count = __varlo_arg_matches
                .remove_one::<u8>("count")
                .ok_or_else(|| {
                    varlo::Error::raw(
                        varlo::error::ErrorKind::MissingRequiredArgument,
                        concat!(
                            "the following required argument was not provided: ",
                            "count"
                        ),
                    )
                })?
        }
        if __varlo_arg_matches.contains_id("color") {
            #[allow(non_snake_case)]
            let color = &mut self.color;
            *color = __varlo_arg_matches
                .remove_one::<Color>("color")
                .ok_or_else(|| {
                    varlo::Error::raw(
                        varlo::error::ErrorKind::MissingRequiredArgument,
                        concat!(
                            "the following required argument was not provided: ",
                            "color"
                        ),
                    )
                })?
        }
        if __varlo_arg_matches.contains_id("files") {
            #[allow(non_snake_case)]
            let files = &mut self.files;
            *files = __varlo_arg_matches
                .remove_many::<PathBuf>("files")
                .map(|v| v.collect::<Vec<_>>())
                .unwrap_or_else(Vec::new)
        }
        if __varlo_arg_matches.contains_id("level") {
            #[allow(non_snake_case)]
            let level = &mut self.level;
            *level = if __varlo_arg_matches.contains_id("level") {
                Some(__varlo_arg_matches.remove_one::<u8>("level"))
            } else {
                None
            }
        }
        if __varlo_arg_matches.contains_id("tags") {
            #[allow(non_snake_case)]
            let tags = &mut self.tags;
            *tags = if __varlo_arg_matches.contains_id("tags") {
                Some(
                    __varlo_arg_matches
                        .remove_many::<String>("tags")
                        .map(|v| v.collect::<Vec<_>>())
                        .unwrap_or_else(Vec::new),
                )
            } else {
                None
            }
        }
        {
            #[allow(non_snake_case)]
            let common = &mut self.common;
            <Common as varlo::FromArgMatches>::update_from_arg_matches_mut(
                common,
                __varlo_arg_matches,
            )?;
        }
        {
            #[allow(non_snake_case)]
            let extra = &mut self.extra;
            if let Some(extra) = extra.as_mut() {
                <Extra as varlo::FromArgMatches>::update_from_arg_matches_mut(
                    extra,
                    __varlo_arg_matches,
                )?;
            } else if __varlo_arg_matches.contains_id(
                <Extra as varlo::Args>::group_id()
                    .expect("asserted during `Arg` creation")
                    .as_str(),
            ) {
                *extra = Some(<Extra as varlo::FromArgMatches>::from_arg_matches_mut(
                    __varlo_arg_matches,
                )?);
            }
        }
        {
            #[allow(non_snake_case)]
            let cmd = &mut self.cmd;
            if let Some(cmd) = cmd.as_mut() {
                <Cmd as varlo::FromArgMatches>::update_from_arg_matches_mut(
                    cmd,
                    __varlo_arg_matches,
                )?;
            } else if __varlo_arg_matches
                .subcommand_name()
                .map(<Cmd as varlo::Subcommand>::has_subcommand)
                .unwrap_or(false)
            {
                *cmd = Some(<Cmd as varlo::FromArgMatches>::from_arg_matches_mut(
                    __varlo_arg_matches,
                )?);
            }
        }
        ::std::result::Result::Ok(())
    }
}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::Args for Cli {
    fn group_id() -> Option<varlo::Id> {
        Some(varlo::Id::from("Cli"))
    }
    fn augment_args<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        {
            let __varlo_app = __varlo_app.group(varlo::ArgGroup::new("Cli").multiple(true).args({
                let members: [varlo::Id; 0] = [];
                members
            }));
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("verbose")
                    .value_name("VERBOSE")
                    .required(true && varlo::ArgAction::SetTrue.takes_values())
                    .value_parser(varlo::value_parser!(bool))
                    .action(varlo::ArgAction::SetTrue);
                let arg = arg
                    .help("Say more")
                    .long_help(None)
                    .short('v')
                    .long("verbose");
                let arg = arg;
                arg
            });
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("name")
                    .value_name("NAME")
                    .required(true && varlo::ArgAction::Set.takes_values())
                    .value_parser(varlo::value_parser!(String))
                    .action(varlo::ArgAction::Set);
                let arg = arg.long("name").env("VARLO_GENERATED_NAME");
                let arg = arg;
                arg
            });
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("count")
                    .value_name("COUNT")
                    .required(false && varlo::ArgAction::Set.takes_values())
                    .value_parser(varlo::value_parser!(u8))
                    .action(varlo::ArgAction::Set);
                let arg = arg.long("count").default_value({
                    static DEFAULT_VALUE: ::std::sync::OnceLock<String> =
                        ::std::sync::OnceLock::new();
                    let s = DEFAULT_VALUE.get_or_init(|| {
                        let val: u8 = 2;
                        ::std::string::ToString::to_string(&val)
                    });
                    let s: &'static str = &*s;
                    s
                });
                let arg = arg;
                arg
            });
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("color")
                    .value_name("COLOR")
                    .required(false && varlo::ArgAction::Set.takes_values())
                    .value_parser(varlo::value_parser!(Color))
                    .action(varlo::ArgAction::Set);
                let arg = arg
                    .long("color")
                    .default_value({
                        static DEFAULT_VALUE: ::std::sync::OnceLock<String> =
                            ::std::sync::OnceLock::new();
                        let s = DEFAULT_VALUE.get_or_init(|| {
                            let val: Color = Color::Auto;
                            varlo::ValueEnum::to_possible_value(&val)
                                .unwrap()
                                .get_name()
                                .to_owned()
                        });
                        let s: &'static str = &*s;
                        s
                    })
                    .ignore_case(true);
                let arg = arg;
                arg
            });
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("files")
                    .value_name("FILES")
                    .value_parser(varlo::value_parser!(PathBuf))
                    .action(varlo::ArgAction::Append);
                let arg = arg.long("file");
                let arg = arg;
                arg
            });
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("level")
                    .value_name("LEVEL")
                    .num_args(0..=1)
                    .value_parser(varlo::value_parser!(u8))
                    .action(varlo::ArgAction::Set);
                let arg = arg.long("level");
                let arg = arg;
                arg
            });
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("tags")
                    .value_name("TAGS")
                    .value_parser(varlo::value_parser!(String))
                    .action(varlo::ArgAction::Append);
                let arg = arg.long("tags").default_values({
                    {
                        fn iter_to_vals<T>(
                            iterable: impl IntoIterator<Item = T>,
                        ) -> impl Iterator<Item = String>
                        where
                            T: ::std::borrow::Borrow<String>,
                        {
                            iterable.into_iter().map(|val| val.borrow().to_string())
                        }
                        static DEFAULT_STRINGS: ::std::sync::OnceLock<Vec<String>> =
                            ::std::sync::OnceLock::new();
                        static DEFAULT_VALUES: ::std::sync::OnceLock<Vec<&str>> =
                            ::std::sync::OnceLock::new();
                        DEFAULT_VALUES
                            .get_or_init(|| {
                                DEFAULT_STRINGS
                                    .get_or_init(|| iter_to_vals(vec![String::from("x")]).collect())
                                    .iter()
                                    .map(::std::string::String::as_str)
                                    .collect()
                            })
                            .iter()
                            .copied()
                    }
                });
                let arg = arg;
                arg
            });
            let __varlo_app = __varlo_app
                .next_help_heading("Common")
                .next_display_order(None);
            let __varlo_app = <Common as varlo::Args>::augment_args(__varlo_app);
            <Extra as varlo::Args>::group_id()
                .expect("cannot `#[flatten]` an `Option<Args>` with `#[group(skip)]`");
            let __varlo_app = __varlo_app;
            let __varlo_app = <Extra as varlo::Args>::augment_args(__varlo_app);
            let __varlo_app = <Cmd as varlo::Subcommand>::augment_subcommands(__varlo_app);
            let __varlo_app = __varlo_app;
            __varlo_app
                .about("A generated command")
                .long_about(None)
                .version("9.9")
                .propagate_version(true)
        }
    }
    fn augment_args_for_update<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        {
            let __varlo_app = __varlo_app.group(varlo::ArgGroup::new("Cli").multiple(true).args({
                let members: [varlo::Id; 0] = [];
                members
            }));
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("verbose")
                    .value_name("VERBOSE")
                    .required(true && varlo::ArgAction::SetTrue.takes_values())
                    .value_parser(varlo::value_parser!(bool))
                    .action(varlo::ArgAction::SetTrue);
                let arg = arg.short('v').long("verbose");
                let arg = arg.required(false);
                arg
            });
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("name")
                    .value_name("NAME")
                    .required(true && varlo::ArgAction::Set.takes_values())
                    .value_parser(varlo::value_parser!(String))
                    .action(varlo::ArgAction::Set);
                let arg = arg.long("name");
                let arg = arg.required(false);
                arg
            });
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("count")
                    .value_name("COUNT")
                    .required(false && varlo::ArgAction::Set.takes_values())
                    .value_parser(varlo::value_parser!(u8))
                    .action(varlo::ArgAction::Set);
                let arg = arg.long("count");
                let arg = arg.required(false);
                arg
            });
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("color")
                    .value_name("COLOR")
                    .required(false && varlo::ArgAction::Set.takes_values())
                    .value_parser(varlo::value_parser!(Color))
                    .action(varlo::ArgAction::Set);
                let arg = arg.long("color").ignore_case(true);
                let arg = arg.required(false);
                arg
            });
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("files")
                    .value_name("FILES")
                    .value_parser(varlo::value_parser!(PathBuf))
                    .action(varlo::ArgAction::Append);
                let arg = arg.long("file");
                let arg = arg.required(false);
                arg
            });
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("level")
                    .value_name("LEVEL")
                    .num_args(0..=1)
                    .value_parser(varlo::value_parser!(u8))
                    .action(varlo::ArgAction::Set);
                let arg = arg.long("level");
                let arg = arg.required(false);
                arg
            });
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("tags")
                    .value_name("TAGS")
                    .value_parser(varlo::value_parser!(String))
                    .action(varlo::ArgAction::Append);
                let arg = arg.long("tags");
                let arg = arg.required(false);
                arg
            });
            let __varlo_app = <Common as varlo::Args>::augment_args_for_update(__varlo_app);
            let __varlo_app = <Extra as varlo::Args>::augment_args_for_update(__varlo_app);
            let __varlo_app =
                <Cmd as varlo::Subcommand>::augment_subcommands_for_update(__varlo_app);
            let __varlo_app = __varlo_app
                .subcommand_required(false)
                .arg_required_else_help(false);
            __varlo_app
        }
    }
}

// ---- #[derive(Args)] on Common and Extra ----

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::FromArgMatches for Common {
    fn from_arg_matches(
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        Self::from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn from_arg_matches_mut(
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        #![allow(deprecated)]
        let v = Common {
            debug: __varlo_arg_matches
                .remove_one::<u8>("debug")
                .ok_or_else(|| {
                    varlo::Error::raw(
                        varlo::error::ErrorKind::MissingRequiredArgument,
                        concat!(
                            "the following required argument was not provided: ",
                            "debug"
                        ),
                    )
                })?,
        };
        ::std::result::Result::Ok(v)
    }
    fn update_from_arg_matches(
        &mut self,
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        self.update_from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn update_from_arg_matches_mut(
        &mut self,
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        #![allow(deprecated)]
        if __varlo_arg_matches.contains_id("debug") {
            #[allow(non_snake_case)]
            let debug = &mut self.debug;
            *debug = __varlo_arg_matches
                .remove_one::<u8>("debug")
                .ok_or_else(|| {
                    varlo::Error::raw(
                        varlo::error::ErrorKind::MissingRequiredArgument,
                        concat!(
                            "the following required argument was not provided: ",
                            "debug"
                        ),
                    )
                })?
        }
        ::std::result::Result::Ok(())
    }
}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::Args for Common {
    fn group_id() -> Option<varlo::Id> {
        Some(varlo::Id::from("Common"))
    }
    fn augment_args<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        {
            let __varlo_app =
                __varlo_app.group(varlo::ArgGroup::new("Common").multiple(true).args({
                    let members: [varlo::Id; 1usize] = [varlo::Id::from("debug")];
                    members
                }));
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("debug")
                    .value_name("DEBUG")
                    .required(true && varlo::ArgAction::Count.takes_values())
                    .value_parser(varlo::value_parser!(u8))
                    .action(varlo::ArgAction::Count);
                let arg = arg.short('d').long("debug").global(true);
                let arg = arg;
                arg
            });
            __varlo_app
        }
    }
    fn augment_args_for_update<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        Self::augment_args(__varlo_app)
    }
}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::FromArgMatches for Extra {
    fn from_arg_matches(
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        Self::from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn from_arg_matches_mut(
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        #![allow(deprecated)]
        let v = Extra {
            tag: __varlo_arg_matches.remove_one::<String>("tag"),
        };
        ::std::result::Result::Ok(v)
    }
    fn update_from_arg_matches(
        &mut self,
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        self.update_from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn update_from_arg_matches_mut(
        &mut self,
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        #![allow(deprecated)]
        if __varlo_arg_matches.contains_id("tag") {
            #[allow(non_snake_case)]
            let tag = &mut self.tag;
            *tag = __varlo_arg_matches.remove_one::<String>("tag")
        }
        ::std::result::Result::Ok(())
    }
}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::Args for Extra {
    fn group_id() -> Option<varlo::Id> {
        Some(varlo::Id::from("Extra"))
    }
    fn augment_args<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        {
            let __varlo_app =
                __varlo_app.group(varlo::ArgGroup::new("Extra").multiple(true).args({
                    let members: [varlo::Id; 1usize] = [varlo::Id::from("tag")];
                    members
                }));
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("tag")
                    .value_name("TAG")
                    .value_parser(varlo::value_parser!(String))
                    .action(varlo::ArgAction::Set);
                let arg = arg.long("tag");
                let arg = arg;
                arg
            });
            __varlo_app
        }
    }
    fn augment_args_for_update<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        Self::augment_args(__varlo_app)
    }
}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::FromArgMatches for ShowArgs {
    fn from_arg_matches(
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        Self::from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn from_arg_matches_mut(
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        #![allow(deprecated)]
        let v = ShowArgs {
            id: __varlo_arg_matches.remove_one::<u32>("id").ok_or_else(|| {
                varlo::Error::raw(
                    varlo::error::ErrorKind::MissingRequiredArgument,
                    concat!("the following required argument was not provided: ", "id"),
                )
            })?,
        };
        ::std::result::Result::Ok(v)
    }
    fn update_from_arg_matches(
        &mut self,
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        self.update_from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn update_from_arg_matches_mut(
        &mut self,
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        #![allow(deprecated)]
        if __varlo_arg_matches.contains_id("id") {
            #[allow(non_snake_case)]
            let id = &mut self.id;
            *id = __varlo_arg_matches.remove_one::<u32>("id").ok_or_else(|| {
                varlo::Error::raw(
                    varlo::error::ErrorKind::MissingRequiredArgument,
                    concat!("the following required argument was not provided: ", "id"),
                )
            })?
        }
        ::std::result::Result::Ok(())
    }
}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::Args for ShowArgs {
    fn group_id() -> Option<varlo::Id> {
        Some(varlo::Id::from("ShowArgs"))
    }
    fn augment_args<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        {
            let __varlo_app =
                __varlo_app.group(varlo::ArgGroup::new("ShowArgs").multiple(true).args({
                    let members: [varlo::Id; 1usize] = [varlo::Id::from("id")];
                    members
                }));
            let __varlo_app = __varlo_app.arg({
                #[allow(deprecated)]
                let arg = varlo::Arg::new("id")
                    .value_name("ID")
                    .required(true && varlo::ArgAction::Set.takes_values())
                    .value_parser(varlo::value_parser!(u32))
                    .action(varlo::ArgAction::Set);
                let arg = arg;
                let arg = arg;
                arg
            });
            __varlo_app
        }
    }
    fn augment_args_for_update<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        Self::augment_args(__varlo_app)
    }
}

// ---- #[derive(Subcommand)] on Cmd, RemoteCmd and Misc ----

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::FromArgMatches for Cmd {
    fn from_arg_matches(
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        Self::from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn from_arg_matches_mut(
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        #![allow(deprecated)]
        if __varlo_arg_matches
            .subcommand_name()
            .map(|__varlo_name| <Misc as varlo::Subcommand>::has_subcommand(__varlo_name))
            .unwrap_or_default()
        {
            let __varlo_res =
                <Misc as varlo::FromArgMatches>::from_arg_matches_mut(__varlo_arg_matches)?;
            return ::std::result::Result::Ok(Self::Misc(__varlo_res));
        }
        if let Some((__varlo_name, mut __varlo_arg_sub_matches)) =
            __varlo_arg_matches.remove_subcommand()
        {
            let __varlo_arg_matches = &mut __varlo_arg_sub_matches;
            if __varlo_name == "add" && !__varlo_arg_matches.contains_id("") {
                return ::std::result::Result::Ok(Self::Add {
                    force: __varlo_arg_matches
                        .remove_one::<bool>("force")
                        .ok_or_else(|| {
                            varlo::Error::raw(
                                varlo::error::ErrorKind::MissingRequiredArgument,
                                concat!(
                                    "the following required argument was not provided: ",
                                    "force"
                                ),
                            )
                        })?,
                    path: __varlo_arg_matches
                        .remove_one::<String>("path")
                        .ok_or_else(|| {
                            varlo::Error::raw(
                                varlo::error::ErrorKind::MissingRequiredArgument,
                                concat!(
                                    "the following required argument was not provided: ",
                                    "path"
                                ),
                            )
                        })?,
                });
            }
            if __varlo_name == "show" && !__varlo_arg_matches.contains_id("") {
                return ::std::result::Result::Ok(Self::Show(
                    <ShowArgs as varlo::FromArgMatches>::from_arg_matches_mut(__varlo_arg_matches)?,
                ));
            }
            if __varlo_name == "remote" && !__varlo_arg_matches.contains_id("") {
                return ::std::result::Result::Ok(Self::Remote(
                    <RemoteCmd as varlo::FromArgMatches>::from_arg_matches_mut(
                        __varlo_arg_matches,
                    )?,
                ));
            }
            ::std::result::Result::Ok(Self::External(
                ::std::iter::once(::std::ffi::OsString::from(__varlo_name))
                    .chain(
                        __varlo_arg_matches
                            .remove_many::<::std::ffi::OsString>("")
                            .unwrap()
                            .map(::std::ffi::OsString::from),
                    )
                    .collect::<::std::vec::Vec<_>>(),
            ))
        } else {
            ::std::result::Result::Err(varlo::Error::raw(
                varlo::error::ErrorKind::MissingSubcommand,
                "a subcommand is required but one was not provided",
            ))
        }
    }
    fn update_from_arg_matches(
        &mut self,
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        self.update_from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn update_from_arg_matches_mut<'b>(
        &mut self,
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        #![allow(deprecated)]
        if let Some(__varlo_name) = __varlo_arg_matches.subcommand_name() {
            match self {
                Self::Add { force, path } if "add" == __varlo_name => {
                    let (_, mut __varlo_arg_sub_matches) =
                        __varlo_arg_matches.remove_subcommand().unwrap();
                    let __varlo_arg_matches = &mut __varlo_arg_sub_matches;
                    {
                        if __varlo_arg_matches.contains_id("force") {
                            *force = __varlo_arg_matches.remove_one::<bool>("force").ok_or_else(
                                || {
                                    varlo::Error::raw(
                                        varlo::error::ErrorKind::MissingRequiredArgument,
                                        concat!(
                                            "the following required argument was not provided: ",
                                            "force"
                                        ),
                                    )
                                },
                            )?
                        }
                        if __varlo_arg_matches.contains_id("path") {
                            *path = __varlo_arg_matches
                                .remove_one::<String>("path")
                                .ok_or_else(|| {
                                    varlo::Error::raw(
                                        varlo::error::ErrorKind::MissingRequiredArgument,
                                        concat!(
                                            "the following required argument was not provided: ",
                                            "path"
                                        ),
                                    )
                                })?
                        }
                    }
                }
                Self::Show(__varlo_arg) if "show" == __varlo_name => {
                    let (_, mut __varlo_arg_sub_matches) =
                        __varlo_arg_matches.remove_subcommand().unwrap();
                    let __varlo_arg_matches = &mut __varlo_arg_sub_matches;
                    varlo::FromArgMatches::update_from_arg_matches_mut(
                        __varlo_arg,
                        __varlo_arg_matches,
                    )?
                }
                Self::Remote(__varlo_arg) if "remote" == __varlo_name => {
                    let (_, mut __varlo_arg_sub_matches) =
                        __varlo_arg_matches.remove_subcommand().unwrap();
                    let __varlo_arg_matches = &mut __varlo_arg_sub_matches;
                    varlo::FromArgMatches::update_from_arg_matches_mut(
                        __varlo_arg,
                        __varlo_arg_matches,
                    )?
                }
                s => {
                    if <Misc as varlo::Subcommand>::has_subcommand(__varlo_name) {
                        if let Self::Misc(child) = s {
                            <Misc as varlo::FromArgMatches>::update_from_arg_matches_mut(
                                child,
                                __varlo_arg_matches,
                            )?;
                            return ::std::result::Result::Ok(());
                        }
                    }
                    *s =
                        <Self as varlo::FromArgMatches>::from_arg_matches_mut(__varlo_arg_matches)?;
                }
            }
        }
        ::std::result::Result::Ok(())
    }
}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::Subcommand for Cmd {
    fn augment_subcommands<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        let __varlo_app = __varlo_app;
        let __varlo_app = __varlo_app.subcommand({
            let __varlo_subcommand = varlo::Command::new("add");
            {
                let __varlo_subcommand =
                    __varlo_subcommand.group(varlo::ArgGroup::new("Add").multiple(true).args({
                        let members: [varlo::Id; 2usize] =
                            [varlo::Id::from("force"), varlo::Id::from("path")];
                        members
                    }));
                let __varlo_subcommand = __varlo_subcommand.arg({
                    #[allow(deprecated)]
                    let arg = varlo::Arg::new("force")
                        .value_name("FORCE")
                        .required(true && varlo::ArgAction::SetTrue.takes_values())
                        .value_parser(varlo::value_parser!(bool))
                        .action(varlo::ArgAction::SetTrue);
                    let arg = arg.short('f').long("force");
                    let arg = arg;
                    arg
                });
                let __varlo_subcommand = __varlo_subcommand.arg({
                    #[allow(deprecated)]
                    let arg = varlo::Arg::new("path")
                        .value_name("PATH")
                        .required(true && varlo::ArgAction::Set.takes_values())
                        .value_parser(varlo::value_parser!(String))
                        .action(varlo::ArgAction::Set);
                    let arg = arg;
                    let arg = arg;
                    arg
                });
                __varlo_subcommand.about("Add a file").long_about(None)
            }
        });
        let __varlo_app = __varlo_app.subcommand({
            let __varlo_subcommand = varlo::Command::new("show");
            let __varlo_subcommand = __varlo_subcommand;
            let __varlo_subcommand =
                { <ShowArgs as varlo::Args>::augment_args(__varlo_subcommand) };
            __varlo_subcommand.about("Show one").long_about(None)
        });
        let __varlo_app = __varlo_app.subcommand({
            let __varlo_subcommand = varlo::Command::new("remote");
            let __varlo_subcommand = __varlo_subcommand
                .subcommand_required(true)
                .arg_required_else_help(true);
            let __varlo_subcommand = __varlo_subcommand;
            let __varlo_subcommand =
                { <RemoteCmd as varlo::Subcommand>::augment_subcommands(__varlo_subcommand) };
            __varlo_subcommand
        });
        let __varlo_app = __varlo_app;
        let __varlo_app = <Misc as varlo::Subcommand>::augment_subcommands(__varlo_app);
        let __varlo_app =
            __varlo_app.external_subcommand_value_parser(varlo::value_parser!(OsString));
        __varlo_app
    }
    fn augment_subcommands_for_update<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        Self::augment_subcommands(__varlo_app)
    }
    fn has_subcommand(__varlo_name: &str) -> bool {
        true
    }
}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::FromArgMatches for RemoteCmd {
    fn from_arg_matches(
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        Self::from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn from_arg_matches_mut(
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        #![allow(deprecated)]
        if let Some((__varlo_name, mut __varlo_arg_sub_matches)) =
            __varlo_arg_matches.remove_subcommand()
        {
            let __varlo_arg_matches = &mut __varlo_arg_sub_matches;
            if __varlo_name == "list" && !__varlo_arg_matches.contains_id("") {
                return ::std::result::Result::Ok(Self::List);
            }
            ::std::result::Result::Err(varlo::Error::raw(
                varlo::error::ErrorKind::InvalidSubcommand,
                format!("the subcommand '{}' wasn't recognized", __varlo_name),
            ))
        } else {
            ::std::result::Result::Err(varlo::Error::raw(
                varlo::error::ErrorKind::MissingSubcommand,
                "a subcommand is required but one was not provided",
            ))
        }
    }
    fn update_from_arg_matches(
        &mut self,
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        self.update_from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn update_from_arg_matches_mut<'b>(
        &mut self,
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        #![allow(deprecated)]
        if let Some(__varlo_name) = __varlo_arg_matches.subcommand_name() {
            match self {
                Self::List if "list" == __varlo_name => {
                    let (_, mut __varlo_arg_sub_matches) =
                        __varlo_arg_matches.remove_subcommand().unwrap();
                    let __varlo_arg_matches = &mut __varlo_arg_sub_matches;
                    {}
                }
                s => {
                    *s =
                        <Self as varlo::FromArgMatches>::from_arg_matches_mut(__varlo_arg_matches)?;
                }
            }
        }
        ::std::result::Result::Ok(())
    }
}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::Subcommand for RemoteCmd {
    fn augment_subcommands<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        let __varlo_app = __varlo_app;
        let __varlo_app = __varlo_app.subcommand({
            let __varlo_subcommand = varlo::Command::new("list");
            let __varlo_subcommand = __varlo_subcommand;
            let __varlo_subcommand = __varlo_subcommand;
            __varlo_subcommand
        });
        __varlo_app
    }
    fn augment_subcommands_for_update<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        Self::augment_subcommands(__varlo_app)
    }
    fn has_subcommand(__varlo_name: &str) -> bool {
        if "list" == __varlo_name {
            return true;
        }
        false
    }
}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::FromArgMatches for Misc {
    fn from_arg_matches(
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        Self::from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn from_arg_matches_mut(
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        #![allow(deprecated)]
        if let Some((__varlo_name, mut __varlo_arg_sub_matches)) =
            __varlo_arg_matches.remove_subcommand()
        {
            let __varlo_arg_matches = &mut __varlo_arg_sub_matches;
            if __varlo_name == "gc" && !__varlo_arg_matches.contains_id("") {
                return ::std::result::Result::Ok(Self::Gc);
            }
            ::std::result::Result::Err(varlo::Error::raw(
                varlo::error::ErrorKind::InvalidSubcommand,
                format!("the subcommand '{}' wasn't recognized", __varlo_name),
            ))
        } else {
            ::std::result::Result::Err(varlo::Error::raw(
                varlo::error::ErrorKind::MissingSubcommand,
                "a subcommand is required but one was not provided",
            ))
        }
    }
    fn update_from_arg_matches(
        &mut self,
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        self.update_from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn update_from_arg_matches_mut<'b>(
        &mut self,
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        #![allow(deprecated)]
        ::std::result::Result::Ok(())
    }
}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::Subcommand for Misc {
    fn augment_subcommands<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        let __varlo_app = __varlo_app;
        let __varlo_app = __varlo_app.subcommand({
            let __varlo_subcommand = varlo::Command::new("gc");
            let __varlo_subcommand = __varlo_subcommand;
            let __varlo_subcommand = __varlo_subcommand;
            __varlo_subcommand.about("Collect garbage").long_about(None)
        });
        __varlo_app
    }
    fn augment_subcommands_for_update<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        Self::augment_subcommands(__varlo_app)
    }
    fn has_subcommand(__varlo_name: &str) -> bool {
        if "gc" == __varlo_name {
            return true;
        }
        false
    }
}

// ---- an enum as the top-level Parser ----

#[derive(Debug, PartialEq)]
enum Top {
    Run,
}

#[automatically_derived]
impl varlo::Parser for Top {}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::CommandFactory for Top {
    fn command<'b>() -> varlo::Command {
        let __varlo_app = varlo::Command::new("top")
            .subcommand_required(true)
            .arg_required_else_help(true);
        <Self as varlo::Subcommand>::augment_subcommands(__varlo_app)
    }
    fn command_for_update<'b>() -> varlo::Command {
        let __varlo_app = varlo::Command::new("top");
        <Self as varlo::Subcommand>::augment_subcommands_for_update(__varlo_app)
            .subcommand_required(false)
            .arg_required_else_help(false)
    }
}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::FromArgMatches for Top {
    fn from_arg_matches(
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        Self::from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
    fn from_arg_matches_mut(
        __varlo_arg_matches: &mut varlo::ArgMatches,
    ) -> ::std::result::Result<Self, varlo::Error> {
        #![allow(deprecated)]
        if let Some((__varlo_name, mut __varlo_arg_sub_matches)) =
            __varlo_arg_matches.remove_subcommand()
        {
            let __varlo_arg_matches = &mut __varlo_arg_sub_matches;
            if __varlo_name == "run" && !__varlo_arg_matches.contains_id("") {
                return ::std::result::Result::Ok(Self::Run);
            }
            ::std::result::Result::Err(varlo::Error::raw(
                varlo::error::ErrorKind::InvalidSubcommand,
                format!("the subcommand '{}' wasn't recognized", __varlo_name),
            ))
        } else {
            ::std::result::Result::Err(varlo::Error::raw(
                varlo::error::ErrorKind::MissingSubcommand,
                "a subcommand is required but one was not provided",
            ))
        }
    }
    fn update_from_arg_matches(
        &mut self,
        __varlo_arg_matches: &varlo::ArgMatches,
    ) -> ::std::result::Result<(), varlo::Error> {
        self.update_from_arg_matches_mut(&mut __varlo_arg_matches.clone())
    }
}

#[allow(
    dead_code,
    unreachable_code,
    unused_variables,
    unused_braces,
    unused_qualifications
)]
#[automatically_derived]
impl varlo::Subcommand for Top {
    fn augment_subcommands<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        let __varlo_app = __varlo_app;
        let __varlo_app = __varlo_app.subcommand({
            let __varlo_subcommand = varlo::Command::new("run");
            let __varlo_subcommand = __varlo_subcommand;
            let __varlo_subcommand = __varlo_subcommand;
            __varlo_subcommand
        });
        __varlo_app
    }
    fn augment_subcommands_for_update<'b>(__varlo_app: varlo::Command) -> varlo::Command {
        Self::augment_subcommands(__varlo_app)
    }
    fn has_subcommand(__varlo_name: &str) -> bool {
        if "run" == __varlo_name {
            return true;
        }
        false
    }
}

// ---- the fallbacks emitted beside a derive error must compile too ----

mod fallbacks {
    #![allow(dead_code, unused_variables)]
    struct Bad;
    #[automatically_derived]
    impl varlo::Parser for Bad {}
    #[automatically_derived]
    impl varlo::CommandFactory for Bad {
        fn command<'b>() -> varlo::Command {
            unimplemented!()
        }
        fn command_for_update<'b>() -> varlo::Command {
            unimplemented!()
        }
    }
    #[automatically_derived]
    impl varlo::Args for Bad {
        fn augment_args(_cmd: varlo::Command) -> varlo::Command {
            unimplemented!()
        }
        fn augment_args_for_update(_cmd: varlo::Command) -> varlo::Command {
            unimplemented!()
        }
    }
    #[automatically_derived]
    impl varlo::FromArgMatches for Bad {
        fn from_arg_matches(_m: &varlo::ArgMatches) -> ::std::result::Result<Self, varlo::Error> {
            unimplemented!()
        }
        fn update_from_arg_matches(
            &mut self,
            matches: &varlo::ArgMatches,
        ) -> ::std::result::Result<(), varlo::Error> {
            unimplemented!()
        }
    }
    enum BadSub {}
    #[automatically_derived]
    impl varlo::Subcommand for BadSub {
        fn augment_subcommands(_cmd: varlo::Command) -> varlo::Command {
            unimplemented!()
        }
        fn augment_subcommands_for_update(_cmd: varlo::Command) -> varlo::Command {
            unimplemented!()
        }
        fn has_subcommand(name: &str) -> bool {
            unimplemented!()
        }
    }
    #[automatically_derived]
    impl varlo::FromArgMatches for BadSub {
        fn from_arg_matches(_m: &varlo::ArgMatches) -> ::std::result::Result<Self, varlo::Error> {
            unimplemented!()
        }
        fn update_from_arg_matches(
            &mut self,
            matches: &varlo::ArgMatches,
        ) -> ::std::result::Result<(), varlo::Error> {
            unimplemented!()
        }
    }
    #[derive(Clone)]
    enum BadValue {}
    #[automatically_derived]
    impl varlo::ValueEnum for BadValue {
        fn value_variants<'a>() -> &'a [Self] {
            unimplemented!()
        }
        fn from_str(_input: &str, _ignore_case: bool) -> ::std::result::Result<Self, String> {
            unimplemented!()
        }
        fn to_possible_value<'a>(&self) -> ::std::option::Option<varlo::builder::PossibleValue> {
            unimplemented!()
        }
    }
}

// ---- running the generated code ----

fn parse(args: &[&str]) -> Result<Cli, varlo::Error> {
    let mut argv = vec!["cli"];
    argv.extend_from_slice(args);
    Cli::try_parse_from(argv)
}

fn base() -> Cli {
    Cli {
        verbose: false,
        name: "n".into(),
        count: 2,
        color: Color::Auto,
        files: vec![],
        level: None,
        tags: Some(vec!["x".into()]),
        common: Common { debug: 0 },
        extra: None,
        cmd: None,
    }
}

#[test]
fn plain_struct_fields() {
    let cli = parse(&["--name", "n"]).unwrap();
    assert_eq!(cli, base());
    let cli = parse(&[
        "-v", "--name=n", "--count", "5", "--color", "NEVER", "--file", "a", "--file=b", "--level",
        "--tags", "p", "--tags", "q", "-dd",
    ])
    .unwrap();
    assert_eq!(
        cli,
        Cli {
            verbose: true,
            count: 5,
            color: Color::Never,
            files: vec!["a".into(), "b".into()],
            level: Some(None),
            tags: Some(vec!["p".into(), "q".into()]),
            common: Common { debug: 2 },
            ..base()
        }
    );
    assert_eq!(
        parse(&["--name", "n", "--level", "3"]).unwrap().level,
        Some(Some(3))
    );
    assert_eq!(
        parse(&["--name", "n", "--tag", "t"]).unwrap().extra,
        Some(Extra {
            tag: Some("t".into())
        })
    );
}

// Called from the test that relies on the variable being unset, so the two never overlap.
fn environment_fills_a_required_field() {
    std::env::set_var("VARLO_GENERATED_NAME", "from-env");
    let cli = Cli::try_parse_from(["cli"]).unwrap();
    std::env::remove_var("VARLO_GENERATED_NAME");
    assert_eq!(cli.name, "from-env");
}

#[test]
fn subcommand_variants() {
    let cases: Vec<(&[&str], Cmd)> = vec![
        (
            &["add", "-f", "p"],
            Cmd::Add {
                force: true,
                path: "p".into(),
            },
        ),
        (&["show", "7"], Cmd::Show(ShowArgs { id: 7 })),
        (&["remote", "list"], Cmd::Remote(RemoteCmd::List)),
        (&["gc"], Cmd::Misc(Misc::Gc)),
        (
            &["frob", "--all", "x"],
            Cmd::External(vec!["frob".into(), "--all".into(), "x".into()]),
        ),
    ];
    for (words, expected) in cases {
        let mut args = vec!["--name", "n"];
        args.extend_from_slice(words);
        let cli = parse(&args).unwrap_or_else(|e| panic!("{:?}: {}", words, e));
        assert_eq!(cli.cmd, Some(expected), "{:?}", words);
    }
    // A global flag of a flattened struct, given after the subcommand.
    let cli = parse(&["--name", "n", "show", "1", "-d"]).unwrap();
    assert_eq!(cli.common.debug, 1);
}

#[test]
fn errors_of_generated_code() {
    let cases: &[(&[&str], ErrorKind, &str)] = &[
        (
            &[],
            ErrorKind::MissingRequiredArgument,
            "error: the following required arguments were not provided:\n  --name <NAME>",
        ),
        (
            &["--name", "n", "--count", "x"],
            ErrorKind::ValueValidation,
            "error: invalid value 'x' for '--count <COUNT>': invalid digit found in string",
        ),
        (
            &["--name", "n", "--color", "red"],
            ErrorKind::InvalidValue,
            "  [possible values: auto, never]",
        ),
        (
            &["--name", "n", "show", "x"],
            ErrorKind::ValueValidation,
            "error: invalid value 'x' for '<ID>': invalid digit found in string\n\nFor more",
        ),
        (
            &["--name", "n", "remote"],
            ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand,
            "Usage: cli remote [OPTIONS] <COMMAND>",
        ),
        (
            &["--name", "n", "remote", "nope"],
            ErrorKind::InvalidSubcommand,
            "unrecognized subcommand 'nope'",
        ),
        (&["-V"], ErrorKind::DisplayVersion, "cli 9.9"),
        (
            &["--name", "n", "add", "-V"],
            ErrorKind::DisplayVersion,
            "add 9.9",
        ),
        (
            &["-h"],
            ErrorKind::DisplayHelp,
            "A generated command\n\nUsage: cli [OPTIONS] --name <NAME> [COMMAND]",
        ),
    ];
    for (args, kind, text) in cases {
        let e = parse(args).expect_err(&format!("{:?}", args));
        assert_eq!(e.kind(), *kind, "{:?}: {}", args, e);
        assert!(
            e.to_string().contains(text),
            "{:?}:\n{}\n--- wanted:\n{}",
            args,
            e,
            text
        );
    }
    let e = Top::try_parse_from(["top"]).unwrap_err();
    assert_eq!(
        e.kind(),
        ErrorKind::DisplayHelpOnMissingArgumentOrSubcommand
    );
    assert_eq!(Top::try_parse_from(["top", "run"]).unwrap(), Top::Run);
    environment_fills_a_required_field();
}

#[test]
fn help_lists_flattened_headings_and_possible_values() {
    let help = Cli::command().render_help().to_string();
    assert!(help.contains("Common:\n  -d, --debug"), "{}", help);
    assert!(
        help.contains("--color <COLOR>")
            && help.contains("[default: auto] [possible values: auto, never]"),
        "{}",
        help
    );
    assert!(
        help.contains("\n  add  ") && help.contains("  Add a file\n"),
        "{}",
        help
    );
    assert!(
        help.contains("\n  gc  ") && help.contains("  Collect garbage\n"),
        "{}",
        help
    );
}

#[test]
fn update_changes_only_what_is_given() {
    let mut cli = parse(&["--name", "n", "-v", "add", "p"]).unwrap();
    cli.try_update_from(["cli", "--name", "m"]).unwrap();
    assert_eq!(cli.name, "m");
    assert!(
        cli.verbose,
        "defaults do not overwrite what an update does not give"
    );
    assert_eq!(cli.count, 2);
    cli.try_update_from(["cli", "add", "-f", "q"]).unwrap();
    assert_eq!(
        cli.cmd,
        Some(Cmd::Add {
            force: true,
            path: "q".into()
        })
    );
    cli.try_update_from(["cli", "show", "3"]).unwrap();
    assert_eq!(cli.cmd, Some(Cmd::Show(ShowArgs { id: 3 })));
    assert_eq!(cli.name, "m");
}

#[test]
fn boxed_types_delegate() {
    let b: Box<Cli> = <Box<Cli> as Parser>::try_parse_from(["cli", "--name", "b"]).unwrap();
    assert_eq!(b.name, "b");
    let mut m = Cli::command()
        .try_get_matches_from(["cli", "--name", "b", "-d"])
        .unwrap();
    let common = <Box<Common> as FromArgMatches>::from_arg_matches_mut(&mut m).unwrap();
    assert_eq!(common.debug, 1);
    assert_eq!(
        <Box<Common> as varlo::Args>::group_id().unwrap().as_str(),
        "Common"
    );
    assert!(<Box<RemoteCmd> as varlo::Subcommand>::has_subcommand(
        "list"
    ));
}

#[test]
fn operating_system_defaults_and_numeric_settings() {
    let cmd = varlo::Command::new("os")
        .next_display_order(3)
        .arg({
            #[allow(deprecated)]
            let arg = varlo::Arg::new("path")
                .value_name("PATH")
                .required(false && varlo::ArgAction::Set.takes_values())
                .value_parser(varlo::value_parser!(PathBuf))
                .action(varlo::ArgAction::Set);
            let arg = arg.long("path").display_order(2).default_value({
                static DEFAULT_VALUE: ::std::sync::OnceLock<::std::ffi::OsString> =
                    ::std::sync::OnceLock::new();
                let s = DEFAULT_VALUE.get_or_init(|| {
                    let val: PathBuf = PathBuf::from("/tmp");
                    ::std::ffi::OsString::from(val)
                });
                let s: &'static ::std::ffi::OsStr = &*s;
                s
            });
            let arg = arg;
            arg
        })
        .arg({
            #[allow(deprecated)]
            let arg = varlo::Arg::new("dirs")
                .value_name("DIRS")
                .value_parser(varlo::value_parser!(PathBuf))
                .action(varlo::ArgAction::Append);
            let arg = arg.long("dir").default_values({
                {
                    fn iter_to_vals<T>(
                        iterable: impl IntoIterator<Item = T>,
                    ) -> impl Iterator<Item = ::std::ffi::OsString>
                    where
                        T: ::std::borrow::Borrow<PathBuf>,
                    {
                        iterable.into_iter().map(|val| val.borrow().into())
                    }
                    static DEFAULT_STRINGS: ::std::sync::OnceLock<Vec<::std::ffi::OsString>> =
                        ::std::sync::OnceLock::new();
                    static DEFAULT_VALUES: ::std::sync::OnceLock<Vec<&::std::ffi::OsStr>> =
                        ::std::sync::OnceLock::new();
                    DEFAULT_VALUES
                        .get_or_init(|| {
                            DEFAULT_STRINGS
                                .get_or_init(|| {
                                    iter_to_vals(vec![PathBuf::from("a"), PathBuf::from("b")])
                                        .collect()
                                })
                                .iter()
                                .map(::std::ffi::OsString::as_os_str)
                                .collect()
                        })
                        .iter()
                        .copied()
                }
            });
            let arg = arg;
            arg
        })
        .arg(
            varlo::Arg::new("color")
                .value_parser(varlo::value_parser!(Color))
                .default_values({
                    {
                        fn iter_to_vals<T>(
                            iterable: impl IntoIterator<Item = T>,
                        ) -> impl Iterator<Item = String>
                        where
                            T: ::std::borrow::Borrow<Color>,
                        {
                            iterable.into_iter().map(|val| {
                                varlo::ValueEnum::to_possible_value(val.borrow())
                                    .unwrap()
                                    .get_name()
                                    .to_owned()
                            })
                        }
                        static DEFAULT_STRINGS: ::std::sync::OnceLock<Vec<String>> =
                            ::std::sync::OnceLock::new();
                        static DEFAULT_VALUES: ::std::sync::OnceLock<Vec<&str>> =
                            ::std::sync::OnceLock::new();
                        DEFAULT_VALUES
                            .get_or_init(|| {
                                DEFAULT_STRINGS
                                    .get_or_init(|| iter_to_vals(vec![Color::Never]).collect())
                                    .iter()
                                    .map(::std::string::String::as_str)
                                    .collect()
                            })
                            .iter()
                            .copied()
                    }
                })
                .index(1)
                .num_args(1..=3),
        );
    let mut m = cmd.try_get_matches_from(["os"]).unwrap();
    assert_eq!(m.remove_one::<PathBuf>("path"), Some(PathBuf::from("/tmp")));
    assert_eq!(
        m.remove_many::<PathBuf>("dirs")
            .map(|v| v.collect::<Vec<_>>()),
        Some(vec![PathBuf::from("a"), PathBuf::from("b")])
    );
    assert_eq!(m.remove_one::<Color>("color"), Some(Color::Never));
}
