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
    # The numbers of the options given in the state; the rest of a cluster whose flag moved
    # to a subcommand, read there.
    $seen = @()
    $again = ''
    $n = 0
    while ($n -lt $before.Count -or $again -ne '') {
        if ($again -ne '') {
            $word = $again
            $again = ''
        } else {
            $word = [string]$before[$n]
            $n++
        }
        if ($skip -gt 0) {
            $skip--
            continue
        }
        $fill = $false
        $cluster = $false
        $maxes = @()
        $head = $word.Split('=', 2)[0]
        switch ($state) {
            0 { # rich
                $maxes = @()
                $chars = 'vchVS'; $kinds = 'fvffs'; $tos = @(0, 2, 4, 5, 5)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--verbose')) { $seen += 0 }
                elseif ($word.Contains('=') -and $head -cin @('--verbose')) { $seen += 0 }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $seen += 1; $skip = 1; $opt = '--color' }
                elseif ($word.Contains('=') -and $head -cin @('--color', '--colour', '--colr')) { $seen += 1 }
                elseif ($word -cin @('--config')) { $seen += 2; $skip = 1; $opt = '--config' }
                elseif ($word.Contains('=') -and $head -cin @('--config')) { $seen += 2 }
                elseif ($word -cin @('--secret')) { $seen += 3; $skip = 1; $opt = '--secret' }
                elseif ($word.Contains('=') -and $head -cin @('--secret')) { $seen += 3 }
                elseif ($word -cin @('--help')) { $seen += 4 }
                elseif ($word.Contains('=') -and $head -cin @('--help')) { $seen += 4 }
                elseif ($word -cin @('--version')) { $seen += 5 }
                elseif ($word.Contains('=') -and $head -cin @('--version')) { $seen += 5 }
                elseif ($word -cin @('--sync', '--synchronise')) { $state = 5; $pos = 0; $used = 0; $seen = @() }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                elseif ($word -cin @('build')) { if ($pos + $used -eq 0) { $state = 1; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('remote', 'rem', 'rmt')) { if ($pos + $used -eq 0) { $state = 2; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('run')) { if ($pos + $used -eq 0) { $state = 3; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('completions')) { if ($pos + $used -eq 0) { $state = 4; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('sync')) { if ($pos + $used -eq 0) { $state = 5; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('secret-cmd')) { if ($pos + $used -eq 0) { $state = 6; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('help')) { if ($pos + $used -eq 0) { $state = 7; $seen = @() } else { $fill = $true } }
                else { $fill = $true }
            }
            1 { # rich build
                $maxes = @(1, 1)
                $chars = 'jvh'; $kinds = 'vff'; $tos = @(1, 3, 5)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--target')) { $seen += 0; $skip = 1; $opt = '--target' }
                elseif ($word.Contains('=') -and $head -cin @('--target')) { $seen += 0 }
                elseif ($word -cin @('--jobs')) { $seen += 1; $skip = 1; $opt = '--jobs' }
                elseif ($word.Contains('=') -and $head -cin @('--jobs')) { $seen += 1 }
                elseif ($word -cin @('--tag')) { $seen += 2; $skip = 1; $opt = '--tag' }
                elseif ($word.Contains('=') -and $head -cin @('--tag')) { $seen += 2 }
                elseif ($word -cin @('--verbose')) { $seen += 3 }
                elseif ($word.Contains('=') -and $head -cin @('--verbose')) { $seen += 3 }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $seen += 4; $skip = 1; $opt = '--color' }
                elseif ($word.Contains('=') -and $head -cin @('--color', '--colour', '--colr')) { $seen += 4 }
                elseif ($word -cin @('--help')) { $seen += 5 }
                elseif ($word.Contains('=') -and $head -cin @('--help')) { $seen += 5 }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            2 { # rich remote
                $maxes = @()
                $chars = 'vh'; $kinds = 'ff'; $tos = @(0, 2)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--verbose')) { $seen += 0 }
                elseif ($word.Contains('=') -and $head -cin @('--verbose')) { $seen += 0 }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $seen += 1; $skip = 1; $opt = '--color' }
                elseif ($word.Contains('=') -and $head -cin @('--color', '--colour', '--colr')) { $seen += 1 }
                elseif ($word -cin @('--help')) { $seen += 2 }
                elseif ($word.Contains('=') -and $head -cin @('--help')) { $seen += 2 }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                elseif ($word -cin @('add')) { if ($pos + $used -eq 0) { $state = 8; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('remove', 'rm')) { if ($pos + $used -eq 0) { $state = 9; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('list')) { if ($pos + $used -eq 0) { $state = 10; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('help')) { if ($pos + $used -eq 0) { $state = 11; $seen = @() } else { $fill = $true } }
                else { $fill = $true }
            }
            3 { # rich run
                $maxes = @(0)
                $chars = 'vh'; $kinds = 'ff'; $tos = @(5, 7)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--exec')) { $seen += 0; $skip = 1; $opt = '--exec' }
                elseif ($word.Contains('=') -and $head -cin @('--exec')) { $seen += 0 }
                elseif ($word -cin @('--user')) { $seen += 1; $skip = 1; $opt = '--user' }
                elseif ($word.Contains('=') -and $head -cin @('--user')) { $seen += 1 }
                elseif ($word -cin @('--host')) { $seen += 2; $skip = 1; $opt = '--host' }
                elseif ($word.Contains('=') -and $head -cin @('--host')) { $seen += 2 }
                elseif ($word -cin @('--profile')) { $seen += 3; $skip = 1; $opt = '--profile' }
                elseif ($word.Contains('=') -and $head -cin @('--profile')) { $seen += 3 }
                elseif ($word -cin @('--features')) { $seen += 4; $skip = 1; $opt = '--features' }
                elseif ($word.Contains('=') -and $head -cin @('--features')) { $seen += 4 }
                elseif ($word -cin @('--verbose')) { $seen += 5 }
                elseif ($word.Contains('=') -and $head -cin @('--verbose')) { $seen += 5 }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $seen += 6; $skip = 1; $opt = '--color' }
                elseif ($word.Contains('=') -and $head -cin @('--color', '--colour', '--colr')) { $seen += 6 }
                elseif ($word -cin @('--help')) { $seen += 7 }
                elseif ($word.Contains('=') -and $head -cin @('--help')) { $seen += 7 }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            4 { # rich completions
                $maxes = @(1)
                $chars = 'vh'; $kinds = 'ff'; $tos = @(0, 2)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--verbose')) { $seen += 0 }
                elseif ($word.Contains('=') -and $head -cin @('--verbose')) { $seen += 0 }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $seen += 1; $skip = 1; $opt = '--color' }
                elseif ($word.Contains('=') -and $head -cin @('--color', '--colour', '--colr')) { $seen += 1 }
                elseif ($word -cin @('--help')) { $seen += 2 }
                elseif ($word.Contains('=') -and $head -cin @('--help')) { $seen += 2 }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            5 { # rich sync
                $maxes = @()
                $chars = 'qyvh'; $kinds = 'ffff'; $tos = @(2, 4, 5, 7)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--events')) { $seen += 0; $skip = 1; $opt = '--events' }
                elseif ($word.Contains('=') -and $head -cin @('--events')) { $seen += 0 }
                elseif ($word -cin @('--format')) { $seen += 1; $skip = 1; $opt = '--format' }
                elseif ($word.Contains('=') -and $head -cin @('--format')) { $seen += 1 }
                elseif ($word -cin @('--quiet')) { $seen += 2 }
                elseif ($word.Contains('=') -and $head -cin @('--quiet')) { $seen += 2 }
                elseif ($word -cin @('--dry-run')) { $seen += 3 }
                elseif ($word.Contains('=') -and $head -cin @('--dry-run')) { $seen += 3 }
                elseif ($word -cin @('--verbose')) { $seen += 5 }
                elseif ($word.Contains('=') -and $head -cin @('--verbose')) { $seen += 5 }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $seen += 6; $skip = 1; $opt = '--color' }
                elseif ($word.Contains('=') -and $head -cin @('--color', '--colour', '--colr')) { $seen += 6 }
                elseif ($word -cin @('--help')) { $seen += 7 }
                elseif ($word.Contains('=') -and $head -cin @('--help')) { $seen += 7 }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            6 { # rich secret-cmd
                $maxes = @()
                $chars = 'vh'; $kinds = 'ff'; $tos = @(1, 3)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--force')) { $seen += 0 }
                elseif ($word.Contains('=') -and $head -cin @('--force')) { $seen += 0 }
                elseif ($word -cin @('--verbose')) { $seen += 1 }
                elseif ($word.Contains('=') -and $head -cin @('--verbose')) { $seen += 1 }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $seen += 2; $skip = 1; $opt = '--color' }
                elseif ($word.Contains('=') -and $head -cin @('--color', '--colour', '--colr')) { $seen += 2 }
                elseif ($word -cin @('--help')) { $seen += 3 }
                elseif ($word.Contains('=') -and $head -cin @('--help')) { $seen += 3 }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            7 { # rich help
                $maxes = @()
                $chars = ''; $kinds = ''; $tos = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                elseif ($word -cin @('build')) { if ($pos + $used -eq 0) { $state = 12; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('remote', 'rem', 'rmt')) { if ($pos + $used -eq 0) { $state = 13; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('run')) { if ($pos + $used -eq 0) { $state = 14; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('completions')) { if ($pos + $used -eq 0) { $state = 15; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('sync')) { if ($pos + $used -eq 0) { $state = 16; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('secret-cmd')) { if ($pos + $used -eq 0) { $state = 17; $seen = @() } else { $fill = $true } }
                else { $fill = $true }
            }
            8 { # rich remote add
                $maxes = @(1, 1)
                $chars = 'vh'; $kinds = 'ff'; $tos = @(0, 2)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--verbose')) { $seen += 0 }
                elseif ($word.Contains('=') -and $head -cin @('--verbose')) { $seen += 0 }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $seen += 1; $skip = 1; $opt = '--color' }
                elseif ($word.Contains('=') -and $head -cin @('--color', '--colour', '--colr')) { $seen += 1 }
                elseif ($word -cin @('--help')) { $seen += 2 }
                elseif ($word.Contains('=') -and $head -cin @('--help')) { $seen += 2 }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            9 { # rich remote remove
                $maxes = @(1)
                $chars = 'vh'; $kinds = 'ff'; $tos = @(0, 2)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--verbose')) { $seen += 0 }
                elseif ($word.Contains('=') -and $head -cin @('--verbose')) { $seen += 0 }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $seen += 1; $skip = 1; $opt = '--color' }
                elseif ($word.Contains('=') -and $head -cin @('--color', '--colour', '--colr')) { $seen += 1 }
                elseif ($word -cin @('--help')) { $seen += 2 }
                elseif ($word.Contains('=') -and $head -cin @('--help')) { $seen += 2 }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            10 { # rich remote list
                $maxes = @()
                $chars = 'vh'; $kinds = 'ff'; $tos = @(0, 2)
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word -cin @('--verbose')) { $seen += 0 }
                elseif ($word.Contains('=') -and $head -cin @('--verbose')) { $seen += 0 }
                elseif ($word -cin @('--color', '--colour', '--colr')) { $seen += 1; $skip = 1; $opt = '--color' }
                elseif ($word.Contains('=') -and $head -cin @('--color', '--colour', '--colr')) { $seen += 1 }
                elseif ($word -cin @('--help')) { $seen += 2 }
                elseif ($word.Contains('=') -and $head -cin @('--help')) { $seen += 2 }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            11 { # rich remote help
                $maxes = @()
                $chars = ''; $kinds = ''; $tos = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                elseif ($word -cin @('add')) { if ($pos + $used -eq 0) { $state = 18; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('remove', 'rm')) { if ($pos + $used -eq 0) { $state = 19; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('list')) { if ($pos + $used -eq 0) { $state = 20; $seen = @() } else { $fill = $true } }
                else { $fill = $true }
            }
            12 { # rich help build
                $maxes = @()
                $chars = ''; $kinds = ''; $tos = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            13 { # rich help remote
                $maxes = @()
                $chars = ''; $kinds = ''; $tos = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                elseif ($word -cin @('add')) { if ($pos + $used -eq 0) { $state = 21; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('remove', 'rm')) { if ($pos + $used -eq 0) { $state = 22; $seen = @() } else { $fill = $true } }
                elseif ($word -cin @('list')) { if ($pos + $used -eq 0) { $state = 23; $seen = @() } else { $fill = $true } }
                else { $fill = $true }
            }
            14 { # rich help run
                $maxes = @()
                $chars = ''; $kinds = ''; $tos = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            15 { # rich help completions
                $maxes = @()
                $chars = ''; $kinds = ''; $tos = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            16 { # rich help sync
                $maxes = @()
                $chars = ''; $kinds = ''; $tos = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            17 { # rich help secret-cmd
                $maxes = @()
                $chars = ''; $kinds = ''; $tos = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            18 { # rich remote help add
                $maxes = @()
                $chars = ''; $kinds = ''; $tos = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            19 { # rich remote help remove
                $maxes = @()
                $chars = ''; $kinds = ''; $tos = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            20 { # rich remote help list
                $maxes = @()
                $chars = ''; $kinds = ''; $tos = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            21 { # rich help remote add
                $maxes = @()
                $chars = ''; $kinds = ''; $tos = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            22 { # rich help remote remove
                $maxes = @()
                $chars = ''; $kinds = ''; $tos = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
            23 { # rich help remote list
                $maxes = @()
                $chars = ''; $kinds = ''; $tos = @()
                if ($dashes) { $fill = $true }
                elseif ($word -ceq '--') { $dashes = $true }
                elseif ($word.StartsWith('--')) { }
                elseif ($word.StartsWith('-') -and $word.Length -gt 1) { $cluster = $true }
                else { $fill = $true }
            }
        }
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
            0 { $chars = 'vchVS'; $kinds = 'fvffs'; $tos = @(0, 2, 4, 5, 5) }
            1 { $chars = 'jvh'; $kinds = 'vff'; $tos = @(1, 3, 5) }
            2 { $chars = 'vh'; $kinds = 'ff'; $tos = @(0, 2) }
            3 { $chars = 'vh'; $kinds = 'ff'; $tos = @(5, 7) }
            4 { $chars = 'vh'; $kinds = 'ff'; $tos = @(0, 2) }
            5 { $chars = 'qyvh'; $kinds = 'ffff'; $tos = @(2, 4, 5, 7) }
            6 { $chars = 'vh'; $kinds = 'ff'; $tos = @(1, 3) }
            8 { $chars = 'vh'; $kinds = 'ff'; $tos = @(0, 2) }
            9 { $chars = 'vh'; $kinds = 'ff'; $tos = @(0, 2) }
            10 { $chars = 'vh'; $kinds = 'ff'; $tos = @(0, 2) }
        }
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
                elseif ($opt -cin @('--features')) { & $hint file }
                elseif ($opt -cin @('--color')) { & $offer 'always' 'Always, even when "piped" — $HOME\x'; & $offer 'auto' 'Only on a terminal: it''s the default'; & $offer 'never' 'Never [ever]' }
            }
            4 {
                if ($opt -cin @('--color')) { & $offer 'always' 'Always, even when "piped" — $HOME\x'; & $offer 'auto' 'Only on a terminal: it''s the default'; & $offer 'never' 'Never [ever]' }
            }
            5 {
                if ($opt -cin @('--events')) { & $offer 'create' 'Something new'; & $offer 'remove' 'Something gone'; & $offer 'rename' 'Something moved' }
                elseif ($opt -cin @('--format')) { if ($kept -ne '') { & $offer 'text' 'For people'; & $offer 'json' 'For programs' } }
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
                & $offer '--verbose' 'Say more; repeat for more'; & $offer '-v' 'Say more; repeat for more'
                if (@(@(1) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'; & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y' }
                if (@(@(2) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--config' 'Read settings from <FILE>'; & $offer '-c' 'Read settings from <FILE>' }
                if (@(@(4) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--help' 'Print help'; & $offer '-h' 'Print help' }
                if (@(@(5) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--version' 'Print version'; & $offer '-V' 'Print version' }
                & $offer '--sync' 'Bring everything in line'; & $offer '--synchronise' 'Bring everything in line'; & $offer '-S' 'Bring everything in line'
            }
            1 {
                if (@(@(0) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--target' 'Where to put the results' }
                if (@(@(1) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--jobs' 'How many jobs at once'; & $offer '-j' 'How many jobs at once' }
                if (@(@(2) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--tag' 'A tag with a hostile name' }
                & $offer '--verbose' 'Say more; repeat for more'; & $offer '-v' 'Say more; repeat for more'
                if (@(@(4) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'; & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y' }
                if (@(@(5) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--help' 'Print help'; & $offer '-h' 'Print help' }
            }
            2 {
                & $offer '--verbose' 'Say more; repeat for more'; & $offer '-v' 'Say more; repeat for more'
                if (@(@(1) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'; & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y' }
                if (@(@(2) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--help' 'Print help'; & $offer '-h' 'Print help' }
            }
            3 {
                if (@(@(0) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--exec' 'The program to run' }
                if (@(@(1) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--user' 'As whom' }
                if (@(@(2) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--host' 'Where' }
                if (@(@(3) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--profile' 'Settings only the program knows, offered at run time' }
                & $offer '--features' 'Features to turn on, as a list, each offered once at run time'
                & $offer '--verbose' 'Say more; repeat for more'; & $offer '-v' 'Say more; repeat for more'
                if (@(@(6) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'; & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y' }
                if (@(@(7) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--help' 'Print help'; & $offer '-h' 'Print help' }
            }
            4 {
                & $offer '--verbose' 'Say more; repeat for more'; & $offer '-v' 'Say more; repeat for more'
                if (@(@(1) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'; & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y' }
                if (@(@(2) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--help' 'Print help'; & $offer '-h' 'Print help' }
            }
            5 {
                if (@(@(3) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--events' 'Which events to act on, as a list: create,remove' }
                if (@(@(1, 3) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--format=' 'How to report, given as --format=<FORMAT> only' }
                if (@(@(2, 3, 5) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--quiet' 'Say nothing'; & $offer '-q' 'Say nothing' }
                if (@(@(0, 1, 2, 3, 4, 5, 6, 7) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--dry-run' 'Only list what would change, alone' }
                if (@(@(3, 4) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '-y' 'Answer yes to everything' }
                if (@(@(2, 3) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--verbose' 'Say more; repeat for more'; & $offer '-v' 'Say more; repeat for more' }
                if (@(@(3, 6) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'; & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y' }
                if (@(@(3, 7) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--help' 'Print help'; & $offer '-h' 'Print help' }
            }
            6 {
                if (@(@(0) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--force' 'Do it anyway' }
                & $offer '--verbose' 'Say more; repeat for more'; & $offer '-v' 'Say more; repeat for more'
                if (@(@(2) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'; & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y' }
                if (@(@(3) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--help' 'Print help'; & $offer '-h' 'Print help' }
            }
            8 {
                & $offer '--verbose' 'Say more; repeat for more'; & $offer '-v' 'Say more; repeat for more'
                if (@(@(1) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'; & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y' }
                if (@(@(2) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--help' 'Print help'; & $offer '-h' 'Print help' }
            }
            9 {
                & $offer '--verbose' 'Say more; repeat for more'; & $offer '-v' 'Say more; repeat for more'
                if (@(@(1) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'; & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y' }
                if (@(@(2) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--help' 'Print help'; & $offer '-h' 'Print help' }
            }
            10 {
                & $offer '--verbose' 'Say more; repeat for more'; & $offer '-v' 'Say more; repeat for more'
                if (@(@(1) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--color' 'When to colour: it''s "up" to $you \ naïve [x]: y'; & $offer '--colour' 'When to colour: it''s "up" to $you \ naïve [x]: y' }
                if (@(@(2) | Where-Object { $seen -contains $_ }).Count -eq 0) { & $offer '--help' 'Print help'; & $offer '-h' 'Print help' }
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
