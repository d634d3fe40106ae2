//! The zsh script, under real compsys in an interactive zsh on a pseudo-terminal (`zpty`).
//!
//! A widget of that shell types each case's line and runs the completion widget on it;
//! `compadd`, wrapped, records what the script's functions (`_describe`, `_files` and the
//! rest) would add.
mod common;

use std::process::Command;

use common::{fixture, have, run_table, script_file, Got, CASES};

/// Loads the script as the user would: sourced after `compinit`, or as `_rich` in `fpath`.
const SOURCED: &str = r#"autoload -U compinit && compinit -u -D
source "$SCRIPT""#;
const AUTOLOADED: &str = r#"fpath=("$FUNCTIONS" $fpath)
autoload -U compinit && compinit -u -D"#;

const ZSHRC: &str = r#"
# Ungrouped, every match is shown as "word -- description", which the wrapper below reads.
zstyle ':completion:*' list-grouped false
typeset -ga hits
# Records each match, with its description when _describe shows one ("word -- help").
compadd() {
    local -a got
    builtin compadd -O got "$@"
    local -A shown
    local k dname aname
    for (( k = 1; k < $#; k++ )); do
        [[ ${@[k]} == -d ]] && dname=${@[k+1]}
        [[ ${@[k]} == -a ]] && aname=${@[k+1]}
    done
    if [[ -n $dname && -n $aname ]]; then
        local -a ds ws
        ds=("${(@P)dname}")
        ws=("${(@P)aname}")
        for (( k = 1; k <= $#ws; k++ )); do
            shown[${ws[k]}]=${ds[k]}
        done
    fi
    local w
    for w in "${got[@]}"; do
        if [[ ${shown[$w]} == *' -- '* ]]; then
            hits+=("$IPREFIX$w"$'\t'"${shown[$w]#* -- }")
        else
            hits+=("$IPREFIX$w")
        fi
    done
    builtin compadd "$@"
}
# Completes without listing or inserting: the matches are all that is wanted.
log-complete() {
    _main_complete
    compstate[list]=''
    compstate[insert]=''
}
zle -C log-complete complete-word log-complete
run-cases() {
    local line
    while IFS= read -r line; do
        hits=()
        BUFFER=$line
        CURSOR=${#BUFFER}
        zle log-complete
        print -rl -- "${hits[@]}" '<end>' >> "$OUT"
    done < "$IN"
    print -r -- '<done>' >> "$OUT"
    exit
}
zle -N run-cases
bindkey '^X' run-cases
"#;

const DRIVER: &str = r#"
zmodload zsh/zpty || exit 3
zpty shell "zsh -i"
zpty -w -n shell $'\C-x'
for i in {1..6000}; do
    [[ -f $OUT ]] && grep -q '<done>' "$OUT" && break
    sleep 0.02
done
zpty -d shell
cat "$OUT"
"#;

fn check(name: &str, load: &str) {
    let dir = fixture(name);
    let script = script_file("zsh", name);
    let home = dir.with_extension("home");
    let _ = std::fs::remove_dir_all(&home);
    let functions = home.join("functions");
    std::fs::create_dir_all(&functions).unwrap();
    std::fs::copy(&script, functions.join("_rich")).unwrap();
    std::fs::write(home.join(".zshrc"), format!("{load}\n{ZSHRC}")).unwrap();
    let input = home.join("lines");
    let lines: String = CASES.iter().map(|c| format!("{}\n", c.line)).collect();
    std::fs::write(&input, lines).unwrap();
    let out = Command::new("zsh")
        .args(["-f", "-c", DRIVER])
        .current_dir(&dir)
        .env("ZDOTDIR", &home)
        .env("SCRIPT", &script)
        .env("FUNCTIONS", &functions)
        .env("IN", &input)
        .env("OUT", home.join("out"))
        .output()
        .expect("zsh runs");
    let text = String::from_utf8(out.stdout).unwrap();
    assert!(
        text.ends_with("<done>\n"),
        "zsh stopped early: {text}\n{}",
        String::from_utf8_lossy(&out.stderr)
    );
    let mut blocks = text.split("<end>\n").map(|block| {
        block
            .lines()
            .map(|line| match line.split_once('\t') {
                Some((value, help)) => Got {
                    value: value.to_owned(),
                    help: Some(help.to_owned()),
                },
                None => Got {
                    value: line.to_owned(),
                    help: None,
                },
            })
            .collect::<Vec<_>>()
    });
    run_table(name, true, |_| blocks.next().expect("zsh stopped early"));
}

#[test]
fn zsh_completes_every_case_with_the_script_sourced() {
    if have("zsh") {
        check("zsh", SOURCED);
    }
}

#[test]
fn zsh_completes_every_case_with_the_script_autoloaded() {
    if have("zsh") {
        check("zsh-fpath", AUTOLOADED);
    }
}
