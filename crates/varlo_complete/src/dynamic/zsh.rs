//! zsh: a completion function that hands the program's answer to `_describe`, grouped by tag,
//! with no space after a directory or a `--name=`.
//!
//! zsh gives the words already split; they are unquoted before the call, so the program sees
//! them as the parser would. Each answer line starts with its kind: `t` a tag starting a
//! group, `s` a candidate followed by a space, `n` one followed by nothing; candidates are
//! written as `_describe` reads them, `value:description` with `:` and `\` escaped.
use std::ffi::OsString;
use std::io::{self, Write};

use varlo::Command;

use super::INDEX_VAR;
use super::{continues, identifier, one_line, posix_quote, printable, EnvShell, Registration};

pub(crate) struct Zsh;

impl EnvShell for Zsh {
    fn name(&self) -> &'static str {
        "zsh"
    }

    fn write_registration(&self, reg: &Registration<'_>, out: &mut dyn Write) -> io::Result<()> {
        let func = format!("_varlo_complete_{}", identifier(reg.bin));
        // The first line names the command when the file is installed in `fpath`; compinit
        // reads it word by word, unquoted, so a name it cannot read is left to `compdef` below.
        let plain = !reg.bin.is_empty()
            && reg
                .bin
                .chars()
                .all(|c| c.is_ascii_alphanumeric() || "-_.+".contains(c));
        if plain {
            writeln!(out, "#compdef {}", reg.bin)?;
        }
        let bin = posix_quote(reg.bin);
        write!(
            out,
            r#"{func}() {{
    local -a lines spaced unspaced
    local line tag=values ret=1
    lines=("${{(@f)$({var}=zsh {INDEX_VAR}=$((CURRENT - 1)) {completer} -- \
        "${{(@Q)words[1,CURRENT-1]}}" "${{(Q)PREFIX}}" 2>/dev/null)}}" t)
    for line in "${{lines[@]}}"; do
        case $line in
            s*) spaced+=("${{line#s}}") ;;
            n*) unspaced+=("${{line#n}}") ;;
            t*)
                (( $#spaced )) && _describe -t "${{tag// /-}}" "$tag" spaced && ret=0
                (( $#unspaced )) && _describe -t "${{tag// /-}}" "$tag" unspaced -S '' && ret=0
                spaced=() unspaced=() tag=${{line#t}}
                ;;
        esac
    done
    return ret
}}
if [[ "${{funcstack[1]}}" = "{func}" ]]; then
    {func} "$@"
else
    compdef {func} {bin}
fi
"#,
            var = reg.var,
            completer = posix_quote(reg.completer),
        )
    }

    fn write_complete(
        &self,
        cmd: &mut Command,
        words: Vec<OsString>,
        index: usize,
        out: &mut dyn Write,
    ) -> io::Result<()> {
        let found = super::candidates(cmd, &words, index);
        // Groups in the order their first candidate comes.
        let mut tags: Vec<String> = Vec::new();
        for c in &found {
            let tag = tag_of(c);
            if !tags.contains(&tag) {
                tags.push(tag);
            }
        }
        for tag in &tags {
            writeln!(out, "t{tag}")?;
            for c in found.iter().filter(|c| &tag_of(c) == tag) {
                let Some(value) = printable(c) else { continue };
                let kind = if continues(&value) { 'n' } else { 's' };
                let value = value.replace('\\', r"\\").replace(':', r"\:");
                let help = one_line(c.get_help()).replace('\\', r"\\");
                if help.is_empty() {
                    writeln!(out, "{kind}{value}")?;
                } else {
                    writeln!(out, "{kind}{value}:{help}")?;
                }
            }
        }
        Ok(())
    }
}

fn tag_of(c: &crate::CompletionCandidate) -> String {
    let tag = one_line(c.get_tag());
    if tag.is_empty() {
        "values".to_owned()
    } else {
        tag
    }
}
