//! Compile-fail tests through the real rustc: every `cases/NAME.rs` is compiled against the
//! `varlo` crate that cargo built for this test, and rustc's stderr, with paths normalised, must
//! equal `cases/NAME.stderr`; locations outside the cases (the runtime's, the standard
//! library's) are shown without line and column. `VARLO_UI_BLESS=1` rewrites the expected files
//! instead (review the diff before committing). Arguments that do not start with `-` select cases by substring.
//!
//! A case may begin with header lines:
//!   `//@ env: NAME=VALUE`  sets a variable for the compiler (and so for the derives)
//!   `//@ crate-type: bin`  compiles the case as a binary instead of a library
//! The build variables CARGO_PKG_* are unset unless a header sets them.

use std::env;
use std::ffi::OsString;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Command, ExitCode};
use std::sync::Mutex;
use std::thread;

/// Variables that would otherwise leak from `cargo test` into the derives.
const CLEARED_ENV: &[&str] = &[
    "CARGO_PKG_NAME",
    "CARGO_PKG_VERSION",
    "CARGO_PKG_AUTHORS",
    "CARGO_PKG_DESCRIPTION",
    "VARLO_DERIVE_TIMINGS",
    "VARLO_DERIVE_TEST_INTERNAL_ERROR",
];

struct Setup {
    rustc: PathBuf,
    deps: PathBuf,
    varlo: PathBuf,
    out: PathBuf,
    cases: PathBuf,
    workspace: PathBuf,
    bless: bool,
}

struct Case {
    name: String,
    source: PathBuf,
    env: Vec<(String, String)>,
    crate_type: String,
}

fn main() -> ExitCode {
    let setup = match setup() {
        Ok(setup) => setup,
        Err(message) => {
            eprintln!("ui: {message}");
            return ExitCode::FAILURE;
        }
    };
    let filters: Vec<String> = env::args()
        .skip(1)
        .filter(|a| !a.starts_with('-'))
        .collect();
    let cases = match cases(&setup.cases, &filters) {
        Ok(cases) => cases,
        Err(message) => {
            eprintln!("ui: {message}");
            return ExitCode::FAILURE;
        }
    };

    let next = Mutex::new(0usize);
    let failures = Mutex::new(Vec::new());
    let jobs = thread::available_parallelism()
        .map_or(1, |n| n.get())
        .min(cases.len())
        .max(1);
    thread::scope(|scope| {
        for _ in 0..jobs {
            scope.spawn(|| loop {
                let index = {
                    let mut n = next.lock().unwrap();
                    *n += 1;
                    *n - 1
                };
                let Some(case) = cases.get(index) else { break };
                if let Err(report) = run(&setup, case) {
                    failures.lock().unwrap().push((case.name.clone(), report));
                }
            });
        }
    });

    let mut failures = failures.into_inner().unwrap();
    failures.sort();
    for (name, report) in &failures {
        eprintln!("---- ui case {name} ----\n{report}\n");
    }
    let verb = if setup.bless { "blessed" } else { "passed" };
    println!(
        "ui: {} of {} cases {verb}",
        cases.len() - failures.len(),
        cases.len()
    );
    if failures.is_empty() {
        ExitCode::SUCCESS
    } else {
        ExitCode::FAILURE
    }
}

fn setup() -> Result<Setup, String> {
    let manifest = PathBuf::from(env!("CARGO_MANIFEST_DIR"));
    let exe = env::current_exe().map_err(|e| format!("cannot locate the test binary: {e}"))?;
    // The test binary lives in target/<profile>/deps, beside the crates cargo built for it.
    let deps = exe
        .parent()
        .ok_or("the test binary has no directory")?
        .to_path_buf();
    let varlo = newest(&deps, "libvarlo-", ".rlib")?;
    let out = deps.parent().unwrap_or(&deps).join("varlo-ui");
    fs::create_dir_all(&out).map_err(|e| format!("cannot create {}: {e}", out.display()))?;
    let cases = manifest.join("cases");
    let workspace = manifest
        .join("../..")
        .canonicalize()
        .unwrap_or(manifest.join("../.."));
    let cases = cases.canonicalize().unwrap_or(cases);
    Ok(Setup {
        rustc: rustc(),
        deps,
        varlo,
        out,
        cases,
        workspace,
        bless: env::var_os("VARLO_UI_BLESS").is_some_and(|v| v == "1"),
    })
}

/// The rustc of the toolchain that runs the tests: `RUSTC`, else the one beside cargo.
fn rustc() -> PathBuf {
    if let Some(rustc) = env::var_os("RUSTC") {
        return rustc.into();
    }
    if let Some(cargo) = env::var_os("CARGO") {
        let beside = Path::new(&cargo).with_file_name(format!("rustc{}", env::consts::EXE_SUFFIX));
        if beside.is_file() {
            return beside;
        }
    }
    "rustc".into()
}

/// The most recently built file `<prefix>*<suffix>` in `dir`: cargo may leave older builds of
/// the same crate beside the current one.
fn newest(dir: &Path, prefix: &str, suffix: &str) -> Result<PathBuf, String> {
    let entries = fs::read_dir(dir).map_err(|e| format!("cannot read {}: {e}", dir.display()))?;
    entries
        .flatten()
        .filter(|e| {
            e.file_name()
                .to_str()
                .is_some_and(|n| n.starts_with(prefix) && n.ends_with(suffix))
        })
        .filter_map(|e| Some((e.metadata().ok()?.modified().ok()?, e.path())))
        .max()
        .map(|(_, path)| path)
        .ok_or_else(|| {
            format!(
                "no {prefix}*{suffix} in {}; is varlo a dependency of this test?",
                dir.display()
            )
        })
}

fn cases(dir: &Path, filters: &[String]) -> Result<Vec<Case>, String> {
    let entries = fs::read_dir(dir).map_err(|e| format!("cannot read {}: {e}", dir.display()))?;
    let mut cases = Vec::new();
    for entry in entries.flatten() {
        let source = entry.path();
        if source.extension().is_none_or(|e| e != "rs") {
            continue;
        }
        let name = source.file_stem().unwrap().to_string_lossy().into_owned();
        if !filters.is_empty() && !filters.iter().any(|f| name.contains(f.as_str())) {
            continue;
        }
        let text = fs::read_to_string(&source)
            .map_err(|e| format!("cannot read {}: {e}", source.display()))?;
        let mut case = Case {
            name,
            source,
            env: Vec::new(),
            crate_type: "lib".into(),
        };
        for line in text.lines().map_while(|l| l.strip_prefix("//@")) {
            let (key, value) = line
                .split_once(':')
                .ok_or_else(|| format!("{}: bad header `//@{line}`", case.name))?;
            let value = value.trim();
            match key.trim() {
                "env" => {
                    let (k, v) = value
                        .split_once('=')
                        .ok_or_else(|| format!("{}: bad env header", case.name))?;
                    case.env.push((k.to_string(), v.to_string()));
                }
                "crate-type" => case.crate_type = value.to_string(),
                other => return Err(format!("{}: unknown header `{other}`", case.name)),
            }
        }
        cases.push(case);
    }
    cases.sort_by(|a, b| a.name.cmp(&b.name));
    Ok(cases)
}

/// Compiles one case; a description of the difference when it does not behave as expected.
fn run(setup: &Setup, case: &Case) -> Result<(), String> {
    let mut extern_varlo = OsString::from("varlo=");
    extern_varlo.push(&setup.varlo);
    let mut dependency = OsString::from("dependency=");
    dependency.push(&setup.deps);
    let mut cmd = Command::new(&setup.rustc);
    cmd.arg(&case.source)
        .args([
            "--edition",
            "2021",
            "--crate-type",
            &case.crate_type,
            "--crate-name",
            &case.name.replace('-', "_"),
        ])
        .args([
            "--emit",
            "metadata",
            "--color",
            "never",
            "--diagnostic-width",
            "100",
        ])
        .arg("--out-dir")
        .arg(&setup.out)
        .arg("--extern")
        .arg(extern_varlo)
        .arg("-L")
        .arg(dependency);
    for name in CLEARED_ENV {
        cmd.env_remove(name);
    }
    for (k, v) in &case.env {
        cmd.env(k, v);
    }
    let output = cmd
        .output()
        .map_err(|e| format!("cannot run {}: {e}", setup.rustc.display()))?;
    let actual = normalize(&String::from_utf8_lossy(&output.stderr), setup);
    let expected_path = case.source.with_extension("stderr");

    if output.status.success() {
        return Err(format!(
            "compiled without error, but every case must fail\n{actual}"
        ));
    }
    if setup.bless {
        return fs::write(&expected_path, &actual)
            .map_err(|e| format!("cannot write {}: {e}", expected_path.display()));
    }
    let expected = fs::read_to_string(&expected_path)
        .unwrap_or_default()
        .replace("\r\n", "\n");
    if expected == actual {
        return Ok(());
    }
    Err(format!("expected ({}):\n{expected}\nactual:\n{actual}\n(VARLO_UI_BLESS=1 rewrites the expected file)", expected_path.display()))
}

fn normalize(stderr: &str, setup: &Setup) -> String {
    let mut text = stderr.replace("\r\n", "\n");
    for (path, name) in [(&setup.cases, "$DIR"), (&setup.workspace, "$WORKSPACE")] {
        text = text.replace(&path.display().to_string(), name);
    }
    let mut out: String = text
        .lines()
        .map(runtime_location)
        .collect::<Vec<_>>()
        .join("\n");
    if text.ends_with('\n') {
        out.push('\n');
    }
    out
}

/// A location in the runtime's or the standard library's source (a note's "required by a
/// bound in ..."), without its line and column: they move with every edit of those files,
/// while the case is about the diagnostic.
fn runtime_location(line: &str) -> String {
    let Some(at) = line.find("--> ") else {
        return line.to_string();
    };
    let (head, path) = line.split_at(at + 4);
    if path.starts_with("$DIR") || !head.trim_start().starts_with("-->") {
        return line.to_string();
    }
    let mut parts = path.rsplitn(3, ':');
    match (parts.next(), parts.next(), parts.next()) {
        (Some(col), Some(row), Some(file))
            if col.bytes().all(|b| b.is_ascii_digit())
                && row.bytes().all(|b| b.is_ascii_digit()) =>
        {
            format!("{head}{file}:LL:CC")
        }
        _ => line.to_string(),
    }
}
