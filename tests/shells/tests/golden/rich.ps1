# PowerShell completion for rich
# Load it in your profile with: rich completions powershell | Out-String | Invoke-Expression

Register-ArgumentCompleter -Native -CommandName 'rich' -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)

    $elements = @($commandAst.CommandElements | Where-Object { $_.Extent.StartOffset -lt $cursorPosition })
    $before = @($elements | Select-Object -Skip 1 | ForEach-Object {
        if ($_ -is [System.Management.Automation.Language.StringConstantExpressionAst]) { $_.Value } else { $_.Extent.Text }
    })
    if ($wordToComplete -ne '' -and $before.Count -gt 0) {
        $before = @($before | Select-Object -First ($before.Count - 1))
    }

    # A value in the option's own word: the walk reads the option, candidates keep `--name=`.
    $kept = ''
    if ($wordToComplete -match '^(--[^=]+)=') {
        $kept = $Matches[0]
        $before += $Matches[1]
        $wordToComplete = $wordToComplete.Substring($kept.Length)
    }

    $results = [System.Collections.Generic.List[System.Management.Automation.CompletionResult]]::new()
    $offer = {
        param([string]$value, [string]$help)
        if ($value.StartsWith($wordToComplete, [System.StringComparison]::Ordinal)) {
            $text = $value
            if ($value -notmatch '^[\w\-./=:,+@%]+$') {
                $text = "'" + ($value -replace "['\u2018\u2019\u201A\u201B]", '$0$0') + "'"
            }
            if ($help -eq '') { $help = $value }
            $results.Add([System.Management.Automation.CompletionResult]::new($kept + $text, $value, 'ParameterValue', $help))
        }
    }
    $add = {
        param($result)
        $results.Add([System.Management.Automation.CompletionResult]::new($kept + $result.CompletionText, $result.ListItemText, $result.ResultType, $result.ToolTip))
    }
    # Completes what a value hint names.
    $hint = {
        param([string]$kind)
        switch ($kind) {
            'file' { [System.Management.Automation.CompletionCompleters]::CompleteFilename($wordToComplete) | ForEach-Object { & $add $_ } }
            'dir' { [System.Management.Automation.CompletionCompleters]::CompleteFilename($wordToComplete) | Where-Object { $_.ResultType -eq 'ProviderContainer' } | ForEach-Object { & $add $_ } }
            'command' { [System.Management.Automation.CompletionCompleters]::CompleteCommand($wordToComplete) | ForEach-Object { & $add $_ } }
        }
    }

    $state = 0
    $pos = 0
    $used = 0
    $dashes = $false
    $skip = 0
    $opt = ''
    foreach ($word in $before) {
        if ($skip -gt 0) {
            $skip--
            continue
        }
        $fill = $false
        $maxes = @()
        switch ($state) {
            0 { # rich
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $skip = 1; $opt = '--color' }
                elseif ($word -cin @('--config')) { $skip = 1; $opt = '--config' }
                elseif ($word -cin @('--secret')) { $skip = 1; $opt = '--secret' }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if ('c'.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                elseif ($word -cin @('build')) { if ($pos + $used -eq 0) { $state = 1 } else { $fill = $true } }
                elseif ($word -cin @('remote', 'rem', 'rmt')) { if ($pos + $used -eq 0) { $state = 2 } else { $fill = $true } }
                elseif ($word -cin @('run')) { if ($pos + $used -eq 0) { $state = 3 } else { $fill = $true } }
                elseif ($word -cin @('completions')) { if ($pos + $used -eq 0) { $state = 4 } else { $fill = $true } }
                elseif ($word -cin @('sync')) { if ($pos + $used -eq 0) { $state = 5 } else { $fill = $true } }
                elseif ($word -cin @('secret-cmd')) { if ($pos + $used -eq 0) { $state = 6 } else { $fill = $true } }
                elseif ($word -cin @('help')) { if ($pos + $used -eq 0) { $state = 7 } else { $fill = $true } }
                else { $fill = $true }
            }
            1 { # rich build
                $maxes = @(1, 1)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--target')) { $skip = 1; $opt = '--target' }
                elseif ($word -cin @('--jobs')) { $skip = 1; $opt = '--jobs' }
                elseif ($word -cin @('--tag')) { $skip = 1; $opt = '--tag' }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $skip = 1; $opt = '--color' }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if ('j'.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            2 { # rich remote
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $skip = 1; $opt = '--color' }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                elseif ($word -cin @('add')) { if ($pos + $used -eq 0) { $state = 8 } else { $fill = $true } }
                elseif ($word -cin @('remove', 'rm')) { if ($pos + $used -eq 0) { $state = 9 } else { $fill = $true } }
                elseif ($word -cin @('list')) { if ($pos + $used -eq 0) { $state = 10 } else { $fill = $true } }
                elseif ($word -cin @('help')) { if ($pos + $used -eq 0) { $state = 11 } else { $fill = $true } }
                else { $fill = $true }
            }
            3 { # rich run
                $maxes = @(0)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--exec')) { $skip = 1; $opt = '--exec' }
                elseif ($word -cin @('--user')) { $skip = 1; $opt = '--user' }
                elseif ($word -cin @('--host')) { $skip = 1; $opt = '--host' }
                elseif ($word -cin @('--profile')) { $skip = 1; $opt = '--profile' }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $skip = 1; $opt = '--color' }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            4 { # rich completions
                $maxes = @(1)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $skip = 1; $opt = '--color' }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            5 { # rich sync
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--events')) { $skip = 1; $opt = '--events' }
                elseif ($word -cin @('--format')) { $skip = 1; $opt = '--format' }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $skip = 1; $opt = '--color' }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            6 { # rich secret-cmd
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $skip = 1; $opt = '--color' }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            7 { # rich help
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                elseif ($word -cin @('build')) { if ($pos + $used -eq 0) { $state = 12 } else { $fill = $true } }
                elseif ($word -cin @('remote', 'rem', 'rmt')) { if ($pos + $used -eq 0) { $state = 13 } else { $fill = $true } }
                elseif ($word -cin @('run')) { if ($pos + $used -eq 0) { $state = 14 } else { $fill = $true } }
                elseif ($word -cin @('completions')) { if ($pos + $used -eq 0) { $state = 15 } else { $fill = $true } }
                elseif ($word -cin @('sync')) { if ($pos + $used -eq 0) { $state = 16 } else { $fill = $true } }
                elseif ($word -cin @('secret-cmd')) { if ($pos + $used -eq 0) { $state = 17 } else { $fill = $true } }
                else { $fill = $true }
            }
            8 { # rich remote add
                $maxes = @(1, 1)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $skip = 1; $opt = '--color' }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            9 { # rich remote remove
                $maxes = @(1)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $skip = 1; $opt = '--color' }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            10 { # rich remote list
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $skip = 1; $opt = '--color' }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            11 { # rich remote help
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                elseif ($word -cin @('add')) { if ($pos + $used -eq 0) { $state = 18 } else { $fill = $true } }
                elseif ($word -cin @('remove', 'rm')) { if ($pos + $used -eq 0) { $state = 19 } else { $fill = $true } }
                elseif ($word -cin @('list')) { if ($pos + $used -eq 0) { $state = 20 } else { $fill = $true } }
                else { $fill = $true }
            }
            12 { # rich help build
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            13 { # rich help remote
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                elseif ($word -cin @('add')) { if ($pos + $used -eq 0) { $state = 21 } else { $fill = $true } }
                elseif ($word -cin @('remove', 'rm')) { if ($pos + $used -eq 0) { $state = 22 } else { $fill = $true } }
                elseif ($word -cin @('list')) { if ($pos + $used -eq 0) { $state = 23 } else { $fill = $true } }
                else { $fill = $true }
            }
            14 { # rich help run
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            15 { # rich help completions
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            16 { # rich help sync
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            17 { # rich help secret-cmd
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            18 { # rich remote help add
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            19 { # rich remote help remove
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            20 { # rich remote help list
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            21 { # rich help remote add
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            22 { # rich help remote remove
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
            }
            23 { # rich help remote list
                $maxes = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) {
                    $rest = $word.Substring(1)
                    for ($i = 0; $i -lt $rest.Length; $i++) {
                        if (''.Contains([string]$rest[$i])) {
                            if ($i -eq $rest.Length - 1) { $skip = 1; $opt = '-' + $rest[$i] }
                            break
                        }
                    }
                }
                else { $fill = $true }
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

    if ($skip -gt 0) {
        switch ($state) {
            0 {
                if ($opt -cin @('--color')) { & $offer 'always' 'Always, even when "piped" — $HOME\x'; & $offer 'auto' 'Only on a terminal: it''s the default'; & $offer 'never' 'Never [ever]' }
                elseif ($opt -cin @('--config', '-c')) { & $hint file }
                elseif ($opt -cin @('--secret')) { & $hint file }
            }
            1 {
                if ($opt -cin @('--target')) { & $hint dir }
                elseif ($opt -cin @('--jobs', '-j')) { & $hint file }
                elseif ($opt -cin @('--tag')) { & $offer 'plain' 'Nothing special'; & $offer 'two words' 'A space inside'; & $offer 'it''s' 'A single quote'; & $offer 'a$b' 'A dollar'; & $offer 'back\slash' 'A backslash'; & $offer 'naïve' 'Not ASCII: ünïcödé' }
                elseif ($opt -cin @('--color')) { & $offer 'always' 'Always, even when "piped" — $HOME\x'; & $offer 'auto' 'Only on a terminal: it''s the default'; & $offer 'never' 'Never [ever]' }
            }
            2 {
                if ($opt -cin @('--color')) { & $offer 'always' 'Always, even when "piped" — $HOME\x'; & $offer 'auto' 'Only on a terminal: it''s the default'; & $offer 'never' 'Never [ever]' }
            }
            3 {
                if ($opt -cin @('--exec')) { & $hint command }
                elseif ($opt -cin @('--user')) {  }
                elseif ($opt -cin @('--host')) {  }
                elseif ($opt -cin @('--profile')) { & $hint file }
                elseif ($opt -cin @('--color')) { & $offer 'always' 'Always, even when "piped" — $HOME\x'; & $offer 'auto' 'Only on a terminal: it''s the default'; & $offer 'never' 'Never [ever]' }
            }
            4 {
                if ($opt -cin @('--color')) { & $offer 'always' 'Always, even when "piped" — $HOME\x'; & $offer 'auto' 'Only on a terminal: it''s the default'; & $offer 'never' 'Never [ever]' }
            }
            5 {
                if ($opt -cin @('--events')) { & $offer 'create' 'Something new'; & $offer 'remove' 'Something gone'; & $offer 'rename' 'Something moved' }
                elseif ($opt -cin @('--format')) { & $offer 'text' 'For people'; & $offer 'json' 'For programs' }
                elseif ($opt -cin @('--color')) { & $offer 'always' 'Always, even when "piped" — $HOME\x'; & $offer 'auto' 'Only on a terminal: it''s the default'; & $offer 'never' 'Never [ever]' }
            }
            6 {
                if ($opt -cin @('--color')) { & $offer 'always' 'Always, even when "piped" — $HOME\x'; & $offer 'auto' 'Only on a terminal: it''s the default'; & $offer 'never' 'Never [ever]' }
            }
            8 {
                if ($opt -cin @('--color')) { & $offer 'always' 'Always, even when "piped" — $HOME\x'; & $offer 'auto' 'Only on a terminal: it''s the default'; & $offer 'never' 'Never [ever]' }
            }
            9 {
                if ($opt -cin @('--color')) { & $offer 'always' 'Always, even when "piped" — $HOME\x'; & $offer 'auto' 'Only on a terminal: it''s the default'; & $offer 'never' 'Never [ever]' }
            }
            10 {
                if ($opt -cin @('--color')) { & $offer 'always' 'Always, even when "piped" — $HOME\x'; & $offer 'auto' 'Only on a terminal: it''s the default'; & $offer 'never' 'Never [ever]' }
            }
        }
    } elseif ($kept -ne '') {
    } elseif (-not $dashes -and $wordToComplete.StartsWith('-')) {
        switch ($state) {
            0 {
                & $offer '--verbose' 'Say more; repeat for more'
                & $offer '-v' 'Say more; repeat for more'
                & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--config' 'Read settings from <FILE>'
                & $offer '-c' 'Read settings from <FILE>'
                & $offer '--help' 'Print help'
                & $offer '-h' 'Print help'
                & $offer '--version' 'Print version'
                & $offer '-V' 'Print version'
            }
            1 {
                & $offer '--target' 'Where to put the results'
                & $offer '--jobs' 'How many jobs at once'
                & $offer '-j' 'How many jobs at once'
                & $offer '--tag' 'A tag with a hostile name'
                & $offer '--verbose' 'Say more; repeat for more'
                & $offer '-v' 'Say more; repeat for more'
                & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--help' 'Print help'
                & $offer '-h' 'Print help'
            }
            2 {
                & $offer '--verbose' 'Say more; repeat for more'
                & $offer '-v' 'Say more; repeat for more'
                & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--help' 'Print help'
                & $offer '-h' 'Print help'
            }
            3 {
                & $offer '--exec' 'The program to run'
                & $offer '--user' 'As whom'
                & $offer '--host' 'Where'
                & $offer '--profile' 'Settings only the program knows, offered at run time'
                & $offer '--verbose' 'Say more; repeat for more'
                & $offer '-v' 'Say more; repeat for more'
                & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--help' 'Print help'
                & $offer '-h' 'Print help'
            }
            4 {
                & $offer '--verbose' 'Say more; repeat for more'
                & $offer '-v' 'Say more; repeat for more'
                & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--help' 'Print help'
                & $offer '-h' 'Print help'
            }
            5 {
                & $offer '--events' 'Which events to act on, as a list: create,remove'
                & $offer '--format' 'How to report, given as --format=<FORMAT> only'
                & $offer '--quiet' 'Say nothing'
                & $offer '-q' 'Say nothing'
                & $offer '--dry-run' 'Only list what would change, alone'
                & $offer '-y' 'Answer yes to everything'
                & $offer '--verbose' 'Say more; repeat for more'
                & $offer '-v' 'Say more; repeat for more'
                & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--help' 'Print help'
                & $offer '-h' 'Print help'
            }
            6 {
                & $offer '--force' 'Do it anyway'
                & $offer '--verbose' 'Say more; repeat for more'
                & $offer '-v' 'Say more; repeat for more'
                & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--help' 'Print help'
                & $offer '-h' 'Print help'
            }
            8 {
                & $offer '--verbose' 'Say more; repeat for more'
                & $offer '-v' 'Say more; repeat for more'
                & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--help' 'Print help'
                & $offer '-h' 'Print help'
            }
            9 {
                & $offer '--verbose' 'Say more; repeat for more'
                & $offer '-v' 'Say more; repeat for more'
                & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--help' 'Print help'
                & $offer '-h' 'Print help'
            }
            10 {
                & $offer '--verbose' 'Say more; repeat for more'
                & $offer '-v' 'Say more; repeat for more'
                & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y'
                & $offer '--help' 'Print help'
                & $offer '-h' 'Print help'
            }
        }
    } else {
        switch ($state) {
            0 {
                if (-not $dashes -and $pos + $used -eq 0) {
                    & $offer 'build' 'Build the project'
                    & $offer 'remote' 'Manage remotes'
                    & $offer 'rem' 'Manage remotes'
                    & $offer 'run' 'Run a program — ''somewhere'' "else": $PATH \ [x]'
                    & $offer 'completions' 'Print the completion script for <SHELL>'
                    & $offer 'sync' 'Bring everything in line'
                    & $offer 'help' 'Print this message or the help of the given subcommand(s)'
                }
            }
            1 {
                if ($pos -eq 0) { & $offer 'fast' 'Quick and dirty'; & $offer 'slow' 'Slow but `careful`' }
                if ($pos -eq 1) { & $hint file }
            }
            2 {
                if (-not $dashes -and $pos + $used -eq 0) {
                    & $offer 'add' 'Add a remote'
                    & $offer 'remove' 'Remove a remote'
                    & $offer 'rm' 'Remove a remote'
                    & $offer 'list' 'List the remotes'
                    & $offer 'help' 'Print this message or the help of the given subcommand(s)'
                }
            }
            3 {
                if ($pos -eq 0 -and $dashes) { & $hint command }
            }
            4 {
                if ($pos -eq 0) { & $offer 'bash' ''; & $offer 'elvish' ''; & $offer 'fish' ''; & $offer 'powershell' ''; & $offer 'zsh' '' }
            }
            7 {
                if (-not $dashes -and $pos + $used -eq 0) {
                    & $offer 'build' 'Build the project'
                    & $offer 'remote' 'Manage remotes'
                    & $offer 'rem' 'Manage remotes'
                    & $offer 'run' 'Run a program — ''somewhere'' "else": $PATH \ [x]'
                    & $offer 'completions' 'Print the completion script for <SHELL>'
                    & $offer 'sync' 'Bring everything in line'
                }
            }
            8 {
                if ($pos -eq 0) { & $hint file }
                if ($pos -eq 1) {  }
            }
            9 {
                if ($pos -eq 0) { & $hint file }
            }
            11 {
                if (-not $dashes -and $pos + $used -eq 0) {
                    & $offer 'add' 'Add a remote'
                    & $offer 'remove' 'Remove a remote'
                    & $offer 'rm' 'Remove a remote'
                    & $offer 'list' 'List the remotes'
                }
            }
            13 {
                if (-not $dashes -and $pos + $used -eq 0) {
                    & $offer 'add' 'Add a remote'
                    & $offer 'remove' 'Remove a remote'
                    & $offer 'rm' 'Remove a remote'
                    & $offer 'list' 'List the remotes'
                }
            }
        }
    }
    $results
}
