//! One writer per shell, each over the shared walk of the command tree.
mod bash;
mod elvish;
mod fish;
mod machine;
mod powershell;
mod zsh;

use std::io::Write;

use varlo::Command;

use crate::{Generator, Shell};

impl Generator for Shell {
    fn file_name(&self, name: &str) -> String {
        match self {
            Shell::Bash => format!("{name}.bash"),
            Shell::Elvish => format!("{name}.elv"),
            Shell::Fish => format!("{name}.fish"),
            Shell::PowerShell => format!("_{name}.ps1"),
            Shell::Zsh => format!("_{name}"),
        }
    }

    fn generate(&self, cmd: &Command, buf: &mut dyn Write) {
        let script = match self {
            Shell::Bash => bash::script(cmd),
            Shell::Elvish => elvish::script(cmd),
            Shell::Fish => fish::script(cmd),
            Shell::PowerShell => powershell::script(cmd),
            Shell::Zsh => zsh::script(cmd),
        };
        buf.write_all(script.as_bytes())
            .expect("the completion script could not be written");
    }
}

/// A name fit for a shell function or variable: the program's name with every other
/// character made `_`.
fn function_name(bin: &str) -> String {
    bin.chars()
        .map(|c| if c.is_ascii_alphanumeric() { c } else { '_' })
        .collect()
}
