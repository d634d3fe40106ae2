//! PowerShell: a native argument completer making a `CompletionResult` of each answer line,
//! `text<TAB>list item<TAB>tooltip`, the text already quoted as PowerShell reads it.
use std::ffi::OsString;
use std::io::{self, Write};

use varlo::Command;

use super::{one_line, printable, EnvShell, Registration, INDEX_VAR};
use crate::quote::powershell as quote;

pub(crate) struct PowerShell;

impl EnvShell for PowerShell {
    fn name(&self) -> &'static str {
        "powershell"
    }

    fn write_registration(&self, reg: &Registration<'_>, out: &mut dyn Write) -> io::Result<()> {
        // The words are the command's elements up to the cursor, as typed; a cursor past the
        // last one (after a space) completes a new word, which the index says without passing
        // an empty argument, which older versions drop. `--` is quoted: bare, some versions
        // take it for their own end of parameters and drop it.
        write!(
            out,
            r#"Register-ArgumentCompleter -Native -CommandName {bin} -ScriptBlock {{
    param($wordToComplete, $commandAst, $cursorPosition)
    $words = @()
    $index = 0
    foreach ($element in $commandAst.CommandElements) {{
        if ($element.Extent.StartOffset -gt $cursorPosition) {{ break }}
        $text = $element.Extent.Text
        if ($element.Extent.EndOffset -gt $cursorPosition) {{
            $text = $text.Substring(0, $cursorPosition - $element.Extent.StartOffset)
        }}
        $words += $text
        $index = $words.Count - 1
        if ($element.Extent.EndOffset -lt $cursorPosition) {{ $index = $words.Count }}
    }}
    $previous = @([Environment]::GetEnvironmentVariable('{var}'), [Environment]::GetEnvironmentVariable('{INDEX_VAR}'))
    [Environment]::SetEnvironmentVariable('{var}', 'powershell')
    [Environment]::SetEnvironmentVariable('{INDEX_VAR}', "$index")
    try {{
        $lines = & {completer} '--' @words 2>$null
    }} finally {{
        [Environment]::SetEnvironmentVariable('{var}', $previous[0])
        [Environment]::SetEnvironmentVariable('{INDEX_VAR}', $previous[1])
    }}
    foreach ($line in $lines) {{
        $text, $item, $tip = $line -split "`t", 3
        [System.Management.Automation.CompletionResult]::new($text, $item, 'ParameterValue', $tip)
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
        let words: Vec<OsString> = words
            .iter()
            .map(|w| unquote(&w.to_string_lossy()).into())
            .collect();
        for c in super::candidates(cmd, &words, index) {
            let Some(value) = printable(&c) else { continue };
            // A tooltip may not be empty.
            let help = one_line(c.get_help());
            let tip = if help.is_empty() {
                value.as_str()
            } else {
                help.as_str()
            };
            writeln!(out, "{}\t{value}\t{tip}", quote_if_needed(&value))?;
        }
        Ok(())
    }
}

/// A word as typed, as PowerShell passes it: without its quotes (a single-quoted word with
/// its doubled quotes made one, a double-quoted one with its backtick escapes taken).
fn unquote(word: &str) -> String {
    if let Some(inner) = word.strip_prefix('\'') {
        let inner = inner.strip_suffix('\'').unwrap_or(inner);
        return inner.replace("''", "'");
    }
    if let Some(inner) = word.strip_prefix('"') {
        let inner = inner.strip_suffix('"').unwrap_or(inner);
        let mut out = String::new();
        let mut chars = inner.chars();
        while let Some(c) = chars.next() {
            match c {
                '`' => out.extend(chars.next()),
                c => out.push(c),
            }
        }
        return out;
    }
    word.to_owned()
}

/// A value as a word PowerShell reads back whole: bare when it is plain, else quoted.
fn quote_if_needed(value: &str) -> String {
    let plain = !value.is_empty()
        && !value.starts_with('@')
        && value
            .chars()
            .all(|c| c.is_alphanumeric() || "-_./:=+%\\".contains(c));
    if plain {
        value.to_owned()
    } else {
        quote(value)
    }
}

#[cfg(test)]
mod tests {
    use super::*;

    #[test]
    fn quoted_when_needed() {
        assert_eq!(quote_if_needed("--out=a/b.txt"), "--out=a/b.txt");
        assert_eq!(quote_if_needed("two words"), "'two words'");
        assert_eq!(
            quote_if_needed("it\u{2019}s $x"),
            "'it\u{2019}\u{2019}s $x'"
        );
        assert_eq!(quote_if_needed("@splat"), "'@splat'");
        for value in ["two words", "it's", "a$b", "plain"] {
            assert_eq!(unquote(&quote_if_needed(value)), value);
        }
        assert_eq!(unquote("\"a `\"b`\" c"), "a \"b\" c");
        assert_eq!(unquote("'open"), "open");
    }
}
