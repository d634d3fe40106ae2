//! One writer per shell, each over the shared walk of the command tree.
mod bash;
mod elvish;
mod fish;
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

/// Every node of the tree, the root first, each before its subcommands; hidden ones too, as
/// the scripts still follow them.
fn nodes<'a>(root: &crate::walk::Node<'a>) -> Vec<crate::walk::Node<'a>> {
    let mut all = vec![root.clone()];
    let mut i = 0;
    while i < all.len() {
        let subs = all[i].subcommands();
        all.extend(subs);
        i += 1;
    }
    all
}

/// A name fit for a shell function or variable: the program's name with every other
/// character made `_`.
fn function_name(bin: &str) -> String {
    bin.chars()
        .map(|c| if c.is_ascii_alphanumeric() { c } else { '_' })
        .collect()
}

/// The names a script's walk may have noted an option under when its value is due: the
/// long name it notes for every long alias, and each short name, as a cluster notes them.
fn noted_names(opt: &crate::walk::Opt) -> Vec<String> {
    let mut names = vec![canonical(opt)];
    names.extend(opt.all_shorts().iter().map(|c| format!("-{c}")));
    names.dedup();
    names
}

/// The name a script's walk notes an option under: its long name, else its short one.
fn canonical(opt: &crate::walk::Opt) -> String {
    match (opt.arg().get_long(), opt.arg().get_short()) {
        (Some(l), _) => format!("--{l}"),
        (None, Some(c)) => format!("-{c}"),
        (None, None) => String::new(),
    }
}
