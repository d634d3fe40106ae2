//! fish: a `complete` rule whose arguments come from the program, `value<TAB>description` a
//! line; fish itself puts no space after a value ending in `/` or `=`.
//!
//! fish gives the words before the cursor already unquoted; the word at the cursor comes as
//! typed and is unescaped by fish's own `string unescape` where it can be.
use std::ffi::OsString;
use std::io::{self, Write};

use varlo::Command;

use super::{identifier, one_line, printable, EnvShell, Registration, INDEX_VAR};
use crate::quote::fish as quote;

pub(crate) struct Fish;

impl EnvShell for Fish {
    fn name(&self) -> &'static str {
        "fish"
    }

    fn write_registration(&self, reg: &Registration<'_>, out: &mut dyn Write) -> io::Result<()> {
        let func = format!("_varlo_complete_{}", identifier(reg.bin));
        write!(
            out,
            r#"function {func}
    set -l words (commandline --current-process --tokenize --cut-at-cursor)
    set -l current (commandline --current-token --cut-at-cursor)
    set -l unescaped (string unescape -- $current 2>/dev/null); and set current $unescaped
    {var}=fish {INDEX_VAR}=(count $words) {completer} -- $words $current 2>/dev/null
end
complete --keep-order --exclusive --command {bin} --arguments '({func})'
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
            let help = one_line(c.get_help());
            if help.is_empty() {
                writeln!(out, "{value}")?;
            } else {
                writeln!(out, "{value}\t{help}")?;
            }
        }
        Ok(())
    }
}
