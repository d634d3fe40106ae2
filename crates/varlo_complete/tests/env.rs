//! What `CompleteEnv` does with the variable set, short of exiting: the script for each shell,
//! the shells it answers for, and a normal run left alone.
//!
//! One test, as the steps change the process's environment.
use varlo::{Arg, Command};
use varlo_complete::{CompleteEnv, Shell};

fn cmd() -> Command {
    Command::new("prog").arg(Arg::new("level").long("level"))
}

fn answer(env: CompleteEnv<fn() -> Command>, args: &[&str]) -> Result<Option<String>, String> {
    let mut out = Vec::new();
    match env.try_complete(args, &mut out) {
        Ok(true) => Ok(Some(String::from_utf8(out).unwrap())),
        Ok(false) => Ok(None),
        Err(e) => Err(e.to_string()),
    }
}

#[test]
fn the_variable_selects_the_shell_and_the_answer() {
    let env = || CompleteEnv::with_factory(cmd as fn() -> Command);

    std::env::remove_var("COMPLETE");
    assert_eq!(answer(env(), &["prog"]), Ok(None));

    // The script runs the completer given, quoted as each shell reads it, for the bin named.
    let hostile = "/opt/it's a $dir/prog";
    for (shell, quoted) in [
        ("bash", r"'/opt/it'\''s a $dir/prog'"),
        ("zsh", r"'/opt/it'\''s a $dir/prog'"),
        ("fish", r"'/opt/it\'s a $dir/prog'"),
        ("elvish", "'/opt/it''s a $dir/prog'"),
        ("powershell", "'/opt/it''s a $dir/prog'"),
    ] {
        std::env::set_var("COMPLETE", shell);
        let script = answer(env().completer(hostile).bin("my prog"), &["prog"])
            .unwrap()
            .unwrap();
        assert!(script.contains(quoted), "{shell}:\n{script}");
        assert!(script.contains("'my prog'"), "{shell}:\n{script}");
    }

    // With arguments but no `--`, the program runs as usual.
    std::env::set_var("COMPLETE", "bash");
    assert_eq!(answer(env(), &["prog", "--level", "3"]), Ok(None));
    // The call back.
    std::env::set_var("COMPLETE", "fish");
    std::env::set_var("_VARLO_COMPLETE_INDEX", "1");
    let got = answer(env(), &["prog", "--", "prog", "--l"]);
    assert_eq!(got, Ok(Some("--level\n".to_owned())));
    assert!(
        std::env::var_os("COMPLETE").is_none(),
        "the variable is left set for the completers' programs"
    );

    // Names it does not answer for.
    std::env::set_var("COMPLETE", "tcsh");
    let all = "COMPLETE=\"tcsh\" is not a shell the program completes in; use one of bash, elvish, fish, powershell, zsh";
    assert_eq!(answer(env(), &["prog"]), Err(all.to_owned()));
    std::env::set_var("COMPLETE", "fish");
    let some = env().shells(&[Shell::Bash, Shell::Zsh]);
    let only = "COMPLETE=\"fish\" is not a shell the program completes in; use one of bash, zsh";
    assert_eq!(answer(some, &["prog"]), Err(only.to_owned()));
    // Set to nothing, as to turn it off: a normal run.
    std::env::set_var("COMPLETE", "");
    assert_eq!(answer(env(), &["prog"]), Ok(None));
}
