use varlo::{Arg, ArgAction, Command};
use varlo_complete::{generate, Shell};
use varlo::ValueEnum;

fn cmds() -> Vec<Command> {
    vec![
        Command::new("bare"),
        Command::new("nohelp").disable_help_flag(true).disable_version_flag(true),
        Command::new("onlypos").arg(Arg::new("x")),
        Command::new("emptyabout").about("").long_about("").arg(Arg::new("f").long("f").help("")),
        Command::new("my-tool.rs").version("1").subcommand(Command::new("a b")).subcommand(Command::new("x").hide(true)),
        Command::new("multi").arg(Arg::new("v").num_args(2..).long("vals")).arg(Arg::new("c").short('c').action(ArgAction::Count)),
        Command::new("nohelpsub").disable_help_subcommand(true).subcommand(Command::new("only")),
        Command::new("required").subcommand_required(true).arg_required_else_help(true).subcommand(Command::new("go").arg(Arg::new("t").required(true).last(true))),
        Command::new("unicode").about("Ünïcödé ☃").arg(Arg::new("naïve").long("naïve").help("über")),
        Command::new("nolong").arg(Arg::new("s").short('s').value_parser(["a", "b c"])),
        Command::new("flatpos").arg(Arg::new("a").index(1)).arg(Arg::new("b").index(2).num_args(1..)),
        Command::new("ext").allow_external_subcommands(true),
    ]
}

#[test]
fn probe() {
    let dir = std::path::Path::new(env!("CARGO_TARGET_TMPDIR")).join("probe");
    std::fs::create_dir_all(&dir).unwrap();
    for cmd in cmds() {
        for &shell in Shell::value_variants() {
            let mut c = cmd.clone();
            let mut out = Vec::new();
            let name = c.get_name().to_string();
            generate(shell, &mut c, &name, &mut out);
            let f = dir.join(format!("{name}.{shell}"));
            std::fs::write(&f, &out).unwrap();
            let check = match shell { Shell::Bash => Some(("bash", vec!["-n"])), Shell::Zsh => Some(("zsh", vec!["-n"])), Shell::Fish => Some(("fish", vec!["--no-execute"])), _ => None };
            if let Some((sh, args)) = check {
                let o = std::process::Command::new(sh).args(args).arg(&f).output().unwrap();
                if !o.status.success() || !o.stderr.is_empty() { eprintln!("FAULT {name} {shell}: {}", String::from_utf8_lossy(&o.stderr)); }
            }
        }
        let mut page = Vec::new();
        varlo_mangen::Man::new(cmd.clone()).render(&mut page).unwrap();
        let f = dir.join(format!("{}.1", cmd.get_name()));
        std::fs::write(&f, &page).unwrap();
        let o = std::process::Command::new("mandoc").args(["-Tlint"]).arg(&f).output().unwrap();
        if !o.stdout.is_empty() || !o.stderr.is_empty() { eprintln!("MANFAULT {}: {}{}", cmd.get_name(), String::from_utf8_lossy(&o.stdout), String::from_utf8_lossy(&o.stderr)); }
        let o = std::process::Command::new("groff").args(["-k","-man","-Tutf8","-ww","-z"]).arg(&f).output().unwrap();
        if !o.stderr.is_empty() { eprintln!("GROFFFAULT {}: {}", cmd.get_name(), String::from_utf8_lossy(&o.stderr)); }
        let mut md = Vec::new();
        varlo_mangen::Markdown::new(cmd.clone()).render(&mut md).unwrap();
    }
}
