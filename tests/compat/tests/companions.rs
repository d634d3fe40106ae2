//! The programs that print their own completion scripts and manual pages, run as their users
//! run them: every script is read by the real shell it is for and asked to complete a few
//! command lines, and every page is checked by groff and mandoc.
use std::path::{Path, PathBuf};
use std::process::Command;

// The checks of the man pages, shared with the man page crate's own tests.
#[path = "../../../crates/varlo_mangen/tests/roff/mod.rs"]
mod roff;

/// A program that prints completion scripts: how to ask it for one, the command name the
/// script completes, and what it must offer.
struct Program {
    bin: &'static str,
    /// The arguments asking for the script; `{}` is the shell. Empty when the script comes
    /// from the `COMPLETE` variable instead.
    args: &'static [&'static str],
    name: &'static str,
    /// Command lines, the cursor at the end, each with a word it must be offered (or, after
    /// `!`, must not be).
    probes: &'static [(&'static str, &'static str)],
}

const PROGRAMS: &[Program] = &[
    Program {
        bin: env!("CARGO_BIN_EXE_dotsync"),
        args: &["completions", "{}"],
        name: "dotsync",
        probes: &[("dotsync ", "link"), ("dotsync completions ", "powershell")],
    },
    Program {
        bin: env!("CARGO_BIN_EXE_reqo"),
        args: &["--generate-completions", "{}"],
        name: "reqo",
        probes: &[
            ("reqo --me", "--method"),
            ("reqo --generate-completions ", "zsh"),
        ],
    },
    Program {
        bin: env!("CARGO_BIN_EXE_procwatch"),
        args: &["completions", "{}"],
        name: "procwatch",
        probes: &[
            ("procwatch ", "run"),
            ("procwatch ps --", "--long"),
            // The program's own options come before its command; after it, the command's.
            ("procwatch run --", "--retries"),
            ("procwatch run sleep 5 --", "!--retries"),
        ],
    },
    Program {
        bin: env!("CARGO_BIN_EXE_procwatch"),
        args: &[],
        name: "procwatch",
        probes: &[
            ("procwatch ", "graph"),
            ("procwatch t", "top"),
            ("procwatch run sleep 5 --", "!--retries"),
        ],
    },
    Program {
        bin: env!("CARGO_BIN_EXE_sqlq"),
        args: &["completions", "{}"],
        name: "sqlq",
        probes: &[("sqlq ", "query"), ("sqlq q --format ", "csv")],
    },
    Program {
        bin: env!("CARGO_BIN_EXE_vaultctl"),
        args: &["completion", "{}"],
        name: "vaultctl",
        probes: &[("vaultctl ", "policy"), ("vaultctl pol ", "write")],
    },
    Program {
        // Its scripts are for the package's name, which has a hyphen.
        bin: env!("CARGO_BIN_EXE_svcctl"),
        args: &["completions", "{}"],
        name: "varlo-compat",
        probes: &[
            ("varlo-compat ", "logs"),
            ("varlo-compat kill --signal ", "hup"),
        ],
    },
    Program {
        bin: env!("CARGO_BIN_EXE_ctxswitch"),
        args: &["completions", "--shell", "{}"],
        name: "ctxswitch",
        probes: &[
            ("ctxswitch ", "rename"),
            ("ctxswitch completions --shell ", "elvish"),
        ],
    },
    Program {
        bin: env!("CARGO_BIN_EXE_ctxswitch"),
        args: &[],
        name: "ctxswitch",
        probes: &[
            ("ctxswitch use ", "staging"),
            ("ctxswitch rename p", "prod"),
        ],
    },
    Program {
        bin: env!("CARGO_BIN_EXE_logship"),
        args: &["--generate", "{}"],
        name: "logship",
        probes: &[("logship ", "tail"), ("logship s --", "--to")],
    },
    Program {
        bin: env!("CARGO_BIN_EXE_logship"),
        args: &[],
        name: "logship",
        probes: &[("logship send --to collector-e", "collector-eu.example.org")],
    },
    Program {
        bin: env!("CARGO_BIN_EXE_taskq"),
        args: &[],
        name: "taskq",
        probes: &[
            ("taskq ", "submit"),
            ("taskq retry ", "job-17"),
            ("taskq --queue e", "emails"),
            ("taskq submit ", "src/"),
            ("taskq submit --tags nightly,w", "nightly,weekly"),
        ],
    },
];

/// What of elvish's `edit:` module the scripts use, for a shell that is not interactive.
const ELVISH_EDIT: &str = "var edit: = (ns [\
    &completion:=(ns [&arg-completer=[&]]) \
    &complex-candidate~={|stem &code-suffix='' &display=''| put $stem } \
    &complete-filename~={|@_| } \
    &complete-sudo~={|@_| } \
])";

const SHELLS: [&str; 5] = ["bash", "elvish", "fish", "powershell", "zsh"];

/// Whether `program` runs; says why a check is skipped when it does not.
fn have(program: &str) -> bool {
    let found = Command::new(program)
        .arg("--version")
        .output()
        .is_ok_and(|o| o.status.success());
    if !found {
        eprintln!("note: {program} is not installed; skipping its checks");
    }
    found
}

/// Runs `cmd` and returns its stdout, failing on a failure or on anything on stderr.
fn output(cmd: &mut Command) -> String {
    let out = cmd.output().unwrap_or_else(|e| panic!("{cmd:?} runs: {e}"));
    assert!(
        out.status.success() && out.stderr.is_empty(),
        "{cmd:?}: {}\n{}",
        out.status,
        String::from_utf8_lossy(&out.stderr)
    );
    String::from_utf8(out.stdout).expect("the output is UTF-8")
}

fn scratch(name: &str) -> PathBuf {
    let dir = Path::new(env!("CARGO_TARGET_TMPDIR")).join(format!("companions-{name}"));
    let _ = std::fs::remove_dir_all(&dir);
    std::fs::create_dir_all(&dir).unwrap();
    dir
}

/// The script `program` prints for `shell`, written to a file.
fn script_file(program: &Program, shell: &str, dir: &Path) -> PathBuf {
    let mut cmd = Command::new(program.bin);
    cmd.env_remove("COMPLETE").env_remove("SHELL");
    if program.args.is_empty() {
        cmd.env("COMPLETE", shell);
    }
    cmd.args(program.args.iter().map(|a| a.replace("{}", shell)));
    // Some programs say on stderr what they are writing.
    let out = cmd.output().unwrap_or_else(|e| panic!("{cmd:?} runs: {e}"));
    assert!(out.status.success(), "{cmd:?}: {}", out.status);
    let script = String::from_utf8(out.stdout).expect("the script is UTF-8");
    assert!(
        script.contains(program.name),
        "{} {shell}: the script never names the program:\n{script}",
        program.name
    );
    let kind = if program.args.is_empty() {
        "run-time"
    } else {
        "static"
    };
    let path = dir.join(format!("{}-{kind}.{shell}", program.name));
    std::fs::write(&path, script).unwrap();
    path
}

/// Checks that `shell` reads the script at `path` and, where a shell can be asked without a
/// terminal, that it offers what each of the program's probes wants.
fn check_in_shell(shell: &str, path: &Path, program: &Program) -> Vec<String> {
    program
        .probes
        .iter()
        .filter_map(|&(line, word)| probe(shell, path, program, line, word))
        .collect()
}

fn probe(shell: &str, path: &Path, program: &Program, line: &str, word: &str) -> Option<String> {
    let file = path.to_str().unwrap();
    let name = program.name;
    let words: Vec<String> = line.split(' ').map(|w| format!("'{w}'")).collect();
    let (current, previous) = (&words[words.len() - 1], &words[words.len() - 2]);
    let words = words.join(" ");
    // The directory holds the program, for the scripts that call it back.
    let dir = Path::new(program.bin).parent().unwrap();
    let with_program = std::env::join_paths(std::iter::once(dir.to_path_buf()).chain(
        std::env::split_paths(&std::env::var_os("PATH").unwrap_or_default()),
    ))
    .unwrap();
    let offered = match shell {
        "bash" if have("bash") => {
            output(Command::new("bash").args(["-n", file]));
            let driver = format!(
                r#"source '{file}'
fn=$(complete -p {name} | sed -E 's/.*-F ([^ ]+).*/\1/')
COMP_WORDS=({words})
COMP_CWORD=$((${{#COMP_WORDS[@]}} - 1))
COMP_LINE='{line}'
COMP_POINT=${{#COMP_LINE}}
"$fn" {name} {current} {previous}
printf '%s\n' "${{COMPREPLY[@]}}""#
            );
            output(
                Command::new("bash")
                    .args(["--norc", "-c", &driver])
                    .env("PATH", &with_program),
            )
        }
        "fish" if have("fish") => {
            output(Command::new("fish").args(["--no-execute", file]));
            let driver = format!("source '{file}'; complete -C '{line}'");
            output(
                Command::new("fish")
                    .args(["--no-config", "-c", &driver])
                    .env("PATH", &with_program),
            )
        }
        "zsh" if have("zsh") => {
            output(Command::new("zsh").args(["-n", file]));
            return None;
        }
        "elvish" if have("elvish") => {
            // Outside the interactive editor there is no `edit:`; a stand-in for the part the
            // scripts use lets elvish compile and run the script and its completer.
            let driver = format!(
                "{ELVISH_EDIT}\n{}\n$edit:completion:arg-completer['{name}'] {words} | each {{|c| echo $c }}\n",
                std::fs::read_to_string(path).unwrap()
            );
            let driver_file = path.with_extension("elvish-driver");
            std::fs::write(&driver_file, driver).unwrap();
            let driver_file = driver_file.to_str().unwrap();
            output(Command::new("elvish").args(["-norc", "-compileonly", driver_file]));
            output(
                Command::new("elvish")
                    .args(["-norc", driver_file])
                    .env("PATH", &with_program),
            )
        }
        "powershell" => {
            let script = std::fs::read_to_string(path).unwrap();
            return (!script.contains("Register-ArgumentCompleter"))
                .then(|| format!("{name} powershell: no completer is registered"));
        }
        _ => return None,
    };
    // `!word`: a word that must not be offered.
    let (word, wanted) = match word.strip_prefix('!') {
        Some(word) => (word, false),
        None => (word, true),
    };
    let found = offered.lines().any(|l| l.split('\t').next() == Some(word));
    let verb = if wanted { "does not offer" } else { "offers" };
    (found != wanted).then(|| format!("{name} {shell}: `{line}` {verb} {word}:\n{offered}"))
}

#[test]
fn every_program_writes_a_script_every_shell_reads() {
    let dir = scratch("scripts");
    let faults: Vec<String> = PROGRAMS
        .iter()
        .flat_map(|p| SHELLS.iter().map(move |s| (p, *s)))
        .flat_map(|(program, shell)| {
            let path = script_file(program, shell, &dir);
            check_in_shell(shell, &path, program)
        })
        .collect();
    assert!(faults.is_empty(), "{}", faults.join("\n"));
}

/// `procwatch completions` with no shell named writes the script for the shell in `SHELL`,
/// and bash's when that names none it knows.
#[test]
fn the_shell_defaults_to_the_users_own() {
    let script = |shell: Option<&str>| {
        let mut cmd = Command::new(env!("CARGO_BIN_EXE_procwatch"));
        cmd.arg("completions").env_remove("SHELL");
        if let Some(shell) = shell {
            cmd.env("SHELL", shell);
        }
        output(&mut cmd)
    };
    let fish = script(Some("/usr/bin/fish"));
    assert!(fish.contains("complete -c procwatch"), "{fish}");
    for fallback in [None, Some("/bin/tcsh")] {
        let bash = script(fallback);
        assert!(bash.contains("complete -F"), "{fallback:?}:\n{bash}");
    }
}

/// A page is clean under both formatters and shows what it must.
fn check_page(file: &str, page: &[u8], shows: &[&str]) {
    let text = roff::one_line(&roff::render_checked(file, page));
    for want in shows {
        assert!(text.contains(want), "{file} lacks {want:?}:\n{text}");
    }
}

#[test]
fn pages_printed_to_stdout_render_cleanly() {
    let dotsync = output(Command::new(env!("CARGO_BIN_EXE_dotsync")).arg("man"));
    check_page(
        "dotsync.1",
        dotsync.as_bytes(),
        &[
            "dotsync - Command-line programs written the way",
            "--dry-run",
            "completions",
            "link",
        ],
    );
    let reqo = output(
        Command::new(env!("CARGO_BIN_EXE_reqo"))
            .arg("--generate-man")
            .env_remove("REQO_PROXY"),
    );
    check_page(
        "reqo.1",
        reqo.as_bytes(),
        &[
            // A long option's name is not broken at its hyphens.
            "[--generate-completions <SHELL>]",
            "REQO_PROXY",
            "delete",
            "Ada Quill",
        ],
    );
    assert!(!reqo.contains("generate\\-man"), "{reqo}");
    let ctxswitch = output(Command::new(env!("CARGO_BIN_EXE_ctxswitch")).arg("man"));
    check_page(
        "ctxswitch.1",
        ctxswitch.as_bytes(),
        &[
            "EXAMPLES ctxswitch use prod Make prod",
            "ctxswitch use - Go back",
            "--quiet",
        ],
    );
}

/// `relman gen-assets` writes what its build script would: a script per shell, each read by
/// its shell, and a page per command, each clean.
#[test]
fn release_assets_are_complete() {
    let dir = scratch("relman");
    let listed = output(
        Command::new(env!("CARGO_BIN_EXE_relman"))
            .arg("gen-assets")
            .arg(&dir),
    );
    let mut names: Vec<String> = std::fs::read_dir(&dir)
        .unwrap()
        .map(|e| e.unwrap().file_name().into_string().unwrap())
        .collect();
    names.sort();
    assert_eq!(
        names,
        [
            "_relman",
            "_relman.ps1",
            "relman-changelog-add.1",
            "relman-changelog-show.1",
            "relman-changelog.1",
            "relman-cut.1",
            "relman-publish.1",
            "relman.1",
            "relman.bash",
            "relman.elv",
            "relman.fish",
            "relman.md",
        ]
    );
    // The paths generate_to returned: the scripts and the reference, not the pages.
    for name in names.iter().filter(|n| !n.ends_with(".1")) {
        assert!(
            listed.contains(&dir.join(name).display().to_string()),
            "{listed}"
        );
    }
    let program = Program {
        bin: env!("CARGO_BIN_EXE_relman"),
        args: &[],
        name: "relman",
        probes: &[("relman cut ", "minor")],
    };
    for (shell, file) in [
        ("bash", "relman.bash"),
        ("elvish", "relman.elv"),
        ("fish", "relman.fish"),
        ("powershell", "_relman.ps1"),
        ("zsh", "_relman"),
    ] {
        let faults = check_in_shell(shell, &dir.join(file), &program);
        assert!(faults.is_empty(), "{}", faults.join("\n"));
    }
    let page = |name: &str| std::fs::read(dir.join(name)).unwrap();
    check_page(
        "relman.1",
        &page("relman.1"),
        &[
            "Every step can be run on its own.",
            "Report bugs at",
            "--manifest",
            "changelog",
        ],
    );
    check_page(
        "relman-cut.1",
        &page("relman-cut.1"),
        &["RELMAN_SIGNING_KEY", "major"],
    );
    for name in names.iter().filter(|n| n.ends_with(".1")) {
        check_page(name, &page(name), &[]);
    }
    let md = String::from_utf8(page("relman.md")).unwrap();
    assert!(md.contains("changelog add"), "{md}");
    assert!(!md.contains("gen-assets"), "{md}");
}

/// `svcctl manpages` writes section-8 pages, titled by hand, for the program and each
/// subcommand shown in help.
#[test]
fn section_eight_pages_render_cleanly() {
    let dir = scratch("svcctl");
    output(
        Command::new(env!("CARGO_BIN_EXE_svcctl"))
            .arg("manpages")
            .arg(&dir),
    );
    let mut names: Vec<String> = std::fs::read_dir(&dir)
        .unwrap()
        .map(|e| e.unwrap().file_name().into_string().unwrap())
        .collect();
    names.sort();
    assert_eq!(
        names,
        [
            "svcctl-completions.8",
            "svcctl-kill.8",
            "svcctl-logs.8",
            "svcctl-start.8",
            "svcctl-stop.8",
            "svcctl.8",
        ]
    );
    for name in &names {
        let page = std::fs::read(dir.join(name)).unwrap();
        let title = name.trim_end_matches(".8").to_uppercase();
        let head = format!(".TH \"{title}\" \"8\"");
        assert!(
            String::from_utf8_lossy(&page).contains(&head),
            "{name}: no {head}"
        );
        check_page(name, &page, &[]);
    }
    let kill = std::fs::read(dir.join("svcctl-kill.8")).unwrap();
    check_page(
        "svcctl-kill.8",
        &kill,
        &["svcctl-kill", "hup", "Stop it at once", "--host"],
    );
    let logs = std::fs::read(dir.join("svcctl-logs.8")).unwrap();
    check_page("svcctl-logs.8", &logs, &["log", "--follow"]);
}
