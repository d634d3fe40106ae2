//! Compiles the C++ core into a static library that is linked into this proc-macro crate.
//!
//! The core runs inside the compiler, so it is built for the host with the host's C++ compiler.
//! Its sources are concatenated into a few unity translation units, one per job cargo grants,
//! because parsing the standard headers once per source file dominates a cold build.
//!
//! This script is compiled before anything of the core can start, on the critical path of a cold
//! build, so it is written with plain loops and few types: every generic instantiation (iterator
//! adapters, closures, sorts, threads) is code rustc generates first.

use std::env;
use std::ffi::OsString;
use std::fs;
use std::path::{Path, PathBuf};
use std::process::{Child, Command, Stdio};

mod build_compiler;
mod build_units;

use build_compiler::Tried;

/// The core's sources, relative to the repository root: the same globs as CMakeLists.txt.
const SOURCE_DIRS: &[&str] = &[
    "rust",
    "rust/syntax",
    "src",
    "src/derives",
    "src/utils",
    "abi",
];
/// Sources of those directories that only the tools and tests use (CMakeLists.txt builds them):
/// finding the derives in a whole source file, where the macro is handed its item by rustc, and
/// rendering errors at positions in such files. Left out, the macro's build compiles less; a
/// call into one would fail the link (`-z defs`).
const NOT_IN_MACRO: &[&str] = &["rust/item_scan.cpp", "rust/source_render.cpp"];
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
    let manifest_dir = PathBuf::from(env::var_os("CARGO_MANIFEST_DIR").unwrap());
    let root = manifest_dir.join("../..");
    let root = root.canonicalize().unwrap_or(root);
    let out_dir = PathBuf::from(env::var_os("OUT_DIR").unwrap());
    let host = env::var("HOST").unwrap();

    for dir in WATCHED_DIRS {
        println!("cargo:rerun-if-changed={}", root.join(dir).display());
    }
    let cxx = tool("CXX", &host);
    let ar = tool("AR", &host);
    let extra_flags = tool("CXXFLAGS", &host);
    let stdlib = tool("CXXSTDLIB", &host);
    println!("cargo:rerun-if-env-changed=VARLO_DERIVE_NO_UNITY");
    let unity = env::var_os("VARLO_DERIVE_NO_UNITY").is_none();

    let sources = sources(&root);
    let mut jobs = 1;
    if let Ok(n) = env::var("NUM_JOBS") {
        jobs = n.parse().unwrap_or(1);
    }
    let jobs = jobs.max(1);

    let units = if unity {
        build_units::unity_units(&sources, jobs)
    } else {
        let mut units = Vec::new();
        for source in &sources {
            units.push(vec![source.clone()]);
        }
        units
    };

    // The first compiler that builds the core: the one CXX names, else the first of the usual
    // names that exists and compiles C++20.
    let candidates = match cxx.as_deref() {
        Some(text) => vec![words(Some(text), "")],
        None => {
            let mut all = Vec::new();
            for name in build_compiler::DEFAULT_COMPILERS {
                all.push(vec![OsString::from(name)]);
            }
            all
        }
    };
    let mut tried = Vec::new();
    let mut objects = None;
    for candidate in candidates {
        let name = candidate[0].to_string_lossy().into_owned();
        if !build_compiler::exists(&candidate[0]) {
            tried.push(Tried {
                name,
                reason: "was not found".into(),
            });
            continue;
        }
        // The command line of every compile but its level and files, as in `CXX="ccache g++"`.
        let mut compiler = candidate;
        for flag in FLAGS {
            compiler.push(OsString::from(flag));
        }
        compiler.append(&mut words(extra_flags.as_deref(), ""));
        compiler.push("-I".into());
        compiler.push(root.clone().into_os_string());
        match compile_all(&compiler, &units, jobs, &out_dir) {
            Ok(built) => {
                objects = Some(built);
                break;
            }
            Err(diagnostics) => match build_compiler::probe(&compiler, &out_dir) {
                Some(reason) => tried.push(Tried { name, reason }),
                None => build_compiler::core_failed(&compiler[0], &diagnostics),
            },
        }
    }
    let Some(objects) = objects else {
        build_compiler::no_usable_compiler(
            &tried,
            cxx.as_ref().map(|_| "CXX"),
            extra_flags.as_deref(),
        );
    };

    let lib = out_dir.join("libvarlo_core.a");
    let _ = fs::remove_file(&lib);
    let archiver = words(ar.as_deref(), "ar");
    let status = Command::new(&archiver[0])
        .args(&archiver[1..])
        .arg("crs")
        .arg(&lib)
        .args(&objects)
        .status();
    if !matches!(status, Ok(s) if s.success()) {
        panic!(
            "`{}` failed to archive the C++ core: {status:?}",
            archiver[0].to_string_lossy()
        );
    }
    println!("cargo:rustc-link-search=native={}", out_dir.display());
    println!("cargo:rustc-link-lib=static=varlo_core");
    let stdlib = match stdlib {
        Some(name) => name,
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

/// The first of `VAR_<host>`, `VAR_<host with underscores>`, `HOST_VAR` and `VAR` that is set,
/// unless it is empty.
fn tool(var: &str, host: &str) -> Option<String> {
    let names = [
        format!("{var}_{host}"),
        format!("{var}_{}", host.replace('-', "_")),
        format!("HOST_{var}"),
        var.to_string(),
    ];
    let mut found = None;
    for name in &names {
        println!("cargo:rerun-if-env-changed={name}");
        if found.is_none() {
            found = env::var_os(name);
        }
    }
    match found {
        Some(value) if !value.is_empty() => Some(value.to_string_lossy().into_owned()),
        _ => None,
    }
}

/// The words of a command or flags variable; `default` (if not empty) when it has none.
fn words(text: Option<&str>, default: &str) -> Vec<OsString> {
    let mut words = Vec::new();
    for word in text.unwrap_or("").split_whitespace() {
        words.push(OsString::from(word));
    }
    if words.is_empty() && !default.is_empty() {
        words.push(OsString::from(default));
    }
    words
}

fn sources(root: &Path) -> Vec<PathBuf> {
    let mut sources = Vec::new();
    for dir in SOURCE_DIRS {
        let entries = match fs::read_dir(root.join(dir)) {
            Ok(entries) => entries,
            Err(e) => panic!("reading {dir}: {e}"),
        };
        for entry in entries.flatten() {
            let path = entry.path();
            if path.extension() == Some("cpp".as_ref()) && path.is_file() && !not_in_macro(&path) {
                sources.push(path);
            }
        }
    }
    build_units::sort_paths(&mut sources);
    sources
}

fn not_in_macro(path: &Path) -> bool {
    for file in NOT_IN_MACRO {
        if path.ends_with(file) {
            return true;
        }
    }
    false
}

/// Starts compiling `files` as one translation unit into `object`.
fn spawn(compiler: &[OsString], files: &[PathBuf], object: &Path) -> Result<Child, String> {
    let source = if files.len() == 1 {
        files[0].clone()
    } else {
        let unity = object.with_extension("cpp");
        let mut text = String::new();
        for file in files {
            text += &format!("#include \"{}\"\n", file.display());
        }
        if fs::read_to_string(&unity).ok().as_deref() != Some(text.as_str()) {
            if let Err(e) = fs::write(&unity, text) {
                panic!("writing {}: {e}", unity.display());
            }
        }
        unity
    };
    // The level goes before the other flags, so that a level in CXXFLAGS still wins.
    let started = Command::new(&compiler[0])
        .arg(build_units::opt_level(files))
        .args(&compiler[1..])
        .arg("-c")
        .arg(&source)
        .arg("-o")
        .arg(object)
        .stdout(Stdio::null())
        .stderr(Stdio::piped())
        .spawn();
    started.map_err(|e| format!("cannot run `{}`: {e}", compiler[0].to_string_lossy()))
}

/// The compiler's diagnostics if it failed.
fn failure(child: Child) -> Option<String> {
    match child.wait_with_output() {
        Ok(output) if output.status.success() => None,
        Ok(output) => Some(String::from_utf8_lossy(&output.stderr).into_owned()),
        Err(e) => Some(e.to_string()),
    }
}

/// A compiler that is running, and what it makes.
struct Running {
    unit: usize,
    object: PathBuf,
    child: Child,
}

/// Compiles every unit, at most `jobs` compilers at a time. A unity unit that fails (two sources
/// clashing over a file-local name) is retried file by file, so such a clash costs time, not the
/// build. The error is the diagnostics of the first unit that does not compile.
fn compile_all(
    compiler: &[OsString],
    units: &[Vec<PathBuf>],
    jobs: usize,
    out_dir: &Path,
) -> Result<Vec<PathBuf>, String> {
    let mut objects = Vec::new();
    let mut running: Vec<Running> = Vec::new();
    let mut result = Ok(());
    for unit in 0..units.len() {
        if running.len() == jobs {
            let done = running.remove(0);
            result = finish(compiler, units, done, out_dir, &mut objects);
            if result.is_err() {
                break;
            }
        }
        let object = out_dir.join(format!("core_{unit}.o"));
        match spawn(compiler, &units[unit], &object) {
            Ok(child) => running.push(Running {
                unit,
                object,
                child,
            }),
            Err(e) => {
                result = Err(e);
                break;
            }
        }
    }
    for mut done in running {
        if result.is_err() {
            let _ = done.child.kill();
            let _ = done.child.wait();
        } else {
            result = finish(compiler, units, done, out_dir, &mut objects);
        }
    }
    result?;
    build_units::sort_paths(&mut objects);
    Ok(objects)
}

/// Waits for a unit's compiler and adds the unit's objects.
fn finish(
    compiler: &[OsString],
    units: &[Vec<PathBuf>],
    done: Running,
    out_dir: &Path,
    objects: &mut Vec<PathBuf>,
) -> Result<(), String> {
    let files = &units[done.unit];
    let Some(err) = failure(done.child) else {
        objects.push(done.object);
        return Ok(());
    };
    // A compiler without C++20 fails every file alike: no use retrying them one by one.
    if files.len() == 1 || build_compiler::probe(compiler, out_dir).is_some() {
        return Err(err);
    }
    for (k, file) in files.iter().enumerate() {
        let object = out_dir.join(format!("core_{}_{k}.o", done.unit));
        let child = spawn(compiler, std::slice::from_ref(file), &object)?;
        if let Some(err) = failure(child) {
            return Err(err);
        }
        objects.push(object);
    }
    let mut first_line = "";
    for line in err.lines() {
        if line.contains("error") {
            first_line = line;
            break;
        }
    }
    println!("cargo:warning=the C++ core does not build as one unit ({first_line}); compiled its files separately");
    Ok(())
}
