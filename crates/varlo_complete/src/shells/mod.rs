//! One generator type per shell, for code that names its shell by type rather than by a
//! [`Shell`] value: `generate(shells::Zsh, &mut cmd, "prog", &mut out)` writes what
//! `generate(Shell::Zsh, ...)` writes.
//!
//! ```
//! use varlo::Command;
//! use varlo_complete::{generate, shells, Shell};
//!
//! let (mut by_type, mut by_value) = (Vec::new(), Vec::new());
//! generate(shells::Fish, &mut Command::new("prog"), "prog", &mut by_type);
//! generate(Shell::Fish, &mut Command::new("prog"), "prog", &mut by_value);
//! assert_eq!(by_type, by_value);
//! ```
// Each shell's writer lives in its own file here, over the shared walk of the command tree.
mod bash;
mod elvish;
mod fish;
mod machine;
mod powershell;
mod sh_case;
mod zsh;

use std::io::{self, Write};

use varlo::Command;

use crate::Generator;
/// The shells by value, also here for programs that import it with the types.
pub use crate::Shell;

/// Declares a unit type that generates what one [`Shell`] value generates.
macro_rules! shell_type {
    ($(#[$doc:meta])* $name:ident) => {
        $(#[$doc])*
        #[derive(Clone, Copy, Debug, Default, PartialEq, Eq, Hash)]
        pub struct $name;

        impl Generator for $name {
            fn file_name(&self, name: &str) -> String {
                Shell::$name.file_name(name)
            }

            fn generate(&self, cmd: &Command, buf: &mut dyn Write) {
                Shell::$name.generate(cmd, buf)
            }

            fn try_generate(&self, cmd: &Command, buf: &mut dyn Write) -> io::Result<()> {
                Shell::$name.try_generate(cmd, buf)
            }
        }

        impl From<$name> for Shell {
            fn from(_: $name) -> Shell {
                Shell::$name
            }
        }
    };
}

shell_type!(
    /// The bash script, as [`Shell::Bash`] writes it.
    Bash
);
shell_type!(
    /// The elvish script, as [`Shell::Elvish`] writes it.
    Elvish
);
shell_type!(
    /// The fish script, as [`Shell::Fish`] writes it.
    Fish
);
shell_type!(
    /// The PowerShell script, as [`Shell::PowerShell`] writes it.
    PowerShell
);
shell_type!(
    /// The zsh script, as [`Shell::Zsh`] writes it.
    Zsh
);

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
        self.try_generate(cmd, buf)
            .expect("the completion script could not be written");
    }

    fn try_generate(&self, cmd: &Command, buf: &mut dyn Write) -> io::Result<()> {
        let script = match self {
            Shell::Bash => bash::script(cmd),
            Shell::Elvish => elvish::script(cmd),
            Shell::Fish => fish::script(cmd),
            Shell::PowerShell => powershell::script(cmd),
            Shell::Zsh => zsh::script(cmd),
        };
        buf.write_all(script.as_bytes())
    }
}

/// `text` made safe for a script's comment: one line.
fn comment(text: &str) -> String {
    text.replace(['\n', '\r'], " ")
}

/// A name fit for a shell function or variable: the program's name with every other
/// character made `_`.
fn function_name(bin: &str) -> String {
    bin.chars()
        .map(|c| if c.is_ascii_alphanumeric() { c } else { '_' })
        .collect()
}
