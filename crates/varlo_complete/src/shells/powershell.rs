//! The PowerShell completion script: a native argument completer (`Register-ArgumentCompleter
//! -Native`) that walks the words before the cursor through a state per command and returns
//! `CompletionResult`s, with the help as their tool tips.
use std::fmt::Write;

use varlo::{Command, ValueHint};

use super::machine::states;
use crate::walk::{Node, Values};

pub(crate) fn script(cmd: &Command) -> String {
    let root = Node::root(cmd);
    let bin = root.path()[0];
    let states = states(&root);
    let mut s = String::new();
    let _ = write!(
        s,
        r#"# PowerShell completion for {bin_comment}
# Load it in your profile with: {bin_comment} completions powershell | Out-String | Invoke-Expression

Register-ArgumentCompleter -Native -CommandName {bin} -ScriptBlock {{
    param($wordToComplete, $commandAst, $cursorPosition)

    $elements = @($commandAst.CommandElements | Where-Object {{ $_.Extent.StartOffset -lt $cursorPosition }})
    $before = @($elements | Select-Object -Skip 1 | ForEach-Object {{
        if ($_ -is [System.Management.Automation.Language.StringConstantExpressionAst]) {{ $_.Value }} else {{ $_.Extent.Text }}
    }})
    if ($wordToComplete -ne '' -and $before.Count -gt 0) {{
        $before = @($before | Select-Object -First ($before.Count - 1))
    }}

    # A value in the option's own word: the walk reads the option, candidates keep `--name=`.
    $kept = ''
    if ($wordToComplete -match '^(--[^=]+)=') {{
        $kept = $Matches[0]
        $before += $Matches[1]
        $wordToComplete = $wordToComplete.Substring($kept.Length)
    }}

    $results = [System.Collections.Generic.List[System.Management.Automation.CompletionResult]]::new()
    $offer = {{
        param([string]$value, [string]$help)
        if ($value.StartsWith($wordToComplete, [System.StringComparison]::Ordinal)) {{
            $text = $value
            if ($value -notmatch '^[\w\-./=:,+@%]+$') {{
                $text = "'" + ($value -replace "['\u2018\u2019\u201A\u201B]", '$0$0') + "'"
            }}
            if ($help -eq '') {{ $help = $value }}
            $results.Add([System.Management.Automation.CompletionResult]::new($kept + $text, $value, 'ParameterValue', $help))
        }}
    }}
    $add = {{
        param($result)
        $results.Add([System.Management.Automation.CompletionResult]::new($kept + $result.CompletionText, $result.ListItemText, $result.ResultType, $result.ToolTip))
    }}
    # Completes what a value hint names.
    $hint = {{
        param([string]$kind)
        switch ($kind) {{
            'file' {{ [System.Management.Automation.CompletionCompleters]::CompleteFilename($wordToComplete) | ForEach-Object {{ & $add $_ }} }}
            'dir' {{ [System.Management.Automation.CompletionCompleters]::CompleteFilename($wordToComplete) | Where-Object {{ $_.ResultType -eq 'ProviderContainer' }} | ForEach-Object {{ & $add $_ }} }}
            'command' {{ [System.Management.Automation.CompletionCompleters]::CompleteCommand($wordToComplete) | ForEach-Object {{ & $add $_ }} }}
        }}
    }}

    $state = 0
    $pos = 0
    $used = 0
    $dashes = $false
    $skip = 0
    $opt = ''
    foreach ($word in $before) {{
        if ($skip -gt 0) {{
            $skip--
            continue
        }}
        $fill = $false
        $maxes = @()
        switch ($state) {{
"#,
        bin_comment = comment(bin),
        bin = quote(bin),
    );
    for (id, state) in states.iter().enumerate() {
        let maxes: Vec<String> = state.maxes.iter().map(isize::to_string).collect();
        let _ = writeln!(
            s,
            "            {id} {{ # {}",
            comment(&state.node.path().join(" "))
        );
        let _ = writeln!(s, "                $maxes = @({})", maxes.join(", "));
        s.push_str("                if ($dashes) { $fill = $true }\n");
        s.push_str("                elseif ($word -ceq '--') { $dashes = $true }\n");
        for v in state.valued.iter().filter(|v| !v.longs.is_empty()) {
            let longs: Vec<String> = v.longs.iter().map(|l| quote(l)).collect();
            let _ = writeln!(
                s,
                "                elseif ($word -cin @({})) {{ $skip = {}; $opt = {} }}",
                longs.join(", "),
                v.opt.value_words(),
                quote(&v.noted)
            );
        }
        s.push_str("                elseif ($word.StartsWith('--')) { }\n");
        let _ = writeln!(
            s,
            "                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {{
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {{
                        if ({}.Contains([string]$rest[$i])) {{
                            if ($i -eq $rest.Length - 1) {{ $skip = 1; $opt = '-' + $rest[$i] }}
                            break
                        }}
                    }}
                }}",
            quote(&state.value_shorts)
        );
        for (names, to) in &state.moves {
            let names: Vec<String> = names.iter().map(|n| quote(n)).collect();
            let _ = writeln!(
                s,
                "                elseif ($word -cin @({})) {{ if ($pos + $used -eq 0) {{ $state = {to} }} else {{ $fill = $true }} }}",
                names.join(", ")
            );
        }
        s.push_str("                else { $fill = $true }\n            }\n");
    }
    s.push_str(
        r#"        }
        if ($fill -and $pos -lt $maxes.Count) {
            $used++
            # -1: the rest of the line, options too, as after --.
            if ($maxes[$pos] -lt 0) { $dashes = $true }
            if ($maxes[$pos] -gt 0 -and $used -ge $maxes[$pos]) {
                $pos++
                $used = 0
            }
        }
    }

    if ($skip -gt 0) {
        switch ($state) {
"#,
    );
    for (id, state) in states.iter().enumerate() {
        if state.valued.is_empty() {
            continue;
        }
        let _ = writeln!(s, "            {id} {{");
        for (i, v) in state.valued.iter().enumerate() {
            let keyword = if i == 0 { "if" } else { "elseif" };
            let names: Vec<String> = v.noted_names.iter().map(|n| quote(n)).collect();
            let _ = writeln!(
                s,
                "                {keyword} ($opt -cin @({})) {{ {} }}",
                names.join(", "),
                values_code(&v.opt.values())
            );
        }
        s.push_str("            }\n");
    }
    s.push_str(
        // `--name=` of an option without values takes nothing.
        "        }\n    } elseif ($kept -ne '') {\n    } elseif (-not $dashes -and $wordToComplete.StartsWith('-')) {\n        switch ($state) {\n",
    );
    for (id, node) in states.iter().map(|st| &st.node).enumerate() {
        let opts = node.offered_options();
        if opts.is_empty() {
            continue;
        }
        let _ = writeln!(s, "            {id} {{");
        for opt in opts {
            let help = quote(&opt.help().unwrap_or_default());
            for long in opt.longs() {
                let _ = writeln!(
                    s,
                    "                & $offer {} {help}",
                    quote(&format!("--{long}"))
                );
            }
            for short in opt.shorts() {
                let _ = writeln!(
                    s,
                    "                & $offer {} {help}",
                    quote(&format!("-{short}"))
                );
            }
        }
        s.push_str("            }\n");
    }
    s.push_str("        }\n    } else {\n        switch ($state) {\n");
    for (id, node) in states.iter().map(|st| &st.node).enumerate() {
        let subs = node.offered_subcommands();
        let positionals = node.positionals();
        if subs.is_empty() && positionals.iter().all(|p| p.is_hidden()) {
            continue;
        }
        let _ = writeln!(s, "            {id} {{");
        if !subs.is_empty() {
            s.push_str("                if (-not $dashes -and $pos + $used -eq 0) {\n");
            for sub in subs {
                let about = quote(&sub.about().unwrap_or_default());
                for name in sub.offered_names() {
                    let _ = writeln!(s, "                    & $offer {} {about}", quote(name));
                }
            }
            s.push_str("                }\n");
        }
        for (i, p) in positionals.iter().enumerate() {
            if !p.is_hidden() {
                // A positional that comes last is there only after `--`.
                let last = if p.is_last() { " -and $dashes" } else { "" };
                let _ = writeln!(
                    s,
                    "                if ($pos -eq {i}{last}) {{ {} }}",
                    values_code(&p.values())
                );
            }
        }
        s.push_str("            }\n");
    }
    s.push_str("        }\n    }\n    $results\n}\n");
    s
}

fn values_code(values: &Values) -> String {
    match values {
        Values::Choices(choices) => choices
            .iter()
            .map(|c| {
                format!(
                    "& $offer {} {}",
                    quote(&c.value),
                    quote(c.help.as_deref().unwrap_or_default())
                )
            })
            .collect::<Vec<_>>()
            .join("; "),
        Values::Hint(hint) => match hint_name(*hint) {
            Some(kind) => format!("& $hint {kind}"),
            None => String::new(),
        },
    }
}

fn hint_name(hint: ValueHint) -> Option<&'static str> {
    Some(match hint {
        ValueHint::DirPath => "dir",
        ValueHint::CommandName | ValueHint::CommandWithArguments => "command",
        ValueHint::Other
        | ValueHint::CommandString
        | ValueHint::Url
        | ValueHint::EmailAddress
        | ValueHint::Username
        | ValueHint::Hostname => return None,
        _ => "file",
    })
}

/// `text` as a PowerShell verbatim string: single quotes, where each kind of single quote
/// (PowerShell also reads the typographic ones as quotes) is doubled.
fn quote(text: &str) -> String {
    let mut out = String::from("'");
    for c in text.chars() {
        if matches!(c, '\'' | '\u{2018}' | '\u{2019}' | '\u{201A}' | '\u{201B}') {
            out.push(c);
        }
        out.push(c);
    }
    out.push('\'');
    out
}

/// `text` made safe for a comment: one line.
fn comment(text: &str) -> String {
    text.replace(['\n', '\r'], " ")
}
