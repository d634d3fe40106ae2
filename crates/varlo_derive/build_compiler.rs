//! Finding a C++20 compiler for the core, and the one paragraph a user reads when there is none.
//!
//! The usual path costs nothing extra: the compiler is looked up on `PATH` without running it.
//! Only when the core fails to compile does the script compile a small probe, to tell a compiler
//! that lacks C++20 (the user's setup) from an error in the core (ours).

use std::env;
use std::ffi::OsString;
use std::fs;
use std::path::Path;
use std::process::{Command, Stdio};

/// The compilers tried, in order, when no `CXX` variable names one.
pub const DEFAULT_COMPILERS: &[&str] = &["c++", "g++", "clang++"];

/// Uses of C++20 the core depends on, in the standard library and the language.
const PROBE: &str = "#include <concepts>
#include <span>
#include <string_view>
template <std::integral T> constexpr T sum(std::span<const T> xs) {
  T total{};
  for (T x : xs) total += x;
  return total;
}
struct Point { int x; int y; auto operator<=>(const Point&) const = default; };
constexpr int xs[] = {1, 2, 3};
static_assert(sum(std::span<const int>(xs)) == 6);
static_assert(std::string_view(\"varlo\").starts_with(\"var\"));
static_assert(Point{1, 2} < Point{1, 3});
";

/// Whether `program` names a file that can be run: a path, or a name found on `PATH`.
pub fn exists(program: &OsString) -> bool {
    let path = Path::new(program);
    if path.components().count() > 1 {
        return path.is_file();
    }
    let Some(dirs) = env::var_os("PATH") else {
        return false;
    };
    for dir in env::split_paths(&dirs) {
        let candidate = dir.join(path);
        if candidate.is_file() || candidate.with_extension("exe").is_file() {
            return true;
        }
    }
    false
}

/// Why `compiler` (its command words and flags) cannot build C++20, or `None` when it can.
pub fn probe(compiler: &[OsString], out_dir: &Path) -> Option<String> {
    let source = out_dir.join("cxx20_probe.cpp");
    if let Err(e) = fs::write(&source, PROBE) {
        return Some(format!("the probe could not be written: {e}"));
    }
    let output = Command::new(&compiler[0])
        .args(&compiler[1..])
        .arg("-fsyntax-only")
        .arg(&source)
        .stdin(Stdio::null())
        .output();
    match output {
        Ok(output) if output.status.success() => None,
        Ok(output) => {
            let stderr = String::from_utf8_lossy(&output.stderr);
            let mut first = "";
            for line in stderr.lines() {
                if line.contains("error") {
                    first = line;
                    break;
                }
            }
            if first.is_empty() {
                first = stderr.lines().next().unwrap_or("no message");
            }
            // The compiler's message without the probe's path, which says nothing to the user.
            let message = match first.find("error") {
                Some(at) => first[at..].trim_start_matches("error:").trim(),
                None => first.trim(),
            };
            Some(format!("does not accept C++20 ({message})"))
        }
        Err(e) => Some(format!("cannot be run ({e})")),
    }
}

/// A compiler that was tried and why it was not used.
pub struct Tried {
    pub name: String,
    pub reason: String,
}

/// Ends the build with one paragraph saying what is missing and how to fix it; no backtrace.
pub fn no_usable_compiler(tried: &[Tried], from_variable: Option<&str>, flags: Option<&str>) -> ! {
    let mut list = String::new();
    for (k, t) in tried.iter().enumerate() {
        if k > 0 {
            list += "; ";
        }
        list += &format!("`{}` {}", t.name, t.reason);
    }
    let chosen = match from_variable {
        Some(var) => format!("the compiler {var} names"),
        None => "the usual names, as CXX is not set".to_string(),
    };
    if let Some(flags) = flags {
        list += &format!(", each with CXXFLAGS `{flags}` added");
    }
    eprintln!(
        "error: varlo_derive needs a C++20 compiler for the host to build its core, and none is \
         usable. Tried {chosen}: {list}. Choose a compiler with the CXX environment variable \
         (for example `CXX=clang++ cargo build`; CXXFLAGS adds flags), or install GCC 12 or \
         Clang 14 or later: `apt install g++` on Debian and Ubuntu, `dnf install gcc-c++` on \
         Fedora, `xcode-select --install` on macOS."
    );
    std::process::exit(1);
}

/// Ends the build with the compiler's own diagnostics, when the compiler itself is sound.
pub fn core_failed(compiler: &OsString, diagnostics: &str) -> ! {
    eprintln!(
        "error: `{}` failed to compile the C++ core of varlo_derive:\n{diagnostics}",
        compiler.to_string_lossy()
    );
    std::process::exit(1);
}
