//! The fish completion script.
use varlo::Command;

pub(crate) fn script(cmd: &Command) -> String {
    format!(
        "complete -c {} -f\n",
        cmd.get_bin_name().unwrap_or(cmd.get_name())
    )
}
