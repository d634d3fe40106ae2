//! Filling what the command line left out: each argument's environment variable, then its
//! default, conditional defaults first.
use std::ffi::OsString;

use crate::builder::value_parser::is_truthy;
use crate::builder::{Arg, ArgAction};
use crate::error::Error;
use crate::parse::parser::{split_values, Level, Mode};
use crate::ValueSource;

impl Level<'_> {
    /// Ends a parse whose errors are ignored: values from the environment and defaults
    /// where they can be had, groups recorded, no rules checked.
    pub(super) fn settle(&mut self) {
        let _ = self.env_and_defaults(true);
        self.record_groups();
    }

    /// Whether `arg` takes values from neither the environment nor a default.
    fn sourceless(&self, arg: &Arg) -> bool {
        self.m.find(arg.id.as_str()).is_some()
            || matches!(
                arg.get_action(),
                ArgAction::Help | ArgAction::HelpShort | ArgAction::HelpLong | ArgAction::Version
            )
    }

    /// Fills the arguments the command line left out: first every environment variable,
    /// then the defaults, so that a conditional default sees every variable given. An
    /// update's defaults are recorded as pending (see `Matched::pending`).
    /// `ignore` skips values that fail instead of stopping at them.
    pub(super) fn env_and_defaults(&mut self, ignore: bool) -> Result<(), Error> {
        let cmd = self.cmd;
        // An environment variable attached the code of the rare settings.
        if let Some(code) = cmd.rare_code {
            (code.env)(self, ignore)?;
        }
        self.defaults_of_all(ignore)
    }

    /// The values of the arguments' environment variables that are set.
    pub(crate) fn env_values(&mut self, ignore: bool) -> Result<(), Error> {
        let cmd = self.cmd;
        for idx in 0..cmd.args.len() {
            let arg = self.arg(idx);
            if self.sourceless(arg) {
                continue;
            }
            // An empty variable counts as unset, so `NAME= prog` falls back to the default.
            let env_value = arg
                .env
                .as_deref()
                .and_then(std::env::var_os)
                .filter(|v| !v.is_empty());
            let Some(value) = env_value else {
                continue;
            };
            let stored = match arg.get_action() {
                ArgAction::SetTrue => Some(if is_truthy(&value) { "true" } else { "false" }.into()),
                ArgAction::SetFalse => {
                    Some(if is_truthy(&value) { "false" } else { "true" }.into())
                }
                ArgAction::Count => None,
                _ => Some(value),
            };
            if let Some(v) = stored {
                let vals = split_values(arg, vec![v]);
                match self.store(idx, vals, ValueSource::EnvVariable, Mode::Replace) {
                    Err(e) if !ignore => return Err(e),
                    _ => {}
                }
            }
        }
        Ok(())
    }

    /// The first conditional default of `arg` whose condition holds: its value, or `None`
    /// for one that leaves the argument without a default.
    pub(crate) fn conditional_default(&self, arg: &Arg) -> Option<Option<OsString>> {
        for (id, pred, value) in &arg.default_vals_ifs {
            if self.satisfies(id.as_str(), pred) {
                return Some(value.as_ref().map(OsString::from));
            }
        }
        None
    }

    fn defaults_of_all(&mut self, ignore: bool) -> Result<(), Error> {
        let cmd = self.cmd;
        for idx in 0..cmd.args.len() {
            let arg = self.arg(idx);
            if self.sourceless(arg) {
                continue;
            }
            // Conditional defaults attached the code of the rare settings.
            let conditional = match cmd.rare_code {
                Some(code) if !arg.default_vals_ifs.is_empty() => {
                    (code.conditional_default)(self, arg)
                }
                _ => None,
            };
            let vals = match conditional {
                Some(Some(v)) => vec![v],
                Some(None) => continue,
                None if arg.default_vals.is_empty() => continue,
                None => {
                    let mut words = Vec::with_capacity(arg.default_vals.len());
                    for v in &arg.default_vals {
                        words.push(OsString::from(v));
                    }
                    words
                }
            };
            // Split as the same words on the command line would be.
            let vals = split_values(arg, vals);
            match self.store(idx, vals, ValueSource::DefaultValue, Mode::Replace) {
                Err(e) if !ignore => return Err(e),
                _ => {}
            }
            // An update records its defaults for the parts it builds anew only.
            if !self.defaults {
                if let Some(m) = self.m.find_mut(arg.id.as_str()) {
                    m.pending = true;
                }
            }
        }
        Ok(())
    }
}

#[cfg(test)]
mod tests {
    use crate::error::ErrorKind;
    use crate::{value_parser, Arg, Command};

    /// What a release build, which skips the checks of the definition, says of a default
    /// its parser refuses: the program is at fault, and nothing points the user at the help.
    #[test]
    fn a_refused_default_is_the_programs_fault() {
        let mut cmd = Command::new("prog")
            .arg(
                Arg::new("count")
                    .long("count")
                    .value_parser(value_parser!(u32))
                    .default_value("ten"),
            )
            .arg(
                Arg::new("mode")
                    .long("mode")
                    .value_parser(["fast", "slow"])
                    .default_value("quick"),
            )
            .arg(
                Arg::new("jobs")
                    .long("jobs")
                    .num_args(0..=1)
                    .value_parser(value_parser!(u32))
                    .default_missing_value("all"),
            );
        cmd.build_unchecked();
        let given = cmd
            .try_get_matches_from_mut(["prog", "--count", "3", "--mode", "fast"])
            .unwrap();
        assert_eq!(given.get_one::<u32>("count"), Some(&3));
        let e = cmd
            .try_get_matches_from_mut(["prog", "--mode", "fast"])
            .unwrap_err();
        assert_eq!(e.kind(), ErrorKind::InvalidDefaultValue);
        assert_eq!(
            e.to_string(),
            "error: the program's default value 'ten' for '--count <count>' is invalid: invalid digit found in string\n"
        );
        let e = cmd
            .try_get_matches_from_mut(["prog", "--count", "3"])
            .unwrap_err();
        assert_eq!(
            e.to_string(),
            "error: the program's default value 'quick' for '--mode <mode>' is invalid\n  [possible values: fast, slow]\n"
        );
        assert_eq!(e.exit_code(), 2);
        // `--jobs` alone takes the program's value, refused as the program's too.
        let e = cmd
            .try_get_matches_from_mut(["prog", "--count", "3", "--mode", "fast", "--jobs"])
            .unwrap_err();
        assert_eq!(
            e.to_string(),
            "error: the program's default value 'all' for '--jobs [<jobs>]' is invalid: invalid digit found in string\n"
        );
    }

    /// The parsers whose values keep their words (paths, strings) show a refused default as
    /// the others do, and give the words back as the raw values.
    #[test]
    fn words_kept_by_their_values() {
        use std::ffi::OsStr;
        let mut cmd = Command::new("prog")
            .arg(
                Arg::new("out")
                    .long("out")
                    .value_parser(value_parser!(std::path::PathBuf))
                    .default_value(""),
            )
            .arg(
                Arg::new("name")
                    .long("name")
                    .action(crate::ArgAction::Append),
            )
            .arg(
                Arg::new("files")
                    .num_args(1..)
                    .value_parser(value_parser!(std::ffi::OsString)),
            );
        cmd.build_unchecked();
        let e = cmd.try_get_matches_from_mut(["prog"]).unwrap_err();
        assert_eq!(e.kind(), ErrorKind::InvalidDefaultValue);
        assert_eq!(
            e.to_string(),
            "error: the program's default value '' for '--out <out>' is invalid\n"
        );
        let m = cmd
            .try_get_matches_from_mut(["prog", "--out=o", "--name", "a", "x", "y", "--name", "b"])
            .unwrap();
        let raw: Vec<&OsStr> = m.get_raw("out").unwrap().collect();
        assert_eq!(raw, ["o"]);
        let names: Vec<Vec<&OsStr>> = m
            .get_raw_occurrences("name")
            .unwrap()
            .map(Iterator::collect)
            .collect();
        assert_eq!(names, [vec!["a"], vec!["b"]]);
        assert_eq!(
            m.get_raw("files").unwrap().rev().collect::<Vec<_>>(),
            ["y", "x"]
        );
        assert_eq!(
            format!("{:?}", m.get_raw("files").unwrap()),
            r#"RawValues { iter: Iter(["x", "y"]) }"#
        );
        // A run of values, each added to the last occurrence, with its position; an
        // empty path in the run is refused as the first one would be.
        let m = cmd
            .try_get_matches_from_mut(["prog", "--out=o", "p", "q", "r"])
            .unwrap();
        let files: Vec<_> = m
            .get_raw_occurrences("files")
            .unwrap()
            .map(|o| o.count())
            .collect();
        assert_eq!(files, [3]);
        assert_eq!(
            m.indices_of("files").unwrap().collect::<Vec<_>>(),
            [3, 4, 5]
        );
        let mut paths = Command::new("prog").arg(
            Arg::new("paths")
                .num_args(1..)
                .value_parser(value_parser!(std::path::PathBuf)),
        );
        paths.build_unchecked();
        for words in [["prog", "", "b"], ["prog", "a", ""]] {
            let e = paths.try_get_matches_from_mut(words).unwrap_err();
            assert_eq!(
                e.to_string(),
                "error: a value is required for '[paths]...' but none was supplied\n\n\
                 For more information, try '--help'.\n"
            );
        }
    }
}
