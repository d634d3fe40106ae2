//! The bash completion script: one function, registered with `complete -F`, that walks
//! `COMP_WORDS` up to `COMP_CWORD` through a state per command and fills `COMPREPLY`.
//!
//! It needs nothing but bash; when the bash-completion package is loaded its `_filedir` and
//! `_known_hosts_real` complete paths and hosts, else `compgen` does.
use std::fmt::Write;

use varlo::{Command, ValueHint};

use super::machine::{offered_flags, states, State};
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
        r#"# bash completion for {bin_comment}
# Source it, or put it where bash-completion finds completions ("{bin_comment}").

# Adds the words among "$@" that start with the word at the cursor, quoted for the line.
{f}__offer() {{
    local word quoted
    for word in "$@"; do
        if [[ $word == "$cur"* ]]; then
            printf -v quoted %q "$word"
            COMPREPLY+=("$kept$quoted")
        fi
    done
}}

# Completes what a value hint names.
{f}__hint() {{
    local first=${{#COMPREPLY[@]}} k
    case $1 in
        file)
            if declare -F _filedir >/dev/null; then _filedir; else
                compopt -o filenames 2>/dev/null
                local IFS=$'\n'
                COMPREPLY+=($(compgen -f -- "$cur"))
            fi ;;
        dir)
            if declare -F _filedir >/dev/null; then _filedir -d; else
                compopt -o filenames 2>/dev/null
                local IFS=$'\n'
                COMPREPLY+=($(compgen -d -- "$cur"))
            fi ;;
        command) local IFS=$'\n'; COMPREPLY+=($(compgen -c -- "$cur")) ;;
        user) local IFS=$'\n'; COMPREPLY+=($(compgen -u -- "$cur")) ;;
        host)
            if declare -F _known_hosts_real >/dev/null; then _known_hosts_real -- "$cur"; else
                local IFS=$'\n'
                COMPREPLY+=($(compgen -A hostname -- "$cur"))
            fi ;;
    esac
    for ((k = first; k < ${{#COMPREPLY[@]}}; k++)); do
        COMPREPLY[k]=$kept${{COMPREPLY[k]}}
    done
}}

# Counts a positional word; "$@" are the positionals' word counts (0: all the rest; -1: all
# the rest, options too, which ends the options like --).
{f}__fill() {{
    local max=${{@:pos+1:1}}
    [[ -z $max ]] && return
    ((used++))
    if ((max < 0)); then
        dashes=1
    fi
    if ((max > 0 && used >= max)); then
        ((pos++))
        used=0
    fi
}}

# Reads a cluster of short flags: notes each option, moves to the state a subcommand's flag
# names (the rest of the cluster is read there), and marks a value due when the last takes
# one. The state's table follows: character, kind (f flag, v with a value, s subcommand),
# option number or state, for each.
{f}__shorts() {{
    local rest=$1 c k
    shift
    while [[ -n $rest ]]; do
        c=${{rest:0:1}}
        rest=${{rest:1}}
        for ((k = 1; k < $#; k += 3)); do
            [[ ${{!k}} == "$c" ]] && break
        done
        ((k < $#)) || return
        local kind=${{@:k+1:1}} to=${{@:k+2:1}}
        case $kind in
            s)
                ((inline)) && return
                state=$to pos=0 used=0 seen=
                [[ -n $rest ]] && again=-$rest
                return ;;
            v)
                seen+=" $to "
                if [[ -z $rest ]]; then
                    skip=1
                    opt=-$c
                elif ((inline)); then
                    # The value is in the word at the cursor: complete it after the option.
                    kept=${{cur%"$rest"}}
                    cur=$rest
                    skip=1
                    opt=-$c
                fi
                return ;;
            *) seen+=" $to " ;;
        esac
    done
}}

# Offers the names after $1 unless one of the options numbered in $1 was given.
{f}__option() {{
    local b
    for b in $1; do
        [[ $seen == *" $b "* ]] && return
    done
    shift
    {f}__offer "$@"
}}

# The values before the last $1 in the word at the cursor are kept; the rest is completed.
{f}__list() {{
    if [[ $cur == *"$1"* ]]; then
        local quoted
        printf -v quoted %q "${{cur%"$1"*}}$1"
        kept+=$quoted
        cur=${{cur##*"$1"}}
    fi
}}

# Removes the quoting the word at the cursor has so far.
{f}__unquote() {{
    local in=$1 out= c
    case $in in
        \'*) in=${{in#\'}}; cur=${{in%\'}}; return ;;
        \"*) in=${{in#\"}}; in=${{in%\"}} ;;
    esac
    while [[ -n $in ]]; do
        c=${{in:0:1}}
        in=${{in:1}}
        if [[ $c == \\ && -n $in ]]; then
            c=${{in:0:1}}
            in=${{in:1}}
        fi
        out+=$c
    done
    cur=$out
}}

{f}() {{
    # bash splits words at the characters of COMP_WORDBREAKS (`--name=value`, `host:path`);
    # the walk reads them joined again, as the program will see them.
    local -a words=()
    local line=${{COMP_LINE:0:COMP_POINT}} word i
    for ((i = 0; i <= COMP_CWORD; i++)); do
        word=${{COMP_WORDS[i]}}
        if ((i == 0)) || [[ $line == [[:space:]]* ]]; then
            line=${{line#"${{line%%[![:space:]]*}}"}}
            words+=("$word")
        else
            words[${{#words[@]}} - 1]+=$word
        fi
        line=${{line#"$word"}}
    done
    local cur=${{words[${{#words[@]}} - 1]}}
    # Readline replaces only what follows the last break character: `lead` is the rest.
    local raw=${{COMP_WORDS[COMP_CWORD]}} lead
    if [[ ${{#raw}} == 1 && $COMP_WORDBREAKS == *"$raw"* ]]; then
        lead=$cur
    else
        lead=${{cur%"$raw"}}
    fi
    local -a before=("${{words[@]:1:${{#words[@]}} - 2}}")
    # A value in the option's own word: the walk reads the option, candidates keep `--name=`.
    local kept=
    if [[ $cur == --*=* ]]; then
        kept=${{cur%%=*}}=
        before+=("${{kept%=}}")
        cur=${{cur#"$kept"}}
    fi
    local state=0 pos=0 used=0 dashes=0 skip=0 opt= seen= again= n=0 inline=0
    COMPREPLY=()
    # `again` holds the rest of a cluster whose flag moved to a subcommand.
    while ((n < ${{#before[@]}})) || [[ -n $again ]]; do
        if [[ -n $again ]]; then
            word=$again again=
        else
            word=${{before[n]}}
            ((n++))
        fi
        if ((skip > 0)); then
            ((skip--))
            continue
        fi
        case $state in
"#,
        bin_comment = comment(bin),
    );
    for (id, state) in states.iter().enumerate() {
        let fill = fill_call(&f, state);
        let path = state.node.path().join(" ");
        let _ = writeln!(s, "        {id}) # {}", comment(&path));
        let _ = writeln!(s, "            if ((dashes)); then {fill}; continue; fi");
        word_case(&mut s, &f, state, quote, &fill);
    }
    s.push_str("        esac\n    done\n\n");
    let _ = writeln!(s, "    {f}__unquote \"$cur\"");
    // A value straight after its short option (`-ofile`) in the word at the cursor.
    s.push_str("    if ((skip == 0 && !dashes)) && [[ $cur == -[!-]?* ]]; then\n        inline=1\n        case $state in\n");
    for (id, state) in states.iter().enumerate() {
        if !state.valued.is_empty() {
            let _ = writeln!(
                s,
                "            {id}) {f}__shorts \"${{cur#-}}\"{} ;;",
                shorts_table(state, quote)
            );
        }
    }
    s.push_str("        esac\n    fi\n");
    let _ = writeln!(s, "    {f}__at");
    s.push_str("    local k\n    for k in \"${!COMPREPLY[@]}\"; do\n        COMPREPLY[k]=${COMPREPLY[k]#\"$lead\"}\n    done\n");
    // `--name=` goes on with its value, no space after it.
    s.push_str("    if ((${#COMPREPLY[@]} == 1)) && [[ ${COMPREPLY[0]} == *= ]]; then\n        compopt -o nospace 2>/dev/null\n    fi\n}\n\n");
    let _ = writeln!(
        s,
        "# Offers what fits the word at the cursor where the walk stopped.\n{f}__at() {{"
    );
    s.push_str("    if ((skip > 0)); then\n        case $state in\n");
    for (id, state) in states.iter().enumerate() {
        if state.valued.is_empty() {
            continue;
        }
        let _ = writeln!(s, "        {id}) case $opt in");
        for v in &state.valued {
            let names: Vec<String> = v.noted_names.iter().map(|n| quote(n)).collect();
            let mut code = values_code(&f, &v.opt.values());
            if let (Some(d), Values::Choices(_)) = (v.opt.delimiter(), v.opt.values()) {
                code = format!("{f}__list {}; {code}", quote(&d.to_string()));
            }
            // A value that comes only after `=` is not in a word of its own.
            if v.opt.requires_equals() {
                code = format!("if [[ -n $kept ]]; then {code}; fi");
            }
            let _ = writeln!(s, "            {}) {code} ;;", names.join("|"));
        }
        s.push_str("            esac ;;\n");
    }
    s.push_str("        esac\n        return\n    fi\n");
    s.push_str("    if [[ $cur == -* ]] && ((!dashes)); then\n        case $state in\n");
    for (id, state) in states.iter().enumerate() {
        let calls: Vec<String> = offered_flags(state)
            .into_iter()
            .map(|(blockers, _, names)| {
                let names: Vec<String> = names.iter().map(|n| quote(n)).collect();
                format!("{f}__option {} {}", quote(&blockers), names.join(" "))
            })
            .collect();
        if !calls.is_empty() {
            let _ = writeln!(s, "        {id}) {} ;;", calls.join("; "));
        }
    }
    s.push_str("        esac\n        return\n    fi\n");
    s.push_str("    case $state in\n");
    for (id, node) in states.iter().map(|st| &st.node).enumerate() {
        let mut body = String::new();
        let names: Vec<String> = node
            .offered_subcommands()
            .iter()
            .flat_map(|sub| sub.offered_names())
            .map(quote)
            .collect();
        if !names.is_empty() {
            let _ = write!(
                body,
                "if ((!dashes && pos + used == 0)); then {f}__offer {}; fi; ",
                names.join(" ")
            );
        }
        let positionals = node.positionals();
        if !positionals.is_empty() {
            body.push_str("case $pos in ");
            for (i, p) in positionals.iter().enumerate() {
                if !p.is_hidden() {
                    let code = values_code(&f, &p.values());
                    // A positional that comes last is there only after `--`.
                    let code = if p.is_last() {
                        format!("if ((dashes)); then {code}; fi")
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
    s.push_str("    esac\n}\n\n");
    let _ = writeln!(s, "complete -F {f} {}", quote(bin));
    s
}

fn fill_call(f: &str, state: &State) -> String {
    let mut call = format!("{f}__fill");
    for max in &state.maxes {
        let _ = write!(call, " {max}");
    }
    call
}

fn values_code(f: &str, values: &Values) -> String {
    match values {
        Values::Choices(choices) => {
            let quoted: Vec<String> = choices.iter().map(|c| quote(&c.value)).collect();
            format!("{f}__offer {}", quoted.join(" "))
        }
        Values::Hint(hint) => match hint_name(*hint) {
            Some(name) => format!("{f}__hint {name}"),
            None => ":".to_owned(),
        },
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

/// `text` as one bash word, in single quotes where it needs any.
fn quote(text: &str) -> String {
    let plain = !text.is_empty()
        && text
            .chars()
            .all(|c| c.is_ascii_alphanumeric() || "-_./=+,@%".contains(c));
    if plain {
        text.to_owned()
    } else {
        crate::quote::posix(text)
    }
}
