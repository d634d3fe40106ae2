//! The version text: the command's display name and its version.
use crate::Command;

/// `name version` and a line feed; `long` prefers the long version.
pub(crate) fn render_version(cmd: &Command, long: bool) -> String {
    let name = cmd.display_name.as_deref().unwrap_or(&cmd.name);
    let version = if long {
        cmd.long_version.as_ref().or(cmd.version.as_ref())
    } else {
        cmd.version.as_ref().or(cmd.long_version.as_ref())
    };
    format!("{} {}\n", name, version.map_or("", |v| v))
}
