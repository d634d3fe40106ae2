//! The fish completion script: `complete -c` entries, each under a condition that asks one
//! walk of the command line (a state per command) where the cursor is.
use std::fmt::Write;

use varlo::{Command, ValueHint};

use super::machine::{states, Short, State};
use super::{comment, function_name};
use crate::walk::{Node, Opt, Values};

pub(crate) fn script(cmd: &Command) -> String {
    let root = Node::root(cmd);
    let bin = root.path()[0];
    let f = format!("__{}", function_name(bin));
    let c = quote(bin);
    let states = states(&root);
    let mut s = String::new();
    let _ = write!(
        s,
        r#"# fish completion for {bin_comment}

# Offers the values of a list given in one word (`a,b`): each after the values before the
# last delimiter $argv[1]; the rest of the arguments are the values, with their help after a
# tab.
function {f}_list
    set -l value (string replace -r -- '^--[^=]*=' '' (commandline -ct))
    set -l d (string escape --style=regex -- $argv[1])
    set -l head (string match -r -- "^.*$d" $value)
    for v in $argv[2..-1]
        printf '%s\n' "$head$v"
    end
end

# Walks the words before the cursor; prints the state, the positional and the words it has,
# whether `--` came, how many values are due and for which option, then the numbers of the
# options given in the state.
function {f}_walk
    # Every entry's condition asks; the line is walked once.
    set -l line (commandline -cp)
    if set -q {f}_walked; and test "$line" = "${f}_walked[1]"
        printf '%s\n' ${f}_walked[2..-1]
        return
    end
    set -l state 0
    set -l pos 0
    set -l used 0
    set -l dashes 0
    set -l skip 0
    set -l opt -1
    set -l seen
    # A value in the option's own word: the walk reads the option; fish keeps `--name=`.
    set -l kept (string match -r -- '^(--[^=]+)=' (commandline -ct))[2]
    set -l words (commandline -opc)[2..-1] $kept
    set -l n 1
    # The rest of a cluster whose flag moved to a subcommand, read there.
    set -l again
    set -l word
    while test $n -le (count $words); or test -n "$again"
        if test -n "$again"
            set word $again
            set again
        else
            set word $words[$n]
            set n (math $n + 1)
        end
        if test $skip -gt 0
            set skip (math $skip - 1)
            continue
        end
        set -l fill 0
        set -l cluster 0
        set -l maxes
        # The state's short names: characters, kinds (f flag, v with a value, s subcommand),
        # option numbers or states.
        set -l chars
        set -l kinds
        set -l tos
        switch $state
"#,
        bin_comment = comment(bin),
    );
    for (id, state) in states.iter().enumerate() {
        let _ = writeln!(
            s,
            "            case {id} # {}",
            comment(&state.node.path().join(" "))
        );
        let maxes: Vec<String> = state.maxes.iter().map(isize::to_string).collect();
        if !maxes.is_empty() {
            let _ = writeln!(s, "                set maxes {}", maxes.join(" "));
        }
        if !state.shorts.is_empty() {
            let mut chars = Vec::new();
            let mut kinds = Vec::new();
            let mut tos = Vec::new();
            for (c, kind, to) in &state.shorts {
                chars.push(quote(&c.to_string()));
                kinds.push(kind.letter().to_string());
                tos.push(to.to_string());
            }
            let _ = writeln!(
                s,
                "                set chars {}\n                set kinds {}\n                set tos {}",
                chars.join(" "),
                kinds.join(" "),
                tos.join(" ")
            );
        }
        s.push_str("                if test $dashes = 1\n                    set fill 1\n");
        s.push_str("                else\n                    switch $word\n");
        s.push_str("                        case --\n                            set dashes 1\n");
        // Fish notes an option by its number among the node's options.
        for (i, noted) in state.opts.iter().enumerate() {
            if noted.longs.is_empty() {
                continue;
            }
            let longs: Vec<String> = noted.longs.iter().map(|l| quote(l)).collect();
            let inline: Vec<String> = noted
                .longs
                .iter()
                .map(|l| quote(&format!("{l}=*")))
                .collect();
            let value = match state.valued.iter().find(|v| v.index == i) {
                Some(v) => format!(
                    "\n                            set skip {}\n                            set opt {i}",
                    v.opt.value_words()
                ),
                None => String::new(),
            };
            let _ = writeln!(
                s,
                "                        case {}\n                            set -a seen {i}{value}\n                        case {}\n                            set -a seen {i}",
                longs.join(" "),
                inline.join(" "),
            );
        }
        for m in &state.flag_moves {
            let longs: Vec<String> = m.longs.iter().map(|l| quote(l)).collect();
            let _ = writeln!(
                s,
                "                        case {}\n                            set state {}\n                            set pos 0\n                            set used 0\n                            set seen",
                longs.join(" "),
                m.to
            );
        }
        s.push_str("                        case '--*'\n");
        s.push_str(
            "                        case '-?*'\n                            set cluster 1\n",
        );
        for (names, to) in &state.moves {
            let names: Vec<String> = names.iter().map(|n| quote(n)).collect();
            let _ = writeln!(
                s,
                "                        case {}\n                            if test $pos -eq 0 -a $used -eq 0\n                                set state {to}\n                                set seen\n                            else\n                                set fill 1\n                            end",
                names.join(" ")
            );
        }
        s.push_str("                        case '*'\n                            set fill 1\n");
        s.push_str("                    end\n                end\n");
    }
    let _ = write!(
        s,
        r#"        end
        if test $cluster = 1
            set -l cs (string split '' -- (string sub -s 2 -- $word))
            for k in (seq (count $cs))
                set -l i (contains -i -- $cs[$k] $chars)
                test -n "$i"; or break
                if test $kinds[$i] = s
                    set state $tos[$i]
                    set pos 0
                    set used 0
                    set seen
                    if test $k -lt (count $cs)
                        set again -(string join '' -- $cs[(math $k + 1)..-1])
                    end
                    break
                end
                set -a seen $tos[$i]
                if test $kinds[$i] = v
                    if test $k -eq (count $cs)
                        set skip 1
                        set opt $tos[$i]
                    end
                    break
                end
            end
        end
        if test $fill = 1 -a (count $maxes) -gt $pos
            set used (math $used + 1)
            set -l max $maxes[(math $pos + 1)]
            # -1: the rest of the line, options too, as after --.
            if test $max -lt 0
                set dashes 1
            end
            if test $max -gt 0 -a $used -ge $max
                set pos (math $pos + 1)
                set used 0
            end
        end
    end
    set -g {f}_walked $line $state $pos $used $dashes $skip $opt $seen
    printf '%s\n' $state $pos $used $dashes $skip $opt $seen
end

# Whether the cursor is in state $argv[1] at what $argv[2] names: `words` (a subcommand
# fits), `options` (then the numbers of the options that, given, block those offered),
# `flags` (the same, for a word starting with `-`),
# `pos N` (the Nth positional), `last N` (the same, after `--`), `option N` (then the
# blockers; option N, or its value), `value N` or `eqvalue N` (its value, in the option's
# own word).
function {f}_at
    set -l at ({f}_walk)
    test $at[1] = $argv[1]; or return 1
    switch $argv[2]
        case words
            test $at[5] -eq 0 -a $at[4] -eq 0 -a $at[2] -eq 0 -a $at[3] -eq 0
        case options flags
            test $at[5] -eq 0 -a $at[4] -eq 0; or return 1
            # An argument entry is offered for any word: `flags` asks for a `-` typed.
            test $argv[2] = options; or string match -q -- '-*' (commandline -ct); or return 1
            for b in $argv[3..-1]
                contains -- $b $at[7..-1]; and return 1
            end
            return 0
        case pos
            test $at[5] -eq 0 -a $at[2] -eq $argv[3]
        case last
            test $at[5] -eq 0 -a $at[4] -eq 1 -a $at[2] -eq $argv[3]
        case option
            test $at[5] -gt 0 -a $at[6] -eq $argv[3]; and return 0
            test $at[5] -eq 0 -a $at[4] -eq 0; or return 1
            for b in $argv[4..-1]
                contains -- $b $at[7..-1]; and return 1
            end
            return 0
        case value
            test $at[5] -gt 0 -a $at[6] -eq $argv[3]
        case eqvalue
            test $at[5] -gt 0 -a $at[6] -eq $argv[3]; and string match -q -- '--*=*' (commandline -ct)
    end
end

complete -c {c} -f
"#
    );
    for (id, state) in states.iter().enumerate() {
        let node = &state.node;
        let _ = writeln!(s, "\n# {}", comment(&node.path().join(" ")));
        for sub in node.offered_subcommands() {
            for name in sub.offered_names() {
                let _ = writeln!(
                    s,
                    "complete -c {c} -n '{f}_at {id} words' -a {}{}",
                    quote(&quote(name)),
                    describe(sub.about().as_deref())
                );
            }
            // Its flags are offered as arguments: fish has no entry for an option that
            // selects a subcommand.
            let flags = sub
                .flag_longs()
                .into_iter()
                .map(|l| format!("--{l}"))
                .chain(sub.flag_shorts().into_iter().map(|c| format!("-{c}")));
            for flag in flags {
                let _ = writeln!(
                    s,
                    "complete -c {c} -n '{f}_at {id} flags' -a {}{}",
                    quote(&quote(&flag)),
                    describe(sub.about().as_deref())
                );
            }
        }
        for (i, noted) in state.opts.iter().enumerate() {
            let opt = noted.opt;
            if opt.is_hidden() {
                continue;
            }
            let blockers = noted.blocker_list();
            let blockers = blockers.trim_end();
            let mut names = String::new();
            for long in opt.longs() {
                let _ = write!(names, " -l {}", quote(long));
            }
            for short in opt.shorts() {
                let _ = write!(names, " -s {}", quote(&short.to_string()));
            }
            let help = describe(opt.help().as_deref());
            if !opt.takes_value() {
                let _ = writeln!(
                    s,
                    "complete -c {c} -n '{f}_at {id} options{blockers}'{names}{help}"
                );
                continue;
            }
            if opt.requires_equals() {
                // Offered as `--name=`, an argument of its own; the option's entry only
                // completes the value after `=`.
                for name in noted.offered_names() {
                    let _ = writeln!(
                        s,
                        "complete -c {c} -n '{f}_at {id} flags{blockers}' -a {}{help}",
                        quote(&quote(&name))
                    );
                }
                let _ = writeln!(
                    s,
                    "complete -c {c} -n '{f}_at {id} eqvalue {i}'{names} -r{}{help}",
                    option_values(&f, &opt)
                );
                continue;
            }
            // The values belong to the option's own entry (`-r`: it takes one), which is how
            // fish completes them in `--name=value` too.
            let _ = writeln!(
                s,
                "complete -c {c} -n '{f}_at {id} option {i}{blockers}'{names} -r{}{help}",
                option_values(&f, &opt)
            );
        }
        inline_values(&mut s, &f, &c, id, state);
        // Fish knows no hidden name, so the walk finds the values after those.
        for (i, opt) in node.options().iter().enumerate() {
            if opt.takes_value() && !opt.requires_equals() {
                let cond = format!("'{f}_at {id} value {i}'");
                match (opt.delimiter(), opt.values()) {
                    (Some(d), Values::Choices(_)) => {
                        let _ = writeln!(
                            s,
                            "complete -c {c} -n {cond} -f -a {}",
                            list_call(&f, d, opt)
                        );
                    }
                    (_, values) => values_(&mut s, &c, &cond, &values),
                }
            }
        }
        for (i, p) in node.positionals().iter().enumerate() {
            if !p.is_hidden() {
                // A positional that comes last is there only after `--`.
                let kind = if p.is_last() { "last" } else { "pos" };
                let cond = format!("'{f}_at {id} {kind} {i}'");
                values_(&mut s, &c, &cond, &p.values());
            }
        }
    }
    s
}

/// Entries for a path straight after its short option in the same word (`-ofile`): fish
/// completes the value of such a word as it would the whole word, so these give the path
/// functions the text after the option (by a pattern of the word up to it, for states whose
/// short names are all letters or digits).
fn inline_values(s: &mut String, f: &str, c: &str, id: usize, state: &State) {
    if !state
        .shorts
        .iter()
        .all(|(ch, _, _)| ch.is_ascii_alphanumeric())
    {
        return;
    }
    let flags: String = state
        .shorts
        .iter()
        .filter(|(_, kind, _)| *kind == Short::Flag)
        .map(|(ch, _, _)| *ch)
        .collect();
    let flags = if flags.is_empty() {
        String::new()
    } else {
        format!("[{flags}]*")
    };
    for v in &state.valued {
        let shorts: String = v.opt.all_shorts().into_iter().collect();
        if shorts.is_empty() || v.opt.is_hidden() {
            continue;
        }
        let lister = match v.opt.values() {
            Values::Hint(ValueHint::DirPath) => "__fish_complete_directories",
            Values::Hint(hint) if hint_code(hint) == Some("-F") => "__fish_complete_path",
            _ => continue,
        };
        let pattern = format!("^-{flags}[{shorts}]");
        let mut names = String::new();
        for short in v.opt.shorts() {
            let _ = write!(names, " -s {}", quote(&short.to_string()));
        }
        let _ = writeln!(
            s,
            "complete -c {c} -n {}{names} -r -f -a {}",
            quote(&format!(
                "{f}_at {id} options; and string match -qr -- '{pattern}.' (commandline -ct)"
            )),
            quote(&format!(
                "({lister} (string replace -r -- '{pattern}' '' (commandline -ct)))"
            ))
        );
    }
}

fn values_(s: &mut String, c: &str, cond: &str, values: &Values) {
    match values {
        Values::Choices(choices) => {
            for choice in choices {
                let _ = writeln!(
                    s,
                    "complete -c {c} -n {cond} -a {}{}",
                    quote(&quote(&choice.value)),
                    describe(choice.help.as_deref())
                );
            }
        }
        Values::Hint(hint) => {
            if let Some(how) = hint_code(*hint) {
                let _ = writeln!(s, "complete -c {c} -n {cond} {how}");
            }
        }
    }
}

/// The call of the script's `_list` that offers the values of `opt` after the values before
/// the last delimiter `d`, as one fish word.
fn list_call(f: &str, d: char, opt: &Opt) -> String {
    let Values::Choices(choices) = opt.values() else {
        return String::new();
    };
    let mut call = format!("({f}_list {}", quote(&d.to_string()));
    for c in &choices {
        let entry = match &c.help {
            Some(help) => format!("{}\t{help}", c.value),
            None => c.value.clone(),
        };
        let _ = write!(call, " {}", quote(&entry));
    }
    call.push(')');
    quote(&call)
}

/// How an option's own entry completes its values.
fn option_values(f: &str, opt: &Opt) -> String {
    if let (Some(d), Values::Choices(_)) = (opt.delimiter(), opt.values()) {
        return format!(" -f -a {}", list_call(f, d, opt));
    }
    match &opt.values() {
        Values::Choices(choices) => {
            let list: Vec<String> = choices
                .iter()
                .map(|c| match &c.help {
                    // Fish reads what follows a tab in a candidate as its description.
                    Some(help) => quote(&format!("{}\t{help}", c.value)),
                    None => quote(&c.value),
                })
                .collect();
            format!(" -f -a {}", quote(&list.join(" ")))
        }
        Values::Hint(hint) => match hint_code(*hint) {
            Some(code) => format!(" {code}"),
            None => " -f".to_owned(),
        },
    }
}

fn hint_code(hint: ValueHint) -> Option<&'static str> {
    Some(match hint {
        ValueHint::DirPath => "-f -a '(__fish_complete_directories (commandline -ct))'",
        ValueHint::CommandName | ValueHint::CommandWithArguments => {
            "-f -a '(__fish_complete_command)'"
        }
        ValueHint::Username => "-f -a '(__fish_complete_users)'",
        ValueHint::Hostname => "-f -a '(__fish_print_hostnames)'",
        ValueHint::Other | ValueHint::CommandString | ValueHint::Url | ValueHint::EmailAddress => {
            return None
        }
        _ => "-F",
    })
}

fn describe(help: Option<&str>) -> String {
    help.map(|h| format!(" -d {}", quote(h)))
        .unwrap_or_default()
}

/// `text` as one fish word, in single quotes where it needs any.
fn quote(text: &str) -> String {
    let plain = !text.is_empty()
        && text
            .chars()
            .all(|c| c.is_ascii_alphanumeric() || "-_./=+,@%:".contains(c));
    if plain {
        text.to_owned()
    } else {
        crate::quote::fish(text)
    }
}
