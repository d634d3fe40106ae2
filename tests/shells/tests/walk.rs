//! The table of cases through the walk itself, with each value hint standing for what a shell
//! would list in the test directory.
mod common;

use common::{fixture, run_cases, Got, CASES};
use varlo::ValueHint;
use varlo_complete::walk::Cursor;

#[test]
fn the_walk_offers_what_every_shell_must() {
    let dir = fixture("walk");
    let mut cmd = varlo_shells::command();
    cmd.set_bin_name("rich");
    cmd.build();
    let mut complete = |case: &common::Case| {
        let words = common::words(case.line);
        let (current, before) = words.split_last().unwrap();
        let at = Cursor::new(&cmd, &before[1..], current);
        let mut got: Vec<Got> = at
            .items()
            .into_iter()
            .map(|i| Got {
                value: i.value,
                help: i.help,
            })
            .collect();
        let listing = |dirs_only: bool| {
            let mut names = Vec::new();
            for entry in std::fs::read_dir(&dir).unwrap() {
                let entry = entry.unwrap();
                if !dirs_only || entry.file_type().unwrap().is_dir() {
                    names.push(entry.file_name().into_string().unwrap());
                }
            }
            names
        };
        let system: &[&str] = match at.hint() {
            Some(ValueHint::Username) => &["root"],
            Some(ValueHint::CommandName) => &["bash"],
            _ => &[],
        };
        let extra = match at.hint() {
            Some(ValueHint::DirPath) => listing(true),
            Some(ValueHint::Unknown | ValueHint::AnyPath | ValueHint::FilePath) => listing(false),
            _ => system.iter().map(|s| s.to_string()).collect(),
        };
        let prefix = at.value_prefix();
        got.extend(
            extra
                .into_iter()
                .map(|v| format!("{prefix}{v}"))
                .filter(|v| v.starts_with(current))
                .map(|value| Got { value, help: None }),
        );
        got
    };
    run_cases("the walk", true, CASES, &mut complete);
}
