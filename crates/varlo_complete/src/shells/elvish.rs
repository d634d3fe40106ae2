//! The elvish completion script: an `edit:completion:arg-completer` that walks the words
//! through a state per command and puts candidates, with their help in the display.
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
    # Reads a cluster of short flags; $with-values holds those that take a value.
    var shorts = {{|rest with-values|
        var chars = [(str:split '' $rest)]
        var i = (num 0)
        for c $chars {{
            set i = (+ $i 1)
            if (str:contains $with-values $c) {{
                if (== $i (count $chars)) {{
                    set skip = (num 1)
                    set opt = '-'$c
                }}
                break
            }}
        }}
    }}
    var offer = {{|value help|
        if (str:has-prefix $value $cur) {{
            if (eq $help '') {{
                put $kept$value
            }} else {{
                edit:complex-candidate $kept$value &display=$value' -- '$help
            }}
        }}
    }}
    # Completes what a value hint names.
    var files = {{|dirs-only|
        edit:complete-filename $cur | each {{|c|
            if (or (not $dirs-only) (path:is-dir $c[stem])) {{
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
    for word $before {{
        if (> $skip 0) {{
            set skip = (- $skip 1)
            continue
        }}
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
        for v in state.valued.iter().filter(|v| !v.longs.is_empty()) {
            let longs: Vec<String> = v.longs.iter().map(|l| quote(l)).collect();
            let _ = writeln!(
                s,
                "            }} elif (has-value [{}] $word) {{\n                set skip = (num {})\n                set opt = {}",
                longs.join(" "),
                v.opt.value_words(),
                quote(&v.noted)
            );
        }
        s.push_str("            } elif (str:has-prefix $word '--') {\n");
        let _ = writeln!(
            s,
            "            }} elif (and (str:has-prefix $word '-') (> (count $word) 1)) {{\n                $shorts $word[1..] {}",
            quote(&state.value_shorts)
        );
        for (names, to) in &state.moves {
            let names: Vec<String> = names.iter().map(|n| quote(n)).collect();
            let _ = writeln!(
                s,
                "            }} elif (has-value [{}] $word) {{\n                if (== (+ $pos $used) 0) {{ set state = (num {to}) }} else {{ $fill }}",
                names.join(" ")
            );
        }
        s.push_str("            } else {\n                $fill\n            }\n");
    }
    s.push_str("        }\n    }\n\n");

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
            values_code(&mut s, &v.opt.values(), "                ");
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
    for (id, node) in states.iter().map(|st| &st.node).enumerate() {
        let opts = node.offered_options();
        if opts.is_empty() {
            continue;
        }
        let keyword = if first { "if" } else { "} elif" };
        first = false;
        let _ = writeln!(s, "        {keyword} (== $state {id}) {{");
        for opt in opts {
            let help = quote(&opt.help().unwrap_or_default());
            for long in opt.longs() {
                let _ = writeln!(
                    s,
                    "            $offer {} {help}",
                    quote(&format!("--{long}"))
                );
            }
            for short in opt.shorts() {
                let _ = writeln!(
                    s,
                    "            $offer {} {help}",
                    quote(&format!("-{short}"))
                );
            }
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

/// `text` as an elvish string: single quotes, where only `'` is special (doubled).
fn quote(text: &str) -> String {
    format!("'{}'", text.replace('\'', "''"))
}

/// `text` made safe for a comment: one line.
fn comment(text: &str) -> String {
    text.replace(['\n', '\r'], " ")
}
