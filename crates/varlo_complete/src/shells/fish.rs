//! The fish completion script: `complete -c` entries, each under a condition that asks one
//! walk of the command line (a state per command) where the cursor is.
use std::fmt::Write;

use varlo::{Command, ValueHint};

use super::function_name;
use super::machine::states;
use crate::walk::{Node, Values};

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

# Reads a cluster of short flags: prints the option whose value is the next word, if any.
function {f}_shorts --argument-names rest shorts
    set -l ids $argv[3..-1]
    set -l chars (string split '' -- $rest)
    set -l with_values (string split '' -- $shorts)
    for k in (seq (count $chars))
        set -l i (contains -i -- $chars[$k] $with_values)
        if test -n "$i"
            test $k -eq (count $chars); and echo $ids[$i]
            return
        end
    end
end

# Walks the words before the cursor; prints the state, the positional and the words it has,
# whether `--` came, how many values are due and for which option.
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
    # A value in the option's own word: the walk reads the option; fish keeps `--name=`.
    set -l kept (string match -r -- '^(--[^=]+)=' (commandline -ct))[2]
    for word in (commandline -opc)[2..-1] $kept
        if test $skip -gt 0
            set skip (math $skip - 1)
            continue
        end
        set -l fill 0
        set -l maxes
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
        s.push_str("                if test $dashes = 1\n                    set fill 1\n");
        s.push_str("                else\n                    switch $word\n");
        s.push_str("                        case --\n                            set dashes 1\n");
        let mut short_chars = String::new();
        let mut short_ids = Vec::new();
        // Fish notes an option by its number among the node's options.
        for v in &state.valued {
            if !v.longs.is_empty() {
                let longs: Vec<String> = v.longs.iter().map(|l| quote(l)).collect();
                let _ = writeln!(
                    s,
                    "                        case {}\n                            set skip {}\n                            set opt {}",
                    longs.join(" "),
                    v.opt.value_words(),
                    v.index
                );
            }
            for short in v.opt.all_shorts() {
                short_chars.push(short);
                short_ids.push(v.index.to_string());
            }
        }
        s.push_str("                        case '--*'\n");
        let _ = writeln!(
            s,
            "                        case '-?*'\n                            set -l o ({f}_shorts (string sub -s 2 -- $word) {} {})\n                            if test -n \"$o\"\n                                set skip 1\n                                set opt $o\n                            end",
            quote(&short_chars),
            short_ids.join(" ")
        );
        for (names, to) in &state.moves {
            let names: Vec<String> = names.iter().map(|n| quote(n)).collect();
            let _ = writeln!(
                s,
                "                        case {}\n                            if test $pos -eq 0 -a $used -eq 0\n                                set state {to}\n                            else\n                                set fill 1\n                            end",
                names.join(" ")
            );
        }
        s.push_str("                        case '*'\n                            set fill 1\n");
        s.push_str("                    end\n                end\n");
    }
    let _ = write!(
        s,
        r#"        end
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
    set -g {f}_walked $line $state $pos $used $dashes $skip $opt
    printf '%s\n' $state $pos $used $dashes $skip $opt
end

# Whether the cursor is in state $argv[1] at what $argv[2] names: `words` (a subcommand
# fits), `options`, `pos N` (the Nth positional), `last N` (the same, after `--`) or
# `option N` (option N or its value).
function {f}_at
    set -l at ({f}_walk)
    test $at[1] = $argv[1]; or return 1
    switch $argv[2]
        case words
            test $at[5] -eq 0 -a $at[4] -eq 0 -a $at[2] -eq 0 -a $at[3] -eq 0
        case options
            test $at[5] -eq 0 -a $at[4] -eq 0
        case pos
            test $at[5] -eq 0 -a $at[2] -eq $argv[3]
        case last
            test $at[5] -eq 0 -a $at[4] -eq 1 -a $at[2] -eq $argv[3]
        case option
            test $at[5] -eq 0 -a $at[4] -eq 0; or test $at[5] -gt 0 -a $at[6] -eq $argv[3]
        case value
            test $at[5] -gt 0 -a $at[6] -eq $argv[3]
    end
end

complete -c {c} -f
"#
    );
    for (id, node) in states.iter().map(|st| &st.node).enumerate() {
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
        }
        for opt in node.offered_options() {
            let mut names = String::new();
            for long in opt.longs() {
                let _ = write!(names, " -l {}", quote(long));
            }
            for short in opt.shorts() {
                let _ = write!(names, " -s {}", quote(&short.to_string()));
            }
            let help = describe(opt.help().as_deref());
            if !opt.takes_value() {
                let _ = writeln!(s, "complete -c {c} -n '{f}_at {id} options'{names}{help}");
                continue;
            }
            // The values belong to the option's own entry (`-r`: it takes one), which is how
            // fish completes them in `--name=value` too.
            let i = node
                .options()
                .iter()
                .position(|o| o.arg().get_id() == opt.arg().get_id())
                .expect("an offered option is an option");
            let _ = writeln!(
                s,
                "complete -c {c} -n '{f}_at {id} option {i}'{names} -r{}{help}",
                option_values(&opt.values())
            );
        }
        // Fish knows no hidden name, so the walk finds the values after those.
        for (i, opt) in node.options().iter().enumerate() {
            if opt.takes_value() {
                let cond = format!("'{f}_at {id} value {i}'");
                values(&mut s, &c, &cond, &opt.values());
            }
        }
        for (i, p) in node.positionals().iter().enumerate() {
            if !p.is_hidden() {
                // A positional that comes last is there only after `--`.
                let kind = if p.is_last() { "last" } else { "pos" };
                let cond = format!("'{f}_at {id} {kind} {i}'");
                values(&mut s, &c, &cond, &p.values());
            }
        }
    }
    s
}

fn values(s: &mut String, c: &str, cond: &str, values: &Values) {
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

/// How an option's own entry completes its values.
fn option_values(values: &Values) -> String {
    match values {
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
        format!("'{}'", text.replace('\\', r"\\").replace('\'', r"\'"))
    }
}

/// `text` made safe for a comment: one line.
fn comment(text: &str) -> String {
    text.replace(['\n', '\r'], " ")
}
