//! `Shell` by name and by path, and the files `generate_to` writes for each shell.
use varlo::{Arg, Command, ValueEnum};
use varlo_complete::{generate, generate_to, Generator, Shell};

#[test]
fn every_shell_reads_back_its_own_name() {
    for shell in Shell::value_variants() {
        let name = shell.to_string();
        assert_eq!(name.parse::<Shell>(), Ok(*shell));
        assert_eq!(shell.to_possible_value().unwrap().get_name(), name);
    }
    assert!("tcsh".parse::<Shell>().is_err());
}

#[test]
fn a_shell_is_known_by_its_program_path() {
    let cases = [
        ("/bin/bash", Some(Shell::Bash)),
        ("/usr/local/bin/zsh", Some(Shell::Zsh)),
        ("fish", Some(Shell::Fish)),
        ("/usr/bin/elvish", Some(Shell::Elvish)),
        ("/opt/microsoft/powershell/7/pwsh", Some(Shell::PowerShell)),
        (
            r"C:\Windows\System32\WindowsPowerShell\v1.0\powershell.exe",
            Some(Shell::PowerShell),
        ),
        ("bash.exe", Some(Shell::Bash)),
        ("/bin/sh", None),
        ("/usr/bin/bashful", None),
        ("", None),
    ];
    for (path, want) in cases {
        assert_eq!(Shell::from_shell_path(path), want, "{path:?}");
    }
}

#[test]
fn generate_to_writes_what_generate_writes_under_the_shells_file_name() {
    let dir = std::env::temp_dir().join(format!("varlo-complete-files-{}", std::process::id()));
    std::fs::create_dir_all(&dir).unwrap();
    let cmd = || Command::new("tool").arg(Arg::new("level").long("level"));
    for shell in Shell::value_variants() {
        let file = generate_to(*shell, &mut cmd(), "my-tool", &dir).unwrap();
        assert_eq!(file, dir.join(shell.file_name("my-tool")));
        let mut want = Vec::new();
        generate(*shell, &mut cmd(), "my-tool", &mut want);
        assert_eq!(std::fs::read(&file).unwrap(), want, "{shell}");
        // The script is for the program's name as given, not the command's.
        assert!(
            String::from_utf8(want).unwrap().contains("my-tool"),
            "{shell}"
        );
    }
    let names: Vec<String> = Shell::value_variants()
        .iter()
        .map(|s| s.file_name("my-tool"))
        .collect();
    assert_eq!(
        names,
        [
            "my-tool.bash",
            "my-tool.elv",
            "my-tool.fish",
            "_my-tool.ps1",
            "_my-tool"
        ]
    );
    std::fs::remove_dir_all(&dir).unwrap();
}
