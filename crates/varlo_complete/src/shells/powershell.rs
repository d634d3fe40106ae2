//! The PowerShell completion script: a native argument completer (`Register-ArgumentCompleter
//! -Native`) that walks the words before the cursor through a state per command and returns
//! `CompletionResult`s, with the help as their tool tips.
use std::fmt::Write;

use varlo::{Command, ValueHint};

use super::comment;
use super::machine::{offered_flags, states, State};
use crate::quote::powershell as quote;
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
    # The numbers of the options given in the state; the rest of a cluster whose flag moved
    # to a subcommand, read there.
    $seen = @()
    $again = ''
    $n = 0
    while ($n -lt $before.Count -or $again -ne '') {{
        if ($again -ne '') {{
            $word = $again
            $again = ''
        }} else {{
            $word = [string]$before[$n]
            $n++
        }}
        if ($skip -gt 0) {{
            $skip--
            continue
        }}
        $fill = $false
        $cluster = $false
        $maxes = @()
        $head = $word.Split('=', 2)[0]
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
        let _ = writeln!(s, "                {}", table(state));
        s.push_str("                if ($dashes) { $fill = $true }\n");
        s.push_str("                elseif ($word -ceq '--') { $dashes = $true }\n");
        for (i, noted) in state.opts.iter().enumerate() {
            if noted.longs.is_empty() {
                continue;
            }
            let longs: Vec<String> = noted.longs.iter().map(|l| quote(l)).collect();
            let value = match state.valued.iter().find(|v| v.index == i) {
                Some(v) => format!(
                    "; $skip = {}; $opt = {}",
                    v.opt.value_words(),
                    quote(&v.noted)
                ),
                None => String::new(),
            };
            let _ = writeln!(
                s,
                "                elseif ($word -cin @({longs})) {{ $seen += {i}{value} }}\n                elseif ($word.Contains('=') -and $head -cin @({longs})) {{ $seen += {i} }}",
                longs = longs.join(", "),
            );
        }
        for m in &state.flag_moves {
            let longs: Vec<String> = m.longs.iter().map(|l| quote(l)).collect();
            let _ = writeln!(
                s,
                "                elseif ($word -cin @({})) {{ $state = {}; $pos = 0; $used = 0; $seen = @() }}",
                longs.join(", "),
                m.to
            );
        }
        s.push_str("                elseif ($word.StartsWith('--')) { }\n");
        s.push_str("                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }\n");
        for (names, to) in &state.moves {
            let names: Vec<String> = names.iter().map(|n| quote(n)).collect();
            let _ = writeln!(
                s,
                "                elseif ($word -cin @({})) {{ if ($pos + $used -eq 0) {{ $state = {to}; $seen = @() }} else {{ $fill = $true }} }}",
                names.join(", ")
            );
        }
        s.push_str("                else { $fill = $true }\n            }\n");
    }
    s.push_str(
        r#"        }
        # A cluster of short flags: each option is noted; a subcommand's flag moves there
        # and leaves the rest of the cluster to be read there; one that takes a value takes
        # the next word when it ends the cluster.
        if ($cluster) {
            $rest = $word.Substring(1)
            for ($i = 0; $i -lt $rest.Length; $i++) {
                $k = $chars.IndexOf($rest[$i])
                if ($k -lt 0) { break }
                if ($kinds[$k] -ceq 's') {
                    $state = $tos[$k]
                    $pos = 0
                    $used = 0
                    $seen = @()
                    if ($i -lt $rest.Length - 1) { $again = '-' + $rest.Substring($i + 1) }
                    break
                }
                $seen += $tos[$k]
                if ($kinds[$k] -ceq 'v') {
                    if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                    break
                }
            }
        }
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

    # A value straight after its short option (`-ofile`) in the word at the cursor.
    if ($skip -eq 0 -and -not $dashes -and $kept -eq '' -and $wordToComplete -cmatch '^-[^-].') {
        $chars = ''
        switch ($state) {
"#,
    );
    for (id, state) in states.iter().enumerate() {
        if !state.valued.is_empty() {
            let _ = writeln!(s, "            {id} {{ {} }}", table(state));
        }
    }
    s.push_str(
        r#"        }
        $rest = $wordToComplete.Substring(1)
        for ($i = 0; $i -lt $rest.Length - 1; $i++) {
            $k = $chars.IndexOf($rest[$i])
            if ($k -lt 0 -or $kinds[$k] -ceq 's') { break }
            if ($kinds[$k] -ceq 'v') {
                $kept = $wordToComplete.Substring(0, $i + 2)
                $wordToComplete = $rest.Substring($i + 1)
                $skip = 1
                $opt = '-' + $rest[$i]
                break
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
            let mut code = values_code(&v.opt.values());
            // A value that comes only after `=` is not in a word of its own.
            if v.opt.requires_equals() {
                code = format!("if ($kept -ne '') {{ {code} }}");
            }
            let _ = writeln!(
                s,
                "                {keyword} ($opt -cin @({})) {{ {code} }}",
                names.join(", "),
            );
        }
        s.push_str("            }\n");
    }
    s.push_str(
        // `--name=` of an option without values takes nothing.
        "        }\n    } elseif ($kept -ne '') {\n    } elseif (-not $dashes -and $wordToComplete.StartsWith('-')) {\n        switch ($state) {\n",
    );
    for (id, state) in states.iter().enumerate() {
        let flags = offered_flags(state);
        if flags.is_empty() {
            continue;
        }
        let _ = writeln!(s, "            {id} {{");
        for (blockers, help, names) in flags {
            let help = quote(&help.unwrap_or_default());
            let offers: Vec<String> = names
                .iter()
                .map(|n| format!("& $offer {} {help}", quote(n)))
                .collect();
            let blockers: Vec<&str> = blockers.split_whitespace().collect();
            if blockers.is_empty() {
                let _ = writeln!(s, "                {}", offers.join("; "));
            } else {
                let _ = writeln!(
                    s,
                    "                if (@(@({}) | Where-Object {{ $seen -contains $_ }}).Count -eq 0) {{ {} }}",
                    blockers.join(", "),
                    offers.join("; ")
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

/// The state's short names, for the script's reading of a cluster: the characters, their
/// kinds (f flag, v with a value, s subcommand) and their option numbers or states.
fn table(state: &State) -> String {
    let chars: String = state.shorts.iter().map(|(c, _, _)| *c).collect();
    let kinds: String = state.shorts.iter().map(|(_, k, _)| k.letter()).collect();
    let tos: Vec<String> = state
        .shorts
        .iter()
        .map(|(_, _, to)| to.to_string())
        .collect();
    format!(
        "$chars = {}; $kinds = '{kinds}'; $tos = @({})",
        quote(&chars),
        tos.join(", ")
    )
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
