//! The zsh completion script, for compsys: a `#compdef` function that walks `words` up to
//! `CURRENT` through a state per command, then offers through `_describe` (names and values
//! with their help) and the compsys functions for paths, programs, users, hosts and URLs.
//!
//! It works both autoloaded from `fpath` (as `_prog`) and sourced after `compinit`.
use std::fmt::Write;

use varlo::{Command, ValueHint};

use super::machine::{offered_flags, states};
use super::sh_case::{shorts_table, word_case};
use super::{comment, function_name};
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

# Reads a cluster of short flags: notes each option, moves to the state a subcommand's flag
# names (the rest of the cluster is read there), and marks a value due when the last takes
# one. The state's table follows: character, kind (f flag, v with a value, s subcommand),
# option number or state, for each.
{f}__shorts() {{
    local rest=$1 c k kind to
    shift
    while [[ -n $rest ]]; do
        c=${{rest[1]}}
        rest=${{rest[2,-1]}}
        for (( k = 1; k < $#; k += 3 )); do
            [[ ${{@[k]}} == "$c" ]] && break
        done
        (( k < $# )) || return 0
        kind=${{@[k+1]}} to=${{@[k+2]}}
        case $kind in
            s)
                (( inline )) && return 0
                state=$to pos=0 used=0 seen=
                [[ -n $rest ]] && again=-$rest
                return 0 ;;
            v)
                seen+=" $to "
                if [[ -z $rest ]]; then
                    skip=1
                    opt=-$c
                elif (( inline )); then
                    # The value is in the word at the cursor: it is completed after the
                    # option, which the caller moves out of PREFIX (a change made here would
                    # not outlive this function).
                    cut=$(( $#PREFIX - $#rest ))
                    skip=1
                    opt=-$c
                fi
                return 0 ;;
            *) seen+=" $to " ;;
        esac
    done
}}

# Adds the entries after $2 to those offered (`n` in $2: with no space after) unless one of
# the options numbered in $1 was given.
{f}__option() {{
    local b
    for b in ${{=1}}; do
        [[ $seen == *" $b "* ]] && return 0
    done
    if [[ $2 == n ]]; then
        unspaced+=("${{@[3,-1]}}")
    else
        items+=("${{@[3,-1]}}")
    fi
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
    local state=0 pos=0 used=0 dashes=0 skip=0 opt= word ret=1 kept=0 seen= again= n=1 inline=0 cut=0
    local -a maxes items unspaced before
    before=("${{(@Q)words[2,CURRENT-1]}}")
    # A value in the option's own word: the walk reads the option, compset keeps `--name=`.
    if [[ $PREFIX == --*=* ]]; then
        before+=("${{PREFIX%%=*}}")
        kept=1
    fi
    # `again` holds the rest of a cluster whose flag moved to a subcommand.
    while (( n <= $#before )) || [[ -n $again ]]; do
        if [[ -n $again ]]; then
            word=$again again=
        else
            word=${{before[n]}}
            (( n++ ))
        fi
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
        word_case(&mut s, &f, state, quote, &format!("{f}__fill"));
    }
    s.push_str("        esac\n    done\n\n");
    // A value straight after its short option (`-ofile`) in the word at the cursor.
    s.push_str("    if (( skip == 0 && !dashes && !kept )) && [[ ${(Q)PREFIX} == -[!-]?* ]]; then\n        inline=1\n        case $state in\n");
    for (id, state) in states.iter().enumerate() {
        if !state.valued.is_empty() {
            let _ = writeln!(
                s,
                "            {id}) {f}__shorts \"${{${{(Q)PREFIX}}#-}}\"{} ;;",
                shorts_table(state, quote)
            );
        }
    }
    s.push_str("        esac\n        (( cut )) && compset -p $cut\n    fi\n");
    s.push_str("    if (( skip > 0 )); then\n        (( kept )) && compset -P '*='\n        case $state in\n");
    for (id, state) in states.iter().enumerate() {
        if state.valued.is_empty() {
            continue;
        }
        let _ = writeln!(s, "        {id}) case $opt in");
        for v in &state.valued {
            let names: Vec<String> = v.noted_names.iter().map(|n| quote(n)).collect();
            let mut code = values_code(&f, &v.opt.values(), &v.opt.value_name());
            if let (Some(d), Values::Choices(_)) = (v.opt.delimiter(), v.opt.values()) {
                // The values before the last delimiter stay as they are.
                let pattern = format!("*{}", glob_quote(d));
                code = format!("compset -P {}; {code}", quote(&pattern));
            }
            // A value that comes only after `=` is not in a word of its own.
            if v.opt.requires_equals() {
                code = format!("if (( kept )); then {code}; fi");
            }
            let _ = writeln!(s, "            {}) {code} ;;", names.join("|"));
        }
        s.push_str("            esac ;;\n");
    }
    s.push_str("        esac\n        return ret\n    fi\n");
    // `--name=` of an option without values takes nothing.
    s.push_str("    (( kept )) && return ret\n");
    s.push_str("    if [[ $PREFIX == -* ]] && (( !dashes )); then\n        case $state in\n");
    for (id, state) in states.iter().enumerate() {
        let calls: Vec<String> = offered_flags(state)
            .into_iter()
            .map(|(blockers, help, names)| {
                let spacing = if names.iter().any(|n| n.ends_with('=')) {
                    "n"
                } else {
                    "s"
                };
                let entries: Vec<String> = names.iter().map(|n| item(n, help.as_deref())).collect();
                format!(
                    "{f}__option {} {spacing} {}",
                    quote(&blockers),
                    entries.join(" ")
                )
            })
            .collect();
        if !calls.is_empty() {
            let _ = writeln!(
                s,
                "        {id}) {}; _describe -t options option items -- unspaced -S '' && ret=0 ;;",
                calls.join("; ")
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

/// `c` matched as itself in a pattern.
fn glob_quote(c: char) -> String {
    if !r"*?[]<>()|^#~\".contains(c) {
        c.to_string()
    } else {
        format!("\\{c}")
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
        crate::quote::posix(text)
    }
}
