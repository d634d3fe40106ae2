//! The zsh completion script, for compsys: a `#compdef` function that walks `words` up to
//! `CURRENT` through a state per command, then offers through `_describe` (names and values
//! with their help) and the compsys functions for paths, programs, users, hosts and URLs.
//!
//! It works both autoloaded from `fpath` (as `_prog`) and sourced after `compinit`.
use std::fmt::Write;

use varlo::{Command, ValueHint};

use super::function_name;
use super::machine::states;
use crate::walk::{Node, Values};

pub(crate) fn script(cmd: &Command) -> String {
    let root = Node::root(cmd);
    let bin = root.path()[0];
    let f = format!("_{}", function_name(bin));
    let states = states(&root);
    let mut s = String::new();
    let _ = write!(
        s,
        r#"#compdef {bin_word}

# Counts a positional word; $maxes holds the positionals' word counts (0: all the rest; -1:
# all the rest, options too, which ends the options like --).
{f}__fill() {{
    (( pos < ${{#maxes}} )) || return 0
    (( used++ ))
    if (( maxes[pos + 1] < 0 )); then
        dashes=1
    fi
    if (( maxes[pos + 1] > 0 && used >= maxes[pos + 1] )); then
        (( pos++ ))
        used=0
    fi
}}

# Reads a cluster of short flags; $2 holds those that take a value.
{f}__shorts() {{
    local rest=$1 c
    while [[ -n $rest ]]; do
        c=${{rest[1]}}
        rest=${{rest[2,-1]}}
        if [[ $2 == *"$c"* ]]; then
            if [[ -z $rest ]]; then
                skip=1
                opt=-$c
            fi
            return
        fi
    done
}}

# Completes what a value hint names.
{f}__hint() {{
    case $1 in
        file) _files ;;
        dir) _files -/ ;;
        program) _files -g '*(-*)' ;;
        command) _command_names -e ;;
        user) _users ;;
        host) _hosts ;;
        url) _urls ;;
    esac
}}

{f}() {{
    local state=0 pos=0 used=0 dashes=0 skip=0 opt= word ret=1 kept=0
    local -a maxes items before
    before=("${{(@Q)words[2,CURRENT-1]}}")
    # A value in the option's own word: the walk reads the option, compset keeps `--name=`.
    if [[ $PREFIX == --*=* ]]; then
        before+=("${{PREFIX%%=*}}")
        kept=1
    fi
    for word in "${{before[@]}}"; do
        if (( skip > 0 )); then
            (( skip-- ))
            continue
        fi
        case $state in
"#,
        bin_word = quote(bin),
    );
    for (id, state) in states.iter().enumerate() {
        let maxes: Vec<String> = state.maxes.iter().map(isize::to_string).collect();
        let _ = writeln!(
            s,
            "        {id}) # {}",
            comment(&state.node.path().join(" "))
        );
        let _ = writeln!(s, "            maxes=({})", maxes.join(" "));
        let _ = writeln!(
            s,
            "            if (( dashes )); then {f}__fill; continue; fi"
        );
        s.push_str("            case $word in\n                --) dashes=1 ;;\n");
        for v in state.valued.iter().filter(|v| !v.longs.is_empty()) {
            let longs: Vec<String> = v.longs.iter().map(|l| quote(l)).collect();
            let _ = writeln!(
                s,
                "                {}) skip={}; opt={} ;;",
                longs.join("|"),
                v.opt.value_words(),
                quote(&v.noted)
            );
        }
        s.push_str("                --*) ;;\n");
        let _ = writeln!(
            s,
            "                -?*) {f}__shorts \"${{word#-}}\" {} ;;",
            quote(&state.value_shorts)
        );
        for (names, to) in &state.moves {
            let names: Vec<String> = names.iter().map(|n| quote(n)).collect();
            let _ = writeln!(
                s,
                "                {}) if (( pos + used == 0 )); then state={to}; else {f}__fill; fi ;;",
                names.join("|")
            );
        }
        let _ = writeln!(s, "                *) {f}__fill ;;\n            esac ;;");
    }
    s.push_str("        esac\n    done\n\n");
    s.push_str("    if (( skip > 0 )); then\n        (( kept )) && compset -P '*='\n        case $state in\n");
    for (id, state) in states.iter().enumerate() {
        if state.valued.is_empty() {
            continue;
        }
        let _ = writeln!(s, "        {id}) case $opt in");
        for v in &state.valued {
            let names: Vec<String> = v.noted_names.iter().map(|n| quote(n)).collect();
            let _ = writeln!(
                s,
                "            {}) {} ;;",
                names.join("|"),
                values_code(&f, &v.opt.values(), &v.opt.value_name())
            );
        }
        s.push_str("            esac ;;\n");
    }
    s.push_str("        esac\n        return ret\n    fi\n");
    // `--name=` of an option without values takes nothing.
    s.push_str("    (( kept )) && return ret\n");
    s.push_str("    if [[ $PREFIX == -* ]] && (( !dashes )); then\n        case $state in\n");
    for (id, node) in states.iter().map(|st| &st.node).enumerate() {
        let mut items = Vec::new();
        for opt in node.offered_options() {
            let help = opt.help();
            let names = opt
                .longs()
                .iter()
                .map(|l| format!("--{l}"))
                .chain(opt.shorts().iter().map(|c| format!("-{c}")))
                .collect::<Vec<_>>();
            items.extend(names.iter().map(|n| item(n, help.as_deref())));
        }
        if !items.is_empty() {
            let _ = writeln!(
                s,
                "        {id}) items=({}); _describe -t options option items && ret=0 ;;",
                items.join(" ")
            );
        }
    }
    s.push_str("        esac\n        return ret\n    fi\n    case $state in\n");
    for (id, node) in states.iter().map(|st| &st.node).enumerate() {
        let mut body = String::new();
        let mut subs = Vec::new();
        for sub in node.offered_subcommands() {
            let about = sub.about();
            subs.extend(
                sub.offered_names()
                    .iter()
                    .map(|n| item(n, about.as_deref())),
            );
        }
        if !subs.is_empty() {
            let _ = write!(
                body,
                "if (( !dashes && pos + used == 0 )); then items=({}); _describe -t commands command items && ret=0; fi; ",
                subs.join(" ")
            );
        }
        let positionals = node.positionals();
        if !positionals.is_empty() {
            body.push_str("case $pos in ");
            for (i, p) in positionals.iter().enumerate() {
                if !p.is_hidden() {
                    let code = values_code(&f, &p.values(), &p.value_name());
                    // A positional that comes last is there only after `--`.
                    let code = if p.is_last() {
                        format!("if (( dashes )); then {code}; fi")
                    } else {
                        code
                    };
                    let _ = write!(body, "{i}) {code} ;; ");
                }
            }
            body.push_str("esac");
        }
        if !body.is_empty() {
            let _ = writeln!(s, "        {id}) {} ;;", body.trim_end_matches("; "));
        }
    }
    let _ = write!(
        s,
        r#"    esac
    return ret
}}

if [[ $zsh_eval_context[-1] == loadautofunc ]]; then
    {f} "$@"
else
    compdef {f} {bin_word}
fi
"#,
        bin_word = quote(bin)
    );
    s
}

/// One `_describe` entry: the name with its colons escaped, then the description; both
/// lose a backslash to `_describe`, so theirs are doubled.
fn item(name: &str, help: Option<&str>) -> String {
    let name = name.replace('\\', r"\\").replace(':', r"\:");
    match help {
        Some(h) => quote(&format!("{name}:{}", h.replace('\\', r"\\"))),
        None => quote(&name),
    }
}

fn values_code(f: &str, values: &Values, value_name: &str) -> String {
    match values {
        Values::Choices(choices) => {
            let items: Vec<String> = choices
                .iter()
                .map(|c| item(&c.value, c.help.as_deref()))
                .collect();
            format!(
                "items=({}); _describe -t values {} items && ret=0",
                items.join(" "),
                quote(value_name)
            )
        }
        Values::Hint(hint) => match hint_name(*hint) {
            Some(name) => format!("{f}__hint {name} && ret=0"),
            None => format!("_message -e values {}", quote(value_name)),
        },
    }
}

fn hint_name(hint: ValueHint) -> Option<&'static str> {
    Some(match hint {
        ValueHint::DirPath => "dir",
        ValueHint::ExecutablePath => "program",
        ValueHint::CommandName | ValueHint::CommandWithArguments => "command",
        ValueHint::Username => "user",
        ValueHint::Hostname => "host",
        ValueHint::Url => "url",
        ValueHint::Other | ValueHint::CommandString | ValueHint::EmailAddress => return None,
        _ => "file",
    })
}

/// `text` as one zsh word, in single quotes where it needs any.
fn quote(text: &str) -> String {
    let plain = !text.is_empty()
        && text
            .chars()
            .all(|c| c.is_ascii_alphanumeric() || "-_./+,@%".contains(c));
    if plain {
        text.to_owned()
    } else {
        format!("'{}'", text.replace('\'', r"'\''"))
    }
}

/// `text` made safe for a comment: one line.
fn comment(text: &str) -> String {
    text.replace(['\n', '\r'], " ")
}
