//! Compiles the C++ core into a static library that is linked into this proc-macro crate.
//!
//! The core runs inside the compiler, so it is built for the host with the host's C++ compiler.
//! Its sources are concatenated into a few unity translation units, one per job cargo grants,
//! because parsing the standard headers once per source file dominates a cold build.

use std::env;
use std::ffi::OsString;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::Command;
use std::sync::Mutex;
use std::thread;

mod build_units;

/// The core's sources, relative to the repository root: the same globs as CMakeLists.txt.
const SOURCE_DIRS: &[&str] = &[
    "rust",
    "rust/syntax",
    "src",
    "src/derives",
    "src/utils",
    "abi",
];
/// Cargo scans these (recursively) for changes, headers included.
const WATCHED_DIRS: &[&str] = &["rust", "src", "abi"];

const FLAGS: &[&str] = &[
    "-std=c++20",
    "-fPIC",
    "-fvisibility=hidden",
    "-ffunction-sections",
    "-fdata-sections",
    // The optimisation level is per unit: see build_units.rs.
    // An assertion failing would abort the compiler; the core reports errors instead.
    "-DNDEBUG",
];

fn main() {
    let root = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").unwrap()).join("../..");
    let root = root.canonicalize().unwrap_or(root);
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").unwrap());
    let host = env::var("HOST").unwrap();

    for dir in WATCHED_DIRS {
        println!("cargo:rerun-if-changed={}", root.join(dir).display());
    }
    let cxx = tool("CXX", &host).unwrap_or_default();
    let ar = tool("AR", &host).unwrap_or_default();
    let extra_flags = tool("CXXFLAGS", &host).unwrap_or_default();
    let stdlib = tool("CXXSTDLIB", &host);
    let unity = env::var_os("VARLO_DERIVE_NO_UNITY").is_none();
    println!("cargo:rerun-if-env-changed=VARLO_DERIVE_NO_UNITY");

    let sources = sources(&root);
    let jobs: usize = env::var("NUM_JOBS")
        .ok()
        .and_then(|j| j.parse().ok())
        .unwrap_or(1)
        .max(1);
    let (program, cxx_args) = command_words(&cxx, "c++");
    let compiler = Compiler {
        program,
        args: cxx_args
            .into_iter()
            .chain(FLAGS.iter().map(OsString::from))
            .chain(split(&extra_flags))
            .collect(),
        include: root.clone(),
    };

    let units = if unity {
        build_units::unity_units(&sources, jobs)
    } else {
        sources.iter().map(|s| vec![s.clone()]).collect()
    };
    let objects = compile_all(&compiler, &units, jobs, &out_dir);

    let lib = out_dir.join("libvarlo_core.a");
    let _ = fs::remove_file(&lib);
    let (ar_program, ar_args) = command_words(&ar, "ar");
    let status = Command::new(ar_program)
        .args(ar_args)
        .arg("crs")
        .arg(&lib)
        .args(&objects)
        .status();
    if !matches!(status, Ok(s) if s.success()) {
        panic!(
            "`{}` failed to archive the C++ core: {status:?}",
            ar.to_string_lossy()
        );
    }
    println!("cargo:rustc-link-search=native={}", out_dir.display());
    println!("cargo:rustc-link-lib=static=varlo_core");
    let stdlib = match stdlib {
        Some(name) => name.to_string_lossy().into_owned(),
        None if host.contains("apple") || host.contains("freebsd") => "c++".into(),
        None => "stdc++".into(),
    };
    if !stdlib.is_empty() {
        println!("cargo:rustc-link-lib=dylib={stdlib}");
    }
    // A symbol missing from the core would otherwise only show when the compiler fails to load
    // the macro library, as "can't find crate".
    if host.contains("linux") {
        println!("cargo:rustc-link-arg=-Wl,-z,defs");
    }
}

/// The first of `VAR_<host>`, `VAR_<host with underscores>`, `HOST_VAR` and `VAR` that is set.
fn tool(var: &str, host: &str) -> Option<OsString> {
    let names = [
        format!("{var}_{host}"),
        format!("{var}_{}", host.replace('-', "_")),
        format!("HOST_{var}"),
        var.to_string(),
    ];
    for name in &names {
        println!("cargo:rerun-if-env-changed={name}");
    }
    names.iter().find_map(env::var_os).filter(|v| !v.is_empty())
}

fn split(words: &OsString) -> Vec<OsString> {
    words
        .to_string_lossy()
        .split_whitespace()
        .map(OsString::from)
        .collect()
}

/// A program with its leading arguments, as in `CXX="ccache g++"`.
fn command_words(words: &OsString, default: &str) -> (OsString, Vec<OsString>) {
    let mut words = split(words);
    if words.is_empty() {
        return (default.into(), words);
    }
    let program = words.remove(0);
    (program, words)
}

fn sources(root: &Path) -> Vec<PathBuf> {
    let mut sources = Vec::new();
    for dir in SOURCE_DIRS {
        let entries = fs::read_dir(root.join(dir)).unwrap_or_else(|e| panic!("reading {dir}: {e}"));
        for entry in entries.flatten() {
            let path = entry.path();
            if path.extension().is_some_and(|e| e == "cpp") && path.is_file() {
                sources.push(path);
            }
        }
    }
    sources.sort();
    sources
}

struct Compiler {
    program: OsString,
    args: Vec<OsString>,
    include: PathBuf,
}

impl Compiler {
    /// Compiles `files` as one translation unit into `object`; the compiler's output on failure.
    fn compile(&self, files: &[PathBuf], object: &Path) -> Result<(), String> {
        let source = if files.len() == 1 {
            files[0].clone()
        } else {
            let unity = object.with_extension("cpp");
            let text: String = files
                .iter()
                .map(|f| format!("#include \"{}\"\n", f.display()))
                .collect();
            if fs::read_to_string(&unity).ok().as_deref() != Some(&text) {
                fs::write(&unity, text).map_err(|e| e.to_string())?;
            }
            unity
        };
        // Before the other flags, so that a level in CXXFLAGS still wins.
        let output = Command::new(&self.program)
            .arg(build_units::opt_level(files))
            .args(&self.args)
            .arg("-I")
            .arg(&self.include)
            .arg("-c")
            .arg(&source)
            .arg("-o")
            .arg(object)
            .output()
            .map_err(|e| {
                format!(
                    "cannot run the C++ compiler `{}`: {e}",
                    self.program.to_string_lossy()
                )
            })?;
        if output.status.success() {
            Ok(())
        } else {
            Err(String::from_utf8_lossy(&output.stderr).into_owned())
        }
    }
}

/// Compiles every unit on up to `jobs` threads. A unity unit that fails (two sources clashing
/// over a file-local name) is retried file by file, so such a clash costs time, not the build.
fn compile_all(
    compiler: &Compiler,
    units: &[Vec<PathBuf>],
    jobs: usize,
    out_dir: &Path,
) -> Vec<PathBuf> {
    let next = Mutex::new(0usize);
    let results: Mutex<Vec<Result<Vec<PathBuf>, String>>> = Mutex::new(Vec::new());
    thread::scope(|scope| {
        for _ in 0..jobs.min(units.len()) {
            scope.spawn(|| loop {
                let index = {
                    let mut n = next.lock().unwrap();
                    *n += 1;
                    *n - 1
                };
                let Some(unit) = units.get(index) else { break };
                let result = compile_unit(compiler, unit, index, out_dir);
                results.lock().unwrap().push(result);
            });
        }
    });
    let mut objects = Vec::new();
    for result in results.into_inner().unwrap() {
        match result {
            Ok(objs) => objects.extend(objs),
            Err(message) => panic!("compiling the C++ core failed:\n{message}"),
        }
    }
    objects.sort();
    objects
}

fn compile_unit(
    compiler: &Compiler,
    unit: &[PathBuf],
    index: usize,
    out_dir: &Path,
) -> Result<Vec<PathBuf>, String> {
    let object = out_dir.join(format!("core_{index}.o"));
    let err = match compiler.compile(unit, &object) {
        Ok(()) => return Ok(vec![object]),
        Err(err) if unit.len() == 1 => return Err(err),
        Err(err) => err,
    };
    let mut objects = Vec::new();
    for (k, file) in unit.iter().enumerate() {
        let object = out_dir.join(format!("core_{index}_{k}.o"));
        compiler.compile(std::slice::from_ref(file), &object)?;
        objects.push(object);
    }
    let first_line = err
        .lines()
        .find(|l| l.contains("error"))
        .unwrap_or("")
        .to_string();
    println!("cargo:warning=the C++ core does not build as one unit ({first_line}); compiled its files separately");
    Ok(objects)
}
