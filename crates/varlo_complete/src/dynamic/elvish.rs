//! elvish: an arg-completer that turns each answer line, `value<TAB>suffix<TAB>display`, into
//! a complex candidate.
use std::ffi::OsString;
use std::io::{self, Write};

use varlo::Command;

use super::{continues, one_line, printable, EnvShell, Registration, INDEX_VAR};
use crate::quote::elvish as quote;

pub(crate) struct Elvish;

impl EnvShell for Elvish {
    fn name(&self) -> &'static str {
        "elvish"
    }

    fn write_registration(&self, reg: &Registration<'_>, out: &mut dyn Write) -> io::Result<()> {
        write!(
            out,
            r#"use str
set edit:completion:arg-completer[{bin}] = {{|@words|
    tmp E:{var} = elvish
    tmp E:{INDEX_VAR} = (to-string (- (count $words) 1))
    {completer} -- $@words | each {{|line|
        var value suffix display = (str:split "\t" $line)
        edit:complex-candidate $value &code-suffix=$suffix &display=$display
    }}
}}
"#,
            var = reg.var,
            completer = quote(reg.completer),
            bin = quote(reg.bin),
        )
    }

    fn write_complete(
        &self,
        cmd: &mut Command,
        words: Vec<OsString>,
        index: usize,
        out: &mut dyn Write,
    ) -> io::Result<()> {
        for c in super::candidates(cmd, &words, index) {
            let Some(value) = printable(&c) else { continue };
            let suffix = if continues(&value) { "" } else { " " };
            let help = one_line(c.get_help());
            let display = if help.is_empty() {
                value.clone()
            } else {
                format!("{value}  {help}")
            };
            writeln!(out, "{value}\t{suffix}\t{display}")?;
        }
        Ok(())
    }
}
