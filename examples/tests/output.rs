// The examples run as their users run them: which stream each text goes to, the exit
// status, colour decided by the terminal and the environment, the width from `COLUMNS`.
use std::process::{Command, Output};

const GITLIKE: &str = env!("CARGO_BIN_EXE_gitlike");
const GREPLIKE: &str = env!("CARGO_BIN_EXE_greplike");

/// Runs `bin` with its output to pipes and a clean colour environment plus `env`.
fn run(bin: &str, args: &[&str], env: &[(&str, &str)]) -> Output {
    let mut cmd = Command::new(bin);
    cmd.args(args);
    // CI services set `CI`, which colours a terminal without TERM: the cases say what is set.
    for name in ["NO_COLOR", "CLICOLOR", "CLICOLOR_FORCE", "COLUMNS", "CI"] {
        cmd.env_remove(name);
    }
    cmd.env("TERM", "xterm-256color");
    cmd.envs(env.iter().copied());
    cmd.output().expect("the example runs")
}

fn text(bytes: &[u8]) -> String {
    String::from_utf8_lossy(bytes).into_owned()
}

#[test]
fn streams_and_exit_statuses() {
    // (arguments, status, stdout starts with, stderr starts with)
    let cases: &[(&[&str], i32, &str, &str)] = &[
        (
            &["--help"],
            0,
            "A fictional version control system\n\nUsage: gitlike",
            "",
        ),
        (&["-V"], 0, "gitlike 0.1.0\n", ""),
        (&["commit", "--version"], 0, "gitlike-commit 0.1.0\n", ""),
        (
            &["help", "commit"],
            0,
            "Record changes to the repository\n\nUsage: gitlike commit",
            "",
        ),
        (
            &["remote", "help"],
            0,
            "Manage the set of tracked repositories",
            "",
        ),
        (
            &["help", "nope"],
            2,
            "",
            "error: unrecognized subcommand 'nope'",
        ),
        (&["commit"], 2, "", "error: the following required argument"),
        (
            &["--bogus"],
            2,
            "",
            "error: unexpected argument '--bogus' found",
        ),
        // Nothing given where a subcommand is needed: the help, as an error.
        (
            &[],
            2,
            "",
            "A fictional version control system\n\nUsage: gitlike",
        ),
    ];
    for (args, status, out, err) in cases {
        let o = run(GITLIKE, args, &[]);
        let (stdout, stderr) = (text(&o.stdout), text(&o.stderr));
        assert_eq!(
            o.status.code(),
            Some(*status),
            "{:?}\n{}{}",
            args,
            stdout,
            stderr
        );
        assert!(
            stdout.starts_with(out) && (out.is_empty() == stdout.is_empty()),
            "{:?}: {}",
            args,
            stdout
        );
        assert!(
            stderr.starts_with(err) && (err.is_empty() == stderr.is_empty()),
            "{:?}: {}",
            args,
            stderr
        );
    }
}

#[test]
fn colour_follows_the_environment_on_pipes() {
    // (environment, coloured)
    let cases: &[(&[(&str, &str)], bool)] = &[
        (&[], false),
        (&[("CLICOLOR_FORCE", "1")], true),
        (&[("CLICOLOR_FORCE", "1"), ("NO_COLOR", "1")], false),
        (&[("CLICOLOR_FORCE", "0")], false),
    ];
    for (env, coloured) in cases {
        let help = run(GITLIKE, &["--help"], env);
        let error = run(GREPLIKE, &["x", "--color", "sometimes"], env);
        assert_eq!(
            help.stdout.contains(&0x1b),
            *coloured,
            "help with {:?}",
            env
        );
        assert_eq!(
            error.stderr.contains(&0x1b),
            *coloured,
            "error with {:?}",
            env
        );
        assert_eq!(error.status.code(), Some(2));
    }
}

#[test]
fn columns_sets_the_width() {
    let mut line_counts = Vec::new();
    for (columns, widest) in [("40", 40), ("60", 60), ("120", 100)] {
        let o = run(GREPLIKE, &["-h"], &[("COLUMNS", columns)]);
        let out = text(&o.stdout);
        let longest = out.lines().map(|l| l.chars().count()).max().unwrap_or(0);
        assert!(
            longest <= widest,
            "COLUMNS={}: a line of {}\n{}",
            columns,
            longest,
            out
        );
        line_counts.push(out.lines().count());
    }
    assert!(
        line_counts[0] > line_counts[1] && line_counts[1] > line_counts[2],
        "{:?}",
        line_counts
    );
}

/// Runs `bin` on a pseudo-terminal through `script`, where that tool exists; `None` without.
fn on_terminal(bin: &str, args: &str, env: &[(&str, &str)]) -> Option<String> {
    let script = ["/usr/bin/script", "/bin/script"]
        .into_iter()
        .find(|p| std::path::Path::new(p).exists())?;
    let mut cmd = Command::new(script);
    cmd.args(["-qec", &format!("{} {}", bin, args), "/dev/null"]);
    // CI services set `CI`, which colours a terminal without TERM: the cases say what is set.
    for name in ["NO_COLOR", "CLICOLOR", "CLICOLOR_FORCE", "COLUMNS", "CI"] {
        cmd.env_remove(name);
    }
    cmd.env("TERM", "xterm-256color");
    for (name, value) in env {
        // An empty value stands for a variable left unset.
        if value.is_empty() {
            cmd.env_remove(name);
        } else {
            cmd.env(name, value);
        }
    }
    let o = cmd.output().ok()?;
    o.status.success().then(|| text(&o.stdout))
}

#[test]
fn a_terminal_gets_colour_unless_the_environment_says_no() {
    let cases: &[(&[(&str, &str)], bool)] = &[
        (&[], true),
        (&[("NO_COLOR", "1")], false),
        (&[("TERM", "dumb")], false),
        (&[("TERM", "")], false),
        (&[("TERM", ""), ("CLICOLOR_FORCE", "1")], true),
    ];
    for (env, coloured) in cases {
        let Some(out) = on_terminal(GITLIKE, "--help", env) else {
            eprintln!("no pseudo-terminal available; skipped");
            return;
        };
        assert!(out.contains("Usage:"), "{}", out);
        assert_eq!(out.contains('\x1b'), *coloured, "{:?}:\n{}", env, out);
    }
}

/// Runs gitlike with `args`, its standard output and error going where `setup` sends them.
fn run_to(args: &[&str], setup: impl FnOnce(&mut Command)) -> Output {
    let mut cmd = Command::new(GITLIKE);
    cmd.args(args).env_remove("CLICOLOR_FORCE");
    setup(&mut cmd);
    cmd.output().expect("the example runs")
}

#[cfg(target_os = "linux")]
#[test]
fn a_text_that_cannot_be_written_is_reported_and_fails() {
    let full = || std::fs::OpenOptions::new().write(true).open("/dev/full");
    if full().is_err() {
        eprintln!("no /dev/full; skipped");
        return;
    }
    // (arguments, the stream that is full, status, what standard error says)
    let cases: &[(&[&str], &str, i32, &str)] = &[
        (
            &["--help"],
            "stdout",
            1,
            "error: failed to write the help: No space left on device",
        ),
        (
            &["-V"],
            "stdout",
            1,
            "error: failed to write the version: No space left on device",
        ),
        (
            &["help", "commit"],
            "stdout",
            1,
            "error: failed to write the help: No space left on device",
        ),
        // The error cannot be written either; its status still tells of it.
        (&["--bogus"], "stderr", 2, ""),
    ];
    for (args, stream, status, stderr) in cases {
        let out = run_to(args, |cmd| {
            let file = full().unwrap();
            match *stream {
                "stdout" => cmd.stdout(file),
                _ => cmd.stderr(file),
            };
        });
        assert_eq!(out.status.code(), Some(*status), "{args:?}");
        if *stream == "stdout" {
            assert!(
                text(&out.stderr).starts_with(stderr),
                "{args:?}: {}",
                text(&out.stderr)
            );
        }
    }
}

#[test]
fn a_reader_that_went_away_ends_the_help_quietly() {
    // `gitlike --help | head -0`: the pipe is closed before anything is written. The
    // status is what it would have been.
    for (args, status) in [
        (&["--help"][..], 0),
        (&["help", "commit"], 0),
        (&["--version"], 0),
        (&["completions", "zsh"], 0),
        (&["--bogus"], 2),
    ] {
        let (reader, writer) = std::io::pipe().expect("a pipe");
        drop(reader);
        let out = run_to(args, |cmd| {
            match status {
                0 => cmd.stdout(writer),
                _ => cmd.stderr(writer),
            };
        });
        assert_eq!(out.status.code(), Some(status), "{args:?}");
        if status == 0 {
            assert_eq!(text(&out.stderr), "", "{args:?}");
        }
    }
}

#[test]
fn completion_scripts_and_completion_at_run_time() {
    // `completions <SHELL>` prints the static script.
    for shell in ["bash", "elvish", "fish", "powershell", "zsh"] {
        let out = run(GITLIKE, &["completions", shell], &[]);
        assert_eq!(out.status.code(), Some(0), "{shell}: {}", text(&out.stderr));
        let script = text(&out.stdout);
        assert!(
            script.is_empty() || script.contains("gitlike"),
            "{shell}: {script}"
        );
    }
    // With COMPLETE set and nothing else, the script that calls gitlike back.
    let out = run(GITLIKE, &[], &[("COMPLETE", "bash")]);
    assert_eq!(out.status.code(), Some(0), "{}", text(&out.stderr));
    assert!(text(&out.stdout).contains("complete -F _varlo_complete_gitlike -- 'gitlike'"));
    // The call back: `remote rm <TAB>` offers what the program knows.
    let out = run(
        GITLIKE,
        &["--", "gitlike", "remote", "rm", ""],
        &[("COMPLETE", "fish"), ("_VARLO_COMPLETE_INDEX", "3")],
    );
    assert_eq!(
        text(&out.stdout),
        "origin\twhere it was cloned from\nupstream\tthe project's own\n"
    );
    // An unknown shell is an error, not a normal run.
    let out = run(GITLIKE, &[], &[("COMPLETE", "tcsh")]);
    assert_eq!(out.status.code(), Some(2));
    assert!(text(&out.stderr)
        .starts_with("error: COMPLETE=\"tcsh\" is not a shell the program completes in"));
}
