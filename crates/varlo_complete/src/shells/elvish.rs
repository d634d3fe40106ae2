//! The elvish completion script: an `edit:completion:arg-completer` that walks the words
//! through a state per command and puts candidates, with their help in the display.
use std::fmt::Write;

use varlo::{Command, ValueHint};

use super::comment;
use super::machine::{offered_flags, states, State};
use crate::quote::elvish as quote;
use crate::walk::{Node, Values};

pub(crate) fn script(cmd: &Command) -> String {
    let root = Node::root(cmd);
    let bin = root.path()[0];
    let states = states(&root);
    let mut s = String::new();
    let _ = write!(
        s,
        r#"# elvish completion for {bin_comment}
# Load it with: eval ({bin_comment} completions elvish | slurp)
use str
use path

set edit:completion:arg-completer[{bin}] = {{|@words|
    var cur = $words[-1]
    var before = $words[1..-1]
    # A value in the option's own word: the walk reads the option, candidates keep `--name=`.
    var kept = ''
    if (and (str:has-prefix $cur '--') (str:contains $cur '=')) {{
        set kept = (str:split &max=2 '=' $cur | take 1)'='
        set before = [$@before (str:trim-suffix $kept '=')]
        set cur = (str:trim-prefix $cur $kept)
    }}
    var state pos used skip = (num 0) (num 0) (num 0) (num 0)
    var dashes = $false
    var opt = ''
    var maxes = []
    # Counts a positional word; $maxes holds the positionals' word counts (0: all the rest;
    # -1: all the rest, options too, which ends the options like --).
    var fill = {{
        if (< $pos (count $maxes)) {{
            set used = (+ $used 1)
            var max = $maxes[$pos]
            if (< $max 0) {{ set dashes = $true }}
            if (and (> $max 0) (>= $used $max)) {{
                set pos = (+ $pos 1)
                set used = (num 0)
            }}
        }}
    }}
    var seen = []
    var again = ''
    var inline = $false
    # Reads a cluster of short flags: notes each option, moves to the state a subcommand's
    # flag names (the rest of the cluster is read there), and marks a value due when the last
    # takes one. $table maps each short name of the state to its kind (f flag, v with a
    # value, s subcommand) and its option number or state.
    var shorts = {{|rest table|
        var chars = [(str:split '' $rest)]
        var i = (num 0)
        for c $chars {{
            set i = (+ $i 1)
            if (not (has-key $table $c)) {{
                break
            }}
            var kind to = (all $table[$c])
            if (eq $kind s) {{
                if $inline {{
                    break
                }}
                set state pos used = (num $to) (num 0) (num 0)
                set seen = []
                if (< $i (count $chars)) {{
                    set again = '-'(str:join '' $chars[$i..])
                }}
                break
            }}
            set seen = [$@seen $to]
            if (eq $kind v) {{
                if (== $i (count $chars)) {{
                    set skip = (num 1)
                    set opt = '-'$c
                }} elif $inline {{
                    # The value is in the word at the cursor: complete it after the option.
                    set kept = '-'(str:join '' $chars[..$i])
                    set cur = (str:join '' $chars[$i..])
                    set skip = (num 1)
                    set opt = '-'$c
                }}
                break
            }}
        }}
    }}
    # Whether none of the options numbered in $blockers was given.
    var free = {{|@blockers|
        var given = $false
        for b $blockers {{
            if (has-value $seen $b) {{
                set given = $true
            }}
        }}
        not $given
    }}
    # The values before the last delimiter $d ($width bytes long) in the word stay as they are.
    var list = {{|d width|
        if (str:contains $cur $d) {{
            var at = (+ (str:last-index $cur $d) $width)
            set kept = $kept$cur[..$at]
            set cur = $cur[$at..]
        }}
    }}
    # A space follows a candidate, except `--name=`, whose value follows it.
    var offer = {{|value help|
        if (str:has-prefix $value $cur) {{
            var suffix = ' '
            if (str:has-suffix $value '=') {{
                set suffix = ''
            }}
            var display = $value
            if (not-eq $help '') {{
                set display = $value' -- '$help
            }}
            edit:complex-candidate $kept$value &display=$display &code-suffix=$suffix
        }}
    }}
    # Completes what a value hint names.
    var files = {{|dirs-only|
        edit:complete-filename $cur | each {{|c|
            if (and (str:has-prefix $c[stem] $cur) (or (not $dirs-only) (path:is-dir $c[stem]))) {{
                edit:complex-candidate $kept$c[stem] &display=$c[display] &code-suffix=$c[code-suffix]
            }}
        }}
    }}
    var hint = {{|kind|
        if (eq $kind file) {{
            $files $false
        }} elif (eq $kind dir) {{
            $files $true
        }} elif (eq $kind command) {{
            edit:complete-sudo sudo $cur | each {{|c| if (str:has-prefix $c $cur) {{ put $kept$c }} }}
        }} elif (eq $kind user) {{
            from-lines < /etc/passwd | each {{|line|
                var user = (str:split ':' $line | take 1)
                if (str:has-prefix $user $cur) {{ put $kept$user }}
            }}
        }} elif (eq $kind host) {{
            from-lines < /etc/hosts | each {{|line|
                var fields = [(str:fields (str:split '#' $line | take 1))]
                if (> (count $fields) 1) {{
                    for host $fields[1..] {{ if (str:has-prefix $host $cur) {{ put $kept$host }} }}
                }}
            }}
        }}
    }}
    var n = (num 0)
    # `again` holds the rest of a cluster whose flag moved to a subcommand.
    while (or (< $n (count $before)) (not-eq $again '')) {{
        var word = ''
        if (not-eq $again '') {{
            set word again = $again ''
        }} else {{
            set word = $before[$n]
            set n = (+ $n 1)
        }}
        if (> $skip 0) {{
            set skip = (- $skip 1)
            continue
        }}
        var head = (str:split &max=2 '=' $word | take 1)
"#,
        bin_comment = comment(bin),
        bin = quote(bin),
    );
    for (id, state) in states.iter().enumerate() {
        let maxes: Vec<String> = state.maxes.iter().map(isize::to_string).collect();
        let keyword = if id == 0 { "if" } else { "} elif" };
        let _ = writeln!(
            s,
            "        {keyword} (== $state {id}) {{ # {}",
            comment(&state.node.path().join(" "))
        );
        let _ = writeln!(s, "            set maxes = [{}]", maxes.join(" "));
        s.push_str("            if $dashes {\n                $fill\n");
        s.push_str("            } elif (eq $word '--') {\n                set dashes = $true\n");
        for (i, noted) in state.opts.iter().enumerate() {
            if noted.longs.is_empty() {
                continue;
            }
            let longs: Vec<String> = noted.longs.iter().map(|l| quote(l)).collect();
            let value = match state.valued.iter().find(|v| v.index == i) {
                Some(v) => format!(
                    "\n                set skip = (num {})\n                set opt = {}",
                    v.opt.value_words(),
                    quote(&v.noted)
                ),
                None => String::new(),
            };
            let _ = writeln!(
                s,
                "            }} elif (has-value [{longs}] $word) {{\n                set seen = [$@seen {i}]{value}\n            }} elif (and (str:contains $word '=') (has-value [{longs}] $head)) {{\n                set seen = [$@seen {i}]",
                longs = longs.join(" "),
            );
        }
        for m in &state.flag_moves {
            let longs: Vec<String> = m.longs.iter().map(|l| quote(l)).collect();
            let _ = writeln!(
                s,
                "            }} elif (has-value [{}] $word) {{\n                set state pos used = (num {}) (num 0) (num 0)\n                set seen = []",
                longs.join(" "),
                m.to
            );
        }
        s.push_str("            } elif (str:has-prefix $word '--') {\n");
        let _ = writeln!(
            s,
            "            }} elif (and (str:has-prefix $word '-') (> (count $word) 1)) {{\n                $shorts $word[1..] {}",
            shorts_table(state)
        );
        for (names, to) in &state.moves {
            let names: Vec<String> = names.iter().map(|n| quote(n)).collect();
            let _ = writeln!(
                s,
                "            }} elif (has-value [{}] $word) {{\n                if (== (+ $pos $used) 0) {{ set state = (num {to}); set seen = [] }} else {{ $fill }}",
                names.join(" ")
            );
        }
        s.push_str("            } else {\n                $fill\n            }\n");
    }
    s.push_str("        }\n    }\n\n");
    // A value straight after its short option (`-ofile`) in the word at the cursor.
    s.push_str("    if (and (== $skip 0) (not $dashes) (eq $kept '') (str:has-prefix $cur '-') (not (str:has-prefix $cur '--')) (> (count $cur) 2)) {\n        set inline = $true\n");
    for (id, state) in states.iter().enumerate() {
        if !state.valued.is_empty() {
            let _ = writeln!(
                s,
                "        if (== $state {id}) {{ $shorts $cur[1..] {} }}",
                shorts_table(state)
            );
        }
    }
    s.push_str("    }\n\n");

    s.push_str("    if (> $skip 0) {\n");
    let mut first = true;
    for (id, state) in states.iter().enumerate() {
        if state.valued.is_empty() {
            continue;
        }
        let keyword = if first { "if" } else { "} elif" };
        first = false;
        let _ = writeln!(s, "        {keyword} (== $state {id}) {{");
        for (i, v) in state.valued.iter().enumerate() {
            let keyword = if i == 0 { "if" } else { "} elif" };
            let names: Vec<String> = v.noted_names.iter().map(|n| quote(n)).collect();
            let _ = writeln!(
                s,
                "            {keyword} (has-value [{}] $opt) {{",
                names.join(" ")
            );
            // A value that comes only after `=` is not in a word of its own.
            let indent = if v.opt.requires_equals() {
                s.push_str("                if (not-eq $kept '') {\n");
                "                    "
            } else {
                "                "
            };
            if let (Some(d), Values::Choices(_)) = (v.opt.delimiter(), v.opt.values()) {
                let _ = writeln!(
                    s,
                    "{indent}$list {} {}",
                    quote(&d.to_string()),
                    d.len_utf8()
                );
            }
            values_code(&mut s, &v.opt.values(), indent);
            if v.opt.requires_equals() {
                s.push_str("                }\n");
            }
        }
        s.push_str("            }\n");
    }
    if !first {
        s.push_str("        }\n");
    }

    // `--name=` of an option without values takes nothing.
    s.push_str("    } elif (not-eq $kept '') {\n        nop\n");
    s.push_str("    } elif (and (not $dashes) (str:has-prefix $cur '-')) {\n");
    let mut first = true;
    for (id, state) in states.iter().enumerate() {
        let flags = offered_flags(state);
        if flags.is_empty() {
            continue;
        }
        let keyword = if first { "if" } else { "} elif" };
        first = false;
        let _ = writeln!(s, "        {keyword} (== $state {id}) {{");
        for (blockers, help, names) in flags {
            let help = quote(&help.unwrap_or_default());
            let _ = writeln!(
                s,
                "            if ($free{blockers}) {{",
                blockers = blockers.trim_end()
            );
            for name in names {
                let _ = writeln!(s, "                $offer {} {help}", quote(&name));
            }
            s.push_str("            }\n");
        }
    }
    if !first {
        s.push_str("        }\n");
    }

    s.push_str("    } else {\n");
    let mut first = true;
    for (id, node) in states.iter().map(|st| &st.node).enumerate() {
        let subs = node.offered_subcommands();
        let positionals = node.positionals();
        if subs.is_empty() && positionals.iter().all(|p| p.is_hidden()) {
            continue;
        }
        let keyword = if first { "if" } else { "} elif" };
        first = false;
        let _ = writeln!(s, "        {keyword} (== $state {id}) {{");
        if !subs.is_empty() {
            s.push_str("            if (and (not $dashes) (== (+ $pos $used) 0)) {\n");
            for sub in subs {
                let about = quote(&sub.about().unwrap_or_default());
                for name in sub.offered_names() {
                    let _ = writeln!(s, "                $offer {} {about}", quote(name));
                }
            }
            s.push_str("            }\n");
        }
        for (i, p) in positionals.iter().enumerate() {
            if !p.is_hidden() {
                // A positional that comes last is there only after `--`.
                let last = if p.is_last() { " $dashes" } else { "" };
                let _ = writeln!(s, "            if (and (== $pos {i}){last}) {{");
                values_code(&mut s, &p.values(), "                ");
                s.push_str("            }\n");
            }
        }
    }
    if !first {
        s.push_str("        }\n");
    }
    s.push_str("    }\n}\n");
    s
}

/// The state's short names as the script's `$shorts` reads them: a map from each to its kind
/// and number.
fn shorts_table(state: &State) -> String {
    let entries: Vec<String> = state
        .shorts
        .iter()
        .map(|(c, kind, to)| format!("&{}=[{} {to}]", quote(&c.to_string()), kind.letter()))
        .collect();
    if entries.is_empty() {
        return "[&]".to_owned();
    }
    let table = format!("[{}]", entries.join(" "));
    table
}

fn values_code(s: &mut String, values: &Values, indent: &str) {
    match values {
        Values::Choices(choices) => {
            for c in choices {
                let _ = writeln!(
                    s,
                    "{indent}$offer {} {}",
                    quote(&c.value),
                    quote(c.help.as_deref().unwrap_or_default())
                );
            }
        }
        Values::Hint(hint) => {
            if let Some(kind) = hint_name(*hint) {
                let _ = writeln!(s, "{indent}$hint {kind}");
            } else {
                let _ = writeln!(s, "{indent}nop");
            }
        }
    }
}

fn hint_name(hint: ValueHint) -> Option<&'static str> {
    Some(match hint {
        ValueHint::DirPath => "dir",
        ValueHint::CommandName | ValueHint::CommandWithArguments => "command",
        ValueHint::Username => "user",
        ValueHint::Hostname => "host",
        ValueHint::Other | ValueHint::CommandString | ValueHint::Url | ValueHint::EmailAddress => {
            return None
        }
        _ => "file",
    })
}
