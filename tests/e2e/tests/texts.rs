//! Texts through rustc: doc comments (line and block comments, verbatim ones, explicit `doc`
//! attributes) and the package metadata read from the build environment reach the program
//! exactly, whatever quotes, backslashes, line feeds, control or non-ASCII characters they hold.
//! rustc hands doc comments over as escaped string literals (combining marks and joiners
//! become `\u{...}` escapes), so these texts also test that the escapes are read back.

// A tab inside a doc comment is one of the characters under test.
#![allow(clippy::tabs_in_doc_comments)]

use std::ffi::OsString;
use std::path::{Path, PathBuf};
use std::process::Command;

use varlo::{CommandFactory, Parser, Subcommand, ValueEnum};

#[derive(Parser, Debug)]
#[command(name = "texts")]
struct Texts {
    /** Block comment
        on two lines.

        Second "paragraph" \ here.
    */
    #[arg(long)]
    block: bool,
    /// Keeps   its
    ///    indentation.
    ///
    /// A "quote" \ and \n — ünï.
    #[arg(long, verbatim_doc_comment)]
    verbatim: bool,
    #[doc = "Explicit \"escapes\"\t\\ \u{e9}e\u{301} \r end."]
    #[doc = "Next\nline."]
    #[arg(long)]
    explicit: bool,
    /// Marks: éñ, a joiner 👩‍💻, a tab	and 'single' quotes.
    #[arg(long)]
    combining: bool,
    ///  Wide　spaces
    ///
    /// ​zero-width space is text.
    #[arg(long)]
    spaces: bool,
    #[command(subcommand)]
    command: Option<Cmd>,
}

#[derive(Subcommand, Debug)]
enum Cmd {
    /**
     * Starred "block" \ comment.
     */
    Run,
}

#[derive(ValueEnum, Clone, Debug)]
enum Choice {
    /// Only "short" \ text.
    ///
    /// Never long.
    First,
}

fn arg_help(cmd: &varlo::Command, id: &str) -> (Option<String>, Option<String>) {
    let arg = cmd.get_arguments().find(|a| a.get_id() == id).expect(id);
    (
        arg.get_help().map(ToString::to_string),
        arg.get_long_help().map(ToString::to_string),
    )
}

#[test]
fn doc_texts_reach_the_program_unchanged() {
    let cmd = Texts::command();
    let some = |s: &str| Some(s.to_owned());
    let cases: &[(&str, Option<String>, Option<String>)] = &[
        (
            "block",
            some("Block comment on two lines"),
            some("Block comment on two lines.\n\nSecond \"paragraph\" \\ here."),
        ),
        (
            "verbatim",
            some("Keeps   its\n   indentation."),
            some("Keeps   its\n   indentation.\n\nA \"quote\" \\ and \\n — ünï."),
        ),
        (
            "explicit",
            some("Explicit \"escapes\"\t\\ \u{e9}e\u{301} \r end. Next line"),
            None,
        ),
        (
            "combining",
            some("Marks: e\u{301}n\u{303}, a joiner \u{1f469}\u{200d}\u{1f4bb}, a tab\tand 'single' quotes"),
            None,
        ),
        (
            "spaces",
            some("Wide\u{3000}spaces"),
            some("Wide\u{3000}spaces\n\n\u{200b}zero-width space is text."),
        ),
    ];
    for (id, help, long_help) in cases {
        assert_eq!(
            arg_help(&cmd, id),
            (help.clone(), long_help.clone()),
            "{id}"
        );
    }

    let run = cmd.find_subcommand("run").expect("run");
    // The comment opens on its own line: a blank first line, so a long text too.
    assert_eq!(
        run.get_about().map(ToString::to_string).as_deref(),
        Some("* Starred \"block\" \\ comment")
    );
    assert_eq!(
        run.get_long_about().map(ToString::to_string).as_deref(),
        Some("* Starred \"block\" \\ comment.")
    );

    let value = Choice::First.to_possible_value().expect("first");
    assert_eq!(
        value.get_help().map(ToString::to_string).as_deref(),
        Some("Only \"short\" \\ text")
    );
}

/// The varlo rlib cargo built for this test, beside the test binary in target/<profile>/deps.
fn varlo_rlib(deps: &Path) -> PathBuf {
    std::fs::read_dir(deps)
        .expect("deps directory")
        .flatten()
        .filter(|e| {
            e.file_name()
                .to_str()
                .is_some_and(|n| n.starts_with("libvarlo-") && n.ends_with(".rlib"))
        })
        .filter_map(|e| Some((e.metadata().ok()?.modified().ok()?, e.path())))
        .max()
        .map(|(_, path)| path)
        .expect("libvarlo-*.rlib beside the test binary")
}

fn rustc() -> PathBuf {
    if let Some(rustc) = std::env::var_os("RUSTC") {
        return rustc.into();
    }
    if let Some(cargo) = std::env::var_os("CARGO") {
        let beside =
            Path::new(&cargo).with_file_name(format!("rustc{}", std::env::consts::EXE_SUFFIX));
        if beside.is_file() {
            return beside;
        }
    }
    "rustc".into()
}

const PROGRAM: &str = r#"
use varlo::CommandFactory;

#[derive(varlo::Parser)]
#[command(about, author, version)]
struct Cli {}

fn main() {
    let cmd = Cli::command();
    let about = cmd.get_about().map(ToString::to_string);
    let texts = [
        Some(cmd.get_name()),
        about.as_deref(),
        cmd.get_author(),
        cmd.get_version(),
    ];
    let texts: Vec<&str> = texts.iter().map(|t| t.unwrap_or("<none>")).collect();
    print!("{}", texts.join("\0"));
}
"#;

/// Compiles `PROGRAM` with the given build environment; the compiler's output on failure.
fn compile(name: &str, env: &[(&str, OsString)]) -> Result<PathBuf, String> {
    let exe = std::env::current_exe().expect("test binary");
    let deps = exe.parent().expect("deps directory").to_path_buf();
    let out = deps.parent().unwrap_or(&deps).join("varlo-e2e-texts");
    std::fs::create_dir_all(&out).expect("output directory");
    // The process id keeps concurrent test runs from writing each other's files.
    let name = format!("{name}_{}", std::process::id());
    let source = out.join(format!("{name}.rs"));
    std::fs::write(&source, PROGRAM).expect("program source");
    let binary = out.join(format!("{name}{}", std::env::consts::EXE_SUFFIX));
    let mut extern_varlo = OsString::from("varlo=");
    extern_varlo.push(varlo_rlib(&deps));
    let mut dependency = OsString::from("dependency=");
    dependency.push(&deps);
    let mut cmd = Command::new(rustc());
    cmd.arg(&source)
        .args([
            "--edition",
            "2021",
            "--crate-type",
            "bin",
            "--color",
            "never",
        ])
        .arg("-o")
        .arg(&binary)
        .arg("--extern")
        .arg(extern_varlo)
        .arg("-L")
        .arg(dependency);
    for var in [
        "CARGO_PKG_NAME",
        "CARGO_PKG_VERSION",
        "CARGO_PKG_AUTHORS",
        "CARGO_PKG_DESCRIPTION",
    ] {
        cmd.env_remove(var);
    }
    for (k, v) in env {
        cmd.env(k, v);
    }
    let output = cmd.output().expect("rustc runs");
    let _ = std::fs::remove_file(&source);
    if output.status.success() {
        Ok(binary)
    } else {
        Err(String::from_utf8_lossy(&output.stderr).into_owned())
    }
}

#[test]
fn package_metadata_reaches_the_program_unchanged() {
    let name = "tool-ünï \"q\" \\ x\ny";
    let description = "Says \"hi\" \\ back\\slash\nsecond line\ttab — ünïcödé 日本 e\u{301} {} \r";
    let authors = "Zoë \"Z\" <z:o@x>:Back\\slash\nNext:";
    let version = "1.0-β\n\"rc\"\\";
    let env = [
        ("CARGO_PKG_NAME", OsString::from(name)),
        ("CARGO_PKG_DESCRIPTION", OsString::from(description)),
        ("CARGO_PKG_AUTHORS", OsString::from(authors)),
        ("CARGO_PKG_VERSION", OsString::from(version)),
    ];
    let binary = compile("metadata", &env).unwrap_or_else(|e| panic!("{e}"));
    let output = Command::new(&binary).output().expect("program runs");
    let _ = std::fs::remove_file(&binary);
    assert!(output.status.success());
    let printed = String::from_utf8(output.stdout).expect("UTF-8 output");
    let texts: Vec<&str> = printed.split('\0').collect();
    assert_eq!(
        texts,
        [
            name,
            description,
            "Zoë \"Z\" <z:o@x>, Back\\slash\nNext, ",
            version
        ]
    );
}

#[cfg(unix)]
#[test]
fn metadata_that_is_not_unicode_counts_as_unset() {
    use std::os::unix::ffi::OsStringExt;
    let env = [
        ("CARGO_PKG_NAME", OsString::from("tool")),
        ("CARGO_PKG_DESCRIPTION", OsString::from("d")),
        ("CARGO_PKG_AUTHORS", OsString::from("a")),
        ("CARGO_PKG_VERSION", OsString::from_vec(b"1.\xff".to_vec())),
    ];
    let stderr = compile("not_unicode", &env).expect_err("the derive refuses the version");
    for part in [
        "error: cannot derive `version` from Cargo.toml",
        "= note: `CARGO_PKG_VERSION` environment variable is not set",
    ] {
        assert!(stderr.contains(part), "{stderr}");
    }
}

/// Forced "long".
#[derive(Parser, Debug)]
#[command(name = "forced", long_about)]
struct Forced {
    /// Level \ one.
    #[arg(long, long_help)]
    level: u8,
    /// Dropped later.
    ///
    /// Long text.
    #[arg(long, long_help = None)]
    cleared: u8,
    /// Doc.
    #[arg(long, help = "Explicit \"help\" wins.")]
    explicit: u8,
}

#[test]
fn flags_and_explicit_settings_shape_the_texts() {
    let cmd = Forced::command();
    assert_eq!(
        cmd.get_about().map(ToString::to_string).as_deref(),
        Some("Forced \"long\"")
    );
    assert_eq!(
        cmd.get_long_about().map(ToString::to_string).as_deref(),
        Some("Forced \"long\".")
    );
    let cases: &[(&str, Option<&str>, Option<&str>)] = &[
        ("level", Some("Level \\ one"), Some("Level \\ one.")),
        // The explicit calls come after the doc comment's and so have the last word.
        ("cleared", Some("Dropped later"), None),
        ("explicit", Some("Explicit \"help\" wins."), None),
    ];
    for (id, help, long_help) in cases {
        let (got_help, got_long) = arg_help(&cmd, id);
        assert_eq!(
            (got_help.as_deref(), got_long.as_deref()),
            (*help, *long_help),
            "{id}"
        );
    }
}

#[test]
fn the_derived_commands_are_consistent() {
    for cmd in [Texts::command(), Forced::command()] {
        cmd.debug_assert();
    }
}
