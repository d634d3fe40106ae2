//! Completion at run time in the real shells: the registration script `COMPLETE=<shell> rich`
//! prints is loaded as users load it, completion is triggered the way each shell triggers it,
//! and the shell calls `rich` back. Every case of the shared table, then the cases only the
//! program can answer. The drivers that type lines into readline and zle also check what the
//! static scripts put on the line.
mod common;

use std::process::Command;

use common::cases::RUN_TIME_CASES;
use common::{fixture, have, registration, registration_file, run_cases, words, Case, Got, CASES};

/// `text` in single quotes for bash and zsh.
fn sq(text: &str) -> String {
    format!("'{}'", text.replace('\'', r"'\''"))
}

fn all_cases() -> Vec<&'static Case> {
    CASES.iter().chain(RUN_TIME_CASES).collect()
}

/// Runs `program` with `args` in the test directory `dir` and returns its stdout.
fn run(program: &str, args: &[&str], dir: &std::path::Path) -> String {
    let out = Command::new(program)
        .args(args)
        .current_dir(dir)
        .env_remove("COMPLETE")
        .output()
        .unwrap_or_else(|e| panic!("{program} runs: {e}"));
    assert!(
        out.status.success(),
        "{program} failed: {}",
        String::from_utf8_lossy(&out.stderr)
    );
    String::from_utf8(out.stdout).unwrap()
}

/// Splits `text` at the lines `<end>`, one block per case.
fn blocks(text: &str, count: usize) -> Vec<Vec<String>> {
    let mut all: Vec<Vec<String>> = text
        .split("<end>\n")
        .map(|b| b.lines().map(str::to_owned).collect())
        .collect();
    all.truncate(count);
    assert_eq!(all.len(), count, "the shell stopped early:\n{text}");
    all
}

fn check_all(shell: &str, helps: bool, results: Vec<Vec<Got>>) {
    let mut results = results.into_iter();
    run_cases(shell, helps, CASES, |_| results.next().unwrap());
    run_cases(shell, helps, RUN_TIME_CASES, |_| results.next().unwrap());
}

/// `value<TAB>help` lines.
fn tabbed(block: Vec<String>) -> Vec<Got> {
    block
        .into_iter()
        .map(|line| match line.split_once('\t') {
            Some((value, help)) => Got {
                value: value.to_owned(),
                help: Some(help.to_owned()),
            },
            None => Got {
                value: line,
                help: None,
            },
        })
        .collect()
}

#[test]
fn fish_completes_through_the_program() {
    if !have("fish") {
        return;
    }
    let dir = fixture("dynamic-fish");
    let script = registration_file("fish", "dynamic-fish");
    let mut driver = format!("source {}\n", fish_quote(script.to_str().unwrap()));
    for case in all_cases() {
        driver.push_str(&format!(
            "complete -C {}\necho '<end>'\n",
            fish_quote(case.line)
        ));
    }
    let text = run("fish", &["--no-config", "-c", &driver], &dir);
    let results = blocks(&text, all_cases().len())
        .into_iter()
        .map(tabbed)
        .collect();
    check_all("fish at run time", true, results);
}

fn fish_quote(text: &str) -> String {
    format!("'{}'", text.replace('\\', r"\\").replace('\'', r"\'"))
}

/// bash splits a word at `=` and `:` (of `COMP_WORDBREAKS`) too; readline then replaces only
/// what follows the last of them.
fn bash_pieces(word: &str) -> Vec<String> {
    let mut pieces: Vec<String> = Vec::new();
    let mut breaks = false;
    for c in word.chars() {
        let is_break = c == '=' || c == ':';
        if pieces.is_empty() || is_break != breaks {
            pieces.push(String::new());
            breaks = is_break;
        }
        pieces.last_mut().unwrap().push(c);
    }
    if pieces.is_empty() {
        pieces.push(String::new());
    }
    pieces
}

#[test]
fn bash_completes_through_the_program() {
    if !have("bash") {
        return;
    }
    let dir = fixture("dynamic-bash");
    let script = registration_file("bash", "dynamic-bash");
    let mut driver = format!(
        r#"source {script}
fn=$(complete -p rich | sed -E 's/.*-F ([^ ]+).*/\1/')
run() {{
    COMP_LINE=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$((${{#COMP_WORDS[@]}} - 1))
    COMP_POINT=${{#COMP_LINE}}
    COMPREPLY=()
    "$fn" rich "${{COMP_WORDS[COMP_CWORD]}}" "${{COMP_WORDS[COMP_CWORD-1]}}"
    local c
    # What readline would put in place, read back as the program would receive it.
    for c in "${{COMPREPLY[@]}}"; do eval "printf '%s\n' $c"; done
    echo '<end>'
}}
"#,
        script = sq(script.to_str().unwrap()),
    );
    let cases = all_cases();
    let mut heads = Vec::new();
    for case in &cases {
        let mut args = vec![sq(case.line)];
        for word in words(case.line) {
            args.extend(bash_pieces(word).iter().map(|p| sq(p)));
        }
        driver.push_str(&format!("run {}\n", args.join(" ")));
        // The part of the last word before its last break stays on the line.
        let last = words(case.line).pop().unwrap_or_default();
        let head = last.rfind(['=', ':']).map_or("", |at| &last[..=at]);
        heads.push(head.to_owned());
    }
    let text = run("bash", &["-c", &driver], &dir);
    let results = blocks(&text, cases.len())
        .into_iter()
        .zip(heads)
        .map(|(block, head)| {
            block
                .into_iter()
                .map(|value| Got {
                    value: format!("{head}{value}"),
                    help: None,
                })
                .collect()
        })
        .collect();
    check_all("bash at run time", false, results);
}

#[test]
fn elvish_completes_through_the_program() {
    if !have_elvish() {
        return;
    }
    let dir = fixture("dynamic-elvish");
    let script = registration_file("elvish", "dynamic-elvish");
    // Beside the test directory, whose listing the cases check.
    let aside = std::path::Path::new(env!("CARGO_TARGET_TMPDIR"));
    let out = aside.join("shells-dynamic-elvish.out");
    let error = aside.join("shells-dynamic-elvish.error");
    let _ = std::fs::remove_file(&out);
    let _ = std::fs::remove_file(&error);
    let mut rc = format!(
        "try {{\n    eval (slurp < {})\n",
        elvish_quote(script.to_str().unwrap())
    );
    for case in all_cases() {
        let list: Vec<String> = words(case.line).iter().map(|w| elvish_quote(w)).collect();
        rc.push_str(&format!(
            "    $edit:completion:arg-completer[rich] {} | each {{|c| echo (to-json [$c[stem] (to-string $c[display])]) }} >> {out}\n    echo '<end>' >> {out}\n",
            list.join(" "),
            out = elvish_quote(out.to_str().unwrap()),
        ));
    }
    rc.push_str(&format!(
        "}} catch e {{\n    echo (to-string $e) > {}\n}} finally {{\n    exit\n}}\n",
        elvish_quote(error.to_str().unwrap())
    ));
    let rc_file = aside.join("shells-dynamic-elvish.rc");
    std::fs::write(&rc_file, rc).unwrap();
    // The editor, and with it the arg-completers, exists only in an interactive elvish: run it
    // on a terminal of its own.
    let command = format!("elvish -rc {}", sq(rc_file.to_str().unwrap()));
    let status = Command::new("script")
        .args(["-qec", &command, "/dev/null"])
        .current_dir(&dir)
        .env_remove("COMPLETE")
        .stdin(std::process::Stdio::null())
        .stdout(std::process::Stdio::null())
        .status()
        .expect("script runs");
    assert!(status.success(), "elvish under script failed");
    if let Ok(error) = std::fs::read_to_string(&error) {
        panic!("elvish: {error}");
    }
    let text = std::fs::read_to_string(&out).unwrap_or_default();
    let results = blocks(&text, all_cases().len())
        .into_iter()
        .map(|block| {
            block
                .into_iter()
                .map(|line| {
                    let json = line.trim_start_matches('[').trim_end_matches(']');
                    let (value, display) = split_json_pair(json);
                    let display = strip_styles(&display);
                    let help = display
                        .strip_prefix(&value)
                        .and_then(|rest| rest.strip_prefix("  "))
                        .map(str::to_owned);
                    Got { value, help }
                })
                .collect()
        })
        .collect();
    check_all("elvish at run time", true, results);
}

fn have_elvish() -> bool {
    let found = Command::new("elvish")
        .arg("-version")
        .output()
        .is_ok_and(|o| o.status.success())
        && Command::new("script").arg("--version").output().is_ok();
    if !found {
        eprintln!("note: elvish (or script, to give it a terminal) is not installed; skipping");
    }
    found
}

fn elvish_quote(text: &str) -> String {
    format!("'{}'", text.replace('\'', "''"))
}

/// The two strings of a JSON array `"a","b"`.
fn split_json_pair(json: &str) -> (String, String) {
    let mut strings = Vec::new();
    let mut chars = json.chars();
    while let Some(c) = chars.next() {
        if c != '"' {
            continue;
        }
        let mut s = String::new();
        while let Some(c) = chars.next() {
            match c {
                '"' => break,
                '\\' => match chars.next() {
                    Some('n') => s.push('\n'),
                    Some('t') => s.push('\t'),
                    Some('u') => {
                        let hex: String = chars.by_ref().take(4).collect();
                        s.extend(u32::from_str_radix(&hex, 16).ok().and_then(char::from_u32));
                    }
                    Some(other) => s.push(other),
                    None => {}
                },
                c => s.push(c),
            }
        }
        strings.push(s);
    }
    let mut strings = strings.into_iter();
    (
        strings.next().unwrap_or_default(),
        strings.next().unwrap_or_default(),
    )
}

/// The text of a styled display, without its escape sequences.
fn strip_styles(text: &str) -> String {
    let mut out = String::new();
    let mut chars = text.chars();
    while let Some(c) = chars.next() {
        if c == '\u{1b}' {
            chars.by_ref().find(|&c| c == 'm');
        } else {
            out.push(c);
        }
    }
    out
}

/// The zsh driver: an interactive zsh on a pseudo-terminal (`zpty`) with the completion
/// system loaded, and a key that completes the line typed and writes down what `compadd` was
/// given, as `word<TAB>display`.
const ZSH_DRIVER: &str = r#"zmodload zsh/zpty
zpty rich zsh -f -i
# One description a candidate, where zsh would group candidates sharing one.
zpty -w rich "PS1='> '; autoload -Uz compinit; compinit -u -D; zstyle ':completion:*' list-grouped false"
zpty -w rich "source ${(q)REGISTRATION}"
zpty -w rich 'compadd() {
    local -a got; builtin compadd -O got "$@"
    local i dname aname
    for ((i = 1; i < $#; i++)); do
        case ${@[i]} in
            -d) dname=${@[i+1]} ;;
            -a) aname=${@[i+1]} ;;
        esac
    done
    if [[ -n $dname && -n $aname ]]; then
        local -a words shown; words=("${(@P)aname}"); shown=("${(@P)dname}")
        for ((i = 1; i <= $#words; i++)); do
            (( ${got[(Ie)${words[i]}]} )) && print -r -- "${words[i]}"$'"'"'\t'"'"'"${shown[i]}" >> ${(q)OUT}
        done
    fi
    builtin compadd "$@"
}'
# The message tells the driver the line is done, without polling.
zpty -w rich 'finish() { zle complete-word; print -r -- "<end>" >> ${(q)OUT}; zle kill-whole-line; zle -M "<do""ne>" }; zle -N finish; bindkey "^T" finish'
local line buf
for line in "${(@f)CASE_LINES}"; do
    zpty -w -n rich "$line"$'\x14'
    zpty -r rich buf '*<done>*' || exit 1
done
zpty -d rich
"#;

#[test]
fn zsh_completes_through_the_program() {
    if !have("zsh") {
        return;
    }
    let dir = fixture("dynamic-zsh");
    let script = registration_file("zsh", "dynamic-zsh");
    let out = std::path::Path::new(env!("CARGO_TARGET_TMPDIR")).join("shells-dynamic-zsh.out");
    let _ = std::fs::remove_file(&out);
    let lines: Vec<&str> = all_cases().iter().map(|c| c.line).collect();
    let status = Command::new("zsh")
        .args(["-f", "-c", ZSH_DRIVER])
        .current_dir(&dir)
        .env_remove("COMPLETE")
        .env("REGISTRATION", &script)
        .env("OUT", &out)
        .env("CASE_LINES", lines.join("\n"))
        .status()
        .expect("zsh runs");
    assert!(status.success(), "the zsh driver failed");
    let text = std::fs::read_to_string(&out).unwrap_or_default();
    let results = blocks(&text, lines.len())
        .into_iter()
        .map(|block| {
            let mut got: Vec<Got> = Vec::new();
            for line in block {
                let (value, shown) = line.split_once('\t').unwrap_or((&line, ""));
                // `_describe` shows `value  -- help`.
                let help = shown.split_once(" -- ").map(|(_, h)| h.to_owned());
                got.push(Got {
                    value: value.to_owned(),
                    help,
                });
            }
            got
        })
        .collect();
    check_all("zsh at run time", true, results);
}

/// What `rich` answers PowerShell for `line`, as the registration script asks.
fn powershell_answer(line: &str, dir: &std::path::Path) -> String {
    let words = words(line);
    let out = Command::new(common::RICH)
        .arg("--")
        .args(&words)
        .current_dir(dir)
        .env("COMPLETE", "powershell")
        .env("_VARLO_COMPLETE_INDEX", (words.len() - 1).to_string())
        .output()
        .expect("rich runs");
    assert!(out.status.success());
    String::from_utf8(out.stdout).unwrap()
}

/// PowerShell is not in Debian: its answers are read back as its completer would make
/// results of them and checked against the whole table, and its registration script and a
/// few answers are pinned as a golden file (`VARLO_GOLDEN_BLESS=1` rewrites it for review).
#[test]
fn powershell_answers_every_case_and_matches_the_golden_file() {
    let dir = fixture("dynamic-powershell");
    let results = all_cases()
        .iter()
        .map(|case| {
            powershell_answer(case.line, &dir)
                .lines()
                .map(|line| {
                    let mut fields = line.splitn(3, '\t');
                    let text = fields.next().unwrap_or_default();
                    let item = fields.next().unwrap_or_default();
                    let tip = fields.next().unwrap_or_default();
                    // The text is what goes on the line: the value, quoted when it must be.
                    let unquoted = match text.strip_prefix('\'') {
                        Some(inner) => inner.strip_suffix('\'').unwrap().replace("''", "'"),
                        None => text.to_owned(),
                    };
                    assert_eq!(unquoted, item, "{line:?}");
                    Got {
                        value: unquoted,
                        // A result with no help shows the value as its tooltip.
                        help: (tip != item).then(|| tip.to_owned()),
                    }
                })
                .collect()
        })
        .collect();
    check_all("PowerShell at run time", true, results);

    let mut text = registration("powershell").replace(common::RICH, "RICH");
    for line in [
        "rich ",
        "rich -",
        "rich --color ",
        "rich build --tag ",
        "rich run --profile=",
        "rich run --profile ",
    ] {
        text.push_str(&format!("\n### {line}\n{}", powershell_answer(line, &dir)));
    }
    let golden = std::path::Path::new(env!("CARGO_MANIFEST_DIR"))
        .join("tests/golden/run_time_powershell.txt");
    if std::env::var_os("VARLO_GOLDEN_BLESS").is_some() {
        std::fs::create_dir_all(golden.parent().unwrap()).unwrap();
        std::fs::write(&golden, &text).unwrap();
    }
    let want = std::fs::read_to_string(&golden).unwrap_or_default();
    assert!(
        want == text,
        "the PowerShell output differs from {}; VARLO_GOLDEN_BLESS=1 rewrites it:\n{text}",
        golden.display()
    );
}

/// Drives an interactive bash on a pseudo-terminal (zsh's `zpty`): each line is typed with
/// TABs where the user presses them, then the line is printed word by word, `[word]`, as bash
/// read it. Readline itself splits the words, calls the completion function and puts the
/// answer in place, quotes and all.
const BASH_READLINE_DRIVER: &str = r#"zmodload zsh/zpty
zpty b bash --norc --noprofile -i
zpty -w b "PS1='> '; ${PREAMBLE} source ${(q)REGISTRATION}"
local line buf
for line in "${(@f)CASE_LINES}"; do
    zpty -w -n b "$line"$'\x01printf "[%s]" \x05; echo "<do""ne>"\n'
    zpty -r b buf '*<done>*' || exit 1
    print -r -- "${buf//$'\r'/}" >> $OUT
done
zpty -d b
"#;

/// The lines typed into bash and the words bash then reads: `\t` is a TAB.
const READLINE_CASES: &[(&str, &str)] = &[
    ("rich run --profile=r\t", "[rich][run][--profile=release]"),
    (
        "rich run --profile=fa\t",
        "[rich][run][--profile=fast lane]",
    ),
    ("rich build --tag \"tw\t", "[rich][build][--tag][two words]"),
    ("rich build --tag it\t", "[rich][build][--tag][it's]"),
    ("rich build --tag ba\t", "[rich][build][--tag][back\\slash]"),
    // No space after a directory: the next TAB goes on inside it.
    ("rich --config be\t\t", "[rich][--config][beta/inner.txt]"),
    ("rich remo\tl\t", "[rich][remote][list]"),
    // No space after an option that takes its value only after `=`.
    ("rich sync --f\tj\t", "[rich][sync][--format=json]"),
    (
        "rich sync --events create,ren\t",
        "[rich][sync][--events][create,rename]",
    ),
];

#[test]
fn bash_readline_puts_the_answer_in_place() {
    if !have("bash") || !have("zsh") {
        return;
    }
    let script = |name: &str| registration_file("bash", name);
    readline("dynamic-readline", "", script, READLINE_CASES);
    let bash_completion = "/usr/share/bash-completion/bash_completion";
    if std::path::Path::new(bash_completion).exists() {
        readline(
            "dynamic-readline-bash-completion",
            &format!("source {bash_completion};"),
            script,
            READLINE_CASES,
        );
    }
}

/// What readline puts in place from the static script: no space after `--name=`, the item
/// of a list, a value after its short option, an option after a subcommand's flag.
const STATIC_READLINE_CASES: &[(&str, &str)] = &[
    ("rich sync --f\tj\t", "[rich][sync][--format=json]"),
    (
        "rich sync --events create,ren\t",
        "[rich][sync][--events][create,rename]",
    ),
    ("rich -calp\t", "[rich][-calpha.txt]"),
    ("rich -S --dr\t", "[rich][-S][--dry-run]"),
];

#[test]
fn bash_readline_puts_the_static_answer_in_place() {
    if !have("bash") || !have("zsh") {
        return;
    }
    let script = |name: &str| common::script_file("bash", name);
    readline("static-readline", "", script, STATIC_READLINE_CASES);
}

/// Types every line of `cases` into a bash that ran `preamble` first, then loaded the script
/// `script` writes.
fn readline(
    name: &str,
    preamble: &str,
    script: impl Fn(&str) -> std::path::PathBuf,
    cases: &[(&str, &str)],
) {
    let dir = fixture(name);
    let script = script(name);
    let out = std::path::Path::new(env!("CARGO_TARGET_TMPDIR")).join(format!("shells-{name}.out"));
    let _ = std::fs::remove_file(&out);
    let typed: Vec<&str> = cases.iter().map(|c| c.0).collect();
    let status = Command::new("zsh")
        .args(["-f", "-c", BASH_READLINE_DRIVER])
        .current_dir(&dir)
        .env_remove("COMPLETE")
        .env("REGISTRATION", &script)
        .env("OUT", &out)
        .env("CASE_LINES", typed.join("\n"))
        .env("PREAMBLE", preamble)
        .status()
        .expect("zsh runs");
    assert!(status.success(), "the bash driver failed");
    let text = std::fs::read_to_string(&out).unwrap_or_default();
    let faults: Vec<String> = cases
        .iter()
        // The words, then what the driver echoes straight after them.
        .filter(|(_, want)| !text.contains(&format!("{want}<done>")))
        .map(|(typed, want)| format!("{typed:?} should read {want}"))
        .collect();
    assert!(
        faults.is_empty(),
        "{name}: {}\nbash printed:\n{text}",
        faults.join("\n")
    );
}

/// Drives an interactive zsh with the completion system on a pseudo-terminal: `^Y` completes
/// where the user would press TAB, `^T` completes a last time and writes down the line as it
/// then stands. Widgets rather than TAB itself: the driver waits for each to finish, and zsh
/// completes nothing while typed keys are still pending.
const ZSH_LINE_DRIVER: &str = r#"zmodload zsh/zpty
zpty z zsh -f -i
zpty -w z "PS1='> '; autoload -Uz compinit; compinit -u -D; source ${(q)REGISTRATION}"
zpty -w z 'finish() { zle complete-word; print -r -- "[$BUFFER]" >> ${(q)OUT}; zle kill-whole-line; zle -M "<do""ne>" }; zle -N finish; bindkey "^T" finish'
zpty -w z 'more() { zle complete-word; zle -M "<mo""re>" }; zle -N more; bindkey "^Y" more'
local line buf part
local -a parts
for line in "${(@f)CASE_LINES}"; do
    parts=("${(@ps:\x19:)line}")
    for part in "${(@)parts[1,-2]}"; do
        zpty -w -n z "$part"$'\x19'
        zpty -r z buf '*<more>*' || exit 1
    done
    zpty -w -n z "${parts[-1]}"$'\x14'
    zpty -r z buf '*<done>*' || exit 1
done
zpty -d z
"#;

#[test]
fn zsh_puts_the_answer_in_place() {
    if !have("zsh") {
        return;
    }
    // (what is typed, `\u{19}` where TAB is pressed; the line after the last TAB)
    let cases = [
        ("rich run --profile=r", "rich run --profile=release "),
        ("rich run --profile=fa", r"rich run --profile=fast\ lane "),
        ("rich build --tag \"tw", "rich build --tag \"two words\" "),
        ("rich build --tag it", r"rich build --tag it\'s "),
        ("rich build --tag ba", r"rich build --tag back\\slash "),
        // No space after a directory: the next TAB goes on inside it.
        ("rich --config be\u{19}", "rich --config beta/inner.txt "),
        ("rich remo\u{19}l", "rich remote list "),
        ("rich sync --f\u{19}j", "rich sync --format=json "),
        (
            "rich sync --events create,ren",
            "rich sync --events create,rename ",
        ),
    ];
    zle_lines(
        "dynamic-zle",
        &registration_file("zsh", "dynamic-zle"),
        &cases,
    );
}

#[test]
fn zsh_puts_the_static_answer_in_place() {
    if !have("zsh") {
        return;
    }
    let cases = [
        ("rich sync --f\u{19}j", "rich sync --format=json "),
        (
            "rich sync --events create,ren",
            "rich sync --events create,rename ",
        ),
        ("rich -calp", "rich -calpha.txt "),
        ("rich -S --dr", "rich -S --dry-run "),
    ];
    zle_lines(
        "static-zle",
        &common::script_file("zsh", "static-zle"),
        &cases,
    );
}

/// Types each line of `cases` into a zsh that loaded `script` and checks the line after the
/// last completion.
fn zle_lines(name: &str, script: &std::path::Path, cases: &[(&str, &str)]) {
    let dir = fixture(name);
    let out = std::path::Path::new(env!("CARGO_TARGET_TMPDIR")).join(format!("shells-{name}.out"));
    let _ = std::fs::remove_file(&out);
    let typed: Vec<&str> = cases.iter().map(|c| c.0).collect();
    let status = Command::new("zsh")
        .args(["-f", "-c", ZSH_LINE_DRIVER])
        .current_dir(&dir)
        .env_remove("COMPLETE")
        .env("REGISTRATION", script)
        .env("OUT", &out)
        .env("CASE_LINES", typed.join("\n"))
        .status()
        .expect("zsh runs");
    assert!(status.success(), "the zsh driver failed");
    let text = std::fs::read_to_string(&out).unwrap_or_default();
    let got: Vec<&str> = text.lines().collect();
    let want: Vec<String> = cases.iter().map(|c| format!("[{}]", c.1)).collect();
    assert_eq!(got, want);
}

/// The script runs the program by its own path, whatever that path holds: `rich` linked
/// under a directory named to break naive quoting still answers in bash and fish.
#[test]
fn a_program_under_a_hostile_path_is_still_the_one_run() {
    let dir = fixture("dynamic-hostile");
    let home = std::path::Path::new(env!("CARGO_TARGET_TMPDIR")).join("it's a $dir; `x` \\ \"y\"");
    std::fs::create_dir_all(&home).unwrap();
    let copy = home.join("rich");
    // A hard link rather than a copy: a file just written may still be open in a process
    // another test is starting, which makes running it fail as busy.
    let _ = std::fs::remove_file(&copy);
    std::fs::hard_link(common::RICH, &copy).unwrap();
    let script = |shell: &str| {
        let out = Command::new(&copy)
            .env("COMPLETE", shell)
            .output()
            .expect("the copy runs");
        let text = String::from_utf8(out.stdout).unwrap();
        assert!(
            text.contains("$dir; `x`"),
            "{shell} runs another path:\n{text}"
        );
        let path = home.join(format!("register.{shell}"));
        std::fs::write(&path, text).unwrap();
        path
    };
    let line = "rich remote ";
    let want = "add help list remove rm";
    if have("bash") {
        let driver = format!(
            "source {}; COMP_WORDS=(rich remote ''); COMP_CWORD=2; COMP_LINE={}; \
             _varlo_complete_rich; printf '%s\\n' \"${{COMPREPLY[@]}}\"",
            sq(script("bash").to_str().unwrap()),
            sq(line)
        );
        let mut got: Vec<String> = run("bash", &["-c", &driver], &dir)
            .lines()
            .map(str::to_owned)
            .collect();
        got.sort();
        assert_eq!(got.join(" "), want, "bash");
    }
    if have("fish") {
        let driver = format!(
            "source {}; complete -C {}",
            fish_quote(script("fish").to_str().unwrap()),
            fish_quote(line)
        );
        let mut got: Vec<String> = run("fish", &["--no-config", "-c", &driver], &dir)
            .lines()
            .map(|l| l.split('\t').next().unwrap().to_owned())
            .collect();
        got.sort();
        assert_eq!(got.join(" "), want, "fish");
    }
}
