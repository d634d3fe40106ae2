//! The powershell completion script.
use varlo::Command;

pub(crate) fn script(cmd: &Command) -> String {
    let _ = cmd;
    String::new()
}
